// Textures, drawing materials and friction materials of the trucks, wheels, sled, driver, ground marks and effects.

#include <cmath>
#include <string>

#include "catalogs/sleds.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "content/content.h"
#include "content/models/palettes.h"
#include "engine/physics/physic_material.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content {

namespace {

using models::Livery;

constexpr float kPaintGrainDepth = 0.4f;   // a faint orange peel
constexpr float kRubberGrainDepth = 3.0f;  // rough rubber
// Ground has no livery and so does not go through AddPainted; AddGroundTextures hands this depth
// to GrainNormalMap itself.
constexpr float kGroundGrainDepth = 6.0f;

// The registered factory can outlive the caller, so a painter must hold what it uses by value: a
// reference to a loop's local would dangle.
void AddTexture(Resources& resources, const std::string& path, std::function<Image()> paint) {
  resources.textures.Add(path, [paint = std::move(paint)] { return std::make_shared<const Texture>(paint); });
}

// A palette and its normal map, "_nm".
void AddPainted(Resources& resources, const std::string& path, const Livery& livery, uint32_t seed, float depth) {
  AddTexture(resources, path, [livery, seed] { return models::PaintPalette(livery, seed); });
  AddTexture(resources, path + "_nm", [seed, depth] { return models::GrainNormalMap(seed, depth); });
}

void AddBodyTextures(Resources& resources) {
  uint32_t seed = 100;
  for (const auto& row : Vehicles::truck_texture_string) {
    for (const std::string_view name : row) {
      // The seed steps up before use, so the first name gets 101. A name put in the middle of the
      // table shifts the seed, and with it the painted pattern, of every name after it.
      AddPainted(resources, "Textures/" + std::string{name}, models::TruckLivery(name), ++seed, kPaintGrainDepth);
    }
  }
  AddPainted(resources, "Textures/a_arm", models::TruckLivery("a_arm"), 200, kPaintGrainDepth);
  AddPainted(resources, "Textures/bear", models::TruckLivery("bear"), 201, kRubberGrainDepth);
  AddPainted(resources, "Textures/weights/250", models::TruckLivery("weights"), 202, kPaintGrainDepth);
}

void AddWheelTextures(Resources& resources) {
  // The index picks both the file name and the livery, so the table's order matters. Seeds run
  // from 300 and meet the 310 of the sled's front wheels at an eleventh rim.
  for (size_t r = 0; r < Wheels::rim_texture.size(); ++r) {
    AddPainted(resources, "Textures/wheels_tires/" + std::string{Wheels::rim_texture[r]},
               models::RimLivery(static_cast<int>(r)), 300 + static_cast<uint32_t>(r), kPaintGrainDepth);
  }
  // The sled's front wheels take the first rim's model name as their texture.
  AddPainted(resources, "Textures/" + std::string{Wheels::rim_string[0]}, models::RimLivery(0), 310, kPaintGrainDepth);
  for (size_t t = 0; t < Wheels::tire_texture.size(); ++t) {
    // Every tyre shares this livery; only the seed tells one from another.
    const Livery rubber{Rgb(0x1b1b1b), Rgb(0x242424), Rgb(0xe8e8e8), Rgb(0x1b1b1b), Rgb(0x1b1b1b), 0.1f};
    AddPainted(resources, "Textures/wheels_tires/" + std::string{Wheels::tire_texture[t]}, rubber,
               320 + static_cast<uint32_t>(t), kRubberGrainDepth);
  }
}

void AddSledTextures(Resources& resources) {
  for (size_t s = 0; s < Sleds::sled_texture.size(); ++s) {
    AddPainted(resources, "Textures/" + std::string{Sleds::sled_texture[s]}, models::SledLivery(static_cast<int>(s)),
               400 + static_cast<uint32_t>(s), kPaintGrainDepth);
  }
}

// Churned earth for the mud bits and tyre marks of each venue's ground.
Color GroundColour(std::string_view name) {
  // Names must match exactly; one that is not listed here falls through to the plain brown at the
  // end.
  if (name == "sand") return Rgb(0xc9a46a);
  if (name == "loop_0_mud") return Rgb(0x4a3422);
  if (name == "loop_1_rough") return Rgb(0x8a4a2a);
  return Rgb(0x6b4a2e);
}

void AddGroundTextures(Resources& resources) {
  std::vector<std::string> done;
  for (const std::string_view name : Terrains::tire_mark_texture) {
    const std::string path = "Textures/" + std::string{name};
    // Several venues may name the same ground, and its path is to be registered just once. Dirt in
    // venue_ground.cpp looks up the same table by venue number, so venues that share a name share
    // the texture.
    if (std::find(done.begin(), done.end(), path) != done.end()) continue;
    done.push_back(path);
    const Color base = GroundColour(name);
    // Counted after the push and over distinct paths only: for sand, sand, loop_0_mud the seeds
    // are 501 for sand and 502 for the mud.
    const uint32_t seed = 500 + static_cast<uint32_t>(done.size());
    AddTexture(resources, path, [base, seed] {
      return PaintImage(256, 256, [base, seed](Vec2 uv) {
        const float clods = models::TilingNoise(uv, 24, seed);
        const float fine = models::TilingNoise(uv, 96, seed + 1);
        // With both noises at 0.5 the shade is 0.7 + 0.225 + 0.075 = 1, the base colour itself,
        // and alpha is 0.4. Alpha follows the clods alone, so the fine grain changes only the
        // brightness.
        return base.Shaded(0.7f + 0.45f * clods + 0.15f * fine).WithAlpha(0.25f + 0.3f * clods);
      });
    });
    // Dirt loads this map by adding the same "_nm" to the path, so the suffix must change in both
    // places.
    AddTexture(resources, path + "_nm", [seed] { return models::GrainNormalMap(seed, kGroundGrainDepth, 256); });
  }
}

// A soft round puff for smoke, and a hotter, tighter one for flames.
void AddParticleLooks(Resources& resources) {
  // Returns a painter instead of an image; both inner lambdas copy `hardness`, which is gone once
  // this call returns.
  const auto puff = [](float hardness) {
    return [hardness] {
      return PaintImage(64, 64, [hardness](Vec2 uv) {
        // 0 at the middle, 1 where the circle touches the image's sides and about 1.41 in the
        // corners.
        const float r = glm::length(uv - Vec2{0.5f}) * 2;
        const float edge = models::TilingNoise(uv, 6, 7) * 0.25f;
        // Hardness 0 lets the noise fray the rim; hardness 1 cancels it and leaves a true circle.
        // Halfway out, before any noise, alpha is about 0.65 for smoke and 0.82 for flame. Without
        // the clamp the corners would go negative.
        const float a = std::clamp(1 - std::pow(r + edge * (1 - hardness), 1.5f + hardness), 0.0f, 1.0f);
        return Color{1, 1, 1, a};
      });
    };
  };
  AddTexture(resources, "Textures/particles/smoke", puff(0));
  AddTexture(resources, "Textures/particles/flame", puff(1));
  // The factory holds `resources` by reference, so that object must outlive it. The texture is
  // looked up by path when the material is made, and the path must match the one registered above.
  resources.materials.Add("Materials/mobile_particle", [&resources] {
    return std::make_shared<const Material>(
        Material{.shader = Shader::kBlended, .main_texture = resources.textures.Load("Textures/particles/smoke")});
  });
  resources.materials.Add("Materials/flame_particle", [&resources] {
    return std::make_shared<const Material>(
        Material{.shader = Shader::kAdditive, .main_texture = resources.textures.Load("Textures/particles/flame")});
  });
}

void AddFrictions(Resources& resources) {
  // Dynamic friction comes first, then static, in the order PhysicMaterial is filled; swapping
  // them would compile without a word.
  const auto add = [&resources](const char* path, float dynamic_friction, float static_friction) {
    resources.physic_materials.Add(path, [dynamic_friction, static_friction] {
      return std::make_shared<const PhysicMaterial>(PhysicMaterial{dynamic_friction, static_friction});
    });
  };
  // The track's 2.5 in venue_ground.cpp combines by multiplying: a body stays at 0, the sled comes
  // to 0.05, and the weight box to 2 sliding and 2.5 at rest.
  add("Materials/none", 0, 0);            // a truck's body slides on whatever it touches; only tyres grip
  add("Materials/smooth", 0.02f, 0.02f);  // the sled: its wheels slide in place of rolling
  add("Materials/pan", 0.8f, 1.0f);       // the weight box and its drop weights
}

}  // namespace

// The helpers pass nothing to one another but `resources`. The track's own friction is not among
// these: AddVenueResources registers it.
void AddSurfaces(Resources& resources) {
  AddBodyTextures(resources);
  AddWheelTextures(resources);
  AddSledTextures(resources);
  AddGroundTextures(resources);
  AddParticleLooks(resources);
  AddFrictions(resources);
}

}  // namespace content
