#pragma once

#include <array>
#include <string>
#include <vector>

#include "catalogs/vocabulary.h"
#include "controller/kelm_ids.h"

namespace game {

class kelm;
class menucollider;
class vehicle;

// The farm hub, game state STATE_MAIN: the farm truck driven freely about the farm, the nine menu zones that open the
// garage, the season, the practice pull, the hay fields and the truck store, the info panel, the main menu that folds
// away while the truck drives, the quality button, and the world rank that the league hands over.
class Farm {
 public:
  struct Ui {
    std::array<Handle<Button>, 4> ui_main_button;  // garage, store, season, practice
    Handle<Button> ui_main_info_b, ui_main_sandwich_b, ui_main_quality_b, ui_main2season_skip_b;
    Handle<Object> ui_main_buttons, ui_main_gauge_go, ui_main2season_skip;
    Handle<Object> ui_main_sandwich_go;  // the single menu button that stands for the folded menu
    Handle<Label> ui_main_quality_t;     // the quality button's caption

    // The small info panel.
    Handle<Object> ui_main_info_go;
    Handle<Label> ui_main_info_handle, ui_main_info_rank, ui_main_info_points;
    std::array<Handle<Object>, 3> ui_main_card;  // card icons

    // The big info panel.
    Handle<Object> ui_main_show_info_go;
    Handle<Label> ui_main_show_info_handle, ui_main_show_info_rank, ui_main_show_info_level_t;
    Handle<Label> ui_main_show_info_points, ui_main_show_info_card_t, ui_main_show_info_card_bonus_t;
    std::array<Handle<Picture>, 3> ui_main_show_info_card;
  };

  // The menu zones: centre (world), radius and type, by zone index.
  static constexpr int kZoneCount = 9;
  static constexpr std::array<Vec3, kZoneCount> farm_location_lights = {{
      {149.3f, 0.8f, -27.3f},
      {145.5f, 0.8f, 126.1f},
      {-12.9f, -0.34f, 64.3f},
      {24.37f, -0.92f, 27},
      {97.6f, -0.92f, 32.1f},
      {38.9f, 0.06f, 0.18f},
      {12.94f, 0.06f, 0.18f},
      {-6.6f, 0.9f, 84.5f},
      {91, 0.9f, 115},
  }};
  static constexpr std::array<float, kZoneCount> farm_location_radius = {20, 20, 8, 6, 6, 6, 6, 6, 6};
  static constexpr std::array<int, kZoneCount> farm_location_type = {
      KelmIds::COLLIDER_BONUS,  KelmIds::COLLIDER_BONUS,    KelmIds::COLLIDER_GARAGE,
      KelmIds::COLLIDER_SEASON, KelmIds::COLLIDER_HAY,      KelmIds::COLLIDER_STORE,
      KelmIds::COLLIDER_STORE,  KelmIds::COLLIDER_PRACTICE, KelmIds::COLLIDER_HAY_1,
  };

  // The farm truck's spots by MAIN_* id: position, and Euler angles (degrees) that turn only about y.
  static constexpr int kSpotCount = 10;
  static constexpr std::array<Vec3, kSpotCount> main_pos = {{
      {131, 0.5f, 44},
      {-6.89f, 0.7f, 61.08f},
      {25.9f, 0.5f, 28.9f},
      {46.7f, 0.7f, -8.26f},
      {100.2f, 0.4f, 33.2f},
      {-6.89f, 0.7f, 61.08f},
      {100.2f, 0.4f, 43.2f},
      {-9.94f, 0.5f, 102},
      {52.2f, 0.5f, 114.3f},
      {52.2f, 0.5f, 104.3f},
  }};
  static constexpr std::array<Vec3, kSpotCount> main_rot = {{
      {0, 270, 0},
      {0, 267, 0},
      {0, 50, 0},
      {0, 20.93f, 0},
      {0, 180, 0},
      {0, 90, 0},
      {0, 0, 0},
      {0, 150, 0},
      {0, 116, 0},
      {0, 116, 0},
  }};

  explicit Farm(kelm& k);
  ~Farm();

  Ui ui;
  int quality = 5;  // graphics quality 0..5

  // The zones, by zone index.
  std::vector<Handle<Object>> main_colliders;
  std::vector<Handle<SphereCollider>> main_sc;
  std::vector<Handle<menucollider>> main_col;
  // The glowing rings that mark the zones on the ground: lit exactly while the zones are armed.
  Handle<Object> zone_rings;

  // The main menu.
  bool main_buttons_showing = true;  // fully open
  bool main_buttons_resize = false;  // a resize runs
  int main_buttons_resize_dir = 0;   // 1 open, -1 close

  bool showing_main_show_info = false;  // the big info panel is up

  // Ambience.
  float cricket_timer = 3;      // s to the next chirp while the engine is off
  float bridge_play_timer = 0;  // s to the next plank knock
  Clip bridge, e_cricket;

  // Builds the nine menu zones under the farm terrain, once.
  void NavLights();
  // Shows or hides every zone. Hiding does not disarm a zone, nor does showing re-arm one.
  void NavLightOn(bool d);
  // Disarms every zone of that type until the truck has left it.
  void NavLightDisable(int c);
  // The one builder of the farm truck (and of the fork tractor with `fork`), at the controller's main_location.
  void CreateMainVehicle(int cee, int iye, bool fork);
  // The big (true) or the small info panel.
  void SetShowMainInfo(bool d);
  // The farm hub step, once a physics step in STATE_MAIN.
  void Step_Main();

  void qualityselect();
  void maininfoselect();
  void sandwichselect();

  // The pose that a spot puts the farm truck at.
  Pose SpotPose(int location) const;

 private:
  void LightBoughtParts(int cee, int iye);
  void MountLoader(vehicle& truck);
  void Crickets();
  void ResizeMainButtons();
  void DispatchZones();
  void BridgeSound();
  void RunZone(int type);
  void Respawn();
  void TakeRankHandOff();
  void AutoOpenMainButtons();
  void ShowBigInfo();
  void ShowSmallInfo();
  void ShowQuality();

  kelm& kelm_;
};

}  // namespace game
