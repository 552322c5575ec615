#pragma once

#include <functional>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace content::scenes {

using namespace game;

// The showroom's marks for the places of the store's row of trucks: the set for the big trucks' echelon while they
// stand there, the set for the row of the small classes otherwise.
class DisplaySpots final : public Behaviour {
 public:
  DisplaySpots(Handle<Object> small_row, Handle<Object> big_row);

  // Whether the row standing is the big trucks'; until it is given, the small row's marks show.
  std::function<bool()> big_row_stands;

  void Update(float frame_time) override;

 private:
  void Show(bool big);

  Handle<Object> small_, big_;
  bool big_shown_ = false;
};

}  // namespace content::scenes
