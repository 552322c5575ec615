/*
 * Polls the leader on each update and switches only the picture.
 */
#include "content/screens/shown_with.h"

#include "engine/scene/object.h"
#include "engine/ui/picture.h"

namespace content {

void ShownWith::Update(float /*frame_time*/) {
  // A null leader hides it too.
  if (const Handle<Picture> picture = Owner().Get<Picture>()) picture->enabled = leader_ && leader_->IsActive();
}

}  // namespace content
