#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The farm hub: its menu zones, the farm truck, the info panel and the quality button.
class Farm {
 public:
  struct Ui {
    std::array<Handle<Button>, 4> ui_main_button;  // garage, store, season, practice
    Handle<Button> ui_main_info_b, ui_main_sandwich_b, ui_main_quality_b, ui_main2season_skip_b;
    Handle<Object> ui_main_buttons, ui_main_gauge_go, ui_main2season_skip;
  };

  explicit Farm(kelm& k) : kelm_(k) {}

  Ui ui;
  int quality = 5;
  Clip bridge, e_cricket;
  bool showing_main_show_info = false;
  bool main_buttons_showing = true;  // the farm's menu buttons are out
  bool main_buttons_resize = false;
  int main_buttons_resize_dir = 0;

  // Builds the nine menu zones, once.
  void NavLights();
  // Shows or hides the menu zones; hiding does not disarm them.
  void NavLightOn(bool on);
  // The one builder of the farm truck, at the controller's `main_location`.
  void CreateMainVehicle(int c, int i, bool fork);
  void SetShowMainInfo(bool show);
  void Step_Main();

  void qualityselect();
  void maininfoselect();
  void sandwichselect();

 private:
  kelm& kelm_;
};

}  // namespace game
