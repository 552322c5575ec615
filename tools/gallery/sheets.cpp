/*
 * Turns pictures in memory into contact sheets and sound samples into WAV files. Fit brings
 * pictures of any shape to one square size, which ContactSheet needs because it copies rows into a
 * grid of equal cells. Pixels are four bytes each, red, green, blue and alpha, in rows with no
 * padding. WriteWav stands apart and builds its file from the two little-endian helpers.
 */
#include "sheets.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace gallery {

namespace {

constexpr int kMargin = 4;  // pixels

// Low byte first, as WAV requires, whatever the byte order of the machine: 0x1234 is written as 34
// 12.
void Put16(std::ofstream& out, uint16_t v) {
  out.put(static_cast<char>(v & 0xff));
  out.put(static_cast<char>(v >> 8));
}

void Put32(std::ofstream& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v & 0xffff));
  Put16(out, static_cast<uint16_t>(v >> 16));
}

}  // namespace

engine::Image Fit(const engine::Image& picture, int size) {
  engine::Image cell{size, size, std::vector<uint8_t>(static_cast<size_t>(size * size * 4), 0)};
  // An empty picture gives a fully transparent cell, and returning here avoids dividing by zero
  // below.
  if (picture.width == 0 || picture.height == 0) return cell;
  // The longer side decides. A 256 x 64 picture in a cell of 128 gets scale 0.5, becomes 128 x 32
  // and starts at y = 48.
  const float scale = static_cast<float>(size) / static_cast<float>(std::max(picture.width, picture.height));
  // At least one pixel, or a very thin picture would vanish: 1000 x 2 in 128 gives a height of
  // 0.256, which truncates to 0.
  const int w = std::max(1, static_cast<int>(static_cast<float>(picture.width) * scale));
  const int h = std::max(1, static_cast<int>(static_cast<float>(picture.height) * scale));
  const int x0 = (size - w) / 2, y0 = (size - h) / 2;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      uint8_t* out = &cell.rgba[(static_cast<size_t>(y) * static_cast<size_t>(size) + static_cast<size_t>(x)) * 4];
      out[0] = out[1] = out[2] = 96;
      out[3] = 255;
      if (x < x0 || x >= x0 + w || y < y0 || y >= y0 + h) continue;
      // Takes the nearest source pixel by truncation; the minimum keeps rounding from stepping
      // past the last column.
      const int sx = std::min(picture.width - 1, static_cast<int>(static_cast<float>(x - x0) / scale));
      const int sy = std::min(picture.height - 1, static_cast<int>(static_cast<float>(y - y0) / scale));
      const uint8_t* in =
          &picture.rgba[(static_cast<size_t>(sy) * static_cast<size_t>(picture.width) + static_cast<size_t>(sx)) * 4];
      const int a = in[3];
      // Blends over the grey already in the cell: 200 at alpha 128 over 96 gives (25600 + 12192) /
      // 255 = 148.
      for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((in[c] * a + out[c] * (255 - a)) / 255);
    }
  }
  return cell;
}

engine::Image ContactSheet(const std::vector<engine::Image>& pictures, int columns) {
  if (pictures.empty()) return {};
  // Every picture must have the size of the first, as the copy below uses that width and height
  // for all.
  const int w = pictures.front().width;
  const int h = pictures.front().height;
  // Rounds up, so a part-filled last row still counts: 15 pictures in 4 columns need 4 rows.
  const int rows = (static_cast<int>(pictures.size()) + columns - 1) / columns;
  engine::Image sheet{columns * (w + kMargin) + kMargin, rows * (h + kMargin) + kMargin, {}};
  sheet.rgba.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height) * 4, 40);
  for (size_t n = 0; n < pictures.size(); ++n) {
    // With 400 x 300 pictures in 4 columns, picture 5 is in column 1 of row 1, at x = 408, y =
    // 308.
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
  // The size of all that follows this field: 4 bytes for "WAVE", 24 for the format chunk, 8 for
  // the data header, then the samples. 1000 samples give 2036.
  Put32(out, 36 + bytes);
  out.write("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, static_cast<uint32_t>(sample_rate));
  // Bytes per second, then bytes per sample frame and bits per sample; all three follow from one
  // channel of 16 bits.
  Put32(out, static_cast<uint32_t>(sample_rate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.write("data", 4);
  Put32(out, bytes);
  for (const float s : samples) {
    // Clamped first, since a value outside the 16-bit range can't be converted reliably. 1 becomes
    // 32767, -1 becomes -32767 and 0.5 truncates to 16383.
    Put16(out, static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.0f, 1.0f) * 32767)));
  }
}

}  // namespace gallery
