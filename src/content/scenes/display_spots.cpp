/*
 * Shows one of two rows at a time, asking a callback on each update and switching only when its
 * answer changes.
 */
#include "content/scenes/display_spots.h"

#include "engine/scene/object.h"

namespace content::scenes {

DisplaySpots::DisplaySpots(Handle<Object> small_row, Handle<Object> big_row) : small_(small_row), big_(big_row) {
  Show(false);
}

void DisplaySpots::Update(float /*frame_time*/) {
  // Without a callback, the rows stay as last shown.
  if (!big_row_stands) return;
  if (const bool big = big_row_stands(); big != big_shown_) Show(big);
}

void DisplaySpots::Show(bool big) {
  big_shown_ = big;
  if (small_) small_->SetActive(!big);
  if (big_) big_->SetActive(big);
}

}  // namespace content::scenes
