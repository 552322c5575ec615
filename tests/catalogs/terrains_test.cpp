/*
 * Checks the venue catalog, whose tables are all indexed by the venue number that the league
 * schedule stores. Venue 0 is the farm, which has a single practice start and no races; the others
 * have one start slot per race type. One test works out from the schedule which events each venue
 * hosts, and the rest compare the tables with fixed values. Reordering the venues would therefore
 * break both these tests and the schedule's references.
 */
#include "catalogs/terrains.h"

#include <gtest/gtest.h>

#include <string>

#include "catalogs/slib.h"
#include "printers.h"

namespace game {
namespace {

constexpr std::size_t kVenues = Terrains::location.size();

TEST(Terrains, TwelveVenuesAndTheirStartSlots) {
  EXPECT_EQ(kVenues, 12u);
  for (std::size_t v = 0; v < kVenues; ++v) {
    // Slots follow the race types, so slot 2 is the hill climb even at a venue that holds nothing
    // else. Positions and rotations must have the same number of slots, since a start needs both.
    const std::size_t slots = v == 0 ? 1 : 3;
    EXPECT_EQ(Terrains::start_pos[v].size(), slots) << "venue " << v;
    EXPECT_EQ(Terrains::start_rot[v].size(), slots) << "venue " << v;
  }
}

TEST(Terrains, EveryVenueIsNamed) {
  for (std::size_t v = 0; v < kVenues; ++v) {
    SCOPED_TRACE("venue " + std::to_string(v));
    EXPECT_FALSE(Terrains::location[v].empty());
    EXPECT_FALSE(Terrains::texture[v].empty());
    // A venue without a flag man stores the word "null", so this text is never empty either.
    EXPECT_FALSE(Terrains::flag_man_name[v].empty());
    EXPECT_FALSE(Terrains::tire_mark_texture[v].empty());
    EXPECT_GT(Terrains::toy_camera_size[v], 0);
  }
}

// What each venue holds follows from the league schedule.
TEST(Terrains, RacesHeldAtEachVenue) {
  const char* expected[] = {"",     "pull, tug", "pull, tug", "hill", "pull",     "pull, hill", "pull, tug, hill",
                            "hill", "pull",      "hill",      "hill", "pull, tug"};
  for (std::size_t v = 0; v < kVenues; ++v) {
    // Indexed directly by race type, which must therefore stay within 0 to 2. A flag rather than a
    // count, so an event held in several leagues is named once.
    bool held[3] = {};
    for (std::size_t l = 0; l < SLib::race_venue.size(); ++l) {
      for (std::size_t r = 0; r < SLib::race_venue[l].size(); ++r) {
        if (SLib::race_venue[l][r] == static_cast<int>(v)) held[SLib::race_type[l][r]] = true;
      }
    }
    std::string kinds;
    const char* names[] = {"pull", "tug", "hill"};
    for (int k = 0; k < 3; ++k) {
      // The separator goes in front of every kind but the first: venue 6 grows from "pull" to
      // "pull, tug" to "pull, tug, hill". Making the name a std::string is what lets + join the
      // two texts.
      if (held[k]) kinds += (kinds.empty() ? "" : ", ") + std::string(names[k]);
    }
    EXPECT_EQ(kinds, expected[v]) << "venue " << v;
  }
}

TEST(Terrains, SledCourses) {
  // The value doesn't tell whether a venue holds pulls: 3 and 7 have -1, while 9 and 10, which
  // also hold hill climbs only, have 0.
  const int expected[] = {2, 1, 0, -1, 0, 1, 1, -1, 0, 0, 0, 0};
  for (std::size_t v = 0; v < kVenues; ++v) EXPECT_EQ(Terrains::sled_dir[v], expected[v]) << "venue " << v;
}

TEST(Terrains, FiveVenuesHaveNoFlagMan) {
  for (std::size_t v = 0; v < kVenues; ++v) {
    // These are the farm and the four venues that hold hill climbs only; each venue with a pull or
    // a tug-of-war has a flag man. The comparison is with the text "null", not a null pointer.
    const bool none = v == 0 || v == 3 || v == 7 || v == 9 || v == 10;
    EXPECT_EQ(Terrains::flag_man_name[v] == "null", none) << "venue " << v << ": " << Terrains::flag_man_name[v];
  }
  EXPECT_EQ(Terrains::flag_man_name[1], "zandric_prefab_lucasoil");
  EXPECT_EQ(Terrains::flag_man_name[4], "zandric_prefab_prarie");
  EXPECT_EQ(Terrains::flag_man_name[11], "zandric_prefab_andes");
}

TEST(Terrains, NamesAndTextures) {
  struct Case {
    std::string_view location, texture, tire_marks;
  };
  // In venue order, as the position in this list is the index. The texture name can't be derived
  // from the location: "dodoma, tz" uses "tanzania".
  const Case cases[] = {
      {"farm", "farm", "dirt"},
      {"indianapolis, in", "indianapolis", "loop_0_mud"},
      {"roswell, nm", "roswell", "loop_1_rough"},
      {"tijuana, mx", "tijuana", "loop_1_rough"},
      {"dodoma, tz", "tanzania", "loop_0_mud"},
      {"hamburg, de", "hamburg", "dirt"},
      {"kolkata, de", "kolkata", "dirt"},
      {"willcox, az", "willcox", "loop_0_mud"},
      {"big city, us", "metro_city", "sand"},
      {"giza, eg", "giza", "sand"},
      {"little rock, ak", "littlerock", "dirt"},
      {"dornie, sc", "dornie", "dirt"},
  };
  ASSERT_EQ(std::size(cases), kVenues);
  for (std::size_t v = 0; v < kVenues; ++v) {
    SCOPED_TRACE("venue " + std::to_string(v));
    EXPECT_EQ(Terrains::location[v], cases[v].location);
    EXPECT_EQ(Terrains::texture[v], cases[v].texture);
    EXPECT_EQ(Terrains::tire_mark_texture[v], cases[v].tire_marks);
  }
}

TEST(Terrains, StartsAndCameras) {
  struct Case {
    const char* what;
    Vec3 got, want;
  };
  // Start positions and rotations are picked by venue and then slot, the camera tables by venue
  // alone. Angles are compared as stored numbers, so the farm's -271 would not match 89, although
  // both are the same turn.
  const Case cases[] = {
      {"farm practice start", Terrains::start_pos[0][0], {2.4f, 0.5f, 85}},
      {"farm practice heading", Terrains::start_rot[0][0], {0, 88, 0}},
      {"indianapolis pull", Terrains::start_pos[1][0], {78.8f, 0.8f, -205.07f}},
      {"indianapolis tug", Terrains::start_pos[1][1], {68, 1, -228.1f}},
      {"tijuana hill", Terrains::start_pos[3][2], {439.34f, 15, 334.24f}},
      {"tijuana hill heading", Terrains::start_rot[3][2], {0, 115, 0}},
      {"dodoma pull", Terrains::start_pos[4][0], {543, -0.38f, 33.5f}},
      {"hamburg hill heading", Terrains::start_rot[5][2], {0, 320, 0}},
      {"kolkata tug", Terrains::start_pos[6][1], {5.82f, -11.5f, 913.3f}},
      {"big city hill", Terrains::start_pos[8][2], {392.3f, -36.84f, 867.19f}},
      {"giza hill", Terrains::start_pos[9][2], {-79.3f, 9.5f, -31.6f}},
      {"dornie hill", Terrains::start_pos[11][2], {347.37f, 4.41f, -228.4f}},
      {"roswell overview", Terrains::toy_camera_rot[2], {17.46f, 29.176f, 4.466f}},
      {"hamburg overview", Terrains::toy_camera_pos[5], {-127, 89, 578}},
      {"roswell side camera", Terrains::side_cam_pos[2], {6.65f, 3.26f, -2.93f}},
      {"dodoma side camera", Terrains::side_cam_rot[4], {36.626f, 288.227f, 0}},
      {"big city side camera", Terrains::side_cam_pos[8], {-6.65f, 3.26f, 1.93f}},
      {"farm side camera", Terrains::side_cam_rot[0], {32.8f, -271, 0}},
  };
  // All the vectors are checked from this one line, so the label is what tells a failing entry
  // from the others.
  for (const Case& x : cases) EXPECT_EQ(x.got, x.want) << x.what;
  // The camera sizes are single numbers and don't fit the vector table above.
  EXPECT_EQ(Terrains::toy_camera_size[1], 14);
  EXPECT_EQ(Terrains::toy_camera_size[6], 15);
  EXPECT_EQ(Terrains::toy_camera_size[11], 30);
}

}  // namespace
}  // namespace game
