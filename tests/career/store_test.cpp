// The truck store played in the game's own scene through its screen: walking in, looking round, the showroom's glass
// stopping the walker, tapping trucks, paging through the classes, buying, loading and selling, walking out to the
// farm in the new truck, and the saved keys that a restart reads back.

#include "career/store.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "content/content.h"
#include "content/scenes/game_scene.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/prefs/prefs.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "events/spawners.h"
#include "support/temp_dir.h"
#include "truck/sensors.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {
namespace {

constexpr int kFinger = 0;
constexpr float kGlassZ = 7;        // the showroom's side walls stand at z = -7 and 7
constexpr float kFarWallX = 12.5f;  // and its far end at x = 12.5

class Game {
 public:
  explicit Game(EngineOptions options = {}, int money = 0) : engine(std::move(options)) {
    content::AddSurfaces(engine.resources);
    content::AddModels(engine.resources);
    content::AddSounds(engine.resources);
    content::AddGameSceneResources(engine.resources);
    if (money > 0) saved::Money().Write(engine.prefs, money);
    k = content::BuildGame(engine, Settings{});
  }

  Store& store() { return *k->store; }
  Object& walker() { return k->Owner(); }
  Vec2 Screen() const { return engine.screen; }

  void Frame(int frames = 1) {
    for (int n = 0; n < frames; ++n) engine.RunFrame(kStepTime);
  }

  void EnterStore() {
    store().ridesselect();
    Frame();
  }

  void Tap(Vec2 at) {
    engine.input.FingerDown(kFinger, at);
    Frame();
    engine.input.FingerUp(kFinger);
    Frame();
  }
  void Tap(const Handle<Button>& button) {
    const Object& object = button->Owner();
    ASSERT_TRUE(engine.canvas.IsTappable(object)) << object.name;
    Tap(engine.canvas.Look(object).center);
  }

  // A finger held at `at` for that many frames, then lifted.
  void Hold(Vec2 at, int frames) {
    for (int n = 0; n < frames; ++n) {
      engine.input.FingerDown(kFinger, at);
      Frame();
    }
    engine.input.FingerUp(kFinger);
    Frame();
  }

  // A point of the screen's middle half at which the camera sees store truck n, found as the store's own tap would:
  // the middle one of all such points, well clear of the truck's outline.
  std::optional<Vec2> PointAt(int n) {
    const Camera& camera = *k->camera.cam;
    std::vector<Vec2> seen;
    for (float y = 0.15f; y < 0.85f; y += 0.02f) {
      for (float x = 0.27f; x < 0.73f; x += 0.01f) {
        const Vec2 at{x * Screen().x, y * Screen().y};
        if (engine.canvas.TapTargetAt(at)) continue;
        const auto hit = engine.physics.Raycast(camera.ScreenRay(at, Screen()));
        if (!hit || !hit->collider) continue;
        const Handle<storecollider> marker = hit->collider->Owner().GetInParents<storecollider>();
        if (marker && marker->i == n) seen.push_back(at);
      }
    }
    if (seen.empty()) return std::nullopt;
    return seen[seen.size() / 2];
  }

  // Turns the walker to look at store truck n.
  void Face(int n) {
    const Vec3 to = k->spawners->store_ride_go[n]->Position() - walker().Position();
    store().walker_angle = std::atan2(to.x, to.z) * kRadToDeg;
    store().UpdateWalker();  // the stick at rest: a turn on the spot
    Frame();
  }

  // Looks at store truck n and, while the others hide it, walks down the aisle beside the row, clear of the trucks'
  // noses, until it shows; then taps it.
  void TapTruck(int n) {
    constexpr int kMostSteps = 40;
    constexpr float kTowardTheGlass = 330;  // degrees
    constexpr float kDownTheRow = 270;
    constexpr float kAisleZ = 4.5f;
    Face(n);
    std::optional<Vec2> at = PointAt(n);
    if (!at && walker().Position().z < kAisleZ) {
      store().walker_angle = kTowardTheGlass;
      while (walker().Position().z < kAisleZ) Hold(Stick(0, 1), 4);
    }
    for (int step = 0; step < kMostSteps && !at; ++step) {
      store().walker_angle = kDownTheRow;
      Hold(Stick(0, 1), 4);
      Face(n);
      at = PointAt(n);
    }
    ASSERT_TRUE(at) << "store truck " << n << " is never in view; the walker is at x " << walker().Position().x;
    Tap(*at);
  }

  // The stick held at full deflection: -1, 0 or 1 across and up.
  Vec2 Stick(float across, float up) const {
    const Controls& c = k->controls;
    return {c.move_steer_center.x + across * c.move_steer_max.x, c.move_steer_center.y + up * c.move_steer_max.y};
  }

  std::string Caption() const { return k->store->ui.ui_store_buy_t->text; }
  bool Shown(const Handle<Button>& button) const { return button->Owner().IsShown(); }

  Engine engine;
  Handle<kelm> k;
};

TEST(StoreKeys, ANewGameHasTheSecondTractorSelectedAndOnlyTheFirstOwnedAndBadValuesReadAsDefaults) {
  {
    Game game;
    EXPECT_EQ(game.k->c, 0);
    EXPECT_EQ(game.k->i, 1);
    for (int c = 0; c < 5; ++c) {
      for (int i = 0; i < 3; ++i) EXPECT_EQ(game.store().vehicle_owned[c][i], c == 0 && i == 0 ? 1 : 0) << c << i;
    }
  }
  struct Case {
    const char* key;
    int stored;
  };
  for (const Case bad : {Case{"c", 5}, Case{"c", -1}, Case{"i", 3}, Case{"owned[2][1]", 2}, Case{"owned[2][1]", -1}}) {
    testing_support::TempDir folder;
    const EngineOptions options{.save_file = folder.Path() / "progress.db"};
    { Game(options).engine.prefs.Set(bad.key, bad.stored); }
    Game game(options);
    EXPECT_EQ(game.k->c, 0) << bad.key << " = " << bad.stored;
    EXPECT_EQ(game.k->i, 1) << bad.key << " = " << bad.stored;
    EXPECT_EQ(game.store().vehicle_owned[2][1], 0) << bad.key << " = " << bad.stored;
  }
}

TEST(Store, WalkingInShowsARowOfTheCurrentClassThatATapOpens) {
  Game game;
  game.EnterStore();
  ASSERT_EQ(game.k->state, KelmIds::STATE_STORE);
  EXPECT_FALSE(game.k->main_tractor) << "the farm truck stays outside";
  EXPECT_EQ(game.k->camera.cam_type, KelmIds::CAM_STORE);
  const Spawners& row = *game.k->spawners;
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(row.store_ride[n]) << n;
    EXPECT_EQ(row.store_ride[n]->c, game.k->c);
    EXPECT_EQ(row.store_ride[n]->i, n);
  }
  EXPECT_FALSE(game.store().ui.ui_store_info_go->IsShown());

  // From the door all three stand in view, and a tap on each opens it without a step taken.
  const Vec3 door = game.walker().Position();
  for (const int n : {1, 0, 2}) {
    const std::optional<Vec2> at = game.PointAt(n);
    ASSERT_TRUE(at) << "store truck " << n << " is hidden from the door";
    game.Tap(*at);
    EXPECT_EQ(game.store().store_vehicle_selected, n);
    EXPECT_EQ(game.store().ui.ui_store_name_t->text, Vehicles::truck_name[0][n]);
  }
  EXPECT_EQ(game.walker().Position(), door) << "no step taken";
  EXPECT_EQ(game.store().store_vehicle_selected, 2);
  EXPECT_TRUE(game.store().ui.ui_store_info_go->IsShown());
  EXPECT_EQ(game.store().ui.ui_store_name_t->text, Vehicles::truck_name[0][2]);
  EXPECT_EQ(game.store().ui.ui_store_price_t->text, "$" + std::to_string(Vehicles::truck_cost[0][2]));

  // A tap on the floor, off every truck, changes nothing; the back button closes the panel.
  game.Tap({0.5f * game.Screen().x, 0.02f * game.Screen().y + 1});
  EXPECT_EQ(game.store().store_vehicle_selected, 2);
  game.Tap(game.store().ui.ui_store_back_b);
  EXPECT_EQ(game.store().store_vehicle_selected, -1);
  EXPECT_FALSE(game.store().ui.ui_store_info_go->IsShown());
}

TEST(Store, TheStickTurnsTheWalkerADegreeAFrameAndCarriesItAlongItsHeading) {
  Game game;
  game.EnterStore();
  Store& s = game.store();
  const float start = s.walker_angle;
  // The left edge is full left, and the stick's own height gives no speed: the walker turns on the spot.
  const Vec3 at = game.walker().Position();
  game.engine.input.FingerDown(kFinger, {1, game.k->controls.move_steer_center.y});
  game.Frame();
  EXPECT_FLOAT_EQ(s.walker_angle, start - 2) << "twice in the frame that the touch begins";
  for (int n = 0; n < 10; ++n) game.Frame();
  EXPECT_FLOAT_EQ(s.walker_angle, start - 12);
  EXPECT_NEAR(game.walker().Position().x, at.x, 1e-4f);
  EXPECT_NEAR(game.walker().EulerAngles().y, start - 12, 1e-3f);
  game.engine.input.FingerUp(kFinger);
  game.Frame();

  // Straight ahead, down the showroom, with the head at eye height above the floor.
  const Vec3 from = game.walker().Position();
  const float heading = s.walker_angle * kDegToRad;
  game.Hold(game.Stick(0, 1), 20);
  const Vec3 to = game.walker().Position();
  const float walked = std::hypot(to.x - from.x, to.z - from.z);
  EXPECT_NEAR(walked, 21 * s.walker_speed_max, 0.02f);
  EXPECT_NEAR((to.x - from.x) / walked, std::sin(heading), 1e-3f);
  EXPECT_NEAR(to.y, 1.4f, 0.1f);
  EXPECT_FALSE(s.do_move_walker) << "the lifted finger lets the walker stand";

  // A second finger taps a truck while the first walks on.
  game.Face(1);
  const std::optional<Vec2> truck = game.PointAt(1);
  ASSERT_TRUE(truck);
  game.engine.input.FingerDown(kFinger, game.Stick(0, 1));
  game.engine.input.FingerDown(kFinger + 1, *truck);
  game.Frame();
  game.engine.input.FingerUp(kFinger + 1);
  game.Frame();
  EXPECT_GE(s.store_vehicle_selected, 0) << "a truck is tapped, whichever the walk has brought under the finger";
  const Vec3 before = game.walker().Position();
  game.Frame();
  EXPECT_GT(glm::distance(game.walker().Position(), before), 0.05f) << "still walking";
  game.engine.input.FingerUp(kFinger);
  game.Frame();
}

TEST(Store, EveryClassShowsAllThreeOfItsTrucksFromTheDoor) {
  Game game;
  game.EnterStore();
  for (int c = 0; c < 5; ++c) {
    while (game.store().store_vehicle_class != c) game.Tap(game.store().ui.ui_store_vehicle_next_b);
    for (int n = 0; n < 3; ++n) EXPECT_TRUE(game.PointAt(n)) << "class " << c << ", truck " << n;
  }
}

// The far end is walled as the sides are: walking down the row stops at it.
TEST(Store, TheFarWallStopsTheWalker) {
  Game game;
  game.EnterStore();
  Store& s = game.store();
  s.walker_angle = 270;  // facing -x, down the aisle by the glass
  float farthest = 100;
  for (int n = 0; n < 400; ++n) {
    game.engine.input.FingerDown(kFinger, game.Stick(0, 1));
    game.Frame();
    farthest = std::min(farthest, game.walker().Position().x);
  }
  EXPECT_GT(farthest, kFarWallX) << "it never passes through the far wall";
  EXPECT_LT(farthest, kFarWallX + 1) << "it walked the whole aisle";
  EXPECT_EQ(game.k->state, KelmIds::STATE_STORE);
}

TEST(Store, TheGlassStopsTheWalkerATenthBehindItsLastFreeSpot) {
  Game game;
  game.EnterStore();
  Store& s = game.store();
  s.walker_angle = 0;  // facing the +z wall
  float nearest = 0;
  bool stopped = false;
  for (int n = 0; n < 200; ++n) {
    game.engine.input.FingerDown(kFinger, game.Stick(0, 1));
    game.Frame();
    nearest = std::max(nearest, game.walker().Position().z);
    const Vec3 free = s.walker_last_position;
    const Vec3 at = game.walker().Position();
    if (at.z < free.z - 0.05f) {
      stopped = true;
      EXPECT_NEAR(free.z - at.z, 0.1f, 1e-3f);
    }
  }
  EXPECT_TRUE(stopped);
  EXPECT_LT(nearest, kGlassZ) << "it never passes through the glass";
  EXPECT_EQ(game.k->state, KelmIds::STATE_STORE);

  // Turned round against the glass, it walks away from it.
  s.walker_angle = 180;
  game.Hold(game.Stick(0, 1), 30);
  EXPECT_LT(game.walker().Position().z, nearest - 2);
}

TEST(Store, AWalkerStoppedByATruckTurnsRoundAndWalksOutOfEveryClassRow) {
  for (int c = 0; c < 5; ++c) {
    Game game;
    game.EnterStore();
    while (game.store().store_vehicle_class != c) game.Tap(game.store().ui.ui_store_vehicle_next_b);
    game.Hold(game.Stick(0, 1), 40);  // across the row, into the first truck
    const Vec3 stopped = game.walker().Position();
    game.store().walker_angle += 180;  // turned round, the way it came
    game.Hold(game.Stick(0, 1), 10);
    EXPECT_GT(glm::distance(game.walker().Position(), stopped), 0.5f) << "class " << c << ": held by the truck";
    game.store().walker_angle = 90;  // and out of the door
    for (int n = 0; n < 100 && game.k->state == KelmIds::STATE_STORE; ++n) {
      game.engine.input.FingerDown(kFinger, game.Stick(0, 1));
      game.Frame();
    }
    EXPECT_EQ(game.k->state, KelmIds::STATE_MAIN) << "class " << c << ": held at x " << game.walker().Position().x;
  }
}

TEST(Store, TheArrowsPageThroughAllFiveClassesAndTheTrucksOfASelectedOne) {
  Game game;
  game.EnterStore();
  Store& s = game.store();
  const Spawners& row = *game.k->spawners;
  for (const int expected : {1, 2, 3, 4, 0}) {
    game.Tap(s.ui.ui_store_vehicle_next_b);
    ASSERT_EQ(s.store_vehicle_class, expected);
    for (int n = 0; n < 3; ++n) {
      ASSERT_TRUE(row.store_ride[n]) << expected << " " << n;
      EXPECT_EQ(row.store_ride[n]->c, expected);
    }
  }
  game.Tap(s.ui.ui_store_vehicle_last_b);
  EXPECT_EQ(s.store_vehicle_class, 4);
  EXPECT_EQ(s.ui.ui_store_class_t->text, "SEMIS");
  game.engine.input.KeyDown(KeyCode::kN);
  game.Frame();
  game.engine.input.KeyUp(KeyCode::kN);
  game.Frame();
  EXPECT_EQ(s.store_vehicle_class, 0) << "N is the next class";

  // Every truck of the new row can be tapped, and with one selected the arrows step within the class.
  game.TapTruck(0);
  ASSERT_EQ(s.store_vehicle_selected, 0);
  game.Tap(s.ui.ui_store_vehicle_last_b);
  EXPECT_EQ(s.store_vehicle_selected, 2);
  EXPECT_EQ(s.ui.ui_store_name_t->text, Vehicles::truck_name[0][2]);
  game.Tap(s.ui.ui_store_vehicle_next_b);
  game.Tap(s.ui.ui_store_vehicle_next_b);
  EXPECT_EQ(s.store_vehicle_selected, 1);
  EXPECT_EQ(s.store_vehicle_class, 0);
}

TEST(Store, BuyingLoadingAndSellingAndWalkingOutInTheNewTruck) {
  constexpr int kMoney = 2'000'000;
  Game game({}, kMoney);
  game.EnterStore();
  Store& s = game.store();
  const Prefs& prefs = game.engine.prefs;
  game.Tap(s.ui.ui_store_vehicle_next_b);  // the pickups
  game.TapTruck(2);
  ASSERT_EQ(game.Caption(), Store::kBuyCaption);
  EXPECT_FALSE(game.Shown(s.ui.ui_store_sell_b));
  const int cost = Vehicles::truck_cost[1][2];
  game.Tap(s.ui.ui_store_buy_b);
  EXPECT_EQ(s.vehicle_owned[1][2], 1);
  EXPECT_EQ(saved::Owned(1, 2).Read(prefs), 1);
  EXPECT_EQ(game.k->c, 1);
  EXPECT_EQ(game.k->i, 2);
  EXPECT_EQ(saved::SelectedClass().Read(prefs), 1);
  EXPECT_EQ(saved::SelectedIndex().Read(prefs), 2);
  game.Frame(40);
  EXPECT_EQ(game.k->money, kMoney - cost) << "paid over twenty steps";

  // The current truck offers nothing; the first tractor loads and never sells; any other owned truck sells.
  game.TapTruck(2);
  EXPECT_EQ(game.Caption(), Store::kCurrentCaption);
  EXPECT_FALSE(s.ui.ui_store_buy_b->interactable);
  EXPECT_FALSE(game.Shown(s.ui.ui_store_sell_b));
  game.Tap(s.ui.ui_store_back_b);
  game.Tap(s.ui.ui_store_vehicle_last_b);
  game.TapTruck(0);
  EXPECT_EQ(game.Caption(), Store::kLoadCaption);
  EXPECT_FALSE(game.Shown(s.ui.ui_store_sell_b));
  game.Tap(s.ui.ui_store_buy_b);
  EXPECT_EQ(game.k->c, 0);
  EXPECT_EQ(game.k->i, 0);

  // Parts of groups 0 and 1 add half their price to the resale value, and go with the truck.
  Prefs& writable = game.engine.prefs;
  writable.Set(truck_keys::PartBought(1, 2, 0, 1), 1);
  writable.Set(truck_keys::PartBought(1, 2, 1, 3), 1);
  const int value = cost / 2 + PLib::parts_cost[0][1] / 2 + PLib::parts_cost[1][3] / 2;
  EXPECT_EQ(s.GetTruckValue(1, 2), value);
  game.Tap(s.ui.ui_store_vehicle_next_b);
  game.TapTruck(1);
  EXPECT_EQ(game.Caption(), Store::kBuyCaption) << "the panels of other trucks in between";
  game.Tap(s.ui.ui_store_vehicle_next_b);
  EXPECT_EQ(game.Caption(), Store::kLoadCaption);
  ASSERT_TRUE(game.Shown(s.ui.ui_store_sell_b));
  EXPECT_EQ(s.ui.ui_store_price_t->text, "$" + std::to_string(value));
  const int before = game.k->money;
  game.Tap(s.ui.ui_store_sell_b);
  EXPECT_EQ(s.vehicle_owned[1][2], -1);
  EXPECT_EQ(saved::Owned(1, 2).Read(prefs), 0);
  EXPECT_FALSE(truck_keys::ReadPartBought(prefs, 1, 2, 0, 1));
  game.Frame(40);
  EXPECT_EQ(game.k->money, before + value) << "sold once";
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) {
      if (c == 1 && i == 2) continue;
      EXPECT_EQ(s.vehicle_owned[c][i], c == 0 && i == 0 ? 1 : 0) << c << i;
    }
  }

  // Bought again, it comes without its parts, and it is the truck that drives out onto the farm.
  game.TapTruck(2);
  ASSERT_EQ(game.Caption(), Store::kBuyCaption);
  game.Tap(s.ui.ui_store_buy_b);
  EXPECT_EQ(s.GetTruckValue(1, 2), cost / 2);
  s.walker_angle = 90;  // facing the door
  for (int n = 0; n < 100 && game.k->state == KelmIds::STATE_STORE; ++n) {
    game.engine.input.FingerDown(kFinger, game.Stick(0, 1));
    game.Frame();
  }
  game.engine.input.FingerUp(kFinger);
  game.Frame();
  ASSERT_EQ(game.k->state, KelmIds::STATE_MAIN);
  EXPECT_FALSE(game.k->spawners->store_ride[0]) << "the row is cleared away";
  ASSERT_TRUE(game.k->main_tractor);
  EXPECT_EQ(game.k->main_tractor->c, 1);
  EXPECT_EQ(game.k->main_tractor->i, 2);
}

TEST(Store, AnUnaffordableTruckCantBeBought) {
  Game game({}, 1000);
  game.EnterStore();
  game.Tap(game.store().ui.ui_store_vehicle_next_b);
  game.TapTruck(1);
  EXPECT_EQ(game.Caption(), Store::kBuyCaption);
  EXPECT_FALSE(game.store().ui.ui_store_buy_b->interactable);
  EXPECT_FALSE(game.engine.canvas.IsTappable(game.store().ui.ui_store_buy_b->Owner()));
}

TEST(Store, APurchaseIsSavedWithItsChargeInTheFrameOfTheTap) {
  testing_support::TempDir folder;
  const EngineOptions options{.save_file = folder.Path() / "progress.db"};
  constexpr int kMoney = 500'000;
  const int cost = Vehicles::truck_cost[0][2];
  {
    Game game(options, kMoney);
    game.EnterStore();
    game.TapTruck(2);
    const Object& buy = game.store().ui.ui_store_buy_b->Owner();
    game.engine.input.FingerDown(kFinger, game.engine.canvas.Look(buy).center);
    game.Frame();
    game.engine.input.FingerUp(kFinger);
    game.Frame();  // the game ends in the frame of the purchase
  }
  Game game(options);
  EXPECT_EQ(game.store().vehicle_owned[0][2], 1);
  EXPECT_EQ(game.k->c, 0);
  EXPECT_EQ(game.k->i, 2);
  EXPECT_EQ(game.k->money - game.k->wallet.rm_money_amt, kMoney - cost) << "still to be paid";
  ASSERT_TRUE(game.k->main_tractor);
  EXPECT_EQ(game.k->main_tractor->i, 2);
}

}  // namespace
}  // namespace game
