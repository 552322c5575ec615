#pragma once

#include <array>
#include <string_view>

namespace game {

// The controller's ids, compared by value. Areas that tell states or camera kinds apart take them from here.
struct KelmIds {
  // Game states; the UI roots are indexed by them.
  static constexpr int STATE_MAIN = 0;  // farm hub
  static constexpr int STATE_PULL = 1;
  static constexpr int STATE_SHOP = 2;  // garage
  static constexpr int STATE_SEASON = 3;
  static constexpr int STATE_STORE = 4;  // truck store
  static constexpr int STATE_PRACTICE_PULL = 5;
  static constexpr int STATE_BRACKET = 6;  // tug-of-war bracket
  static constexpr int STATE_TUG = 7;      // tug-of-war match
  static constexpr int STATE_HILL = 8;
  static constexpr int STATE_COUNT = 9;

  // Farm truck spots, indices into the farm's spot tables.
  static constexpr int MAIN_SAVED = -1;  // the spot that the last repair saved
  static constexpr int MAIN_START = 0;
  static constexpr int MAIN_SHOP_IN = 1;
  static constexpr int MAIN_SEASON = 2;
  static constexpr int MAIN_RIDES = 3;
  static constexpr int MAIN_HAY_IN = 4;
  static constexpr int MAIN_SHOP_OUT = 5;
  static constexpr int MAIN_HAY_OUT = 6;
  static constexpr int MAIN_PRACTICE = 7;
  static constexpr int MAIN_HAY_1_IN = 8;
  static constexpr int MAIN_HAY_1_OUT = 9;

  // Farm menu zone types.
  static constexpr int COLLIDER_BONUS = 0;
  static constexpr int COLLIDER_GARAGE = 1;
  static constexpr int COLLIDER_SEASON = 2;
  static constexpr int COLLIDER_PRACTICE = 3;
  static constexpr int COLLIDER_HAY = 4;
  static constexpr int COLLIDER_STORE = 5;
  static constexpr int COLLIDER_HAY_1 = 6;

  // Camera kinds.
  static constexpr int CAM_UP = 0;
  static constexpr int CAM_SIDE = 1;
  static constexpr int CAM_ANGLE = 2;
  static constexpr int CAM_FARM = 3;
  static constexpr int CAM_TUG = 4;
  static constexpr int CAM_HAY = 5;
  static constexpr int CAM_HILL = 6;
  static constexpr int CAM_HAY_1 = 7;
  static constexpr int CAM_HAY_2 = 8;
  static constexpr int CAM_STORE = 9;
  static constexpr int CAM_TOY = 10;
  static constexpr int CAM_DONE = 11;
  static constexpr int CAM_LONG = 12;
  static constexpr int CAM_HILL_PULL = 13;
  static constexpr int CAM_GIZA = 14;

  static constexpr int TERRAIN_FARM = 0;  // the farm's venue index
  static constexpr int VENUE_COUNT = 12;
  static constexpr int GIZA_VENUE = 9;  // its hill climb has a camera of its own

  // A state's id as it is spelled, for logs and drivers.
  static constexpr std::string_view StateName(int state) {
    constexpr std::array<std::string_view, STATE_COUNT> kNames = {"STATE_MAIN",    "STATE_PULL",  "STATE_SHOP",
                                                                  "STATE_SEASON",  "STATE_STORE", "STATE_PRACTICE_PULL",
                                                                  "STATE_BRACKET", "STATE_TUG",   "STATE_HILL"};
    return state >= 0 && state < STATE_COUNT ? kNames[state] : "";
  }
};

}  // namespace game
