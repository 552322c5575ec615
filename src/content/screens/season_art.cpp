/*
 * Draws the season's pictures as SVG text and registers them by path, so that screens can load
 * them like any other texture. The SVG strings are composed at registration, while rendering waits
 * inside the texture's own function. Logos, league badges and venues take their colours and shapes
 * from their index in the catalog, so the same index gives the same picture on each run, and
 * reordering a catalog changes them. The frames and the ring at the end bypass the registry and
 * are handed straight to the caller.
 */
#include "content/screens/season_art.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>

#include "career/standings.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "content/screens/emblems.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content::season_art {
namespace {

constexpr const char* kFace = "Roboto Slab";

std::shared_ptr<const Texture> FromSvg(std::string svg) {
  // Hides the function of the same name in screen_kit: this one renders at the size stated in the
  // SVG, without the doubling.
  return std::make_shared<const Texture>([svg = std::move(svg)] { return RenderSvg(svg); }, Wrap::kClamp);
}

void Add(Resources& resources, const std::string& path, std::string svg) {
  // The loader keeps its own string and hands FromSvg a copy, so calling it again would still find
  // the whole drawing.
  resources.textures.Add(path, [svg = std::move(svg)] { return FromSvg(svg); });
}

// A round badge in a colour of its own with a picture of the team's name on it.
std::string LogoSvg(int k, std::string_view name) {
  // Logo 1 gets hue 137, logo 2 gets 274, and logo 3 wraps round from 411 to 51. Since 137 and 360
  // share no factor, no hue repeats within the first 360 logos. Lightness also alternates, 40% for
  // even and 52% for odd indices.
  const int hue = (k * 137) % 360;  // the golden angle keeps neighbours apart
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)"
                     R"(<circle cx="64" cy="64" r="58" fill="{0}" stroke="#fff4dc" stroke-width="8"/>)"
                     R"(<circle cx="64" cy="64" r="50" fill="none" stroke="#1d1b26" stroke-width="2" opacity="0.4"/>)"
                     R"({1}</svg>)",
                     fmt::format("hsl({},55%,{}%)", hue, k % 2 == 0 ? 40 : 52), emblems::TeamEmblem(name));
}

// A shield with a picture of the league's name and its first word.
// A bold name fits the shield's width where it narrows towards its point: some 104 units, at about 0.62 of the
// font size a letter.
int NameFontSize(size_t letters) {
  constexpr float kRoom = 104, kLetterWidth = 0.62f;
  constexpr int kLargest = 26;
  // Up to six letters the cap of 26 holds: 104 / (0.62 * 6) is 27.9. Eight letters give 104 /
  // 4.96, cut down to 20. Rounding down keeps the word inside the shield, and counting at least
  // one letter avoids a division by zero for an empty name.
  return std::min(kLargest,
                  static_cast<int>(kRoom / (kLetterWidth * static_cast<float>(std::max<size_t>(letters, 1)))));
}

// Only the first word goes on the shield. A name may break at a space or a carriage return, so
// both end the word; with neither, the search finds nothing and the whole name is taken. Shield
// colours repeat after six leagues.
std::string LeagueSvg(int l) {
  std::string_view name = SLib::league_name[l];
  const std::string first(name.substr(0, name.find_first_of(" \r")));
  constexpr std::array<const char*, 6> kShields = {"#2a6fd0", "#7a3ac0", "#1f8a5a", "#d0462a", "#b8860b", "#c0265a"};
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="160" height="180">)"
      R"(<path d="M10,10 H150 V90 Q150,150 80,172 Q10,150 10,90 Z" fill="{0}" stroke="#fff4dc" stroke-width="8"/>)"
      R"({1})"
      R"(<text x="80" y="140" font-family="{2}" font-weight="bold" font-size="{3}" text-anchor="middle")"
      R"( fill="#fff4dc" stroke="#1d1b26" stroke-width="3" paint-order="stroke">{4}</text></svg>)",
      kShields[l % kShields.size()], emblems::LeagueEmblem(SLib::league_texture[l]), kFace, NameFontSize(first.size()),
      first);
}

// The metal colours the cup, handles and stem, and the rim colour outlines the cup and the wooden
// base. The white stroke comes last so that the shine lies over the metal.
std::string TrophySvg(const char* metal, const char* rim) {
  return fmt::format(
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="160">)"
      R"(<path d="M30,14 H98 V50 Q98,92 64,100 Q30,92 30,50 Z" fill="{0}" stroke="{1}" stroke-width="5"/>)"
      R"(<path d="M30,26 Q6,26 10,48 Q14,66 32,68" fill="none" stroke="{0}" stroke-width="8"/>)"
      R"(<path d="M98,26 Q122,26 118,48 Q114,66 96,68" fill="none" stroke="{0}" stroke-width="8"/>)"
      R"(<rect x="56" y="98" width="16" height="26" fill="{0}"/>)"
      R"(<rect x="34" y="122" width="60" height="24" rx="4" fill="#5a3b22" stroke="{1}" stroke-width="4"/>)"
      R"(<path d="M44,24 Q44,60 60,82" fill="none" stroke="#ffffff" stroke-width="6" opacity="0.5"/></svg>)",
      metal, rim);
}

// A splat of champion's mud: a wet, lobed splash with flung drops round it, flecked with gold that glints.
std::string MudSvg() {
  // The ellipse with the rotation needs a raw string with a delimiter of its own: its attribute
  // holds a closing bracket followed by a quote, which would end a plain raw string early.
  return R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
         R"(<path d="M32,10 C36,3 43,9 40,16 C47,11 55,14 50,22 C59,22 60,31 52,34 C60,40 54,49 47,44 C50,54 42,59 38,50)"
         R"( C34,60 23,58 26,50 C18,57 9,50 16,42 C6,40 6,30 14,28 C8,20 14,11 22,18 C22,10 28,5 32,10 Z")"
         R"( fill="#6b4a22" stroke="#3a2610" stroke-width="2"/>)"
         R"(<circle cx="8" cy="12" r="3" fill="#6b4a22"/><circle cx="57" cy="9" r="2.5" fill="#6b4a22"/>)"
         R"(<circle cx="60" cy="53" r="3" fill="#6b4a22"/><circle cx="9" cy="57" r="2" fill="#6b4a22"/>)"
         R"(<circle cx="34" cy="61" r="1.8" fill="#6b4a22"/>)"
         R"(<ellipse cx="31" cy="33" rx="13" ry="10" fill="#86602e" opacity="0.8"/>)"
         R"svg(<ellipse cx="25" cy="22" rx="7" ry="3" transform="rotate(-30 25 22)" fill="#ffffff" opacity="0.35"/>)svg"
         R"(<g fill="#f2c230" stroke="#fff3b0" stroke-width="0.6">)"
         R"(<path d="M38,24 L40.5,28 L38,32 L35.5,28 Z"/><path d="M24,37 L26,40 L24,43 L22,40 Z"/>)"
         R"(<path d="M45,38 L47,41 L45,44 L43,41 Z"/><path d="M31,44 L32.5,46.5 L31,49 L29.5,46.5 Z"/>)"
         R"(<circle cx="19" cy="30" r="1.6"/><circle cx="42" cy="17" r="1.4"/></g>)"
         R"(<path d="M40,14 L41,19 L46,20 L41,21 L40,26 L39,21 L34,20 L39,19 Z" fill="#fff6c8"/></svg>)";
}

// A venue: its sky, its hills and its ground in colours of its own, its landmark and a pulling track.
std::string VenueSvg(int v) {
  // The remainder is taken before the addition, so each hue stays in its band: sky 190 to 229,
  // hills 60 to 149, ground 20 to 49. Venue 5 has sky hue 190 + 45 % 40 = 195 and lightness 62 + 2
  // * 6 = 74.
  const std::string sky = fmt::format("hsl({},55%,{}%)", 190 + v * 9 % 40, 62 + v % 3 * 6);
  const std::string hill = fmt::format("hsl({},40%,{}%)", 60 + v * 23 % 90, 32 + v % 4 * 5);
  const std::string ground = fmt::format("hsl({},45%,{}%)", 20 + v * 11 % 30, 30 + v % 3 * 6);
  // The height of the control point of the first hill's curve, from 40 to 79. SVG's y runs
  // downwards, so a smaller number makes a taller hill.
  const int peak = 40 + v * 17 % 40;
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="192" height="128">)"
                     R"(<rect width="192" height="128" fill="{0}"/>)"
                     R"(<circle cx="{4}" cy="28" r="12" fill="#fff2b0"/>)"
                     R"(<path d="M0,86 Q40,{3} 96,74 T192,{5} V128 H0 Z" fill="{1}"/>)"
                     R"({6}<path d="M0,96 H192 V128 H0 Z" fill="{2}"/>)"
                     R"(<path d="M70,128 L90,96 H102 L122,128 Z" fill="#d9c59a" opacity="0.6"/></svg>)",
                     sky, hill, ground, peak, 30 + v * 13 % 130, 60 + v * 7 % 30,
                     emblems::VenueLandmark(Terrains::texture[v]));
}

}  // namespace

// Has to run before anything loads these paths. The file part of each path is the catalog's own
// string, so a screen builds the same path from the same entry.
void AddSeasonPictures(Resources& resources) {
  for (int k = 0; k < static_cast<int>(Standings::logo_string.size()); ++k) {
    const std::string_view name = Standings::logo_string[k];
    Add(resources, "Textures/logos/" + std::string(name), LogoSvg(k, name));
  }
  // The loop is bounded by the texture names, but LeagueSvg also reads league_name at the same
  // index, so the two lists must keep the same length and order.
  for (int l = 0; l < static_cast<int>(SLib::league_texture.size()); ++l) {
    Add(resources, "Textures/leagues/" + std::string(SLib::league_texture[l]), LeagueSvg(l));
  }
  Add(resources, "Textures/gold_trophy", TrophySvg("#f2c230", "#8a6a10"));
  Add(resources, "Textures/silver_trophy", TrophySvg("#cfd6de", "#6a7380"));
  Add(resources, "Textures/bronze_trophy", TrophySvg("#c27a3a", "#6a3a14"));
  Add(resources, "Textures/champion_mud_gold", MudSvg());
  for (int v = 0; v < static_cast<int>(Terrains::texture.size()); ++v) {
    Add(resources, "Textures/races/" + std::string(Terrains::texture[v]), VenueSvg(v));
  }
}

// A season panel of its own, a little less see-through than the shared one in screen_kit. Code
// that can see both namespaces has to qualify the name.
std::shared_ptr<const Texture> PanelTexture() {
  return FromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">)"
                             R"(<rect x="3" y="3" width="90" height="90" rx="18" fill="{}" fill-opacity="0.88")"
                             R"( stroke="{}" stroke-width="4"/></svg>)",
                             Hex(kInk), Hex(kCream)));
}

std::shared_ptr<const Texture> ButtonTexture() {
  return FromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="96" height="96">)"
                             R"(<rect x="3" y="3" width="90" height="90" rx="20" fill="{}" stroke="{}")"
                             R"( stroke-width="5"/><rect x="12" y="10" width="72" height="22" rx="10" fill="#ffffff")"
                             R"( opacity="0.3"/></svg>)",
                             Hex(kAmber), Hex(kInk)));
}

std::shared_ptr<const Texture> MarkerTexture() {
  return FromSvg(fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">)"
                             R"(<circle cx="64" cy="64" r="56" fill="none" stroke="{}" stroke-width="10"/></svg>)",
                             Hex(kGrass)));
}

}  // namespace content::season_art
