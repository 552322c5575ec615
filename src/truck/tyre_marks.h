#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "catalogs/vocabulary.h"
#include "truck/drive_state.h"
#include "truck/wheel_visuals.h"

namespace game {

// A ring of ten marks for each wheel, laid where it touches the ground and stretched by the speed: each wheel keeps
// its last ten contact spots. Every mark shares one material, so that they draw as one batch.
class TireMarks {
 public:
  static constexpr int tire_marks_per_tire = 10;
  static constexpr std::array<std::string_view, 3> tire_mark_model = {"wheel_mark_0", "wheel_mark_1", "wheel_mark_2"};

  // Builds the marks out of sight, in the venue's dirt. Run once, at the end of the wheel build.
  void CreateTireMarks(Scene& scene, Resources& resources, int venue, const WheelTable& wheels, Random& random);
  // Every physics step. Lays a mark under each wheel on the ground, only on dirt and only while the truck is whole.
  void MoveTireMarks(const WheelTable& wheels, const DriveState& drive, bool onDirt, Random& random);
  // With the truck.
  void Destroy();

  Handle<Object> tire_mark_holder;
  std::vector<std::vector<std::array<Handle<Object>, tire_marks_per_tire>>> tire_marks;  // [axle][side][ring]
  std::vector<std::vector<int>> tire_mark_last;  // [axle][side]: the ring index of the mark to lay next
};

}  // namespace game
