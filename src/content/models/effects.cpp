/*
 * Registers two particle effects as templates that assemble their emitters on the object they are
 * given. Functions here return the settings by value, so a template can adjust its own copy before
 * AddEmitter attaches it. Materials are loaded inside the templates, not at registration. Both
 * templates hold a reference to the Resources, which must outlive them.
 */
#include "content/models/effects.h"

#include "engine/particles/particle_system.h"
#include "engine/render/material.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace content::models {

namespace {

using engine::Gradient;
using engine::ParticleSettings;
using engine::ParticleSystem;
using engine::Rgb;

// Returns a copy of the material, or a plain blended one if the path yields none, so that an
// emitter still has something to draw with.
engine::Material Loaded(engine::Resources& resources, const char* path) {
  const auto material = resources.materials.Load(path);
  return material ? *material : engine::Material{.shader = engine::Shader::kBlended};
}

// Keys run from 0 to 1 over a particle's life, colours first and then opacity, which is 0 at both
// ends so that particles do not pop in or out.
Gradient FireColours() {
  return {{{0, Rgb(0xfff2b0)}, {0.25f, Rgb(0xffa21c)}, {0.6f, Rgb(0xc4320c)}, {1, Rgb(0x3a1a0a)}},
          {{0, 0}, {0.08f, 1}, {0.5f, 0.8f}, {1, 0}}};
}

Gradient SmokeColours() {
  return {{{0, Rgb(0x2a2622)}, {1, Rgb(0x6a6660)}}, {{0, 0}, {0.15f, 0.75f}, {0.6f, 0.45f}, {1, 0}}};
}

// One burst of 70 fits under the cap of 90. Start speeds of 2.5 to 8 all exceed the velocity
// limit, so the damping slows the fire soon after it bursts out.
ParticleSettings Fireball() {
  ParticleSettings s;
  s.emission_rate = 0;
  s.burst = 70;
  s.duration = 0.1f;
  s.max_particles = 90;
  s.world_space = true;
  s.start_lifetime = {0.5f, 1.3f};
  s.start_speed = {2.5f, 8};
  s.start_size = {0.8f, 1.8f};
  s.shape_angle = 180;
  s.shape_radius = 0.6f;
  s.gravity_modifier = -0.15f;  // hot gas rises
  s.limit_velocity = 1.5f;
  s.limit_damping = 4;
  s.color_over_lifetime = FireColours();
  s.size_over_lifetime = {{{0, 0.6f}, {0.3f, 1.4f}, {1, 2.2f}}};
  s.seed = 11;
  return s;
}

// With a rate of 0 the caller must set a burst, or nothing is emitted. Lifetimes reach 4 seconds,
// so a rate above 30 can run into the cap of 120.
ParticleSettings Smoke(float rate, float size) {
  ParticleSettings s;
  s.emission_rate = rate;
  s.max_particles = 120;
  s.world_space = true;
  s.start_lifetime = {2.5f, 4};
  s.start_speed = {0.8f, 1.8f};
  s.start_size = {size * 0.6f, size};
  s.shape_angle = 20;
  s.shape_radius = 0.4f;
  s.gravity_modifier = -0.05f;
  s.velocity_over_lifetime = {0.3f, 0.4f, 0};  // a light breeze
  s.color_over_lifetime = SmokeColours();
  s.size_over_lifetime = {{{0, 0.5f}, {1, 3}}};
  s.seed = 12;
  return s;
}

ParticleSettings Flames() {
  ParticleSettings s;
  s.emission_rate = 40;
  s.max_particles = 80;
  s.world_space = true;
  s.start_lifetime = {0.4f, 0.9f};
  s.start_speed = {1, 2.5f};
  s.start_size = {0.4f, 0.9f};
  s.shape_angle = 15;
  s.shape_radius = 0.5f;
  s.gravity_modifier = -0.1f;
  s.color_over_lifetime = FireColours();
  s.size_over_lifetime = {{{0, 1}, {1, 0.3f}}};
  s.seed = 13;
  return s;
}

// Emitting up: the cone runs along the object's z, so the emitter is turned to face the sky.
void AddEmitter(engine::Object& parent, const char* name, ParticleSettings settings, engine::Material material,
                bool on_root) {
  settings.material = std::move(material);
  // On the root, the name goes unused and no turn is made; the fireball can do without one because
  // its angle of 180 covers all directions.
  if (on_root) {
    parent.Add<ParticleSystem>(std::move(settings));
    return;
  }
  const auto child = parent.CreateChild(name);
  child->SetLocalRotation(engine::Euler(-90, 0, 0));
  child->Add<ParticleSystem>(std::move(settings));
}

}  // namespace

void AddEffects(engine::Resources& resources) {
  resources.AddTemplate("explosion_ps", [&resources](engine::Object& root) {
    AddEmitter(root, "fireball", Fireball(), Loaded(resources, "Materials/flame_particle"), true);
    // The smoke that rolls up once the fire has gone: it thickens only late in its life, above the fireball.
    ParticleSettings after = Smoke(0, 2.2f);
    // Few puffs, each faint at first: a burst of many piles up into a black disc in the fire's middle.
    after.burst = 10;
    after.duration = 0.1f;
    after.start_speed = {2, 4.5f};
    after.shape_angle = 35;
    // Opacity peaks at 0.35 of a life of 2.5 to 4 seconds, thus 0.9 to 1.4 seconds in, as the last
    // fire particles die.
    after.color_over_lifetime = {{{0, Rgb(0x5a5048)}, {1, Rgb(0x8a8680)}}, {{0, 0}, {0.35f, 0.45f}, {1, 0}}};
    AddEmitter(root, "smoke", after, Loaded(resources, "Materials/mobile_particle"), false);
  });
  resources.AddTemplate("burn_ps", [&resources](engine::Object& root) {
    AddEmitter(root, "flames", Flames(), Loaded(resources, "Materials/flame_particle"), false);
    AddEmitter(root, "smoke", Smoke(10, 1.4f), Loaded(resources, "Materials/mobile_particle"), false);
  });
}

}  // namespace content::models
