/*
 * Looks through everything below its object on each Update and switches only the object's own
 * picture, never the object itself.
 */
#include "content/screens/panel_when_filled.h"

#include "engine/scene/object.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"

namespace content {
namespace {

// The object's own picture does not count, or a shown panel would keep itself shown.
bool Filled(const Object& object) {
  for (const Object* child : object.Children()) {
    if (!child->IsActive()) continue;
    if (const Handle<Label> label = child->Get<Label>(); label && !label->text.empty()) return true;
    if (const Handle<Picture> picture = child->Get<Picture>(); picture && picture->enabled) return true;
    if (Filled(*child)) return true;
  }
  return false;
}

}  // namespace

void PanelWhenFilled::Update(float /*frame_time*/) {
  if (const Handle<Picture> panel = Owner().Get<Picture>()) panel->enabled = Filled(Owner());
}

}  // namespace content
