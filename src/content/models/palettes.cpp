/*
 * Paints the models' textures from small tables of colours. A livery is looked up by texture name,
 * rim type or sled skin, spread over sixteen cells in the order of the paint list, and painted
 * pixel by pixel with a little noise on the brightness and the gloss in alpha. The same noise,
 * taken as heights, makes the grain normal maps. It depends on nothing but position, period and
 * seed, so a texture comes out the same each time.
 */
#include "content/models/palettes.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

namespace content::models {

namespace {

using engine::Color;
using engine::Rgb;

// Should stay a multiple of kPaletteSide, so that cell borders fall between pixels: 128 / 4 is 32
// pixels a cell.
constexpr int kPaletteSize = 128;  // pixels a side
constexpr float kGrain = 0.035f;   // how much a cell's brightness wanders

// Relies on unsigned arithmetic wrapping round, so the operands have to stay unsigned.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
  uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return h ^ (h >> 16);
}

float Lattice(int x, int y, int period, uint32_t seed) {
  // The second remainder is for negative values: with a period of 32, -1 becomes 31, and 32
  // becomes 0. That wrap is what makes the noise tile.
  const auto wrap = [period](int v) { return static_cast<uint32_t>(((v % period) + period) % period); };
  return static_cast<float>(Hash(wrap(x), wrap(y), seed) & 0xffff) / 65535.0f;
}

struct Cell {
  Color color;
  float gloss;
};

// The order has to match the Paint list, because PaintPalette picks a cell by the number that
// PaletteUv turned into a place. The livery's gloss covers its own paints except the skin.
std::array<Cell, 16> CellsOf(const Livery& l) {
  return {{{l.body, l.gloss},
           {l.trim, l.gloss},
           {l.stripe, l.gloss},
           {Rgb(0xd8dadf), 1.0f},   // chrome
           {Rgb(0x4f6e84), 1.0f},   // glass: a blue-grey tint that catches the sky
           {Rgb(0x161616), 0.08f},  // rubber
           {Rgb(0xfff4d6), 1.0f},   // headlight
           {Rgb(0xc8161b), 0.9f},   // tail light
           {Rgb(0x121212), 0.3f},   // grille
           {Rgb(0x2b2c30), 0.35f},  // frame
           {Rgb(0x3a2a20), 0.2f},   // seat
           {Rgb(0x8a8e94), 0.7f},   // engine
           {Rgb(0x1a1a1c), 0.4f},   // dark
           {l.accent, l.gloss},
           {Rgb(0xeeeeea), 0.6f},  // white
           {l.skin, 0.15f}}};
}

}  // namespace

float TilingNoise(Vec2 uv, int period, uint32_t seed) {
  const Vec2 p = uv * static_cast<float>(period);
  // Floor rather than a plain cast, which would round -0.5 up to 0 and break the pattern below
  // zero.
  const int x = static_cast<int>(std::floor(p.x));
  const int y = static_cast<int>(std::floor(p.y));
  const Vec2 f = p - Vec2{static_cast<float>(x), static_cast<float>(y)};
  // Eases the blend so that its slope is 0 at the lattice points and no creases show there: a
  // quarter of the way across, s is 0.15625.
  const Vec2 s = f * f * (3.0f - 2.0f * f);
  const float a = Lattice(x, y, period, seed);
  const float b = Lattice(x + 1, y, period, seed);
  const float c = Lattice(x, y + 1, period, seed);
  const float d = Lattice(x + 1, y + 1, period, seed);
  return glm::mix(glm::mix(a, b, s.x), glm::mix(c, d, s.x), s.y);
}

engine::Image PaintPalette(const Livery& livery, uint32_t seed) {
  const auto cells = CellsOf(livery);
  return engine::PaintImage(kPaletteSize, kPaletteSize, [&](Vec2 uv) {
    // The inverse of PaletteUv: (0.375, 0.625) gives column 1 and row 1, cell 5. The min keeps a
    // coordinate of exactly 1 in the last column instead of a fifth.
    const int column = std::min(static_cast<int>(uv.x * kPaletteSide), kPaletteSide - 1);
    const int row = std::min(static_cast<int>((1.0f - uv.y) * kPaletteSide), kPaletteSide - 1);
    const Cell& cell = cells[static_cast<size_t>(row) * kPaletteSide + static_cast<size_t>(column)];
    // Noise from 0 to 1 becomes a factor from 0.965 to 1.035; 0.75 gives 1.0175.
    const float grain = 1.0f + kGrain * (TilingNoise(uv, 32, seed) - 0.5f) * 2;
    return cell.color.Shaded(grain).WithAlpha(cell.gloss);
  });
}

engine::Image GrainNormalMap(uint32_t seed, float depth, int size) {
  const engine::Image heights = engine::PaintImage(size, size, [seed](Vec2 uv) {
    // Coarse and fine grain with weights that add up to 1, so heights stay within 0 to 1. Whole
    // periods let the map tile, and the second seed keeps the layers from sharing lattice values.
    const float h = 0.6f * TilingNoise(uv, 16, seed) + 0.4f * TilingNoise(uv, 48, seed + 1);
    return Color{h, h, h};
  });
  return engine::NormalMapOf(heights, depth);
}

Livery TruckLivery(std::string_view texture) {
  // Built once, on the first call. The transparent comparison lets a string_view be looked up
  // without making a string. Entries that stop after four colours leave the rest to Livery's
  // defaults.
  static const std::map<std::string, Livery, std::less<>> kLiveries = {
      {"international", {Rgb(0xb3201c), Rgb(0xefe6d2), Rgb(0x1c1c1c), Rgb(0xb3201c)}},
      {"deere7930", {Rgb(0x2f7a32), Rgb(0xf2c314), Rgb(0xf2c314), Rgb(0x2f7a32)}},
      {"newholland", {Rgb(0x1f4e9c), Rgb(0xeeeeee), Rgb(0xd9d9d9), Rgb(0x1f4e9c)}},
      {"61chevy", {Rgb(0x3aa39c), Rgb(0xf1efe6), Rgb(0xe8e8e8), Rgb(0x3aa39c)}},
      {"72chevy", {Rgb(0xd2601c), Rgb(0xf3ead8), Rgb(0x1b1b1b), Rgb(0xd2601c)}},
      {"91chevy", {Rgb(0x2c4f9e), Rgb(0xc9ccd2), Rgb(0x9aa0a8), Rgb(0x2c4f9e)}},
      {"supermod_one", {Rgb(0x161618), Rgb(0xf08a14), Rgb(0xf08a14), Rgb(0x161618)}},
      {"supermod_two", {Rgb(0x5d2a8e), Rgb(0x9be021), Rgb(0x9be021), Rgb(0x5d2a8e)}},
      {"supermod_three", {Rgb(0xd11414), Rgb(0xf4f4f4), Rgb(0xf4f4f4), Rgb(0xd11414)}},
      {"yellowvan", {Rgb(0xf2c10f), Rgb(0x202020), Rgb(0x202020), Rgb(0xf2c10f)}},
      {"bigbud", {Rgb(0xe9dcb0), Rgb(0x8c1d1d), Rgb(0x8c1d1d), Rgb(0xe9dcb0)}},
      {"m1tank", {Rgb(0x5f6b3c), Rgb(0x4a5430), Rgb(0x3c4426), Rgb(0x5f6b3c), Rgb(0xd9b38c), 0.2f}},
      {"mackmh612", {Rgb(0x1e3a62), Rgb(0xc5c9cf), Rgb(0xe0b020), Rgb(0x1e3a62)}},
      {"peterbilt", {Rgb(0xb0121b), Rgb(0xdadde2), Rgb(0xf2f2f2), Rgb(0xb0121b)}},
      {"brockasaurus", {Rgb(0x6cbf2a), Rgb(0x1d1d1d), Rgb(0x1d1d1d), Rgb(0x6cbf2a)}},
      // The driver: fur, his cap, overalls.
      {"bear", {Rgb(0x6b4423), Rgb(0xc8202a), Rgb(0xc8202a), Rgb(0x2f5f9e), Rgb(0x7a4c26), 0.2f}},
      {"a_arm", {Rgb(0x3a3c40), Rgb(0xe0b020), Rgb(0xe0b020), Rgb(0x3a3c40)}},
      {"weights", {Rgb(0x2b2d31), Rgb(0xc8202a), Rgb(0xe0b020), Rgb(0x2b2d31), Rgb(0xd9b38c), 0.5f}},
  };
  const auto found = kLiveries.find(texture);
  // A name that isn't in the table gets plain greys instead of failing, so a misspelt one shows up
  // as a grey model.
  return found != kLiveries.end() ? found->second : Livery{Rgb(0x888888), Rgb(0xcccccc), Rgb(0x444444), Rgb(0x888888)};
}

Livery RimLivery(int rim_type) {
  static const std::array<Color, 7> kRims = {Rgb(0xe9e9e4), Rgb(0xf2c314), Rgb(0xb9bcc2), Rgb(0xc8202a),
                                             Rgb(0x1e1e20), Rgb(0xdadde2), Rgb(0xa9adb3)};
  // Clamped before the cast, as a negative number would become a huge index: -1 gives the first
  // colour and 9 the last.
  const Color color = kRims[static_cast<size_t>(std::clamp(rim_type, 0, 6))];
  return {color, Rgb(0xdadde2), color, color, Rgb(0xd9b38c), 0.9f};
}

Livery SledLivery(int skin) {
  static const std::array<std::pair<Color, Color>, 6> kSleds = {{{Rgb(0x2f8a3a), Rgb(0xf2f2f2)},
                                                                 {Rgb(0xe8761c), Rgb(0x1c1c1c)},
                                                                 {Rgb(0x6b2f9a), Rgb(0xf2c314)},
                                                                 {Rgb(0xc41a1a), Rgb(0xf2f2f2)},
                                                                 {Rgb(0xf2c314), Rgb(0x1c1c1c)},
                                                                 {Rgb(0x1e1e20), Rgb(0xe8761c)}}};
  // Skins past either end take the nearest entry, so 7 is painted like 5. The bounds here have to
  // follow the table's size.
  const auto& [body, trim] = kSleds[static_cast<size_t>(std::clamp(skin, 0, 5))];
  return {body, trim, trim, body};
}

}  // namespace content::models
