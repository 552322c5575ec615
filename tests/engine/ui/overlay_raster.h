/*
 * Draws an overlay's quads in software and gives back the picture as 8-bit RGBA. RasterOverlay
 * blends the quads in list order into a buffer of float colours, reading textures through PixelAt,
 * and MakeImage then packs that buffer into bytes. Overlay coordinates and uv run upwards while
 * image rows are stored top first, so y is flipped wherever the two meet.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/math/color.h"
#include "engine/render/image.h"
#include "engine/render/overlay.h"
#include "engine/render/texture.h"

namespace engine {

// A plain software stand-in for the renderer's overlay pass, so that what the canvas draws can be looked at.
inline Color PixelAt(const Image& image, int x, int y) {  // x, y from the top left
  // There is no bounds check: x and y must lie inside the image.
  const uint8_t* p = &image.rgba[(static_cast<size_t>(y) * image.width + x) * 4];
  return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

inline Image MakeImage(int width, int height, const std::function<Color(Vec2 uv)>& shade) {
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Shades at pixel centres, with v near 1 in the top row: in a 2 by 2 image the first pixel
      // gets (0.25, 0.75).
      const Color c = shade({(x + 0.5f) / width, 1 - (y + 0.5f) / height});
      uint8_t* p = &image.rgba[(static_cast<size_t>(y) * width + x) * 4];
      const float channels[4] = {c.r, c.g, c.b, c.a};
      // Clamping first keeps the rounded value within a byte; 0.5 becomes 128.
      for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(std::lround(std::clamp(channels[i], 0.0f, 1.0f) * 255));
    }
  }
  return image;
}

// Draws the quads over `background`, nearest texel, straight alpha.
inline Image RasterOverlay(const Overlay& overlay, int width, int height, Color background) {
  std::vector<Color> canvas(static_cast<size_t>(width) * height, background);
  for (const OverlayQuad& quad : overlay) {
    const Vec2 origin = quad.corners[0];
    const Vec2 across = quad.corners[1] - origin;
    const Vec2 up = quad.corners[3] - origin;
    const float determinant = across.x * up.y - across.y * up.x;
    // A quad squashed to a line or point covers no area, and the division below would be by zero.
    if (determinant == 0) continue;
    Vec2 low = origin, high = origin;
    for (Vec2 corner : quad.corners) {
      low = glm::min(low, corner);
      high = glm::max(high, corner);
    }
    const Image* texels = quad.texture ? &quad.texture->Pixels() : nullptr;
    for (int y = std::max(0, static_cast<int>(low.y)); y < std::min(height, static_cast<int>(std::ceil(high.y))); ++y) {
      for (int x = std::max(0, static_cast<int>(low.x)); x < std::min(width, static_cast<int>(std::ceil(high.x)));
           ++x) {
        const Vec2 offset = Vec2{x + 0.5f, y + 0.5f} - origin;
        // Solves offset = across * st.x + up * st.y. With across (10, 0), up (0, 20) and offset
        // (5, 5) the determinant is 200 and st is (0.5, 0.25), so turned and mirrored quads work
        // too.
        const Vec2 st{(offset.x * up.y - offset.y * up.x) / determinant,
                      (across.x * offset.y - across.y * offset.x) / determinant};
        // The upper bounds are excluded so that a pixel centre on the edge shared by two abutting
        // quads isn't blended twice.
        if (st.x < 0 || st.x >= 1 || st.y < 0 || st.y >= 1) continue;
        Color c = quad.color;
        if (texels != nullptr && texels->width > 0) {
          const Vec2 uv = quad.uv_min + st * (quad.uv_max - quad.uv_min);
          const int tx = std::clamp(static_cast<int>(uv.x * texels->width), 0, texels->width - 1);
          const int ty = std::clamp(static_cast<int>((1 - uv.y) * texels->height), 0, texels->height - 1);
          const Color t = PixelAt(*texels, tx, ty);
          c = {c.r * t.r, c.g * t.g, c.b * t.b, c.a * t.a};
        }
        Color& under = canvas[static_cast<size_t>(height - 1 - y) * width + x];
        // The quad's alpha serves only as the blend weight; the stored pixel stays opaque.
        under = Mix(under, c.WithAlpha(1), c.a).WithAlpha(1);
      }
    }
  }
  return MakeImage(width, height, [&](Vec2 uv) {
    const int x = std::min(width - 1, static_cast<int>(uv.x * width));
    const int y = std::min(height - 1, static_cast<int>((1 - uv.y) * height));
    return canvas[static_cast<size_t>(y) * width + x];
  });
}

// In this test's own file: the renderer's PNG writer is not part of the UI.
void WriteTestPng(const Image& image, const std::filesystem::path& file);

}  // namespace engine
