#pragma once

// The 12 venues: venue 0 is the home farm, where the practice pull runs; venues 1 to 11 hold the season's races.
// Positions are world positions in physics distance units, rotations Euler angles in degrees.

#include <array>
#include <string_view>

#include "catalogs/table.h"

namespace game {

// One entry per venue.
template <typename T>
using PerVenue = std::array<T, 12>;

// One entry per start slot of a venue: 0 sled pull (the practice pull at the farm), 1 tug-of-war, 2 hill climb. The
// farm has slot 0 only.
template <typename T>
using PerStartSlot = FixedList<T, 3>;

namespace catalog_rows {

struct Venue {
  int v;
  std::string_view location, texture, flag_man_name;
  int sled_dir;
  std::string_view tire_mark_texture;
};

inline constexpr auto kVenues = std::to_array<Venue>({
    {0, "farm", "farm", "null", 2, "dirt"},
    {1, "indianapolis, in", "indianapolis", "zandric_prefab_lucasoil", 1, "loop_0_mud"},
    {2, "roswell, nm", "roswell", "zandric_prefab_redhill", 0, "loop_1_rough"},
    {3, "tijuana, mx", "tijuana", "null", -1, "loop_1_rough"},
    {4, "dodoma, tz", "tanzania", "zandric_prefab_prarie", 0, "loop_0_mud"},
    {5, "hamburg, de", "hamburg", "zandric_prefab_carnival", 1, "dirt"},
    {6, "kolkata, de", "kolkata", "zandric_prefab_golden", 1, "dirt"},
    {7, "willcox, az", "willcox", "null", -1, "loop_0_mud"},
    {8, "big city, us", "metro_city", "zandric_prefab_city", 0, "sand"},
    {9, "giza, eg", "giza", "null", 0, "sand"},
    {10, "little rock, ak", "littlerock", "null", 0, "dirt"},
    {11, "dornie, sc", "dornie", "zandric_prefab_andes", 0, "dirt"},
});

// Slots that no event of the venue uses hold (0, 0, 0) or copies of other entries.
struct Start {
  Vec3 pos, rot;
};

struct VenueStarts {
  int v;
  PerStartSlot<Start> slots;
};

inline constexpr auto kVenueStarts = std::to_array<VenueStarts>({
    {0, {{{2.4, 0.5, 85}, {0, 88, 0}}}},
    {1, {{{78.8, 0.8, -205.07}, {0, 180, 0}}, {{68, 1, -228.1}, {0, 90, 0}}, {{0, 0, 0}, {0, 0, 0}}}},
    {2, {{{287.5, 14, 365}, {0, 0, 0}}, {{287.5, 15, 397}, {0, 90, 0}}, {{0, 0, 0}, {0, 0, 0}}}},
    {3, {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{439.34, 15, 334.24}, {0, 115, 0}}}},
    {4, {{{543, -0.38, 33.5}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}}},
    {5, {{{4.4, -12.5, 469.3}, {0, 180, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{-81.53, -11.8, 403.6}, {0, 320, 0}}}},
    {6, {{{5.82, -12.5, 931.3}, {0, 180, 0}}, {{5.82, -11.5, 913.3}, {0, 90, 0}}, {{-13.6, -11, 806}, {0, 0, 0}}}},
    {7, {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{392.3, -35, 867.19}, {0, 290, 0}}}},
    {8, {{{646.3, 0, 599.2}, {0, 0, 0}}, {{646.3, 0, 639}, {0, 90, 0}}, {{392.3, -36.84, 867.19}, {0, 290, 0}}}},
    {9, {{{-79.3, 0, -31.6}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{-79.3, 9.5, -31.6}, {0, 0, 0}}}},
    {10, {{{0, 0, 0}, {0, 0, 0}}, {{0, 0, 0}, {0, 0, 0}}, {{-66.5, -5, -105.2}, {0, 300, 0}}}},
    {11, {{{408.4, 0, -290.8}, {0, 0, 0}}, {{408, 0, -244.5}, {0, 90, 0}}, {{347.37, 4.41, -228.4}, {0, 300, 0}}}},
});

constexpr PerVenue<PerStartSlot<Vec3>> StartColumn(Vec3 Start::*column) {
  PerVenue<PerStartSlot<Vec3>> table{};
  for (const VenueStarts& venue : kVenueStarts) {
    if (venue.v != &venue - kVenueStarts.data()) RowOutOfPlace();
    for (const Start& slot : venue.slots) table[static_cast<std::size_t>(venue.v)].push_back(slot.*column);
  }
  return table;
}

struct VenueCameras {
  int v;
  Vec3 toy_camera_pos, toy_camera_rot;
  float toy_camera_size;
  Vec3 side_cam_pos, side_cam_rot;
};

inline constexpr auto kVenueCameras = std::to_array<VenueCameras>({
    {0, {0, 0, 0}, {0, 0, 0}, 30, {0, 0, 0}, {32.8, -271, 0}},
    {1, {64.3, 14.6, -199.1}, {13.472, 160.013, 0}, 14, {-6.65, 5.26, 1.93}, {32.8, -271, 0}},
    {2, {242, 40, 318}, {17.46, 29.176, 4.466}, 20, {6.65, 3.26, -2.93}, {24.718, 270, 0}},
    {3, {0, 0, 0}, {0, 0, 0}, 30, {0, 0, 0}, {32.8, -271, 0}},
    {4, {504.6, 30.5, 45.5}, {33.24, 63.63, 0}, 30, {11, 7.7, -2.3}, {36.626, 288.227, 0}},
    {5, {-127, 89, 578}, {26.734, 136.174, -1.599}, 24, {-5.05, 8.66, 1.93}, {32.8, -271, 0}},
    {6, {-30, 21, 973}, {12.74, 166.799, 1.132}, 15, {-9.65, 6.26, 1.93}, {32.8, -271, 0}},
    {7, {0, 0, 0}, {0, 0, 0}, 30, {-6.65, 5.26, 1.93}, {32.8, -271, 0}},
    {8, {0, 0, 0}, {0, 0, 0}, 30, {-6.65, 3.26, 1.93}, {32.8, -271, 0}},
    {9, {0, 0, 0}, {0, 0, 0}, 30, {-6.65, 5.26, 1.93}, {32.8, -271, 0}},
    {10, {0, 0, 0}, {0, 0, 0}, 30, {-6.65, 5.26, 1.93}, {32.8, -271, 0}},
    {11, {0, 0, 0}, {0, 0, 0}, 30, {-6.65, 5.26, 1.93}, {32.8, -271, 0}},
});

}  // namespace catalog_rows

struct Terrains {
  // Place name in the season's race calendar.
  static constexpr PerVenue<std::string_view> location =
      catalog_rows::ByIndex<12>(catalog_rows::kVenues, &catalog_rows::Venue::v, &catalog_rows::Venue::location);
  // Race icon under "Textures/races/".
  static constexpr PerVenue<std::string_view> texture =
      catalog_rows::ByIndex<12>(catalog_rows::kVenues, &catalog_rows::Venue::v, &catalog_rows::Venue::texture);
  // Scene object of the venue's flag man, or "null" for a venue without one.
  static constexpr PerVenue<std::string_view> flag_man_name =
      catalog_rows::ByIndex<12>(catalog_rows::kVenues, &catalog_rows::Venue::v, &catalog_rows::Venue::flag_man_name);
  // Where each kind of event starts its truck, by its slot.
  static constexpr int kPullStart = 0, kTugStart = 1, kHillStart = 2;
  static constexpr PerVenue<PerStartSlot<Vec3>> start_pos = catalog_rows::StartColumn(&catalog_rows::Start::pos);
  static constexpr PerVenue<PerStartSlot<Vec3>> start_rot = catalog_rows::StartColumn(&catalog_rows::Start::rot);
  // Axis of the sled course: 2 along x, any other value along z. While a run's end flag is set the sled creeps back
  // along -z for 0, +z for 1, -x for 2, and stays for -1.
  static constexpr PerVenue<int> sled_dir =
      catalog_rows::ByIndex<12>(catalog_rows::kVenues, &catalog_rows::Venue::v, &catalog_rows::Venue::sled_dir);
  // Texture under "Textures/" of the tyre marks (with "_nm" for their normal map) and of the thrown mud.
  static constexpr PerVenue<std::string_view> tire_mark_texture = catalog_rows::ByIndex<12>(
      catalog_rows::kVenues, &catalog_rows::Venue::v, &catalog_rows::Venue::tire_mark_texture);
  // The overview camera: world position, rotation and orthographic size.
  static constexpr PerVenue<Vec3> toy_camera_pos = catalog_rows::ByIndex<12>(
      catalog_rows::kVenueCameras, &catalog_rows::VenueCameras::v, &catalog_rows::VenueCameras::toy_camera_pos);
  static constexpr PerVenue<Vec3> toy_camera_rot = catalog_rows::ByIndex<12>(
      catalog_rows::kVenueCameras, &catalog_rows::VenueCameras::v, &catalog_rows::VenueCameras::toy_camera_rot);
  static constexpr PerVenue<float> toy_camera_size = catalog_rows::ByIndex<12>(
      catalog_rows::kVenueCameras, &catalog_rows::VenueCameras::v, &catalog_rows::VenueCameras::toy_camera_size);
  // The side camera (and the tug-of-war camera): offset from the truck's chassis, and rotation.
  static constexpr PerVenue<Vec3> side_cam_pos = catalog_rows::ByIndex<12>(
      catalog_rows::kVenueCameras, &catalog_rows::VenueCameras::v, &catalog_rows::VenueCameras::side_cam_pos);
  static constexpr PerVenue<Vec3> side_cam_rot = catalog_rows::ByIndex<12>(
      catalog_rows::kVenueCameras, &catalog_rows::VenueCameras::v, &catalog_rows::VenueCameras::side_cam_rot);
};

}  // namespace game
