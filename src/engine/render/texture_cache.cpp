#include "engine/render/texture_cache.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine {

namespace {

gl::TextureName OnePixel(std::array<uint8_t, 4> rgba, GLenum internal_format) {
  gl::TextureName name = gl::NewTexture();
  glBindTexture(GL_TEXTURE_2D, name.Get());
  glTexImage2D(GL_TEXTURE_2D, 0, internal_format, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // Whole with its one level under any filter, a sampler's too.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
  return name;
}

int MipLevels(int width, int height) {
  return static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(width, height))))) + 1;
}

// The image's rows run from the top; textures' from the bottom. An empty image is one clear pixel.
Image Flipped(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return {1, 1, std::vector<uint8_t>(4, 0)};
  Image flipped{image.width, image.height, std::vector<uint8_t>(image.rgba.size())};
  const size_t row_bytes = static_cast<size_t>(image.width) * 4;
  for (int row = 0; row < image.height; ++row) {
    std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(row * row_bytes), row_bytes,
                flipped.rgba.begin() + static_cast<ptrdiff_t>((image.height - 1 - row) * row_bytes));
  }
  return flipped;
}

// One level of a mipmap as numbers 0..1: colour in linear light, alpha and data as they are.
struct Level {
  int width = 1;
  int height = 1;
  std::vector<float> rgba;
};

constexpr int kEncodeSteps = 1 << 14;  // fine enough near black, where sRGB's steps are smallest

float SrgbToLinear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

uint8_t LinearToSrgb(float c) {
  const float encoded = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(encoded * 255));
}

Level Decoded(const Image& image, bool colour) {
  static const std::array<float, 256> kLinear = [] {
    std::array<float, 256> linear{};
    for (size_t v = 0; v < linear.size(); ++v) linear[v] = SrgbToLinear(static_cast<float>(v) / 255);
    return linear;
  }();
  Level level{image.width, image.height, std::vector<float>(image.rgba.size())};
  for (size_t k = 0; k < image.rgba.size(); ++k) {
    level.rgba[k] = colour && k % 4 < 3 ? kLinear[image.rgba[k]] : static_cast<float>(image.rgba[k]) / 255;
  }
  return level;
}

std::vector<uint8_t> Encoded(const Level& level, bool colour) {
  static const std::vector<uint8_t> kSrgb = [] {
    std::vector<uint8_t> srgb(kEncodeSteps + 1);
    for (int v = 0; v <= kEncodeSteps; ++v) srgb[v] = LinearToSrgb(static_cast<float>(v) / kEncodeSteps);
    return srgb;
  }();
  std::vector<uint8_t> bytes(level.rgba.size());
  for (size_t k = 0; k < bytes.size(); ++k) {
    const float value = std::clamp(level.rgba[k], 0.0f, 1.0f);
    bytes[k] = colour && k % 4 < 3 ? kSrgb[static_cast<size_t>(std::lround(value * kEncodeSteps))]
                                   : static_cast<uint8_t>(std::lround(value * 255));
  }
  return bytes;
}

// Where a pixel of the next level samples this one: its middle, in this level's pixels, as a pair of neighbours and
// the weight of the second. With an even size that is the plain mean of two.
struct Tap {
  size_t first;
  size_t second;
  float weight;
};

Tap TapOf(int index, int size, int half) {
  const float at = (static_cast<float>(index) + 0.5f) * static_cast<float>(size) / static_cast<float>(half) - 0.5f;
  const float below = std::floor(at);
  return {static_cast<size_t>(std::clamp(static_cast<int>(below), 0, size - 1)),
          static_cast<size_t>(std::clamp(static_cast<int>(below) + 1, 0, size - 1)), at - below};
}

// The next level down, filtered as the driver would.
Level HalfLevel(const Level& level) {
  Level half{std::max(level.width / 2, 1), std::max(level.height / 2, 1), {}};
  half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
  const auto width = static_cast<size_t>(level.width);
  for (int y = 0; y < half.height; ++y) {
    const Tap row = TapOf(y, level.height, half.height);
    const float* low = &level.rgba[row.first * width * 4];
    const float* high = &level.rgba[row.second * width * 4];
    float* out = &half.rgba[static_cast<size_t>(y) * half.width * 4];
    for (int x = 0; x < half.width; ++x, out += 4) {
      const Tap column = TapOf(x, level.width, half.width);
      for (size_t c = 0; c < 4; ++c) {
        const float below =
            low[column.first * 4 + c] * (1 - column.weight) + low[column.second * 4 + c] * column.weight;
        const float above =
            high[column.first * 4 + c] * (1 - column.weight) + high[column.second * 4 + c] * column.weight;
        out[c] = below * (1 - row.weight) + above * row.weight;
      }
    }
  }
  return half;
}

constexpr size_t kMostSpares = 32;  // textures' storage kept for the next pictures of their size

void SetFilter(bool trilinear) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, trilinear ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR_MIPMAP_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
}

}  // namespace

TextureCache::TextureCache()
    : white_(OnePixel({255, 255, 255, 255}, GL_SRGB8_ALPHA8)), flat_normal_(OnePixel({128, 128, 255, 255}, GL_RGBA8)) {}

void TextureCache::Bind(const std::shared_ptr<const Texture>& texture, GLuint unit, GLuint fallback) {
  glActiveTexture(GL_TEXTURE0 + unit);
  if (!texture) {
    glBindTexture(GL_TEXTURE_2D, fallback);
    return;
  }
  auto found = entries_.find(texture.get());
  // A texture at the address of one that has gone is another texture.
  if (found != entries_.end() && found->second.source.expired()) {
    KeepSpares();
    found = entries_.end();
  }
  if (found == entries_.end()) {
    // Normal maps are data, not colour: the fallback says which this one is.
    found = entries_.emplace(texture.get(), Entry{texture, Upload(*texture, fallback != flat_normal_.Get())}).first;
  }
  glBindTexture(GL_TEXTURE_2D, found->second.storage.name.Get());
}

TextureCache::Storage TextureCache::Upload(const Texture& texture, bool colour) {
  const Image& image = texture.Pixels();
  const int width = std::max(image.width, 1);
  const int height = std::max(image.height, 1);
  const bool mipmapped = texture.Mipmapped();
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  std::optional<Storage> spare;
  if (!mipmapped) {
    KeepSpares();
    spare = TakeSpare(width, height, colour);
  }
  Storage storage = spare ? std::move(*spare) : Storage{gl::NewTexture(), width, height, colour, mipmapped};
  glBindTexture(GL_TEXTURE_2D, storage.name.Get());
  if (!spare) {
    glTexStorage2D(GL_TEXTURE_2D, mipmapped ? MipLevels(width, height) : 1, colour ? GL_SRGB8_ALPHA8 : GL_RGBA8, width,
                   height);
  }
  // The mipmaps are made here rather than by the driver, whose making of them waits for all that the frame has drawn
  // so far.
  const Image base = Flipped(image);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, base.width, base.height, GL_RGBA, GL_UNSIGNED_BYTE, base.rgba.data());
  if (mipmapped) {
    Level level = Decoded(base, colour);
    for (int index = 1; level.width > 1 || level.height > 1; ++index) {
      level = HalfLevel(level);
      const std::vector<uint8_t> bytes = Encoded(level, colour);
      glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    }
  }
  texture.LetGo();  // the drawing has its own copy now
  const GLint wrap = texture.GetWrap() == Wrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  if (mipmapped) {
    SetFilter(trilinear_);
  } else {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  }
  return storage;
}

void TextureCache::KeepSpares() {
  for (auto entry = entries_.begin(); entry != entries_.end();) {
    if (!entry->second.source.expired()) {
      ++entry;
      continue;
    }
    if (!entry->second.storage.mipmapped) spares_.push_back(std::move(entry->second.storage));
    entry = entries_.erase(entry);
  }
  if (spares_.size() > kMostSpares) {
    spares_.erase(spares_.begin(), spares_.end() - static_cast<ptrdiff_t>(kMostSpares));
  }
}

std::optional<TextureCache::Storage> TextureCache::TakeSpare(int width, int height, bool colour) {
  const auto found = std::find_if(spares_.rbegin(), spares_.rend(), [&](const Storage& spare) {
    return spare.width == width && spare.height == height && spare.colour == colour;
  });
  if (found == spares_.rend()) return std::nullopt;
  Storage taken = std::move(*found);
  spares_.erase(std::next(found).base());
  return taken;
}

void TextureCache::SetTrilinear(bool trilinear) {
  if (trilinear == trilinear_) return;
  trilinear_ = trilinear;
  for (const auto& [texture, entry] : entries_) {
    if (!entry.storage.mipmapped) continue;
    glBindTexture(GL_TEXTURE_2D, entry.storage.name.Get());
    SetFilter(trilinear);
  }
}

void TextureCache::Sweep() {
  KeepSpares();
}

}  // namespace engine
