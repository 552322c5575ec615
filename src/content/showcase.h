#pragma once

#include "catalogs/vocabulary.h"

namespace content {

using namespace game;

// Names that a driver or a test can find the showcase's parts by.
inline constexpr const char* kShowcaseButton = "ui_showcase_button";
inline constexpr const char* kShowcaseLabel = "ui_showcase_label";
inline constexpr const char* kShowcaseCube = "showcase/cube";

// What the showcase loads by path.
void AddShowcaseResources(Resources& resources);

// A small lit scene that shows what the engine can do: ground, boxes that fall and cast shadows, smoke, a button that
// counts its taps on a label, and the label, which also names the letter keys as they are pressed. It stands in the
// place that the game's own scene takes.
void BuildShowcase(Engine& engine);

}  // namespace content
