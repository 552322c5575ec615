#pragma once

#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "events/practice.h"

namespace game {
class kelm;
}

namespace content {

using namespace game;

// The pictures of the full-pull sign, "Textures/fullpull/fp0" .. "fp9": a wooden board that counts the full pulls
// towards the bonus. The season pull's sign shows them too.
void AddFullPullSignPictures(Resources& resources);

// The full-pull sign `name` of a state's screen, waiting at its home above the top middle of the screen. The panels
// of `make_way` fade out of its way while it drops in and swings.
Handle<Object> AddFullPullSign(Engine& engine, Object& root, kelm& k, const std::string& name,
                               const std::vector<Handle<Object>>& make_way);

// The practice pull's own part of its state's screen: the distance gauge and the sled label at the top, the last three
// runs on the left, the result panel with its two buttons, and the full-pull sign waiting above the screen. The driving
// screens give the same root its pad, strip, dials and damage bar.
void BuildPracticeScreen(Engine& engine, kelm& k);

}  // namespace content
