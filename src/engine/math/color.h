/*
 * Holds a colour as four floats, with constexpr helpers that derive new colours by value. None of
 * the arithmetic clamps, so a result can leave 0..1, as when Shaded brightens a channel.
 */
#pragma once

#include <cstdint>

namespace engine {

// An sRGB colour with straight alpha, each channel 0..1.
struct Color {
  float r = 1;
  float g = 1;
  float b = 1;
  float a = 1;

  bool operator==(const Color&) const = default;
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // Darker below 1, brighter above; the alpha stays.
  constexpr Color Shaded(float factor) const { return {r * factor, g * factor, b * factor, a}; }
};

// Rgb(0xff8000) is orange.
constexpr Color Rgb(uint32_t hex) {
  // Shift 16 reads the highest of the three bytes: 0xff8000 gives 255, 128 and 0, hence 1, about
  // 0.502 and 0. Bits above the low 24 are dropped, and alpha keeps its default of 1.
  const auto channel = [hex](int shift) { return static_cast<float>((hex >> shift) & 0xff) / 255; };
  return {channel(16), channel(8), channel(0)};
}

constexpr Color Mix(Color from, Color to, float t) {
  const auto mix = [t](float a, float b) { return a + (b - a) * t; };
  return {mix(from.r, to.r), mix(from.g, to.g), mix(from.b, to.b), mix(from.a, to.a)};
}

inline constexpr Color kWhite{1, 1, 1};
inline constexpr Color kGrey{0.5f, 0.5f, 0.5f};
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kRed{1, 0, 0};
inline constexpr Color kGreen{0, 1, 0};
inline constexpr Color kYellow{1, 0.92f, 0.016f};
inline constexpr Color kClear{0, 0, 0, 0};

}  // namespace engine
