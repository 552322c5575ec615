/*
 * Draws the dials, needle, pads and icons of the driving screens as SVG text and turns them into
 * textures. Each public function formats its shapes in the shared palette, wraps them with Svg at
 * a fixed picture size and passes the result to FromSvg. Nothing is kept here between calls, so a
 * caller that uses a picture several times should hold on to it. Later shapes paint over earlier
 * ones, so the order of the pieces matters.
 */
#include "content/screens/driving_art.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/render/texture.h"

namespace content {

namespace {

constexpr float kDegrees = 0.017453292f;
constexpr float kWordInset = 16;  // degrees that the dial's end words stand in from its end marks

// A point at a needle angle on a dial of that radius round (c, c).
std::pair<float, float> OnDial(float c, float radius, float angle) {
  // Both terms are subtracted because y grows downward in SVG and a positive turn goes left. With
  // c = 64 and radius 50, angle 0 gives (64, 14), the top, and 90 gives (14, 64), the left.
  return {c - radius * std::sin(angle * kDegrees), c - radius * std::cos(angle * kDegrees)};
}

// Approximates the arc by 24 equal chords. The step is signed, so from may be the larger angle: a
// red zone from 0 to -30 advances by -1.25 degrees. Even a sweep of 200 degrees at radius 50
// strays only about 0.13 from the true circle.
std::string Arc(float c, float radius, float from, float to, float width, uint32_t color) {
  constexpr int kSegments = 24;
  std::string points;
  for (int n = 0; n <= kSegments; ++n) {
    const auto [x, y] = OnDial(c, radius, from + (to - from) * static_cast<float>(n) / kSegments);
    points += fmt::format("{:.2f},{:.2f} ", x, y);
  }
  return fmt::format(R"(<polyline points="{}" fill="none" stroke="{}" stroke-width="{}" stroke-linecap="butt"/>)",
                     points, Hex(color), width);
}

// x and y are the middle of the text, not the start of its baseline. The text goes into the markup
// as it stands, so it must not hold a bare & or <.
std::string Text(float x, float y, float size, const std::string& text, uint32_t color, bool bold = true) {
  return fmt::format(
      R"(<text x="{:.1f}" y="{:.1f}" font-family="DejaVu Sans" font-size="{}" font-weight="{}" fill="{}" )"
      R"(text-anchor="middle" dominant-baseline="middle">{}</text>)",
      x, y, size, bold ? "bold" : "normal", Hex(color), text);
}

}  // namespace

std::shared_ptr<const Texture> DialTexture(const DialFace& face) {
  constexpr int kSize = 128;
  constexpr float c = kSize / 2.0f;
  std::string body = fmt::format(
      R"(<circle cx="{0}" cy="{0}" r="62" fill="{1}"/><circle cx="{0}" cy="{0}" r="58" fill="none" stroke="{2}" )"
      R"(stroke-width="3"/><circle cx="{0}" cy="{0}" r="54" fill="#2b2838"/>)",
      c, Hex(kInk), Hex(kCream));
  // The red band covers radii 41.5 to 50.5. It is drawn before the cream scale line and the marks
  // so that they stay visible across it.
  body += Arc(c, 46, face.red_from, face.red_to, 9, kSignal);
  body += Arc(c, 50, face.from, face.to, 2, kCream);
  for (int n = 0; n <= face.marks; ++n) {
    // marks counts intervals, so there is one more line than that, and it must be at least 1 for
    // this division. From 90 to -30 in 8 intervals the step is -15: 90, 75, 60 and so on. Even
    // marks are long, so an even count gives both ends a long one.
    const float angle = face.from + (face.to - face.from) * static_cast<float>(n) / static_cast<float>(face.marks);
    const float inner = n % 2 == 0 ? 38 : 43;
    const auto [x0, y0] = OnDial(c, inner, angle);
    const auto [x1, y1] = OnDial(c, 51, angle);
    body += fmt::format(R"(<line x1="{:.2f}" y1="{:.2f}" x2="{:.2f}" y2="{:.2f}" stroke="{}" stroke-width="{}"/>)", x0,
                        y0, x1, y1, Hex(kCream), n % 2 == 0 ? 3 : 2);
  }
  // The words stand a little inside the end marks, clear of a needle at rest.
  const float inward = face.to > face.from ? kWordInset : -kWordInset;
  // inward follows the direction of the sweep. A dial from 90 to -30 has -16, which puts its words
  // at 74 and -14; one from -90 to 30 has 16, which puts them at -74 and 14.
  const auto [lx, ly] = OnDial(c, 30, face.from + inward);
  const auto [hx, hy] = OnDial(c, 30, face.to - inward);
  body += Text(lx, ly, 11, face.low, kCream) + Text(hx, hy, 11, face.high, kSignal);
  body += Text(c, c + 30, 12, face.title, kAmber);
  return FromSvg(Svg(kSize, kSize, body));
}

// The hub's centre is at y = 90 of 100, and the driving screens turn the needle about the pivot
// {0.5, 0.1}. Moving the hub here without changing that pivot would make the needle swing off
// centre.
std::shared_ptr<const Texture> NeedleTexture() {
  // A tapered pointer standing up from its hub, which sits a tenth of the way up the picture.
  return FromSvg(Svg(16, 100,
                     fmt::format(R"(<polygon points="8,2 12,88 4,88" fill="{0}"/><circle cx="8" cy="90" r="7" )"
                                 R"(fill="{1}" stroke="{0}" stroke-width="2"/>)",
                                 Hex(kSignal), Hex(kInk))));
}

std::shared_ptr<const Texture> PadTexture() {
  // 120 x 348, the gas reference 92 up from the bottom. The knob's whole forward travel fits under the arrow and the
  // word at the top, which it never covers.
  constexpr uint32_t kRest = 0x3a3650;
  // The size matches kPadSize, so one picture unit is one canvas unit. The gas reference, 92 up,
  // is y = 256 here; the track from 58 to 306 leaves 198 above it and 50 below.
  std::string body = fmt::format(
      R"(<rect x="3" y="3" width="114" height="342" rx="40" fill="{0}" fill-opacity="0.72" stroke="{1}" )"
      R"(stroke-width="4"/>)"
      R"(<rect x="52" y="58" width="16" height="248" rx="8" fill="{2}"/>)"
      R"(<polygon points="36,6 46,21 26,21" fill="{3}"/><polygon points="60,322 78,296 42,296" fill="{1}"/>)"
      R"(<polygon points="10,286 28,272 28,300" fill="{1}"/><polygon points="110,286 92,272 92,300" fill="{1}"/>)",
      Hex(kInk), Hex(kCream), Hex(kRest), Hex(kGrass));
  // GAS is centred at 70 rather than 60 to leave room for the green arrow on its left.
  body += Text(70, 20, 16, "GAS", kGrass) + Text(60, 262, 13, "REV", kCream);
  return FromSvg(Svg(120, 348, body));
}

std::shared_ptr<const Texture> KnobTexture() {
  // The rim reaches 37 plus half its stroke, 39 in all, so it stays inside the 40 that the picture
  // allows.
  return FromSvg(Svg(80, 80,
                     fmt::format(R"(<circle cx="40" cy="40" r="37" fill="{0}" stroke="{1}" stroke-width="4"/>)"
                                 R"(<circle cx="40" cy="40" r="24" fill="none" stroke="{1}" stroke-width="3" )"
                                 R"(stroke-opacity="0.6"/><circle cx="40" cy="40" r="10" fill="{1}"/>)",
                                 Hex(kAmber), Hex(kInk))));
}

std::shared_ptr<const Texture> ClutchStripTexture() {
  std::string body =
      fmt::format(R"(<rect x="3" y="3" width="74" height="354" rx="30" fill="{0}" fill-opacity="0.72" stroke="{1}" )"
                  R"(stroke-width="4"/><rect x="33" y="50" width="14" height="270" rx="7" fill="#3a3650"/>)",
                  Hex(kInk), Hex(kCream));
  for (int n = 0; n <= 4; ++n) {
    // Five pairs of ticks stand at 60, 122.5, 185, 247.5 and 310, either side of the track that
    // runs from 50 to 320. The screens show this picture 400 high instead of 360, which spreads
    // the ticks a little.
    const float y = 60 + 62.5f * static_cast<float>(n);
    body += fmt::format(R"(<line x1="14" y1="{0}" x2="26" y2="{0}" stroke="{1}" stroke-width="3"/>)"
                        R"(<line x1="54" y1="{0}" x2="66" y2="{0}" stroke="{1}" stroke-width="3"/>)",
                        y, Hex(kCream));
  }
  body += Text(40, 28, 13, "CLUTCH", kAmber) + Text(40, 340, 11, "FREE", kCream);
  return FromSvg(Svg(80, 360, body));
}

std::shared_ptr<const Texture> PedalTexture() {
  // Drawn at the size of kPedalSize, 70 x 40, so the outline and the two grip lines keep their
  // thickness on the canvas.
  return FromSvg(Svg(70, 40,
                     fmt::format(R"(<rect x="3" y="3" width="64" height="34" rx="10" fill="{0}" stroke="{1}" )"
                                 R"(stroke-width="4"/><line x1="16" y1="14" x2="54" y2="14" stroke="{1}" )"
                                 R"(stroke-width="3"/><line x1="16" y1="26" x2="54" y2="26" stroke="{1}" )"
                                 R"(stroke-width="3"/>)",
                                 Hex(kAmber), Hex(kInk))));
}

std::shared_ptr<const Texture> CameraIconTexture() {
  // The two reels reach down to y = 29, just past the body's top edge at 28, so no gap shows
  // between them.
  return FromSvg(Svg(80, 80,
                     fmt::format(R"(<rect x="3" y="3" width="74" height="74" rx="18" fill="{0}" stroke="{1}" )"
                                 R"(stroke-width="4"/><rect x="14" y="28" width="40" height="30" rx="6" fill="{1}"/>)"
                                 R"(<polygon points="54,36 68,28 68,58 54,50" fill="{1}"/>)"
                                 R"(<circle cx="28" cy="22" r="7" fill="{1}"/><circle cx="44" cy="22" r="7" )"
                                 R"(fill="{1}"/>)",
                                 Hex(kInk), Hex(kCream))));
}

}  // namespace content
