/*
 * Turns the driven truck's readings into needle angles and a gas text once a physics step. The
 * text goes to each label that is set, while needles move only on the current state's dials.
 */
#include "controller/gauges.h"

#include "controller/kelm.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "truck/vehicle.h"

namespace game {

namespace {

void Turn(Object& needle, float degrees) {
  needle.SetLocalRotation(Euler({0, 0, degrees}));
}

}  // namespace

std::string Gauges::GasText(float gas) {
  // Three digits would not fit the dial, so full gas reads "00".
  if (gas == 1) return "%  00";
  // The cast drops the fraction, so a gas of 0.456 reads 45.
  return "%  " + std::to_string(static_cast<int>(gas * 100));
}

void Gauges::Step_Needles(const Handle<vehicle>& handle) {
  if (!handle) return;
  TurnNeedles(*handle);
  txt = GasText(handle->gas);
  for (const Handle<Label>& label : ui.ui_gas_pct) {
    if (label) label->text = txt;
  }
}

// All three or none: a missing needle leaves the others as they were.
void Gauges::TurnNeedles(const vehicle& v) {
  const size_t state = static_cast<size_t>(kelm_.state);
  // A negative state would wrap to a huge index in the cast, so this one test covers both ends.
  if (state >= ui.ui_needle_t.size()) return;
  const Handle<Object>& temp = ui.ui_needle_t[state];
  const Handle<Object>& speed = ui.ui_needle_s[state];
  const Handle<Object>& turbo = ui.ui_needle_f[state];
  const Handle<RigidBody> body = v.chassis ? v.chassis->GetInHierarchy<RigidBody>() : nullptr;
  if (!temp || !speed || !turbo || !body) return;
  temp_amt = TempNeedle(v.temp);
  Turn(*temp, temp_amt);
  // At 20 units a second the turn is 100 - 5 * 20 = 0, straight up.
  speed_amt = SpeedNeedle(body->Speed());
  Turn(*speed, speed_amt);
  const float turbo_turn = TurboNeedle(v.turbo, v.turbo_boost);
  // With turbo not 1 the needle goes to -90, but turbo_amt keeps the last turn made while it was
  // 1.
  if (v.turbo == 1) turbo_amt = turbo_turn;
  Turn(*turbo, turbo_turn);
}

}  // namespace game
