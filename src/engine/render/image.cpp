/*
 * Makes RGBA images, either by sampling a colour function or by turning another image's brightness
 * into a normal map, and writes images as PNG. Computed channels go through one conversion that
 * clamps and rounds them to bytes. Pixels are packed with no padding between rows, so pixel (x, y)
 * starts at byte (y * width + x) * 4.
 */
#include "engine/render/image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

namespace {

// Clamping first keeps the cast within a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

float Brightness(const Image& image, int x, int y) {
  // Wrapped, so that the normal map tiles as its heights do.
  x = (x % image.width + image.width) % image.width;
  // A remainder keeps its sign in C++, hence the second step: with a height of 4, y = -1 gives -1,
  // then 3.
  y = (y % image.height + image.height) % image.height;
  const uint8_t* pixel = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return (0.299f * pixel[0] + 0.587f * pixel[1] + 0.114f * pixel[2]) / 255;
}

}  // namespace

Image PaintImage(int width, int height, const std::function<Color(Vec2 uv)>& shade) {
  // Widened before multiplying, so that a large picture's size doesn't overflow int.
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int row = 0; row < height; ++row) {
    const float v = 1 - (row + 0.5f) / height;  // the top row comes first
    for (int column = 0; column < width; ++column) {
      const Color color = shade({(column + 0.5f) / width, v});
      uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * width + column) * 4];
      pixel[0] = ToByte(color.r);
      pixel[1] = ToByte(color.g);
      pixel[2] = ToByte(color.b);
      pixel[3] = ToByte(color.a);
    }
  }
  return image;
}

Image NormalMapOf(const Image& heights, float depth) {
  Image normals{heights.width, heights.height, std::vector<uint8_t>(heights.rgba.size())};
  for (int row = 0; row < heights.height; ++row) {
    for (int column = 0; column < heights.width; ++column) {
      // Slopes in height per pixel; rows run downwards, the map's y upwards.
      const float along_x = (Brightness(heights, column + 1, row) - Brightness(heights, column - 1, row)) * 0.5f;
      const float along_y = (Brightness(heights, column, row - 1) - Brightness(heights, column, row + 1)) * 0.5f;
      // The normal leans away from the rise: a slope of 0.5 along x at depth 2 gives (-1, 0, 1),
      // stored as bytes 37, 128, 218.
      const Vec3 normal = glm::normalize(Vec3{-along_x * depth, -along_y * depth, 1});
      uint8_t* pixel = &normals.rgba[(static_cast<size_t>(row) * heights.width + column) * 4];
      pixel[0] = ToByte(normal.x * 0.5f + 0.5f);
      pixel[1] = ToByte(normal.y * 0.5f + 0.5f);
      pixel[2] = ToByte(normal.z * 0.5f + 0.5f);
      pixel[3] = 255;
    }
  }
  return normals;
}

void WritePng(const Image& image, const std::filesystem::path& file) {
  // An empty image is refused before the encoder is called; the encoder's last argument is the
  // length of a row in bytes.
  if (image.width <= 0 || image.height <= 0 ||
      !stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    throw std::runtime_error("can't write " + file.string());
  }
}

}  // namespace engine
