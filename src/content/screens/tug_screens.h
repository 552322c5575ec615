#pragma once

#include "catalogs/vocabulary.h"
#include "events/tug.h"

namespace content {

using namespace game;

// The bracket screen on the canvas: the eight teams of the first round on the left, the four and the two who go on
// in the columns to their right, joined by the lines of the draw, and the go button. Fills `ui` and gives back the
// screen's root, which starts hidden.
Handle<Object> BuildBracketScreen(Engine& engine, Tug::Ui& ui);

// What a match adds to the driving screen under `root`: the two teams at the top, the countdown in the middle, the
// boost bars and the beat's flash, and the result panel with its button. Fills `ui`.
void BuildTugScreen(Engine& engine, Object& root, Tug::Ui& ui);

}  // namespace content
