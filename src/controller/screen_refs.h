#pragma once

#include <string>
#include <string_view>

#include "engine/scene/object.h"
#include "engine/ui/label.h"

namespace game {

// An area's screen references may be left unfilled by a screen that has no such part: these pass over an absent one.
inline void Show(const Handle<Object>& object, bool shown) {
  if (object) object->SetActive(shown);
}

inline void SetText(const Handle<Label>& label, std::string_view text) {
  if (label) label->text = std::string(text);
}

}  // namespace game
