/*
 * Draws a string into an RGBA picture with its shadow, sized to fit a box. `Draw` decodes the
 * UTF-8, splits it into paragraphs and lets `Fit` try falling sizes until the laid lines fit. It
 * then adds each glyph's coverage into one float buffer, which `Compose` colours twice, once
 * shifted for the shadow. `State` holds the open faces, the face and size in use, and caches of
 * advances and glyphs. Measuring and drawing both read that current face and size, so `Use` has to
 * succeed before either.
 */
#include "engine/ui/text_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int kSmallestPixels = 6;
constexpr float kShadowOffset = 0.06f;  // em, down and to the right
constexpr float kShrinkStep = 0.92f;    // of the size, for each try at fitting wrapped text
constexpr int kPadding = 2;             // pixels round the ink

// Fontconfig patterns.
constexpr std::array<const char*, 2> kFacePatterns{"Roboto Slab:style=Bold", "Lato:style=Semibold"};

// The lead byte gives the sequence's length and its own low bits, and each byte after it adds six
// more. For the bytes C3 A9 the length is 2, the lead leaves 3, and (3 << 6) | 0x29 is U+00E9.
std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
    // A stray continuation byte, or a sequence cut off by the end of the text, becomes one
    // replacement character. Stepping on by a single byte lets decoding pick up again at the next
    // lead byte.
    if (length == 0 || at + length > utf8.size()) {
      out += U'\uFFFD';
      ++at;
      continue;
    }
    char32_t code = length == 1 ? lead : lead & (0x7f >> length);
    for (int index = 1; index < length; ++index) code = (code << 6) | (utf8[at + index] & 0x3f);
    out += code;
    at += length;
  }
  return out;
}

// "\n" and "\r\n" break the line; a lone "\r" is dropped.
std::vector<std::u32string> Paragraphs(const std::u32string& text) {
  // One paragraph is there from the start, so empty text still gives a line, with a height and a
  // place for the caret.
  std::vector<std::u32string> paragraphs(1);
  for (const char32_t c : text) {
    if (c == U'\n') {
      paragraphs.emplace_back();
    } else if (c != U'\r') {
      paragraphs.back() += c;
    }
  }
  return paragraphs;
}

// Light hinting keeps the shapes true and spares the bytecode interpreter.
constexpr FT_Int32 kLoadFlags = FT_LOAD_TARGET_LIGHT;
constexpr size_t kMostGlyphs = 4096;  // kept drawn

struct Glyph {
  int width = 0;
  int rows = 0;
  int left = 0;  // pixels from the pen to the first column
  int top = 0;   // pixels from the baseline up to the first row
  // One byte a pixel, top row first, with no gap between rows.
  std::vector<uint8_t> coverage;
};

struct Line {
  std::u32string text;
  float width = 0;  // pixels of advance
};

// Fontconfig answers with the nearest font it has, so the file may be of another family than the
// pattern's. Empty when nothing matches.
std::string FindFontFile(FcConfig* config, const char* pattern_text) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
    // The path belongs to `match`, so it is copied before the pattern is destroyed.
    file = reinterpret_cast<const char*>(path);
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
}

}  // namespace

struct TextRaster::State {
  FT_Library library = nullptr;
  std::array<FT_Face, 2> faces{};
  // Borrowed from `faces`, and null when that typeface did not load.
  FT_Face face = nullptr;  // the one in use
  int pixels = 0;
  // By face, size and character: text is measured many times over while it is fitted, and glyphs repeat.
  mutable std::unordered_map<uint64_t, float> advances;
  std::unordered_map<uint64_t, Glyph> glyphs;

  State() {
    if (FT_Init_FreeType(&library) != 0) {
      log::Error("FreeType would not start: no text will be drawn");
      // The faces stay null, so `Use` fails and `Draw` gives an empty picture.
      return;
    }
    // A configuration of its own, so that two games in one process share nothing.
    FcConfig* config = FcInitLoadConfigAndFonts();
    // The order of the patterns is the order `Use` counts on: display first, then text.
    for (size_t index = 0; index < faces.size(); ++index) {
      const std::string file = config != nullptr ? FindFontFile(config, kFacePatterns[index]) : std::string{};
      if (file.empty() || FT_New_Face(library, file.c_str(), 0, &faces[index]) != 0) {
        log::Error("no typeface for \"{}\": its text will not be drawn", kFacePatterns[index]);
        faces[index] = nullptr;
      }
    }
    if (config != nullptr) FcConfigDestroy(config);
  }

  ~State() {
    // Faces go before the library, which would free those still open and leave these pointers
    // dangling.
    for (FT_Face loaded : faces) {
      if (loaded != nullptr) FT_Done_Face(loaded);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }

  // Sets the face and size that the metrics, advances, kerning and glyphs below are taken at. The
  // size is stored in the FreeType face itself, so it has to be set again whenever another is
  // wanted.
  bool Use(Typeface typeface, int size) {
    face = faces[typeface == Typeface::kDisplay ? 0 : 1];
    pixels = size;
    return face != nullptr && FT_Set_Pixel_Sizes(face, 0, size) == 0;
  }

  // FreeType gives these metrics in 64ths of a pixel: 1536 is 24 pixels.
  float LineHeight() const { return static_cast<float>(face->size->metrics.height) / 64; }
  float Ascender() const { return static_cast<float>(face->size->metrics.ascender) / 64; }

  // Pixels from one pen position to the next, kerning included.
  uint64_t KeyOf(char32_t c) const {
    // The face takes bit 60, the size starts at bit 32 and the character has the low 32 bits, so
    // the three parts don't overlap and one map serves both faces at many sizes.
    return (static_cast<uint64_t>(face == faces[0]) << 60) | (static_cast<uint64_t>(pixels) << 32) | c;
  }

  float GlyphAdvance(char32_t c) const {
    // A character that fails to load stays in the map with an advance of 0, so it is not tried
    // again.
    const auto [known, added] = advances.try_emplace(KeyOf(c), 0.0f);
    if (added && FT_Load_Char(face, c, kLoadFlags) == 0)
      known->second = static_cast<float>(face->glyph->advance.x) / 64;
    return known->second;
  }

  // The reference holds until a later call clears the cache, so a glyph is to be used before the
  // next one is asked for. Clearing comes before the lookup, which keeps the entry being returned
  // out of it.
  const Glyph& Rendered(char32_t c) {
    if (glyphs.size() > kMostGlyphs) glyphs.clear();
    const auto [known, added] = glyphs.try_emplace(KeyOf(c));
    if (added && FT_Load_Char(face, c, kLoadFlags | FT_LOAD_RENDER) == 0) {
      const FT_GlyphSlot slot = face->glyph;
      const FT_Bitmap& bitmap = slot->bitmap;
      Glyph& glyph = known->second;
      glyph = {static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows), slot->bitmap_left, slot->bitmap_top, {}};
      glyph.coverage.resize(static_cast<size_t>(glyph.width) * glyph.rows);
      for (int row = 0; row < glyph.rows; ++row) {
        // Rows in FreeType's bitmap are `pitch` bytes apart, which can be more than the width, so
        // they are copied one by one.
        std::copy_n(bitmap.buffer + row * bitmap.pitch, glyph.width,
                    &glyph.coverage[static_cast<size_t>(row) * glyph.width]);
      }
    }
    return known->second;
  }

  // A `previous` of 0 stands for the start of a line, where there is nothing to kern against.
  float Kerning(char32_t previous, char32_t c) const {
    if (previous == 0 || !FT_HAS_KERNING(face)) return 0;
    FT_Vector kerning{};
    FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), FT_Get_Char_Index(face, c), FT_KERNING_DEFAULT, &kerning);
    return static_cast<float>(kerning.x) / 64;
  }

  // Pixels from one pen position to the next.
  float Advance(char32_t previous, char32_t c) const { return Kerning(previous, c) + GlyphAdvance(c); }

  float Width(std::u32string_view text) const {
    float width = 0;
    char32_t previous = 0;
    for (const char32_t c : text) {
      width += Advance(previous, c);
      previous = c;
    }
    return width;
  }

  // Breaks at blanks so that each line fits `width`, where a word allows.
  std::vector<Line> Wrap(const std::u32string& paragraph, float width) const {
    std::vector<Line> lines;
    Line line;
    size_t at = 0;
    // `<=` lets an empty paragraph through once, which gives it a line of its own. It also takes
    // the empty word after a last blank, so "ab " keeps its blank if that fits.
    while (at <= paragraph.size()) {
      size_t end = paragraph.find(U' ', at);
      if (end == std::u32string::npos) end = paragraph.size();
      const std::u32string_view word = std::u32string_view{paragraph}.substr(at, end - at);
      const float word_width = Width(word);
      // Adds up what `Width` would give for the joined text, without measuring the line again: the
      // blank with its kerning, the kerning from the blank to the word, then the word.
      const float joined = line.text.empty() ? word_width
                                             : line.width + Advance(line.text.back(), U' ') +
                                                   (word.empty() ? 0 : Kerning(U' ', word.front())) + word_width;
      // A word that starts a line is taken however wide it is, so words are not split. One wider
      // than the box makes `Fit` try a smaller size.
      if (!line.text.empty() && joined > width) {
        lines.push_back(std::move(line));
        line = {std::u32string{word}, word_width};
      } else {
        if (!line.text.empty()) line.text += U' ';
        line.text += word;
        line.width = joined;
      }
      at = end + 1;
    }
    lines.push_back(std::move(line));
    return lines;
  }

  // Measures at the face and size in use, so the lines are out of date as soon as `Use` picks
  // another size.
  std::vector<Line> Lay(const std::vector<std::u32string>& paragraphs, bool wraps, float width) const {
    std::vector<Line> lines;
    for (const auto& paragraph : paragraphs) {
      if (wraps) {
        for (Line& line : Wrap(paragraph, width)) lines.push_back(std::move(line));
      } else {
        lines.push_back({paragraph, Width(paragraph)});
      }
    }
    return lines;
  }

  Vec2 Extent(const std::vector<Line>& lines) const {
    float width = 0;
    for (const Line& line : lines) width = std::max(width, line.width);
    return {width, LineHeight() * static_cast<float>(lines.size())};
  }

  // The largest size up to the style's at which the lines fit the box.
  std::vector<Line> Fit(const std::vector<std::u32string>& paragraphs, const TextStyle& style, Vec2 box, int size) {
    // The last `Use` leaves the state at the size of the lines returned, and `Draw` relies on that
    // for its metrics and glyphs.
    while (true) {
      if (!Use(style.typeface, size)) return {};
      std::vector<Line> lines = Lay(paragraphs, style.wraps, box.x);
      const Vec2 extent = Extent(lines);
      // At the smallest size the lines are returned even if they overflow the box, which ends the
      // search.
      if ((extent.x <= box.x && extent.y <= box.y) || size <= kSmallestPixels) return lines;
      // The floor of 1 avoids a division by zero when the text has no width.
      const float fit = std::min(box.x / std::max(extent.x, 1.0f), box.y / std::max(extent.y, 1.0f));
      // Wrapped text fills the width and grows down, so its height goes with the square of the size.
      const float shrunk = style.wraps ? std::min(std::sqrt(fit), kShrinkStep) : std::min(fit, 0.99f);
      // Taking at least one pixel off each time makes sure that the loop ends.
      size = std::max(kSmallestPixels, std::min(size - 1, static_cast<int>(std::floor(size * shrunk))));
    }
  }

  // Pixels outside the buffer are skipped. Where glyphs overlap their coverage adds up, held at 1
  // so that the alpha stays in range.
  static void Blit(const Glyph& glyph, std::vector<float>& coverage, int width, int height, int left, int top) {
    for (int row = 0; row < glyph.rows; ++row) {
      const int y = top + row;
      if (y < 0 || y >= height) continue;
      for (int column = 0; column < glyph.width; ++column) {
        const int x = left + column;
        if (x < 0 || x >= width) continue;
        float& cell = coverage[static_cast<size_t>(y) * width + x];
        cell = std::min(1.0f, cell + glyph.coverage[static_cast<size_t>(row) * glyph.width + column] / 255.0f);
      }
    }
  }
};

namespace {

// Puts one channel of the front over the back and divides by the joint alpha, as straight alpha
// needs. White at 0.5 over black at 0.6 has a joint alpha of 0.8, and the channel comes to 0.5 /
// 0.8 = 0.625.
float Blend(float front, float front_alpha, float back, float back_alpha, float alpha) {
  return alpha > 0 ? (front * front_alpha + back * back_alpha * (1 - front_alpha)) / alpha : 0;
}

// The text over its shadow, with straight alpha.
Image Compose(const std::vector<float>& coverage, int width, int height, int shadow, const TextStyle& style) {
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  // Outside the buffer counts as empty, as the shadow's lookup runs past the left and top edges.
  const auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height ? coverage[static_cast<size_t>(y) * width + x] : 0.0f;
  };
  const Color& front = style.color;
  const Color& back = style.shadow_color;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float front_alpha = at(x, y) * front.a;
      // Rows run downwards, so reading up and to the left puts the shadow down and to the right.
      const float back_alpha = at(x - shadow, y - shadow) * back.a;
      const float alpha = front_alpha + back_alpha * (1 - front_alpha);
      if (alpha <= 0) continue;  // most of it: left clear
      const std::array<float, 4> rgba{Blend(front.r, front_alpha, back.r, back_alpha, alpha),
                                      Blend(front.g, front_alpha, back.g, back_alpha, alpha),
                                      Blend(front.b, front_alpha, back.b, back_alpha, alpha), alpha};
      uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      for (int channel = 0; channel < 4; ++channel) {
        pixel[channel] = static_cast<uint8_t>(std::lround(std::clamp(rgba[channel], 0.0f, 1.0f) * 255));
      }
    }
  }
  return image;
}

// Negative for a centred or right-aligned line wider than the box: 120 centred in 100 starts at
// -10 and sticks out equally on both sides.
float LineStart(Align align, float box_width, float line_width) {
  switch (align) {
    case Align::kLeft:
      return 0;
    case Align::kRight:
      return box_width - line_width;
    case Align::kCenter:
      break;
  }
  return (box_width - line_width) / 2;
}

}  // namespace

TextRaster::TextRaster() = default;
TextRaster::~TextRaster() = default;

TextPicture TextRaster::Draw(std::string_view text, const TextStyle& style, Vec2 box, float pixels_per_unit) {
  // Kept from then on, so later calls find the faces open and the glyphs cached.
  if (!state_) state_ = std::make_unique<State>();
  State& state = *state_;
  const int size = std::max(kSmallestPixels, static_cast<int>(std::lround(style.size * pixels_per_unit)));
  const std::vector<Line> lines = state.Fit(Paragraphs(Decode(text)), style, box, size);
  // Happens when the typeface cannot be used; empty text still has one line.
  if (lines.empty()) return {};

  // Taken from the fitted size, so the shadow shrinks with the text: at 30 pixels, 1.8 rounds to
  // 2. A visible shadow is offset by at least one pixel.
  const int shadow =
      style.shadow_color.a > 0 ? std::max(1, static_cast<int>(std::lround(state.pixels * kShadowOffset))) : 0;
  const float line_height = state.LineHeight();
  const float block_top = (box.y + line_height * static_cast<float>(lines.size())) / 2;  // from the box's bottom
  // The picture spans the ink's lines, not the box, so it can be narrower than the box or stick
  // out of it.
  float left = kInfinity;
  float right = -kInfinity;
  for (const Line& line : lines) {
    const float start = LineStart(style.align, box.x, line.width);
    left = std::min(left, start);
    right = std::max(right, start + line.width);
  }
  // Whole pixels, so that the glyphs stay sharp.
  const int origin_x = static_cast<int>(std::floor(left)) - kPadding;
  const int top = static_cast<int>(std::ceil(block_top)) + kPadding;
  // The shadow's room is added at the right and the bottom, the sides it falls to.
  const int width = static_cast<int>(std::ceil(right)) - origin_x + kPadding + shadow;
  const int height =
      static_cast<int>(std::ceil(line_height * static_cast<float>(lines.size()))) + 2 * kPadding + shadow;

  std::vector<float> coverage(static_cast<size_t>(width) * height);
  for (size_t index = 0; index < lines.size(); ++index) {
    const Line& line = lines[index];
    // Counted down from the picture's top row, while `block_top` counts up from the box's bottom.
    const float baseline = static_cast<float>(kPadding) + line_height * static_cast<float>(index) + state.Ascender();
    float pen = LineStart(style.align, box.x, line.width) - static_cast<float>(origin_x);
    char32_t previous = 0;
    for (const char32_t c : line.text) {
      // Kerning goes in before the glyph is placed and the advance after it. Their sum is what
      // `Width` measured, so the drawn line ends where it was laid out to.
      pen += state.Kerning(previous, c);
      const Glyph& glyph = state.Rendered(c);
      // Rounding is left to the placing of each glyph. The pen keeps its fraction, so the errors
      // don't pile up along the line.
      State::Blit(glyph, coverage, width, height, static_cast<int>(std::lround(pen)) + glyph.left,
                  static_cast<int>(std::lround(baseline)) - glyph.top);
      pen += state.GlyphAdvance(c);
      previous = c;
    }
  }
  // The box's y runs up, so the picture's bottom is its top less its height. The caret's end is
  // measured from the box's left, not from the picture's.
  return {Compose(coverage, width, height, shadow, style),
          Vec2{static_cast<float>(origin_x), static_cast<float>(top - height)},
          LineStart(style.align, box.x, lines.back().width) + lines.back().width};
}

}  // namespace engine
