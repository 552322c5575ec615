#pragma once

#include <string>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content {

using namespace game;

// Its object's label fades out once its text has stood unchanged for a while, and shows again at full strength as
// soon as the text changes: the countdown's "Go" leaves the match to be watched.
class FadingWord final : public Behaviour {
 public:
  void Update(float frame_time) override;

 private:
  std::string last_;
  float still_ = 0;  // s that the text has stood
  float full_alpha_ = -1, full_shadow_ = -1;
};

}  // namespace content
