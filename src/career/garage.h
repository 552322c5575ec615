#pragma once

#include <array>
#include <optional>
#include <vector>

#include "catalogs/vocabulary.h"

namespace game {

class kelm;
class vehicle;

// The garage: the farm truck drives itself in under flickering lights, and the player fits engine parts from a
// carousel, adds ballast, sets the springs and repairs the engine. Also the repair offer's two buttons, which serve
// after an explosion anywhere.
class Garage {
 public:
  static constexpr int kCategoryButtons = 6;
  static constexpr int kPartCategories = 3;  // of the bought-part lights; the carousel offers the first two
  static constexpr int kPartsPerCategory = 5;
  static constexpr int weight_increment = 50;  // pounds of live ballast a press

  struct Ui {
    std::array<Handle<Button>, 3> garage_button_bar;  // 0 the farm, 2 the season
    // The part categories: 0 forced induction, 1 flow, 4 the setup panel; the others do nothing.
    std::array<Handle<Button>, kCategoryButtons> ui_garage_button;
    std::array<Handle<Object>, kCategoryButtons> ui_garage_button_go;

    // The centred part: its name, description and price, the buy group, and the marker of a part already fitted.
    Handle<Object> ui_buy_part_go, ui_garage_buy_go, ui_part_loaded_b_go;
    Handle<Label> ui_garage_name_text, ui_garage_desc_text, ui_garage_cost_text;
    Handle<Button> ui_garage_buy;
    // The bought-part lights, [category][part]: green once fitted.
    std::array<std::array<Handle<Picture>, kPartsPerCategory>, kPartCategories> ui_garage_ppi;

    // The setup panel, in two halves that slide in from either side.
    Handle<Object> ui_garage_setup_go, ui_garage_setup_b_go;
    Handle<Object> ui_garage_setup_left_go, ui_garage_setup_right_go;
    Handle<Button> ui_garage_setup_b;
    Handle<Label> weight_front_t, weight_rear_t;
    Handle<Button> weight_rear_less_b, weight_rear_more_b, weight_front_less_b, weight_front_more_b;
    Handle<Slider> rear_suspension, front_suspension;

    // The repair panel.
    Handle<Object> ui_garage_repair_go, ui_garage_repair_damage_bg_go;
    Handle<Label> ui_garage_repair_cost_t;
    Handle<Button> ui_garage_repair_b;

    // The repair offer's second button on each damage panel, which leads to the truck store; a slot may be empty.
    std::vector<Handle<Button>> ui_damage_salvage_b;
    std::vector<Handle<Label>> ui_damage_salvage_t;      // its caption
    std::vector<Handle<Object>> ui_damage_sell_cost_go;  // where a price would stand; always hidden

    // The workshop.
    Handle<Object> shop_door_go;
    std::array<Handle<Light>, 3> shop_light;
  };

  // The caption of the offer's second button: it pays nothing, it only leads to the store.
  static constexpr const char* kSalvageCaption = "Truck store";

  explicit Garage(kelm& k) : kelm_(k) {}

  Ui ui;
  Clip light_buzz, partbuy_audio;

  // The carousel's measures in pixels, from the screen size.
  float CAROUSEL_SIZE = 0;        // image scale of the centred part
  float CAROUSEL_CENTER = 0;      // x of the centre slot
  float CAROUSEL_IN = 0;          // height when fully in
  float CAROUSEL_OUT = 0;         // height at which a leaving carousel goes
  float CAROUSEL_RATE = 0;        // rise or fall a frame
  float CAROUSEL_X_MOVEMENT = 0;  // snap a frame
  // The sizes early in the start-up, the centre late.
  void SetCarouselSizes(Vec2 screen);
  void SetCarouselCentre(Vec2 screen);

  // The carousel.
  Handle<Object> part_carousel_go;
  std::vector<Handle<Object>> parts_go;
  std::vector<Handle<Picture>> parts_ri;
  bool part_carousel_loaded = false;  // built, and on its way in or in
  bool part_carousel_out = false;     // sliding out
  int carousel_category = -1;         // shown or to build next; -1 none
  int carousel_part = 0;              // in the centre slot
  bool touched_carousel = false;
  bool carousel_moved = false;
  float carousel_movement = 0;  // px, the last drag step; its sign is the drag's direction
  Vec2 tch_last{0};
  bool carousel_snap_to_part = false;
  bool carousel_snap_to_part_set = false;
  int carousel_snap_to_part_dir = 0;  // -1 the carousel moves left, 1 right
  int carousel_snap_to_part_closest = 0;
  float localscaler = 0;

  // The bought part's flight up and onto the truck.
  bool move_bought_part = false;
  bool move_bought_part_up = true;
  float move_bought_part_up_rate = 22;  // px a step
  Vec3 move_bought_part_home{0}, move_bought_part_scale{1};

  // Lights and door.
  std::array<bool, 3> shop_light_on{};
  std::array<int, 3> shop_light_flicker{};          // flickers before the light holds
  std::array<float, 3> shop_light_flicker_timer{};  // s
  bool shop_lights_on = false;                      // all three have settled on
  int garage_door_dir = 0;                          // 1 opening, 2 open, -1 closing, 0 still

  // The drive-in.
  bool auto_pull_in = false;
  bool auto_pull_in_first = false;

  // The slides.
  bool shop_menu_slide = false;
  int shop_menu_slide_dir = 1;            // 1 in, 0 out
  float shop_menu_slide_pos_left = -144;  // px, x of the category buttons
  bool shop_setup_slide = false;
  int shop_setup_slide_dir = 0;
  float shop_setup_slide_pos_left = -144;  // canvas units, anchored x of the panel's halves
  float shop_setup_slide_pos_right = 154;

  // The repair offer after an explosion, as the pull's damage panel shows it.
  bool show_repair = false;
  int repair_cost = 0;
  int sell_cost = 0;

  // The garage's part of entering and leaving its state.
  void Enter();
  void Exit();

  void garageselect();
  void forceselect() { LoadCarousel(0); }
  void flowselect() { LoadCarousel(1); }
  void boltselect() {}
  void tireselect() {}
  void setupselect() { ShowSetup(); }
  void engineselect() {}

  // The carousel, once a rendered frame.
  void LoadCarousel(int c);
  void CarouselPartSize();
  void UpdateCarousel();
  void UpdateGarage();
  void SetGaragePartInfo(int cc, int cp);

  void partbuyselect();
  void PartBuy(int cc, int cp);

  void ShowSetup();
  void setuppanelcloseselect();
  void SlideGarageLabels();
  void SlideGarageSetup();

  void weightaddfrontselect() { AddBallast(kFrontBallast); }
  void weightremovefrontselect() { RemoveBallast(kFrontBallast); }
  void weightaddrearselect() { AddBallast(kRearBallast); }
  void weightremoverearselect() { RemoveBallast(kRearBallast); }
  void frontsuspensionvaluechanged();
  void rearsuspensionvaluechanged();

  void garagerepairselect();
  // Takes the repair offer of a wreck away, with nothing paid.
  void WithdrawRepairOffer();
  // The offer's buttons: repair the wreck where it stands, or leave it for the truck store.
  void repairselect();
  void salvageselect();
  // Records the offer and shows or hides the garage's part of it: the store button's caption, never a price.
  void SetRepairOffer(int repair, int sell, bool show);

  // Once a physics step in the garage.
  void Step_Shop();

 private:
  void EndRepairOffer();
  static constexpr int kFrontBallast = 0;
  static constexpr int kRearBallast = 1;

  // The part whose name and price are on screen, and so the only one that the buy button may buy.
  struct ShownPart {
    int category, part;
  };

  void SwitchLightsOff();
  void ShowRepairPanel();
  void ResetCarousel();
  void BuildCarousel();
  void SnapCarousel();
  void ChooseSnapTarget();
  void SetInfoShown(bool shown);
  void StepBoughtPart();
  void LandBoughtPart(Object& image);
  void StepLights();
  void StepDriveIn();
  void StepDoor();
  void AddBallast(int slot);
  void RemoveBallast(int slot);
  void ShowBallast(int slot, int amount);
  void StopWreckEffects();
  Handle<vehicle> FarmTruck() const;

  kelm& kelm_;
  std::optional<ShownPart> shown_part_;
  ShownPart flying_part_{0, 0};
};

}  // namespace game
