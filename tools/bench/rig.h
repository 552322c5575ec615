#pragma once

// A flat dirt track with a truck and its sled on it, a host that stands in for the controller, and a scripted driver
// who works only the truck's controls. The truck benchmark and the truck tests share it.

#include <cmath>
#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/math/random.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "truck/truck_host.h"
#include "truck/vehicle.h"

namespace game::rig {

// The game's models, surfaces and sounds, and the track's dirt.
void AddResources(Resources& resources);

// What the controller would be: it records the calls that the truck makes into it.
class Host final : public TruckHost {
 public:
  explicit Host(TruckServices services) : services_(services) {}
  TruckServices Services() override { return services_; }
  float SledMass() const override { return sled_mass; }
  Clip EngineStartClip() override { return nullptr; }
  void SetDamageBg(float /*damage*/) override { ++damage_bar_moves; }
  void SetDamage(float /*fill*/, bool show) override { damage_bars_shown += show ? 1 : 0; }
  void SetRepair(int repair, int sell, bool show) override {
    if (show) repair_offer = std::pair{repair, sell};
  }
  void SetSledWeight(int added) override { sled_label.push_back(added); }
  void DoExplosion(Object& /*chassis*/) override { ++explosions; }
  void ChargeMoney(int amount, int rate) override { charges.push_back({amount, rate}); }

  float sled_mass = 700;
  int damage_bar_moves = 0;
  int damage_bars_shown = 0;
  std::optional<std::pair<int, int>> repair_offer;
  std::vector<int> sled_label;
  int explosions = 0;
  std::vector<std::pair<int, int>> charges;  // amount, rate

 private:
  TruckServices services_;
};

// The engine's services without a window: what a truck needs, stepped as the engine steps them.
struct World {
  Random random{1};
  Prefs prefs;
  Audio audio{AudioOutput::kSilent};
  Physics physics;
  Scene scene;
  Resources resources{scene};

  TruckServices Services() { return {scene, physics, resources, prefs, audio, random}; }
  void Step() {
    scene.BeginStep();
    physics.Step();
    scene.EndStep();
  }
};

// The ground's top lies this far below the origin, where the sled is built: its rear wheels stand on it.
inline constexpr float kGroundBelow = 0.6f;

// Where a truck is built: its wheels stand on the ground at mid-travel, and its hitch is where the chain begins.
Vec3 BuildPosition(int c, int i);

struct TruckSetup {
  int c = 0, i = 0;
  float sled_mass = 0;        // 0: no sled
  bool turbo = false;         // the first turbo fitted
  int front_ballast = 0;      // pounds bought
  bool equipped = false;      // every part fitted, and the heaviest front ballast
  bool tug_opponent = false;  // built in a slot that the player does not drive
};

// One engine, a flat track, a host and one truck in pull state, built as a pull spawner builds it.
class Track {
 public:
  explicit Track(const TruckSetup& setup);
  ~Track();

  World engine;
  Host host{engine.Services()};
  Handle<Object> root;
  Handle<vehicle> truck;

  void Step(int steps = 1);
  void Seconds(float seconds) { Step(static_cast<int>(std::lround(seconds / kStepTime))); }
  float Pitch() const;                                 // degrees, nose up positive
  float Lift() const { return Pitch() - rest_pitch; }  // degrees above the pitch that it stood at
  float rest_pitch = 0;
  float Heading() const;  // degrees
  Vec3 ChassisAt() const;
  float Speed() const;
  int WheelsOnGround() const;
  int WheelsBroken() const;
};

// The player: full throttle with the clutch in, easing off while the nose is up.
struct Driver {
  float throttle = 1;
  float wheelie_degrees = 4;  // the nose is eased down above this lift
  bool hold_line = false;     // steers to keep to the line along z at x = `line`
  float line = 0;
  void Press(vehicle& truck, float gas) const;
  void Release(vehicle& truck) const;
  void Reverse(vehicle& truck) const;
  void Drive(const Track& track, vehicle& truck) const;
};

struct PullResult {
  float feet = 0;
  float seconds = 0;
  float most_off_line = 0;  // units
  bool chain_snapped = false;
  int wheels_lost = 0;
  bool wrecked = false;
  float chain_stretch = 0;  // the most that the chassis-to-sled distance grew, units
  float most_pitch = 0;     // degrees
};

// A whole pull: the drop weights, a warm-up in neutral, then flat out until the sled stands or the distance is beyond
// any that matters.
PullResult Pull(const TruckSetup& setup, float most_feet = 650, bool trace = false);

}  // namespace game::rig
