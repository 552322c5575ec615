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
  // The farm truck's spots, by the controller's MAIN_* ids: where it stands and its heading in degrees.
  struct Spot {
    Vec3 pos;
    float yaw;
  };
  static constexpr std::array<Spot, 10> main_spots{{
      {{131, 0.5f, 44}, 270},
      {{-6.89f, 0.7f, 61.08f}, 267},
      {{25.9f, 0.5f, 28.9f}, 50},
      {{46.7f, 0.7f, -8.26f}, 20.93f},
      {{100.2f, 0.4f, 33.2f}, 180},
      {{-6.89f, 0.7f, 61.08f}, 90},
      {{100.2f, 0.4f, 43.2f}, 0},
      {{-9.94f, 0.5f, 102}, 150},
      {{52.2f, 0.5f, 114.3f}, 116},
      {{52.2f, 0.5f, 104.3f}, 116},
  }};
  static constexpr Vec3 kSledHome{-7.3f, 0.066f, 84};  // the farm truck's sled waits by the practice zone

  // The one builder of the farm truck, at the controller's `main_location`, with its sled but no chain.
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
