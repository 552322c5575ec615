/*
 * Turns SVG text into an Image of straight RGBA pixels by way of librsvg and cairo. RenderSvgFile
 * reads a whole file and hands its text to RenderSvg, which parses it, settles a size in pixels,
 * draws into a cairo surface and has FromSurface convert the result. Failing to open, parse, size
 * or draw the picture throws std::runtime_error.
 */
#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>

#include "engine/render/image.h"

namespace engine {

namespace {

// Cairo keeps premultiplied BGRA words; an Image wants straight RGBA bytes.
Image FromSurface(cairo_surface_t* surface, int width, int height) {
  // Cairo may hold drawing back, so the surface is flushed before its memory is read directly.
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  Image image{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height * 4)};
  for (int row = 0; row < height; ++row) {
    const auto* words = reinterpret_cast<const uint32_t*>(data + static_cast<ptrdiff_t>(row) * stride);
    for (int column = 0; column < width; ++column) {
      const uint32_t word = words[column];
      const uint32_t alpha = word >> 24;
      uint8_t* pixel = &image.rgba[(static_cast<size_t>(row) * width + column) * 4];
      const auto straight = [alpha](uint32_t channel) {
        // Undoes the premultiplying, rounded to nearest: a channel of 64 under alpha 128 gives (64
        // * 255 + 64) / 128 = 128. Clear pixels become black, which avoids dividing by zero, and
        // the cap keeps a channel greater than its alpha from wrapping round in the byte.
        return static_cast<uint8_t>(alpha == 0 ? 0 : std::min<uint32_t>(255, (channel * 255 + alpha / 2) / alpha));
      };
      pixel[0] = straight((word >> 16) & 0xff);
      pixel[1] = straight((word >> 8) & 0xff);
      pixel[2] = straight(word & 0xff);
      pixel[3] = static_cast<uint8_t>(alpha);
    }
  }
  return image;
}

// The handle is a GObject; dropping its reference here covers the throwing exits of RenderSvg too.
struct HandleDeleter {
  void operator()(RsvgHandle* handle) const { g_object_unref(handle); }
};

}  // namespace

Image RenderSvg(std::string_view svg, float scale) {
  GError* error = nullptr;
  std::unique_ptr<RsvgHandle, HandleDeleter> handle{
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), &error)};
  if (!handle) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("can't read the SVG picture: " + message);
  }
  gdouble natural_width = 0;
  gdouble natural_height = 0;
  if (!rsvg_handle_get_intrinsic_size_in_pixels(handle.get(), &natural_width, &natural_height)) {
    // No absolute size: the view box gives it, a user unit to a pixel.
    gboolean has_width = false;
    gboolean has_height = false;
    gboolean has_view_box = false;
    RsvgLength length_width{};
    RsvgLength length_height{};
    RsvgRectangle view_box{};
    rsvg_handle_get_intrinsic_dimensions(handle.get(), &has_width, &length_width, &has_height, &length_height,
                                         &has_view_box, &view_box);
    if (!has_view_box) throw std::runtime_error("the SVG picture states no size");
    natural_width = view_box.width;
    natural_height = view_box.height;
  }
  // Rounded up so that a part of a pixel still gets a whole one: 10.3 at scale 2 gives 21. The
  // lower bound keeps an empty or tiny picture from asking for a surface of no size.
  const int width = std::max(1, static_cast<int>(std::ceil(natural_width * scale)));
  const int height = std::max(1, static_cast<int>(std::ceil(natural_height * scale)));

  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cairo_t* cairo = cairo_create(surface);
  const RsvgRectangle viewport{0, 0, static_cast<double>(width), static_cast<double>(height)};
  const bool drawn = rsvg_handle_render_document(handle.get(), cairo, &viewport, &error);
  cairo_destroy(cairo);
  Image image = FromSurface(surface, width, height);
  cairo_surface_destroy(surface);
  // Checked only once the context and surface are destroyed by hand, since nothing else would
  // release them on a throw.
  if (!drawn) {
    const std::string message = error != nullptr ? error->message : "unknown error";
    if (error != nullptr) g_error_free(error);
    throw std::runtime_error("can't draw the SVG picture: " + message);
  }
  return image;
}

Image RenderSvgFile(const std::filesystem::path& file, float scale) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw std::runtime_error("can't open " + file.string());
  std::ostringstream text;
  text << in.rdbuf();
  return RenderSvg(text.str(), scale);
}

}  // namespace engine
