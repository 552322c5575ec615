#pragma once

#include <array>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;

// The garage: engine parts, ballast, suspension and repairs.
class Garage {
 public:
  struct Ui {
    std::array<Handle<Button>, 3> garage_button_bar;    // 0 the farm, 2 the season
    std::array<Handle<Object>, 5> ui_garage_button_go;  // the part categories
    Handle<Object> ui_buy_part_go, ui_garage_setup_go, ui_garage_setup_b_go;
    Handle<Object> ui_garage_repair_go, ui_garage_repair_damage_bg_go;
    Handle<Label> ui_garage_repair_cost_t;
    Handle<Object> shop_door_go;
    std::array<Handle<Light>, 3> shop_light;
    Handle<Button> ui_garage_buy, ui_garage_repair_b, ui_garage_setup_b;
    Handle<Button> weight_rear_less_b, weight_rear_more_b, weight_front_less_b, weight_front_more_b;
    Handle<Slider> rear_suspension, front_suspension;
    std::array<std::array<Handle<Picture>, 5>, 3> ui_garage_ppi;  // bought-part lights by category and part
  };

  explicit Garage(kelm& k) : kelm_(k) {}

  Ui ui;
  Handle<Object> part_carousel_go;
  Clip light_buzz, partbuy_audio;
  int shop_menu_slide_dir = 0;
  bool auto_pull_in = false, auto_pull_in_first = false;
  bool shop_lights_on = false;
  std::array<bool, 3> shop_light_on{};
  std::array<int, 3> shop_light_flicker{};          // flickers before the light holds
  std::array<float, 3> shop_light_flicker_timer{};  // s

  // The carousel's measures, from the screen size: its sizes early in the start-up, its centre late.
  float CAROUSEL_SIZE = 0, CAROUSEL_CENTER = 0, CAROUSEL_IN = 0, CAROUSEL_OUT = 0, CAROUSEL_RATE = 0,
        CAROUSEL_X_MOVEMENT = 0;
  void SetCarouselSizes(Vec2 screen);
  void SetCarouselCentre(Vec2 screen);

  // The garage's part of entering and leaving its state.
  void Enter();
  void Exit();

  void UpdateGarage();
  void Step_Shop();

  void garageselect();
  void partbuyselect();
  void garagerepairselect();
  void repairselect();
  void weightremoverearselect();
  void weightaddrearselect();
  void weightremovefrontselect();
  void weightaddfrontselect();
  void setuppanelcloseselect();
  void rearsuspensionvaluechanged();
  void frontsuspensionvaluechanged();

 private:
  void SwitchLightsOff();
  void ShowRepairOffer();

  kelm& kelm_;
};

}  // namespace game
