/*
 * Compiles stb's PNG writer privately into this source, with its warnings silenced, and turns a
 * failed write into an exception.
 */
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wall"
#pragma GCC diagnostic ignored "-Wextra"
#pragma GCC diagnostic ignored "-Wpedantic"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

#include <stdexcept>

#include "overlay_raster.h"

namespace engine {

void WriteTestPng(const Image& image, const std::filesystem::path& file) {
  // The last argument is the row stride: four bytes a pixel, with no padding.
  if (stbi_write_png(file.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4) == 0) {
    throw std::runtime_error("can't write " + file.string());
  }
}

}  // namespace engine
