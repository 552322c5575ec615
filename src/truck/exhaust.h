#pragma once

#include <array>
#include <vector>

#include "catalogs/vocabulary.h"
#include "engine/particles/particle_settings.h"
#include "truck/drive_state.h"

namespace game {

// A truck's exhaust: smoke from the two stacks of a gasoline engine, light at idle and dark under the throttle, or
// short flame bursts at the pipes of a nitro engine, fired cylinder by cylinder.
class Exhaust {
 public:
  static constexpr int kSmokeSets = 2;      // set 0 idle smoke, set 1 gassing smoke
  static constexpr int kCylinders = 8;      // a bank of flame outlets
  static constexpr float fire_rate = 0.1f;  // s: the base firing interval
  static constexpr std::array<float, kCylinders> cylinder_fire_wait = {0.1f,  0.25f, 0.35f, 0.4f,
                                                                       0.45f, 0.2f,  0.3f,  0.15f};  // s: first waits

  // Builds the emitters of truck (c, i) at its body, parented to its chassis. Run once, during the truck build.
  void CreateParticleSystems(Scene& scene, Resources& resources, int c, int i, Object& truck, Object& chassis,
                             Random& random);

  // Switches the smoke between idle and gassing, or puts it out on a wreck. Does nothing on a nitro truck.
  void SetExhaustRate(const DriveState& drive);
  // The gassing shade of emitter `num`: white with the clutch pedal down, black with it engaged, fading sooner the
  // higher the rpm. The fork tractor's fades at a fixed share of its life.
  void SetExhaustSmokeColor(int num, const DriveState& drive);
  void SetForkExhaustSmokeColor(int num, const DriveState& drive);
  // The engine has blown: the smoke stops coming (what is out fades), or the flames go.
  void HideParticleSystems();
  // One physics step of a running nitro engine. Returns the torque that the grey bursts kick the chassis with, in
  // world space, for the truck to add to its chassis body.
  Vec3 RunEngineFlame(const DriveState& drive, Random& random);
  void HideEngineFlame();

  // What the throttle and the truck step do to the emitters besides: the press clears and restarts the smoke; the
  // engine start plays every emitter; a nitro engine that is off clears its flames; the shut-off stops the smoke.
  void RestartSmoke();
  void PlayAll();
  void ClearFlames();
  void StopSmoke();

  int fuel_type = 0;

  std::array<std::vector<Handle<Object>>, kSmokeSets> exhaust_smoke_go;  // [set][emitter]
  std::array<std::vector<Handle<ParticleSystem>>, kSmokeSets> exhaust_smoke_ps;
  Gradient tiresmoke_gradient;   // idle
  Gradient blacksmoke_gradient;  // gassing, rewritten on every gassing switch

  std::vector<Handle<Object>> engine_flame_ps_go;  // [emitter]
  std::vector<Handle<ParticleSystem>> engine_flame_ps;
  std::array<Material, 2> engine_flame_mat;
  std::vector<std::array<bool, kCylinders>> flame_on;     // [bank][cylinder]: a burst is shown in this step
  std::vector<std::array<float, kCylinders>> flame_time;  // [bank][cylinder]: s to the next firing
  int flame_num = 0;
  Gradient smoke_minmax_gradient;  // grey flame
  Gradient flame_minmax_gradient;  // yellow flame
  Curve lifetime_size_minmax_curve;

 private:
  void CreateSmoke(Scene& scene, Resources& resources, int c, int i, Object& truck, Object& chassis);
  void CreateFlames(Scene& scene, Resources& resources, int c, int i, Object& truck, Random& random);
  void SetGassingColor(int num, const DriveState& drive, float fade_at);
  Vec3 FireCylinder(int bank, int cylinder, const DriveState& drive, Random& random);
};

}  // namespace game
