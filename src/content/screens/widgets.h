#pragma once

#include <memory>
#include <string>

#include "catalogs/vocabulary.h"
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

// A list's entries are named as the field is written: "list[2]".
std::string Indexed(const std::string& name, int index);

}  // namespace content
