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
  return name;
}

// One level of a mipmap, bottom row first as textures run.
struct Level {
  int width = 1;
  int height = 1;
  std::vector<uint8_t> rgba;
};

int MipLevels(int width, int height) {
  return static_cast<int>(std::floor(std::log2(static_cast<float>(std::max(width, height))))) + 1;
}

// The image's rows run from the top; textures' from the bottom. An empty image is one clear pixel.
Level FlippedLevel(const Image& image) {
  if (image.width <= 0 || image.height <= 0) return {1, 1, std::vector<uint8_t>(4, 0)};
  Level level{image.width, image.height, std::vector<uint8_t>(image.rgba.size())};
  const size_t row_bytes = static_cast<size_t>(image.width) * 4;
  for (int row = 0; row < image.height; ++row) {
    std::copy_n(image.rgba.begin() + static_cast<ptrdiff_t>(row * row_bytes), row_bytes,
                level.rgba.begin() + static_cast<ptrdiff_t>((image.height - 1 - row) * row_bytes));
  }
  return level;
}

float FromSrgb(uint8_t value) {
  static const std::array<float, 256> kLinear = [] {
    std::array<float, 256> linear{};
    for (size_t v = 0; v < linear.size(); ++v) {
      const float c = static_cast<float>(v) / 255;
      linear[v] = c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    }
    return linear;
  }();
  return kLinear[value];
}

uint8_t ToSrgb(float linear) {
  const float c = std::clamp(linear, 0.0f, 1.0f);
  const float encoded = c <= 0.0031308f ? c * 12.92f : 1.055f * std::pow(c, 1 / 2.4f) - 0.055f;
  return static_cast<uint8_t>(std::lround(encoded * 255));
}

// Where a pixel of the next level samples this one: its middle, in this level's pixels, as a pair of neighbours and
// the weight of the second. With an even size that is the plain mean of two.
struct Tap {
  int first;
  int second;
  float weight;
};

Tap TapOf(int index, int size, int half) {
  const float at = (static_cast<float>(index) + 0.5f) * static_cast<float>(size) / static_cast<float>(half) - 0.5f;
  const float below = std::floor(at);
  const int first = std::clamp(static_cast<int>(below), 0, size - 1);
  const int second = std::clamp(static_cast<int>(below) + 1, 0, size - 1);
  return {first, second, at - below};
}

// The next level down, filtered as the driver would: colour in linear light, alpha and data as they are.
Level HalfLevel(const Level& level, bool colour) {
  Level half{std::max(level.width / 2, 1), std::max(level.height / 2, 1), {}};
  half.rgba.resize(static_cast<size_t>(half.width) * half.height * 4);
  const auto read = [&](int x, int y, int channel) {
    const uint8_t value = level.rgba[(static_cast<size_t>(y) * level.width + x) * 4 + channel];
    return colour && channel < 3 ? FromSrgb(value) : static_cast<float>(value) / 255;
  };
  for (int y = 0; y < half.height; ++y) {
    const Tap row = TapOf(y, level.height, half.height);
    for (int x = 0; x < half.width; ++x) {
      const Tap column = TapOf(x, level.width, half.width);
      for (int channel = 0; channel < 4; ++channel) {
        const float low = read(column.first, row.first, channel) * (1 - column.weight) +
                          read(column.second, row.first, channel) * column.weight;
        const float high = read(column.first, row.second, channel) * (1 - column.weight) +
                           read(column.second, row.second, channel) * column.weight;
        const float mean = low * (1 - row.weight) + high * row.weight;
        half.rgba[(static_cast<size_t>(y) * half.width + x) * 4 + channel] =
            colour && channel < 3 ? ToSrgb(mean)
                                  : static_cast<uint8_t>(std::lround(std::clamp(mean, 0.0f, 1.0f) * 255));
      }
    }
  }
  return half;
}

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
    entries_.erase(found);
    found = entries_.end();
  }
  if (found == entries_.end()) {
    // Normal maps are data, not colour: the fallback says which this one is.
    const GLuint name = Upload(*texture, fallback != flat_normal_.Get());
    found = entries_.emplace(texture.get(), Entry{texture, gl::TextureName{name}}).first;
  }
  glBindTexture(GL_TEXTURE_2D, found->second.name.Get());
}

GLuint TextureCache::Upload(const Texture& texture, bool colour) {
  const Image& image = texture.Pixels();
  const int width = std::max(image.width, 1);
  const int height = std::max(image.height, 1);
  GLuint name = 0;
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexStorage2D(GL_TEXTURE_2D, MipLevels(width, height), colour ? GL_SRGB8_ALPHA8 : GL_RGBA8, width, height);
  // The mipmaps are made here rather than by the driver, whose making of them waits for all that the frame has drawn
  // so far.
  Level level = FlippedLevel(image);
  for (int index = 0;; ++index) {
    glTexSubImage2D(GL_TEXTURE_2D, index, 0, 0, level.width, level.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    level.rgba.data());
    if (level.width == 1 && level.height == 1) break;
    level = HalfLevel(level, colour);
  }
  texture.LetGo();  // the drawing has its own copy now
  const GLint wrap = texture.GetWrap() == Wrap::kRepeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  SetFilter(trilinear_);
  return name;
}

void TextureCache::SetTrilinear(bool trilinear) {
  if (trilinear == trilinear_) return;
  trilinear_ = trilinear;
  for (const auto& [texture, entry] : entries_) {
    glBindTexture(GL_TEXTURE_2D, entry.name.Get());
    SetFilter(trilinear);
  }
}

void TextureCache::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

}  // namespace engine
