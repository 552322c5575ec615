/*
 * Turns small SVG drawings into textures for panels and buttons. Svg wraps a body into a document,
 * FromSvg makes a texture that renders it when needed, and the panel and button functions send
 * their drawings through both. Each call builds a new texture, so a caller with many boxes does
 * well to keep one and share it.
 */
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

namespace {

// The opacity thins the fill alone; the rim stays at 0.85, so both panels have the same edge.
std::shared_ptr<const Texture> PanelOf(float opacity) {
  return FromSvg(Svg(96, 96,
                     fmt::format(R"(<rect x="2" y="2" width="92" height="92" rx="16" fill="{}" fill-opacity="{}" )"
                                 R"(stroke="{}" stroke-width="3" stroke-opacity="0.85"/>)",
                                 Hex(kInk), opacity, Hex(kCream))));
}

}  // namespace

std::shared_ptr<const Texture> PanelTexture() {
  return PanelOf(0.8f);
}

std::shared_ptr<const Texture> SolidPanelTexture() {
  return PanelOf(0.96f);
}

std::shared_ptr<const Texture> TintedButtonTexture() {
  // The ink shape reaches down to y 93 and the white face to 87, which leaves a dark lip of 6
  // units under the button.
  return FromSvg(Svg(96, 96,
                     fmt::format(R"(<rect x="3" y="6" width="90" height="87" rx="18" fill="{0}"/>)"
                                 R"(<rect x="3" y="3" width="90" height="84" rx="18" fill="#ffffff" stroke="{0}" )"
                                 R"(stroke-width="3"/><rect x="12" y="9" width="72" height="14" rx="7" fill="#ffffff" )"
                                 R"(fill-opacity="0.5"/>)",
                                 Hex(kInk))));
}

}  // namespace content
