#pragma once

#include <array>

#include "catalogs/vocabulary.h"
#include "engine/scene/component.h"

namespace game {

class kelm;

// Marks a truck that a tap in the showroom selects: its class and its index in the class, -1 when unset.
class storecollider final : public Component {
 public:
  int c = -1;
  int i = -1;
};

// The truck store: a showroom walked through on foot, with the camera rig as the walker's head. A tap on a truck
// opens its info panel, where it is bought, loaded as the current truck or sold back; the arrows page through the
// trucks of a class, or through the classes while no truck is selected.
class Store {
 public:
  struct Ui {
    std::array<Handle<Button>, 3> store_button_bar;  // 0 the farm, 2 the garage
    Handle<Button> ui_store_vehicle_next_b, ui_store_vehicle_last_b, ui_store_back_b;
    Handle<Object> ui_store_back_b_go;
    // The info panel of the selected truck.
    Handle<Object> ui_store_info_go;
    Handle<Label> ui_store_name_t, ui_store_price_t;
    Handle<Button> ui_store_buy_b, ui_store_sell_b;
    Handle<Label> ui_store_buy_t;    // the buy button's caption: "BUY", "LOAD" or "OK"
    Handle<Label> ui_store_class_t;  // the class on show, between the arrows
  };

  static constexpr const char* kBuyCaption = "BUY";
  static constexpr const char* kLoadCaption = "LOAD";
  static constexpr const char* kCurrentCaption = "OK";

  explicit Store(kelm& k) : kelm_(k) {}

  Ui ui;
  std::array<std::array<int, 3>, 5> vehicle_owned{};  // [c][i]: 1 owned, 0 or -1 not
  std::array<Clip, 4> footfall;

  int store_vehicle_class = 0;      // the class on show
  int store_vehicle_selected = -1;  // the truck of that class on the info panel, -1 none
  int sell_value = 0;               // $ that the truck on the panel sells back for

  bool did_touch_store = false;  // the touch began in the middle half of the screen: a tap on a truck
  bool do_move_walker = false;   // a touch in an outer quarter is steering the walker
  int tap_finger = -1;           // the finger of that tap
  int walker_finger = -1;        // the finger that steers the walker
  Vec2 walker_touch{0};          // px: where that finger is, kept for the walker update
  float walker_speed = 0;        // units a walker update
  float walker_speed_max = 0.1f;
  float walker_angle = 270;       // degrees about y
  float walker_up_down = 0;       // head-bob phase, degrees
  float walker_up_down_last = 0;  // and the phase before the last update
  Vec3 last_walker_pos{0};        // the rig before the last move
  Vec3 walker_last_position{0};   // the last position free of contact
  Vec3 walker_travel{0, 0, 1};    // the way of the last free move, level and of length 1
  float walker_ground = 0;        // the last floor height that the ground ray found
  float cricket_timer = 3;        // s to the next chirp

  // Into the store from the farm.
  void ridesselect();
  // The entry work: the walker at the door, the row of the current class, the store camera.
  void ChangeState_Store();
  // Removes the row of three trucks and, when `next` is true, builds the row of the class on show.
  void DestroyStoreVehicles(bool next);
  // Closes (false) or fills and opens (true) the info panel for the selected truck.
  void SetStoreVehicleInfo(bool d);
  // One walker move, from the kept touch.
  void UpdateWalker();
  void Step_Store();
  void DoKey_Store();
  void UpdateStore();
  // Leaving the store.
  void Exit();

  // Half the truck's price and half the price of each engine part bought for it.
  int GetTruckValue(int c, int i) const;
  // Makes truck (ci, ii) the current one, and saves it.
  void PickTruck(int ci, int ii);
  void SellTruck(int c, int i);

  void vehiclebuyselect();
  void vehicleloadselect();
  void vehiclesellselect();
  void vehiclenextselect();
  void vehiclelastselect();
  void storebackselect();

 private:
  void PlaceWalkerAtDoor();
  // The next (+1) or the last (-1) class, or truck of the class when one is selected.
  void Page(int d);
  void ShowClass();
  void OfferBuyButton(const char* caption, void (Store::*handler)());
  void TouchBegan(const Touch& touch);
  void TouchEnded(const Touch& touch);
  void TapTruck(Vec2 at);
  void Deflect(Vec2 at);
  void Bob();
  float GroundBelow(Vec3 at);
  void PlayOnRig(const Clip& clip, float volume);
  bool Owned(int c, int i) const;

  kelm& kelm_;
};

}  // namespace game
