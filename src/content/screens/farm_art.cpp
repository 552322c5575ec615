/*
 * Composes the farm hub's button, icons, career cards and closing cross as SVG text, which FromSvg
 * turns into textures. The stroked icons hand only their shapes to Icon, which supplies canvas,
 * colour and line style; the other pictures set their own. A card is put together from its row in
 * kCards and from stars placed by Star. Nothing is kept here between calls, so a caller that wants
 * to share a picture holds on to it.
 */
#include "content/screens/farm_art.h"

#include <fmt/format.h>

#include <array>
#include <string>

#include "engine/render/texture.h"

namespace content::farm_art {

namespace {

// An icon of 64 x 64 drawn in cream strokes.
std::shared_ptr<const Texture> Icon(const std::string& body) {
  // The body inherits the group's stroke and its lack of a fill, and one shape can override them,
  // as the spanner's jaw does with its stroke of 4.
  return FromSvg(Svg(64, 64,
                     fmt::format(R"(<g fill="none" stroke="{0}" stroke-width="5" stroke-linecap="round" )"
                                 R"(stroke-linejoin="round">{1}</g>)",
                                 Hex(kCream), body)));
}

struct CardLook {
  uint32_t face;
  // Colours the ring, the stars and the small title as well, so it has to stand out against the
  // face.
  uint32_t band;
  uint32_t lettering;  // of the word on the band: dark on a light band, light on a dark one
  const char* word;
  int stars;
};

// The index is the card number that CardTexture takes, so the order is fixed. On the last two
// cards the lettering repeats the face's colour.
constexpr std::array<CardLook, 3> kCards = {{
    {0x3b7dd8, 0xcfe3ff, kInk, "ROOKIE", 1},
    {0xc0c6cf, 0x4a4f58, 0xc0c6cf, "PRO", 2},
    {0xf5b32a, 0x7a4a06, 0xf5b32a, "LEGEND", 3},
}};

std::string Star(float cx, float cy, uint32_t color) {
  // The raw strings need a delimiter of their own: the bracket and quote that close the translate
  // attribute would end a plain one.
  return fmt::format(R"svg(<polygon transform="translate({:.1f},{:.1f})" fill="{}" )svg"
                     R"svg(points="0,-11 3.2,-3.5 11,-3.4 4.9,1.6 7,9.5 0,5 -7,9.5 -4.9,1.6 -11,-3.4 -3.2,-3.5"/>)svg",
                     cx, cy, Hex(color));
}

}  // namespace

std::shared_ptr<const Texture> ButtonTexture() {
  // The dark shape reaches down to y 93 and the amber face only to 87, which leaves a rim showing
  // under the button.
  return FromSvg(Svg(96, 96,
                     fmt::format(R"(<rect x="3" y="6" width="90" height="87" rx="18" fill="{0}"/>)"
                                 R"(<rect x="3" y="3" width="90" height="84" rx="18" fill="{1}" stroke="{0}" )"
                                 R"(stroke-width="3"/><rect x="12" y="9" width="72" height="14" rx="7" fill="{2}" )"
                                 R"(fill-opacity="0.35"/>)",
                                 Hex(kInk), Hex(kAmber), Hex(kCream))));
}

std::shared_ptr<const Texture> MenuIconTexture() {
  return Icon(R"(<path d="M14 20 H50 M14 32 H50 M14 44 H50"/>)");
}

std::shared_ptr<const Texture> GarageIconTexture() {
  return Icon(
      R"(<path d="M20 46 L38 28"/><circle cx="42" cy="22" r="9"/><path d="M45 14 L40 24 L48 26" stroke-width="4"/>)"
      R"(<circle cx="18" cy="48" r="4"/>)");
}

std::shared_ptr<const Texture> StoreIconTexture() {
  return Icon(R"(<path d="M10 38 L14 26 H42 L50 34 H56 V44 H10 Z"/><circle cx="20" cy="46" r="6"/>)"
              R"(<circle cx="46" cy="46" r="6"/><path d="M22 26 V34 H44"/>)");
}

std::shared_ptr<const Texture> SeasonIconTexture() {
  return Icon(R"(<rect x="12" y="14" width="40" height="38" rx="5"/><path d="M12 24 H52 M22 9 V18 M42 9 V18"/>)"
              R"(<path d="M22 34 H26 M31 34 H35 M40 34 H44 M22 43 H26 M31 43 H35"/>)");
}

std::shared_ptr<const Texture> PracticeIconTexture() {
  return Icon(R"(<path d="M8 44 H36 L46 30 H56"/><rect x="12" y="30" width="20" height="10" rx="2"/>)"
              R"(<path d="M14 50 H30 M36 44 L40 50"/>)");
}

std::shared_ptr<const Texture> CardTexture(int card) {
  // The number must lie within kCards, 0 to 2.
  const CardLook& look = kCards[static_cast<size_t>(card)];
  std::string stars;
  // Centres the row on x 45, half the card's width: one star stands at 45, two at 32 and 58, three
  // at 19, 45 and 71. A star is 22 wide, so steps of 26 leave 4 between them.
  const float first = 45 - 13.0f * static_cast<float>(look.stars - 1);
  for (int s = 0; s < look.stars; ++s) stars += Star(first + 26.0f * static_cast<float>(s), 58, look.band);
  const std::string body = fmt::format(
      R"(<rect x="3" y="3" width="84" height="120" rx="10" fill="{0}" stroke="{1}" stroke-width="4"/>)"
      R"(<rect x="10" y="84" width="70" height="26" rx="5" fill="{2}"/>)"
      R"(<circle cx="45" cy="58" r="26" fill="none" stroke="{2}" stroke-width="4"/>{3})"
      R"(<text x="45" y="103" font-family="sans-serif" font-weight="bold" font-size="15" text-anchor="middle" )"
      R"(fill="{5}">{4}</text><text x="45" y="24" font-family="sans-serif" font-weight="bold" font-size="9" )"
      R"(text-anchor="middle" fill="{2}">PULLER CARD</text>)",
      Hex(look.face), Hex(kInk), Hex(look.band), stars, look.word, Hex(look.lettering));
  return FromSvg(Svg(90, 126, body));
}

std::shared_ptr<const Texture> CloseMarkTexture() {
  return FromSvg(Svg(48, 48,
                     fmt::format(R"(<circle cx="24" cy="24" r="20" fill="none" stroke="{0}" stroke-width="3" )"
                                 R"(stroke-opacity="0.8"/><path d="M16 16 L32 32 M32 16 L16 32" stroke="{0}" )"
                                 R"(stroke-width="4" stroke-linecap="round"/>)",
                                 Hex(kCream))));
}

}  // namespace content::farm_art
