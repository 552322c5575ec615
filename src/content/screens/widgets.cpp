#include "content/screens/widgets.h"

#include "controller/kelm.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"

namespace content {

Object& StateRoot(Canvas& canvas, kelm& k, int state) {
  Handle<Object>& root = k.ui.ui_go[state];
  if (!root) {
    root = Widget(canvas.Root(), Indexed("ui_go", state), {.size = canvas.Size()});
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

std::string Indexed(const std::string& name, int index) {
  return name + "[" + std::to_string(index) + "]";
}

}  // namespace content
