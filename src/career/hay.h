#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// Hay-bale loading, a mode of the farm hub.
class Hay {
 public:
  struct Ui {
    Handle<Label> ui_farming_count_text;  // "<n> / 9"
    Handle<Button> ui_farming_camera_b, ui_farming_warning_b, ui_farming_complete_b, ui_farming_done_b;
  };

  explicit Hay(kelm& k) : kelm_(k) {}

  Ui ui;
  int field = 0;             // the hay field in play, 0 or 1
  bool loading_hay = false;  // a load is under way: the farm's controls work the loader
  // The loader's arm and its fork tilt: moving, and which way (1 up, -1 down, 0 still).
  bool move_fork = false;
  int move_fork_dir = 0;
  bool move_fork_front = false;
  int move_fork_front_dir = 0;
  int haybales_loaded = 0;
  std::array<float, 2> haybale_timer{};  // s spent on each field
  Handle<Object> haybales;               // holds every bale
  Clip hydro_start, hydro_go, hydro_stop;
  Clip fork_audio_start, fork_audio_go, fork_audio_stop;

  // The two flatbed trailers and the 2 x 9 bales, built once with the farm.
  void LoadFlatbed_one();
  void LoadFlatbed_two();
  void LoadHay();

  // Starts a load on field 0 or 1.
  void hayselect(int field);
  void haycameraselect();
  void hayleaveselect();
  void haycompleteselect();
  void haydoneselect();

 private:
  kelm& kelm_;
};

}  // namespace game
