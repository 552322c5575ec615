/*
 * Stands in for the game behind a truck under test: calls that report something are mostly
 * appended to lists in call order, so a test can check values, sequence and count afterwards.
 * Questions get fixed answers, and added sled weight is dropped.
 */
#pragma once

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/scene/object.h"
#include "truck/truck_host.h"

namespace game {

// A game for a truck in a test: it keeps what the truck tells it.
class FakeHost final : public TruckHost {
 public:
  // Ends the process instead of returning, so this host suits only trucks that never ask for their
  // services.
  TruckServices Services() override { std::abort(); }
  float SledMass() const override { return 700; }
  Clip EngineStartClip() override { return nullptr; }
  void SetDamageBg(float damage) override { damage_bg.push_back(damage); }
  void SetDamage(float fill, bool show) override { damage.push_back({fill, show}); }
  void SetRepair(int repair, int sell, bool show) override { repairs.push_back({repair, sell, show}); }
  void SetSledWeight(int /*added*/) override {}
  void DoExplosion(Object& chassis) override { explosions.push_back(chassis.name); }
  void ChargeMoney(int amount, int rate) override { charges.push_back({amount, rate}); }

  struct Damage {
    float fill;
    bool show;
  };
  struct Repair {
    int repair, sell;
    bool show;
  };
  struct Charge {
    int amount, rate;
  };
  std::vector<float> damage_bg;
  std::vector<Damage> damage;
  std::vector<Repair> repairs;
  std::vector<std::string> explosions;
  std::vector<Charge> charges;
};

}  // namespace game
