#pragma once

// The saved keys of one truck, each with its default and the values that it may take. A stored value that is out of
// range, or a number that is not finite, reads as the default.

#include <cmath>
#include <string>

#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "engine/prefs/prefs.h"

namespace game::truck_keys {

inline std::string Index(int n) {
  return "[" + std::to_string(n) + "]";
}
inline std::string Truck(int c, int i) {
  return Index(c) + Index(i);
}

inline float FiniteOr(float value, float fallback) {
  return std::isfinite(value) ? value : fallback;
}
inline int InRangeOr(int value, int count, int fallback) {
  return value >= 0 && value < count ? value : fallback;
}

// Engine damage, 0 new; above 1 the engine explodes at its next overheating step.
inline std::string Damage(int c, int i) {
  return "damage" + Truck(c, i);
}
inline float ReadDamage(const Prefs& prefs, int c, int i) {
  return FiniteOr(prefs.GetFloat(Damage(c, i), 0), 0);
}

// 1 when part p of group g is fitted.
inline std::string PartBought(int c, int i, int g, int p) {
  return "partbought" + Truck(c, i) + Index(g) + Index(p);
}
inline bool ReadPartBought(const Prefs& prefs, int c, int i, int g, int p) {
  return prefs.GetInt(PartBought(c, i, g, p), 0) == 1;
}

// Bought ballast in pounds, added to the base mass of the front (0) or rear (1) weight; never negative.
inline std::string BallastBought(int c, int i, int slot) {
  return (slot == 0 ? "weight_front" : "weight_rear") + Truck(c, i);
}
inline int ReadBallastBought(const Prefs& prefs, int c, int i, int slot) {
  const int stored = prefs.GetInt(BallastBought(c, i, slot), 0);
  return stored >= 0 ? stored : 0;
}

// The spring offset of one axle, added to the catalog spring.
inline std::string JointSpring(int c, int i, int axle) {
  return "jointspring" + Truck(c, i) + Index(axle);
}
inline float ReadJointSpring(const Prefs& prefs, int c, int i, int axle) {
  return FiniteOr(prefs.GetFloat(JointSpring(c, i, axle), 0), 0);
}

// Tuning keys: nothing writes them, so their defaults stand unless the store already holds a value.

// Added to the catalog power.
inline std::string Power(int c, int i) {
  return Truck(c, i) + "power";
}
inline float ReadPower(const Prefs& prefs, int c, int i) {
  const float catalog = Vehicles::power[c][i];
  return catalog + FiniteOr(prefs.GetFloat(Power(c, i), catalog), catalog);
}

// Ballast scale: the stored entry / 100 picks the scale of weight slot j.
inline std::string WeightMass(int c, int i, int slot) {
  return Truck(c, i) + "weight_mass" + Index(slot);
}
inline int ReadWeightScaleIndex(const Prefs& prefs, int c, int i, int slot) {
  constexpr int kScales = static_cast<int>(Vehicles::weight_localScale.size());
  return InRangeOr(prefs.GetInt(WeightMass(c, i, slot), 0) / 100, kScales, 0);
}

inline std::string Rim(int c, int i, int axle) {
  return "rim" + Truck(c, i) + Index(axle);
}
inline int ReadRim(const Prefs& prefs, int c, int i, int axle) {
  const int catalog = Vehicles::rim[c][i][static_cast<size_t>(axle)];
  constexpr int kRims = static_cast<int>(Wheels::rim_string.size());
  return InRangeOr(prefs.GetInt(Rim(c, i, axle), catalog), kRims, catalog);
}

inline std::string Tire(int c, int i, int axle) {
  return "tire" + Truck(c, i) + Index(axle);
}
inline int ReadTire(const Prefs& prefs, int c, int i, int axle) {
  const int catalog = Vehicles::tire[c][i][static_cast<size_t>(axle)];
  constexpr int kTires = static_cast<int>(Wheels::tire_string.size());
  return InRangeOr(prefs.GetInt(Tire(c, i, axle), catalog), kTires, catalog);
}

// The force past which a wheel's joint snaps, once the truck has settled.
inline std::string BreakForce(int c, int i) {
  return Truck(c, i) + "breakforce";
}
inline float ReadBreakForce(const Prefs& prefs, int c, int i) {
  const float catalog = Vehicles::wheel_breakforce[c][i];
  return FiniteOr(prefs.GetFloat(BreakForce(c, i), catalog), catalog);
}

// The grip factor of one tyre, 1 when new.
inline std::string TireLife(int c, int i, int axle, int side) {
  return Truck(c, i) + Index(axle) + Index(side) + "tire_life";
}
inline float ReadTireLife(const Prefs& prefs, int c, int i, int axle, int side) {
  return FiniteOr(prefs.GetFloat(TireLife(c, i, axle, side), 1), 1);
}

// The wheel size setting; 0.5 keeps the catalog size.
inline std::string WheelSize(int c, int i) {
  return Truck(c, i) + "ui_wheel_size";
}
inline float ReadWheelSize(const Prefs& prefs, int c, int i) {
  return FiniteOr(prefs.GetFloat(WheelSize(c, i), 0.5f), 0.5f);
}

}  // namespace game::truck_keys
