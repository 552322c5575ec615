#include "content/screens/screen_kit.h"

#include <fmt/format.h>

#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace content {

namespace {

constexpr float kSvgScale = 2;

}  // namespace

std::string Hex(uint32_t rgb) {
  return fmt::format("#{:06x}", rgb);
}

std::string Svg(int width, int height, const std::string& body) {
  return fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" width="{}" height="{}" viewBox="0 0 {} {}">{}</svg>)",
                     width, height, width, height, body);
}

std::shared_ptr<const Texture> FromSvg(std::string svg) {
  return std::make_shared<Texture>([svg = std::move(svg)] { return RenderSvg(svg, kSvgScale); }, Wrap::kClamp);
}

std::shared_ptr<const Texture> PanelTexture() {
  return FromSvg(Svg(96, 96,
                     fmt::format(R"(<rect x="2" y="2" width="92" height="92" rx="16" fill="{}" fill-opacity="0.8" )"
                                 R"(stroke="{}" stroke-width="3" stroke-opacity="0.85"/>)",
                                 Hex(kInk), Hex(kCream))));
}

}  // namespace content
