/*
 * Builds the parts that screens are put together from, each on its own object under a parent.
 * Widget is the base: it creates the child, places it with a Rect and adds a Picture if given a
 * texture. Framed, Text and the two button builders stack their parts on top of it, and the
 * lettering functions supply the styles. StateRoot also stores the root that it makes in the kelm.
 */
#include "content/screens/widgets.h"

#include <utility>

#include "controller/kelm.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {

Object& StateRoot(Canvas& canvas, kelm& k, int state) {
  // A reference, so that the assignment below fills the kelm's own slot and later calls find it.
  // The state indexes the array unchecked.
  Handle<Object>& root = k.ui.ui_go[state];
  if (!root) {
    root = Widget(canvas.Root(), Indexed("ui_go", state), {.size = canvas.Size()});
    // Runs only when the root is made; a later change of k.state does not show or hide it here.
    root->SetActive(state == k.state);
  }
  return *root;
}

Handle<Object> Widget(Object& parent, const std::string& name, const Layout& layout,
                      std::shared_ptr<const Texture> picture) {
  Handle<Object> object = parent.CreateChild(name);
  object->Add<Rect>(layout);
  if (picture) object->Add<Picture>(std::move(picture));
  return object;
}

Handle<Object> Framed(Object& parent, const std::string& name, const Layout& layout,
                      std::shared_ptr<const Texture> frame, float border) {
  // No texture is passed on, so that the one Picture is added below, where its border can be set.
  Handle<Object> object = Widget(parent, name, layout);
  object->Add<Picture>(std::move(frame))->border = border;
  return object;
}

Handle<Label> Text(Object& parent, const std::string& name, const Layout& layout, const TextStyle& style,
                   std::string text) {
  return Widget(parent, name, layout)->Add<Label>(std::move(text), style);
}

TextStyle Display(float size, uint32_t color, Align align) {
  return {.typeface = Typeface::kDisplay, .size = size, .align = align, .color = Rgb(color)};
}

TextStyle Plain(float size, uint32_t color, Align align) {
  return {.typeface = Typeface::kText, .size = size, .align = align, .color = Rgb(color)};
}

TextStyle Ink(float size) {
  TextStyle style = Display(size, kInk);
  style.shadow_color = kClear;
  return style;
}

Handle<Button> InkButton(Object& parent, const std::string& name, const Layout& layout,
                         std::shared_ptr<const Texture> frame, const std::string& caption, Handle<Label>* label) {
  const Handle<Object> object = Framed(parent, name, layout, std::move(frame));
  // A button of 180 by 60 gets a caption area of 164 by 36 and letters of size 24.
  const Handle<Label> shown = Text(*object, name + "_t", {.size = {layout.size.x - 16, layout.size.y * 0.6f}},
                                   Ink(layout.size.y * 0.4f), caption);
  if (label != nullptr) *label = shown;
  return object->Add<Button>();
}

Handle<Button> IconButton(Object& parent, const std::string& name, const Layout& layout,
                          std::shared_ptr<const Texture> frame, std::shared_ptr<const Texture> icon, Vec2 icon_size) {
  const Handle<Object> object = Framed(parent, name, layout, std::move(frame));
  // The icon must not be null: Widget would then add no Picture for Get to find.
  const Handle<Picture> shown = Widget(*object, name + "_icon", {.size = icon_size}, std::move(icon))->Get<Picture>();
  shown->keeps_aspect = true;
  shown->color = Rgb(kInk);
  return object->Add<Button>();
}

std::string Indexed(const std::string& name, int index) {
  return name + "[" + std::to_string(index) + "]";
}

}  // namespace content
