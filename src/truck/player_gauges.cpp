#include "truck/player_gauges.h"

#include "truck/truck_host.h"

namespace game {

bool PlayerDrives(const TruckHost& host, const TruckRole& role) {
  if (role.is_store) return false;
  return role.is_main || role.has_fork || role.number == host.me;
}

// The slot is read at each report, so that a tug-of-war draw that swaps the slots after the build is followed.
void PlayerGauges::SetDamageBg(float damage) {
  if (Shown()) host_.SetDamageBg(damage);
}

void PlayerGauges::SetDamage(float fill, bool show) {
  if (Shown()) host_.SetDamage(fill, show);
}

void PlayerGauges::SetRepair(int repair, int sell, bool show) {
  if (Shown()) host_.SetRepair(repair, sell, show);
}

}  // namespace game
