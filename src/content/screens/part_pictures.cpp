/*
 * Registers round icons of engine parts, drawn from SVG text, under "Textures/parts/" and the
 * part's name. Sketches gives the drawings, Svg puts each on its disc, and AddPartPictures hands
 * the resources a function that makes the texture, so no picture is rendered while registering.
 */
#include "content/screens/part_pictures.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/resources.h"

namespace content {

namespace {

constexpr float kPictureScale = 2;  // the sketches are 128 across; drawn at 256

// One snail of a turbocharger at (x, y): the compressor's round housing with its spiral, the outlet to the right.
std::string Snail(int x, int y, int r) {
  // The sizes all follow from r by whole-number division: with r = 34 the outlet is 51 long and 17
  // high, the spiral starts 11 from the centre and the hub has a radius of 5. The housing is drawn
  // after the outlet and covers its inner end, so 17 of it shows. r must be positive, as the
  // outlet's minus sign is put in front as text.
  const std::string at = std::to_string(x) + "," + std::to_string(y);
  const std::string radius = std::to_string(r);
  return "<g transform='translate(" + at +
         ")'>"
         "<rect x='0' y='-" +
         std::to_string(r / 2) + "' width='" + std::to_string(r + r / 2) + "' height='" + std::to_string(r / 2) +
         "' fill='#8d969c' stroke='#2b3035' stroke-width='3'/>"
         "<circle r='" +
         radius +
         "' fill='#b8c0c6' stroke='#2b3035' stroke-width='4'/>"
         "<path d='M0,0 m-" +
         std::to_string(r / 3) + ",0 a" + std::to_string(r / 3) + "," + std::to_string(r / 3) + " 0 1,1 " +
         std::to_string(r / 2) + "," + std::to_string(r / 4) +
         "' fill='none' stroke='#2b3035' "
         "stroke-width='4'/><circle r='" +
         std::to_string(r / 6) + "' fill='#2b3035'/></g>";
}

// The name is the last part of the texture's path, so changing one changes what the screens must
// load.
struct Sketch {
  std::string_view name;
  std::string body;
};

// Each body is drawn on a field of 128 by 128 with y downwards, and later shapes cover earlier
// ones: in twinturbo the centres are about 46 apart with radii of 24, so the second snail overlaps
// the first slightly.
std::array<Sketch, 10> Sketches() {
  return {{
      {"turbo", Snail(56, 70, 34)},
      {"bov",
       "<rect x='44' y='58' width='40' height='44' rx='6' fill='#3f78c4' stroke='#1d2b3d' stroke-width='4'/>"
       "<rect x='38' y='40' width='52' height='20' rx='6' fill='#c7ced4' stroke='#1d2b3d' stroke-width='4'/>"
       "<rect x='56' y='102' width='16' height='16' fill='#8d969c' stroke='#1d2b3d' stroke-width='3'/>"},
      {"wastegate",
       "<circle cx='64' cy='54' r='30' fill='#c23b2f' stroke='#3a1410' stroke-width='4'/>"
       "<rect x='60' y='84' width='8' height='30' fill='#8d969c' stroke='#3a1410' stroke-width='2'/>"
       "<rect x='40' y='110' width='48' height='10' rx='3' fill='#8d969c' stroke='#3a1410' "
       "stroke-width='3'/>"},
      {"twinturbo", Snail(36, 50, 24) + Snail(62, 88, 24)},
      {"tripleturbo", Snail(24, 40, 18) + Snail(58, 64, 18) + Snail(34, 96, 18)},
      {"air_filter",
       "<path d='M30,40 L98,40 L88,100 L40,100 Z' fill='#d6402f' stroke='#3a1410' stroke-width='4'/>"
       "<path d='M44,44 L50,96 M58,44 L60,96 M70,44 L68,96 M84,44 L78,96' stroke='#3a1410' "
       "stroke-width='3'/><rect x='40' y='100' width='48' height='14' fill='#8d969c' stroke='#2b3035' "
       "stroke-width='3'/>"},
      {"header",
       "<path d='M20,30 C60,30 60,90 100,96 M20,52 C54,52 56,92 100,100 M20,74 C48,74 52,96 100,104 "
       "M20,96 C40,96 48,104 100,108' fill='none' stroke='#c0813c' stroke-width='9' "
       "stroke-linecap='round'/>"},
      {"intake",
       "<rect x='24' y='34' width='80' height='30' rx='8' fill='#b8c0c6' stroke='#2b3035' "
       "stroke-width='4'/><path d='M36,64 L36,104 M56,64 L56,104 M76,64 L76,104 M96,64 L96,104' "
       "stroke='#8d969c' stroke-width='10' stroke-linecap='round'/>"},
      {"injector",
       "<rect x='52' y='18' width='24' height='40' rx='4' fill='#2f2f2f' stroke='#111' "
       "stroke-width='3'/><rect x='56' y='58' width='16' height='36' fill='#b8c0c6' stroke='#111' "
       "stroke-width='3'/><path d='M58,94 L70,94 L64,112 Z' fill='#8d969c' stroke='#111' "
       "stroke-width='3'/><path d='M64,112 L52,124 M64,112 L76,124 M64,112 L64,126' stroke='#5aa0e6' "
       "stroke-width='3'/>"},
      {"chip",
       "<rect x='34' y='34' width='60' height='60' rx='4' fill='#23472b' stroke='#0d1f11' stroke-width='4'/>"
       "<rect x='50' y='50' width='28' height='28' fill='#1b1b1b'/>"
       "<path d='M42,34 L42,20 M56,34 L56,20 M70,34 L70,20 M86,34 L86,20 M42,94 L42,108 M56,94 L56,108 "
       "M70,94 L70,108 M86,94 L86,108 M34,48 L20,48 M34,64 L20,64 M34,80 L20,80 M94,48 L108,48 "
       "M94,64 L108,64 M94,80 L108,80' stroke='#d8b35a' stroke-width='4'/>"},
  }};
}

// The disc comes first so that the part lies on it. Its outer edge is at 62 + 1.5 = 63.5, just
// inside the 64 available, and the corners outside it stay transparent.
std::string Svg(const std::string& body) {
  return "<svg xmlns='http://www.w3.org/2000/svg' width='128' height='128' viewBox='0 0 128 128'>"
         "<circle cx='64' cy='64' r='62' fill='#f1e6c8' stroke='#8a4b2a' stroke-width='3'/>" +
         body + "</svg>";
}

}  // namespace

void AddPartPictures(Resources& resources) {
  // Taken once before the loop, which is enough because the sketches' names all differ.
  const auto known = resources.textures.Paths();
  for (const Sketch& sketch : Sketches()) {
    const std::string path = "Textures/parts/" + std::string{sketch.name};
    // A picture already registered under the path wins over the sketch.
    if (std::find(known.begin(), known.end(), path) != known.end()) continue;
    // The SVG text is held by value, as the sketches are gone when this function returns. The
    // inner function takes its own copy and does not depend on the outer one still being there.
    resources.textures.Add(path, [svg = Svg(sketch.body)] {
      return std::make_shared<const Texture>([svg] { return RenderSvg(svg, kPictureScale); }, Wrap::kClamp);
    });
  }
}

}  // namespace content
