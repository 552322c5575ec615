#pragma once

namespace game {

class vehicle;

// What the truck's sound and sights do at the moments that the truck step names: engine sound, exhaust smoke and
// flames, wheel visuals, mud and tyre marks. The truck runs without them (every call does nothing), so that its
// physics can be built and driven by itself; the game fits the real ones before the build.
class TruckEffects {
 public:
  virtual ~TruckEffects() = default;

  // During the build: the body-shell sensor on the chassis, the tyre marks after the wheels, the emitters.
  virtual void AddShellSensor(vehicle& /*truck*/) {}
  virtual void CreateTireMarks(vehicle& /*truck*/) {}
  virtual void CreateParticleSystems(vehicle& /*truck*/) {}
  // At the removal: the mud-bit and tyre-mark holders.
  virtual void Destroy(vehicle& /*truck*/) {}

  // Engine sound, every step of a running truck: the pull engine's or the basic one.
  virtual void PullSound(vehicle& /*truck*/) {}
  virtual void BasicSound(vehicle& /*truck*/) {}

  // Exhaust and flames.
  virtual void SetExhaustRate(vehicle& /*truck*/) {}
  virtual void StartEngineEmitters(vehicle& /*truck*/) {}  // at an engine start
  virtual void StopSmoke(vehicle& /*truck*/) {}            // at the shut-off
  virtual void ClearFlames(vehicle& /*truck*/) {}          // while a nitro engine is off
  virtual void RunEngineFlame(vehicle& /*truck*/) {}
  virtual void HideEngineFlame(vehicle& /*truck*/) {}
  virtual void HideParticleSystems(vehicle& /*truck*/) {}

  // Wheel visuals, mud and tyre marks.
  virtual void WheelMUpdate(vehicle& /*truck*/) {}
  virtual void MoveTireMudBits(vehicle& /*truck*/) {}
  virtual void MoveTireMarks(vehicle& /*truck*/) {}
};

}  // namespace game
