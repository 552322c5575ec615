#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/math.h"

namespace engine {

// Pixels as sRGB bytes with straight alpha, top row first.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
};

// Calls `shade` with the middle of each pixel as a texture coordinate: (0, 0) is the bottom left.
Image PaintImage(int width, int height, const std::function<Color(Vec2 uv)>& shade);

// A normal map that tiles, from the brightness of `heights`. With a `depth` of 1, black to white rises one pixel.
Image NormalMapOf(const Image& heights, float depth);

// At the size that the picture states, times `scale`. These throw std::runtime_error for what they can't read.
Image RenderSvg(std::string_view svg, float scale = 1);
Image RenderSvgFile(const std::filesystem::path& file, float scale = 1);

// Throws std::runtime_error when the file can't be written.
void WritePng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
