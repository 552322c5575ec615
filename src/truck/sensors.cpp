#include "truck/sensors.h"

#include <charconv>
#include <string_view>

#include "engine/base/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "truck/truck_host.h"

namespace game {

namespace {

constexpr float kWheelCharge = 0.01f;  // of the truck's price, for a snapped wheel
constexpr float kShortCharge = 0.1f;   // of the money, when the money can't cover that
constexpr int kChargeSteps = 20;       // the charge is counted off over this many steps

bool IsWheel(const Object& object) {
  return object.NameContains("wheel");
}

}  // namespace

int SlotOf(const Object& part) {
  if (Handle<TruckSlot> slot = part.GetInParents<TruckSlot>()) return slot->number;
  return part.NameContains("_tractor[0]") ? 0 : 1;
}

void wheelcollide::OnCollisionEnter(const Collision& /*collision*/) {
  tire_bounce = true;
  collided = true;
}

void wheelcollide::OnCollisionExit(const Collision& /*collision*/) {
  collided = false;
}

// A snapped wheel costs the player 1% of the truck's price, or a tenth of the money when that is short, counted off
// over a second or so. It is charged once; worked out from money below zero, the charge is nothing at all.
void wheelcollide::OnJointBreak() {
  if (broken) return;
  broken = true;
  if (host == nullptr || !PlayerDrives(*host, role)) return;
  const float cost = static_cast<float>(truck_cost) * kWheelCharge;
  const float money = static_cast<float>(host->money);
  const float charge = cost <= money ? cost : money * kShortCharge;
  if (charge <= 0) {
    host->ChargeMoney(0, 0);
    return;
  }
  host->ChargeMoney(static_cast<int>(charge), static_cast<int>(charge / kChargeSteps));
}

// The part after the first separator, read as a whole number ("mark_7" gives 7).
void tiremarkcollider::OnTriggerEnter(Collider& other) {
  const std::string_view name = other.Owner().name;
  const size_t first = name.find(separator);
  if (first == std::string_view::npos) return;
  std::string_view part = name.substr(first + 1);
  part = part.substr(0, part.find(separator));
  int index = 0;
  const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), index);
  if (error != std::errc{} || end != part.data() + part.size() || part.empty()) return;
  tire_mark_index = index;
  triggered = true;
}

// Any wheel part counts; its truck says which slot went out, whatever the part is called.
void oobcollider::OnTriggerEnter(Collider& other) {
  const Object& part = other.Owner();
  if (!IsWheel(part)) return;
  collided_num = SlotOf(part);
  collided = true;
}

void bridgecollider::Touch(const Collision& collision) {
  if (!collision.other_body) return;
  const Object& body = collision.other_body->Owner();
  log::Debug("bridgecollider collided with {}", body.name);
  if (IsWheel(body)) collided = true;
}

void bridgecollider::OnCollisionExit(const Collision& /*collision*/) {
  collided = false;
}

void flagcollider::OnTriggerEnter(Collider& other) {
  if (IsWheel(other.Owner())) collided = true;
}

}  // namespace game
