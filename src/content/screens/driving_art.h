#pragma once

#include <memory>
#include <string>

#include "catalogs/vocabulary.h"
#include "content/screens/screen_kit.h"

namespace content {

using namespace game;

// A dial's face. Angles are degrees of needle turn: 0 points straight up and a positive turn is to the left.
struct DialFace {
  std::string title;   // under the hub, e.g. "TEMP"
  float from = 0;      // the first mark
  float to = 0;        // the last mark
  int marks = 0;       // intervals between the first and the last mark
  float red_from = 0;  // the red zone
  float red_to = 0;
  std::string low, high;  // words at the first and the last mark
};

// The driving screens' pictures, drawn from SVG written here, in the one palette of the game's screens.
std::shared_ptr<const Texture> DialTexture(const DialFace& face);
std::shared_ptr<const Texture> NeedleTexture();
std::shared_ptr<const Texture> PadTexture();
std::shared_ptr<const Texture> KnobTexture();
std::shared_ptr<const Texture> ClutchStripTexture();
std::shared_ptr<const Texture> PedalTexture();
std::shared_ptr<const Texture> CameraIconTexture();

}  // namespace content
