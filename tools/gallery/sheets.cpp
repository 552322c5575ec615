#include "sheets.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace gallery {

namespace {

constexpr int kMargin = 4;  // pixels

void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns) {
  if (pictures.empty()) return {};
  const int w = pictures.front().width;
  const int h = pictures.front().height;
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  engine::Image sheet{columns * (w + kMargin) + kMargin, rows * (h + kMargin) + kMargin, {}};
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 40);
  for (size_t n = 0; n < pictures.size(); ++n) {
    const int x0 = kMargin + static_cast<int>(n) % columns * (w + kMargin);
    const int y0 = kMargin + static_cast<int>(n) / columns * (h + kMargin);
    for (int y = 0; y < h; ++y) {
      const auto* from = &pictures[n].rgba[static_cast<size_t>(y) * static_cast<size_t>(w) * 4];
      std::copy(
          from, from + w * 4,
          &sheet.rgba[(static_cast<size_t>(y0 + y) * static_cast<size_t>(sheet.width) + static_cast<size_t>(x0)) * 4]);
    }
  }
  // The picture's alpha is what the shaders left there; a sheet is for looking at, so it is opaque.
  for (size_t n = 3; n < sheet.rgba.size(); n += 4) sheet.rgba[n] = 255;
  return sheet;
}

void WriteWav(const std::vector<float>& samples, int sample_rate, const std::filesystem::path& file) {
  std::ofstream out(file, std::ios::binary);
  if (!out) throw std::runtime_error("can't write " + file.string());
  const auto bytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sample_rate));
  Put32(out, static_cast<uint32_t>(sample_rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (const float s : samples) {
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
  }
}

}  // namespace gallery
