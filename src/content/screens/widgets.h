#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "catalogs/vocabulary.h"
#include "content/screens/screen_kit.h"
#include "engine/ui/label.h"
#include "engine/ui/rect.h"

namespace game {
class kelm;
}

// What every screen is put together from.
namespace content {

using namespace game;

// The UI root of a state, "ui_go[state]", made over the whole canvas the first time that a screen asks for it. It is
// shown only while the game is in that state.
Object& StateRoot(Canvas& canvas, kelm& k, int state);

// A screen object with its place on the canvas, and its picture when it is given one.
Handle<Object> Widget(Object& parent, const std::string& name, const Layout& layout,
                      std::shared_ptr<const Texture> picture = nullptr);

// Canvas units of rounded corner that a stretched panel or button keeps.
inline constexpr float kFrameBorder = 14;

// Where a button's caption may run: clear of its rounded ends, so that a long word shrinks before it meets them.
inline Vec2 CaptionArea(Vec2 button) {
  return {button.x - 2 * kFrameBorder, button.y - 8};
}

// A screen object framed by a stretched picture that keeps its corners.
Handle<Object> Framed(Object& parent, const std::string& name, const Layout& layout,
                      std::shared_ptr<const Texture> frame, float border = kFrameBorder);

// A label on its own screen object.
Handle<Label> Text(Object& parent, const std::string& name, const Layout& layout, const TextStyle& style,
                   std::string text = "");

// The lettering of titles, figures and captions.
TextStyle Display(float size, uint32_t color = kCream, Align align = Align::kCenter);
// The lettering of running text.
TextStyle Plain(float size, uint32_t color = kCream, Align align = Align::kCenter);
// Dark lettering on an amber button: it needs no drop shadow.
TextStyle Ink(float size);

// A button on a stretched frame, captioned in dark letters. `label`, when asked for, is given the caption's label.
Handle<Button> InkButton(Object& parent, const std::string& name, const Layout& layout,
                         std::shared_ptr<const Texture> frame, const std::string& caption,
                         Handle<Label>* label = nullptr);
// A button on a stretched frame with a dark icon of that size in its middle.
Handle<Button> IconButton(Object& parent, const std::string& name, const Layout& layout,
                          std::shared_ptr<const Texture> frame, std::shared_ptr<const Texture> icon, Vec2 icon_size);

// A list's entries are named as the field is written: "list[2]".
std::string Indexed(const std::string& name, int index);

}  // namespace content
