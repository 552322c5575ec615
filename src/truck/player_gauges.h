#pragma once

namespace game {

class TruckHost;

// Who drives a truck.
struct TruckRole {
  int number = 0;         // the slot number of the build
  bool is_main = false;   // the farm and garage truck
  bool has_fork = false;  // the fork tractor of hay loading
  bool is_store = false;  // a truck-store display truck
};

// Whether the player drives this truck: every farm truck, and the event truck in the player's slot. A store truck is
// only looked at.
bool PlayerDrives(const TruckHost& host, const TruckRole& role);

// The damage bars and the repair offer, as a truck's engine reports to them. They show the truck that the player
// drives: an opponent's engine may cook and blow without touching them.
class PlayerGauges {
 public:
  PlayerGauges(TruckHost& host, const TruckRole& role) : host_(host), role_(role) {}

  void SetDamageBg(float damage);
  void SetDamage(float fill, bool show);
  void SetRepair(int repair, int sell, bool show);

 private:
  bool Shown() const { return PlayerDrives(host_, role_); }

  TruckHost& host_;
  TruckRole role_;
};

}  // namespace game
