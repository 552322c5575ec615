#include "engine/ui/text_raster.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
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

std::u32string Decode(std::string_view utf8) {
  std::u32string out;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at]);
    const int length = lead < 0x80 ? 1 : (lead >> 5) == 6 ? 2 : (lead >> 4) == 14 ? 3 : (lead >> 3) == 30 ? 4 : 0;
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

struct Line {
  std::u32string text;
  float width = 0;  // pixels of advance
};

std::string FindFontFile(FcConfig* config, const char* pattern_text) {
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(pattern_text));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::string file;
  FcChar8* path = nullptr;
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) {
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
  FT_Face face = nullptr;  // the one in use
  int pixels = 0;

  State() {
    if (FT_Init_FreeType(&library) != 0) {
      log::Error("FreeType would not start: no text will be drawn");
      return;
    }
    // A configuration of its own, so that two games in one process share nothing.
    FcConfig* config = FcInitLoadConfigAndFonts();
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
    for (FT_Face loaded : faces) {
      if (loaded != nullptr) FT_Done_Face(loaded);
    }
    if (library != nullptr) FT_Done_FreeType(library);
  }

  bool Use(Typeface typeface, int size) {
    face = faces[typeface == Typeface::kDisplay ? 0 : 1];
    pixels = size;
    return face != nullptr && FT_Set_Pixel_Sizes(face, 0, size) == 0;
  }

  float LineHeight() const { return static_cast<float>(face->size->metrics.height) / 64; }
  float Ascender() const { return static_cast<float>(face->size->metrics.ascender) / 64; }

  // Pixels from one pen position to the next, kerning included.
  float Advance(char32_t previous, char32_t c) const {
    const FT_UInt glyph = FT_Get_Char_Index(face, c);
    float advance = 0;
    if (FT_Load_Glyph(face, glyph, FT_LOAD_DEFAULT) == 0) advance = static_cast<float>(face->glyph->advance.x) / 64;
    if (previous != 0 && FT_HAS_KERNING(face)) {
      FT_Vector kerning{};
      FT_Get_Kerning(face, FT_Get_Char_Index(face, previous), glyph, FT_KERNING_DEFAULT, &kerning);
      advance += static_cast<float>(kerning.x) / 64;
    }
    return advance;
  }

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
    std::u32string line;
    size_t at = 0;
    while (at <= paragraph.size()) {
      size_t end = paragraph.find(U' ', at);
      if (end == std::u32string::npos) end = paragraph.size();
      const std::u32string word = paragraph.substr(at, end - at);
      const std::u32string longer = line.empty() ? word : line + U' ' + word;
      if (!line.empty() && Width(longer) > width) {
        lines.push_back({line, Width(line)});
        line = word;
      } else {
        line = longer;
      }
      at = end + 1;
    }
    lines.push_back({line, Width(line)});
    return lines;
  }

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
    while (true) {
      if (!Use(style.typeface, size)) return {};
      std::vector<Line> lines = Lay(paragraphs, style.wraps, box.x);
      const Vec2 extent = Extent(lines);
      if ((extent.x <= box.x && extent.y <= box.y) || size <= kSmallestPixels) return lines;
      const float fit = std::min(box.x / std::max(extent.x, 1.0f), box.y / std::max(extent.y, 1.0f));
      const float shrunk = style.wraps ? std::min(fit, kShrinkStep) : std::min(fit, 0.99f);
      size = std::max(kSmallestPixels, std::min(size - 1, static_cast<int>(std::floor(size * shrunk))));
    }
  }

  void Blit(std::vector<float>& coverage, int width, int height, int left, int top) const {
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    for (unsigned row = 0; row < bitmap.rows; ++row) {
      const int y = top + static_cast<int>(row);
      if (y < 0 || y >= height) continue;
      for (unsigned column = 0; column < bitmap.width; ++column) {
        const int x = left + static_cast<int>(column);
        if (x < 0 || x >= width) continue;
        float& cell = coverage[static_cast<size_t>(y) * width + x];
        cell = std::min(1.0f, cell + bitmap.buffer[row * bitmap.pitch + column] / 255.0f);
      }
    }
  }
};

namespace {

float Blend(float front, float front_alpha, float back, float back_alpha, float alpha) {
  return alpha > 0 ? (front * front_alpha + back * back_alpha * (1 - front_alpha)) / alpha : 0;
}

// The text over its shadow, with straight alpha.
Image Compose(const std::vector<float>& coverage, int width, int height, int shadow, const TextStyle& style) {
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  const auto at = [&](int x, int y) {
    return x >= 0 && y >= 0 && x < width && y < height ? coverage[static_cast<size_t>(y) * width + x] : 0.0f;
  };
  const Color& front = style.color;
  const Color& back = style.shadow_color;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const float front_alpha = at(x, y) * front.a;
      const float back_alpha = at(x - shadow, y - shadow) * back.a;
      const float alpha = front_alpha + back_alpha * (1 - front_alpha);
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
  if (!state_) state_ = std::make_unique<State>();
  State& state = *state_;
  const int size = std::max(kSmallestPixels, static_cast<int>(std::lround(style.size * pixels_per_unit)));
  const std::vector<Line> lines = state.Fit(Paragraphs(Decode(text)), style, box, size);
  if (lines.empty()) return {};

  const int shadow =
      style.shadow_color.a > 0 ? std::max(1, static_cast<int>(std::lround(state.pixels * kShadowOffset))) : 0;
  const float line_height = state.LineHeight();
  const float block_top = (box.y + line_height * static_cast<float>(lines.size())) / 2;  // from the box's bottom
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
  const int width = static_cast<int>(std::ceil(right)) - origin_x + kPadding + shadow;
  const int height =
      static_cast<int>(std::ceil(line_height * static_cast<float>(lines.size()))) + 2 * kPadding + shadow;

  std::vector<float> coverage(static_cast<size_t>(width) * height);
  for (size_t index = 0; index < lines.size(); ++index) {
    const Line& line = lines[index];
    const float baseline = static_cast<float>(kPadding) + line_height * static_cast<float>(index) + state.Ascender();
    float pen = LineStart(style.align, box.x, line.width) - static_cast<float>(origin_x);
    char32_t previous = 0;
    for (const char32_t c : line.text) {
      const float advance = state.Advance(previous, c);
      const float kerning = advance - static_cast<float>(state.face->glyph->advance.x) / 64;
      if (FT_Load_Char(state.face, c, FT_LOAD_RENDER) == 0) {
        const FT_GlyphSlot glyph = state.face->glyph;
        state.Blit(coverage, width, height, static_cast<int>(std::lround(pen + kerning)) + glyph->bitmap_left,
                   static_cast<int>(std::lround(baseline)) - glyph->bitmap_top);
      }
      pen += advance;
      previous = c;
    }
  }
  return {Compose(coverage, width, height, shadow, style),
          Vec2{static_cast<float>(origin_x), static_cast<float>(top - height)},
          LineStart(style.align, box.x, lines.back().width) + lines.back().width};
}

}  // namespace engine
