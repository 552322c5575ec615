// The garage played through its screen: the drive-in of every truck, the lights and door, the carousel's drags and
// snaps, buying, ballast, springs, repairs and the way out of a wreck, and what a restart keeps of it.

#include "career/garage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

#include "career/store.h"
#include "catalogs/plib.h"
#include "catalogs/vehicles.h"
#include "content/screens/garage_screen.h"
#include "controller/kelm.h"
#include "controller/saved_keys.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/prefs/prefs.h"
#include "engine/render/light.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/controls.h"
#include "engine/ui/label.h"
#include "engine/ui/picture.h"
#include "engine/ui/rect.h"
#include "events/hud.h"
#include "rig.h"
#include "support/temp_dir.h"
#include "truck/truck_keys.h"
#include "truck/vehicle.h"

namespace game {
namespace {

// The drive-in starts here and runs towards negative x: the truck must come to rest at x of -22 or
// less, roughly 15 units on, while z stays within 2.5 of this value.
constexpr Vec3 kShopIn{-6.89f, 0.7f, 61.08f};  // where the farm truck stands as the garage is entered
constexpr float kShopInYaw = 267;
constexpr float kBackWall = -34;  // x of the garage's far wall
constexpr int kFinger = 0;

// A whole game with the garage's screen and workshop, on a flat yard under the drive-in lane.
class Game {
 public:
  // The order matters: the catalogue resources exist before kelm is made, the screens are built
  // from kelm, and the door, lamps and part lights go into handles that the screens leave to this
  // rig. Start comes last, so it finds those handles filled.
  explicit Game(EngineOptions options = {}) : engine(std::move(options)) {
    rig::AddResources(engine.resources);
    // This object carries kelm as well as the audio source, so k->Owner() is the camera whose
    // position and direction the drive-in test measures.
    rig_ = engine.scene.Create("camera");
    rig_->Add<AudioSource>(engine.audio);
    k = rig_->Add<kelm>(engine, Settings{});
    AddYard();
    content::AddGarageScreenResources(engine.resources);
    content::BuildGarageScreens(engine.canvas, *k);
    AddDoorAndLamps();
    AddPartLights();
    AddRepairOffer();
    k->Start();
  }

  Garage& garage() { return *k->garage; }
  // Dereferences main_tractor, so EnterGarage must have run first. Fetch it anew after a repair or
  // a change of truck, since either can replace the vehicle.
  vehicle& truck() { return *k->main_tractor; }

  // One rendered frame of one physics step.
  void Frame(int frames = 1) {
    // The time step is fixed, so frame counts in the tests are counts of physics steps and do not
    // depend on the speed of the machine.
    for (int n = 0; n < frames; ++n) engine.RunFrame(kStepTime);
  }

  // Into the garage from the farm, with the farm truck built where the garage puts it.
  void EnterGarage() {
    // The truck comes from the current k->c and k->i, so a test that wants a particular one sets
    // them before this call.
    garage().garageselect();
    if (!k->main_tractor) {  // a farm without its truck builder
      BuildFarmTruck();
      // Enter runs after the build because it needs the truck that was just made. On a later visit
      // with main_tractor still set, this branch is skipped and the same truck is used.
      garage().Enter();
    }
  }

  // Drives the whole drive-in; false if it never ends.
  bool DriveIn(int most_frames = 2000) {
    // The flag is tested before each frame, so a garage with no drive-in under way returns true
    // without running one. The cap turns a stuck truck into a false result instead of a hang.
    for (int n = 0; n < most_frames && garage().auto_pull_in; ++n) Frame();
    return !garage().auto_pull_in;
  }

  // Presses at the centre of the object and lifts one frame later, so the interface sees the press
  // and the release in separate frames. A tap therefore advances the game by two frames, which
  // matters to checks on payments and slides. The assertion leaves this helper alone when it
  // fails; the calling test carries on.
  void Tap(const Object& object) {
    const UiLook look = engine.canvas.Look(object);
    ASSERT_TRUE(engine.canvas.IsTappable(object))
        << object.name << " shown " << look.shown << " interactable " << look.interactable << " on screen "
        << look.on_screen << " covered " << look.covered << " at " << look.center.x << "," << look.center.y;
    engine.input.FingerDown(kFinger, engine.canvas.Look(object).center);
    Frame();
    engine.input.FingerUp(kFinger);
    Frame();
  }
  void Tap(const Handle<Button>& button) { Tap(button->Owner()); }

  // A finger on the carousel that moves by `dx` pixels in `moves` frames and lifts.
  void Drag(float dx, int moves = 5) {
    // The finger lands on the middle of the carousel. With `moves` at 0 the loop below is skipped
    // and `dx` has no effect, which makes Drag(0, 0) a plain tap.
    const Vec2 from{garage().CAROUSEL_CENTER, 0.35f * engine.screen.y};
    engine.input.FingerDown(kFinger, from);
    Frame();
    for (int n = 1; n <= moves; ++n) {
      // Each position is worked out from the start point, not added to the last one, so the final
      // move lands on the full distance. For -90 in 5 moves the finger stands at -18, -36, -54,
      // -72 and -90.
      engine.input.FingerDown(kFinger, from + Vec2{dx * static_cast<float>(n) / static_cast<float>(moves), 0});
      Frame();
    }
    engine.input.FingerUp(kFinger);
    Frame();
  }

  // Until the carousel is at rest.
  void Settle(int most_frames = 200) {
    // Both motions have to end: the sideways snap to a part and the slide of the whole carousel in
    // or out. Waiting for one alone could leave the other still running when the test looks.
    for (int n = 0; n < most_frames && (garage().carousel_snap_to_part || Sliding()); ++n) Frame();
  }
  bool Sliding() {
    const Garage& g = garage();
    // An outgoing carousel counts as sliding wherever it is. An incoming one slides until its y
    // reaches CAROUSEL_IN, and its object is read only once the loaded flag says that it exists.
    return g.part_carousel_out || (g.part_carousel_loaded && g.part_carousel_go->Position().y < g.CAROUSEL_IN);
  }

  // The category's carousel, fully in.
  void OpenCategory(int category) {
    garage().LoadCarousel(category);
    Settle();
  }

  std::string ShownName() { return garage().ui.ui_garage_name_text->text; }
  // An empty handle counts as not shown, so tests can ask about objects that were never made.
  bool Shown(const Handle<Object>& object) { return object && object->IsShown(); }

  Engine engine;
  Handle<kelm> k;

 private:
  void AddYard() {
    // The box is 1 high and its centre lies half a unit lower than the ground level, so its top
    // surface is exactly kGroundBelow under the height at which the truck is placed.
    Handle<Object> yard = engine.scene.Create("yard", {{0, kShopIn.y - rig::kGroundBelow - 0.5f, 0}});
    yard->Add<BoxCollider>(engine.physics, Vec3{0}, Vec3{400, 1, 400})
        ->SetMaterial(engine.resources.physic_materials.Load("Materials/track_dirt"));
  }

  // The farm's garage: its roller door, closed, and its three lamps.
  void AddDoorAndLamps() {
    garage().ui.shop_door_go = engine.scene.Create("shop_door", {{-7.7f, 0.19f, 64.3f}});
    // The loop takes each handle by reference so that the new lamp is stored in the garage's own
    // array, where the flicker test later reads `enabled`.
    for (Handle<Light>& lamp : garage().ui.shop_light) {
      lamp = engine.scene.Create("shop_light")->Add<Light>(LightKind::kPoint);
    }
  }

  // The farm screen's lights of the fitted parts.
  void AddPartLights() {
    for (auto& category : garage().ui.ui_garage_ppi) {
      for (Handle<Picture>& light : category) light = engine.canvas.Root().CreateChild("ppi")->Add<Picture>();
    }
  }

  // One damage panel of the pull's screen, with the offer's store button.
  void AddRepairOffer() {
    // Fills entry 0 of the three lists with a button, its caption and a price object, which the
    // store-button test reads back by that index.
    Object& panel = *engine.canvas.Root().CreateChild("ui_damage_fix_go");
    Handle<Object> salvage = panel.CreateChild("ui_damage_salvage_b");
    salvage->Add<Rect>(Layout{.size = {120, 50}});
    garage().ui.ui_damage_salvage_b.push_back(salvage->Add<Button>());
    garage().ui.ui_damage_salvage_t.push_back(salvage->CreateChild("caption")->Add<Label>("$0"));
    garage().ui.ui_damage_sell_cost_go.push_back(panel.CreateChild("ui_damage_sell_t"));
  }

  // As the farm hub builds it: near the origin, then moved and turned onto its spot.
  void BuildFarmTruck() {
    Handle<Object> root = engine.scene.Create("main_tractor_go");
    root->Add<AudioSource>(engine.audio);
    Handle<vehicle> v = root->Add<vehicle>();
    // The back reference and the main flag are set before TruckCreate, so they are in place while
    // the truck is being built.
    v->kelm_ref = k.Get();
    v->is_main = true;
    v->TruckCreate(0, 0, root, k->c, k->i, 0, 0, 1, rig::BuildPosition(k->c, k->i), Vec3{0}, false, false, 0);
    root->SetPosition(kShopIn);
    root->SetEulerAngles({0, kShopInYaw, 0});
    // Published last, when the truck is complete and standing on its spot; EnterGarage tests this
    // handle to decide whether a build is needed.
    k->main_tractor = v;
    k->main_tractor_go = root;
  }

  Handle<Object> rig_;
};

struct TruckId {
  int c, i;
};

// Five values of c with three of i each give 15 trucks, listed in catalogue order.
std::vector<TruckId> AllTrucks() {
  std::vector<TruckId> trucks;
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) trucks.push_back({c, i});
  }
  return trucks;
}

class EveryFarmTruck : public ::testing::TestWithParam<TruckId> {};

INSTANTIATE_TEST_SUITE_P(Catalog, EveryFarmTruck, ::testing::ValuesIn(AllTrucks()),
                         [](const ::testing::TestParamInfo<TruckId>& info) {
                           // GoogleTest needs a unique name of letters, digits and underscores for
                           // each parameter; {3, 1} becomes truck_3_1.
                           return "truck_" + std::to_string(info.param.c) + "_" + std::to_string(info.param.i);
                         });

TEST_P(EveryFarmTruck, DrivesItselfInUnderTheDoorAndStopsBeforeTheCameraWithTheButtonsComingInAfter) {
  Game game;
  game.k->c = GetParam().c;
  game.k->i = GetParam().i;
  game.EnterGarage();
  Garage& g = game.garage();
  float door_top = 0;
  bool button_on_screen_early = false;
  // The loop is written out in place of DriveIn because the highest door position and the buttons
  // have to be watched in each frame.
  for (int n = 0; n < 2000 && g.auto_pull_in; ++n) {
    game.Frame();
    door_top = std::max(door_top, g.ui.shop_door_go->Position().y);
    for (const Handle<Object>& button : g.ui.ui_garage_button_go) {
      // The flag is tested again after the frame, since that frame may have ended the drive-in,
      // and from then on the buttons are allowed to appear.
      if (g.auto_pull_in && game.engine.canvas.Look(*button).on_screen) button_on_screen_early = true;
    }
  }
  ASSERT_FALSE(g.auto_pull_in) << "the drive-in never ended";
  game.Frame(200);  // the engine stops, the door comes down and the buttons slide in

  const Vec3 at = game.truck().chassis->Position();
  EXPECT_LE(at.x, -22);
  // Together with the check above, this puts the resting place between x = -31 and x = -22.
  EXPECT_GT(at.x, kBackWall + 3) << "it stopped short of the back wall";
  EXPECT_NEAR(at.z, kShopIn.z, 2.5f) << "it kept to the lane";
  // The up vector's y is the cosine of the tilt, so 0.9 allows a lean of about 25 degrees and
  // fails a truck that has tipped over.
  EXPECT_GT(game.truck().chassis->Up().y, 0.9f);
  EXPECT_LT(game.truck().chassis_rb->Speed(), 0.5f);
  EXPECT_FALSE(game.truck().is_running);
  const Vec3 camera = game.k->Owner().Position();
  const Vec3 to_truck = game.truck().truck->Position() - camera;
  EXPECT_GT(glm::length(to_truck), 4) << "the camera stands clear of it";
  EXPECT_LT(glm::length(to_truck), 12);
  // Both vectors have length 1, so the product is the cosine of the angle between them; 0.99 means
  // the truck is within about 8 degrees of the view's centre.
  EXPECT_GT(glm::dot(glm::normalize(to_truck), game.k->Owner().Forward()), 0.99f) << "the camera looks at it";

  EXPECT_GT(door_top, 3.5f) << "the door went up";
  EXPECT_LT(g.ui.shop_door_go->Position().y, 0.19f) << "and came down behind it";
  EXPECT_FALSE(button_on_screen_early);
  for (const int k : {0, 1, 4}) EXPECT_TRUE(game.engine.canvas.IsTappable(*g.ui.ui_garage_button_go[k])) << k;
}

TEST(Garage, EachLightFlickersOnOnceMoreThanItsCountThenStaysOnWithTheLoopStopped) {
  Game game;
  game.EnterGarage();
  Garage& g = game.garage();
  // Copied before the first frame, so the expectation rests on the counts the garage began with.
  const std::array<int, 3> counts = g.shop_light_flicker;
  std::array<int, 3> switched_on{};
  std::array<bool, 3> was_on{};
  for (int n = 0; n < 500 && !g.shop_lights_on; ++n) {
    game.Frame();
    for (int l = 0; l < 3; ++l) {
      const bool on = g.ui.shop_light[l]->enabled;
      // Counts changes from off to on, not frames spent lit. A lamp with a count of 2 has to light
      // three times: twice in flickering and once more to stay on.
      if (on && !was_on[l]) ++switched_on[l];
      was_on[l] = on;
    }
  }
  ASSERT_TRUE(g.shop_lights_on);
  for (int l = 0; l < 3; ++l) {
    EXPECT_GE(counts[l], 1);
    EXPECT_LE(counts[l], 3);
    EXPECT_EQ(switched_on[l], counts[l] + 1) << "light " << l;
    EXPECT_TRUE(g.ui.shop_light[l]->enabled);
  }
}

// Begins each test at rest in category 0 with 100000 to spend. The money is set before entering,
// and the 60 frames after the drive-in let the menu buttons slide in before a category is opened.
class Carousel : public ::testing::Test {
 protected:
  Carousel() {
    game.k->money = 100000;
    game.EnterGarage();
    game.DriveIn();
    game.Frame(60);
    game.OpenCategory(0);
  }
  Garage& g() { return game.garage(); }
  Game game;
};

TEST_F(Carousel, AFreshCarouselCentresItsFirstPartAndATapLeavesItThere) {
  EXPECT_EQ(g().carousel_part, 0);
  EXPECT_EQ(game.ShownName(), PLib::parts_name[0][0]);
  const float x = g().part_carousel_go->Position().x;
  game.Drag(0, 0);
  game.Settle();
  EXPECT_EQ(g().carousel_part, 0);
  // An exact comparison, so a tap may not shift the carousel by even a rounding error.
  EXPECT_EQ(g().part_carousel_go->Position().x, x);
  EXPECT_TRUE(game.Shown(g().ui.ui_buy_part_go));
}

TEST_F(Carousel, ADragSnapsOnePartItsWayAndStopsAtTheEnds) {
  struct Case {
    float dx;
    int expected;
  };
  // Left four times to the last part, once more against the end, then right back past the first.
  const Case cases[] = {{-90, 1}, {-90, 2}, {-60, 3}, {-90, 4}, {-90, 4}, {150, 3},
                        {40, 2},  {90, 1},  {90, 0},  {90, 0},  {-40, 1}};
  // The cases build on each other: each drag starts from the part where the one before it ended.
  // The distance gives the direction and not the number of parts, so 150 pixels still moves from
  // part 4 to part 3 and no further.
  for (const Case& each : cases) {
    game.Drag(each.dx);
    game.Settle();
    SCOPED_TRACE("drag " + std::to_string(each.dx));
    EXPECT_EQ(g().carousel_part, each.expected);
    EXPECT_EQ(game.ShownName(), PLib::parts_name[0][each.expected]) << "the name on screen is the centred part";
    const float centred = g().parts_go[each.expected]->Position().x;
    EXPECT_NEAR(centred, g().CAROUSEL_CENTER, g().CAROUSEL_X_MOVEMENT);
  }
}

TEST_F(Carousel, BuyTakesOnlyThePartOnScreenOnceTheCarouselIsAtRestAndAffordable) {
  Prefs& prefs = game.engine.prefs;
  // Reads the saved purchase instead of the screen, so a buy that slipped through is caught even
  // if the panel does not show it.
  const auto bought = [&](int cat, int part) {
    return truck_keys::ReadPartBought(prefs, game.k->c, game.k->i, cat, part);
  };
  game.Drag(-90);
  game.Settle();
  ASSERT_EQ(g().carousel_part, 1);
  // A tap on the carousel shows the panel of part 1 while it slides on to part 2: buy must not fire.
  game.Drag(0, 0);
  ASSERT_TRUE(g().carousel_snap_to_part);
  // This is the risky moment: the panel still names part 1 while the carousel is heading for part
  // 2, so a purchase now could take a part the player did not mean.
  ASSERT_EQ(game.ShownName(), PLib::parts_name[0][1]);
  // The handler is called directly as well as through the button, so the refusal has to hold in
  // both paths.
  g().partbuyselect();
  game.Tap(g().ui.ui_garage_buy);
  for (int part = 0; part < 5; ++part) EXPECT_FALSE(bought(0, part)) << part;
  EXPECT_FALSE(game.k->wallet.rm_money);

  game.Settle();
  ASSERT_EQ(game.ShownName(), PLib::parts_name[0][2]);
  game.k->money = PLib::parts_cost[0][2] - 1;
  // The panel is filled again after the money changes, because the button's state is worked out
  // from the money at that time. One unit short of the price must disable it.
  g().SetGaragePartInfo(0, 2);
  EXPECT_FALSE(g().ui.ui_garage_buy->interactable);
  // A direct call passes by the disabled button, so the handler has to check the money itself.
  g().partbuyselect();
  EXPECT_FALSE(bought(0, 2)) << "not without the money";

  // The setup panel sends the carousel out: nothing is left to buy, not even category -1's.
  game.k->money = 100000;
  g().setupselect();
  // -1 stands for no open category and is no valid index into the part tables, so a buy in this
  // state has to stop before it looks up a price.
  EXPECT_EQ(g().carousel_category, -1);
  g().partbuyselect();
  game.Settle();
  for (int part = 0; part < 5; ++part) EXPECT_FALSE(bought(0, part)) << part;
  EXPECT_FALSE(game.Shown(g().ui.ui_buy_part_go));
}

TEST_F(Carousel, ABoughtPartFliesOntoTheTruckAndOnlyThenShowsAsFitted) {
  const int price = PLib::parts_cost[0][0];
  // Taken before the purchase, so the last check can show that the part acts on the truck standing
  // in the garage, without a rebuild.
  const float ride_height = game.truck().chassis->Position().y;
  game.Tap(g().ui.ui_garage_buy);
  ASSERT_TRUE(g().move_bought_part);
  EXPECT_TRUE(truck_keys::ReadPartBought(game.engine.prefs, game.k->c, game.k->i, 0, 0));
  // The tap ran two frames, in which part of the price may already have been paid. What is still
  // owed plus what has left the money must add up to the full price, however far the payment has
  // got.
  EXPECT_EQ(game.k->wallet.rm_money_amt + (100000 - game.k->money), price);
  EXPECT_EQ(game.k->wallet.rm_money_rate, price / 20);

  // The state is checked before each frame, while the part is certain to be in flight. Inside the
  // loop the truck must still look as though the part were not fitted, although the purchase is
  // already saved.
  int frames = 0;
  while (g().move_bought_part && frames < 200) {
    EXPECT_TRUE(game.Shown(g().ui.ui_garage_buy_go));
    EXPECT_FALSE(game.Shown(g().ui.ui_part_loaded_b_go));
    EXPECT_NE(g().ui.ui_garage_ppi[0][0]->color, kGreen);
    // The finger goes down in the sixth frame and is held until the flight ends, so the carousel
    // has to ignore a lasting touch and not just a brief one.
    if (frames == 5) {
      game.engine.input.FingerDown(kFinger, {g().CAROUSEL_CENTER, 0.3f * game.engine.screen.y});
    }
    game.Frame();
    EXPECT_FALSE(g().touched_carousel) << "the carousel ignores touches in flight";
    ++frames;
  }
  game.engine.input.FingerUp(kFinger);
  ASSERT_FALSE(g().move_bought_part);
  EXPECT_FALSE(game.Shown(g().ui.ui_garage_buy_go));
  EXPECT_TRUE(game.Shown(g().ui.ui_part_loaded_b_go));
  EXPECT_EQ(g().ui.ui_garage_ppi[0][0]->color, kGreen);
  EXPECT_EQ(g().parts_go[0]->Position(), g().move_bought_part_home) << "the image is back in its slot";
  EXPECT_LT(game.truck().chassis->Position().y, ride_height);
}

TEST_F(Carousel, LeavingMidFlightResetsTheCarouselAndTheFlight) {
  game.Tap(g().ui.ui_garage_buy);
  ASSERT_TRUE(g().move_bought_part);
  game.k->mainselect();
  EXPECT_FALSE(g().part_carousel_go);
  EXPECT_FALSE(g().move_bought_part);
  // True is the value a flight starts with, so the next purchase begins with the upward leg again.
  EXPECT_TRUE(g().move_bought_part_up);
  EXPECT_EQ(g().carousel_category, -1);

  game.EnterGarage();
  game.DriveIn();
  game.Frame(60);
  game.OpenCategory(1);
  EXPECT_EQ(g().carousel_part, 0);
  EXPECT_EQ(game.ShownName(), PLib::parts_name[1][0]);
  // A flight left unfinished must not keep the buy button locked on the next visit.
  EXPECT_TRUE(g().ui.ui_garage_buy->interactable);
}

TEST_F(Carousel, ACategoryChosenWhileOneSlidesOutEndsWithOnlyThatOneOnScreen) {
  // The calls come two frames apart, sooner than a slide ends, so each request arrives while an
  // earlier carousel is still moving. The last request, category 1, has to win.
  g().LoadCarousel(1);  // sends category 0 out
  game.Frame(2);
  g().LoadCarousel(0);
  game.Frame(2);
  g().LoadCarousel(1);
  game.Settle();
  EXPECT_EQ(g().carousel_category, 1);
  EXPECT_EQ(game.ShownName(), PLib::parts_name[1][0]);
  int carousels = 0;
  // Adds 1 for each child with that name. A carousel that was replaced but never removed would
  // raise the count to 2.
  for (Object* child : game.k->ui.ui_go[kelm::STATE_SHOP]->Children()) carousels += child->name == "part_carousel";
  EXPECT_EQ(carousels, 1);
}

class Setup : public ::testing::Test {
 protected:
  Setup() {
    game.k->money = 100000;
    game.EnterGarage();
    game.DriveIn();
    game.Frame(60);
  }
  Garage& g() { return game.garage(); }
  // Waits for both the setup panel and the menu to stop, since Tap needs the controls on screen
  // and uncovered.
  void OpenSetup() {
    game.Tap(g().ui.ui_garage_button[4]);
    for (int n = 0; n < 300 && (g().shop_setup_slide || g().shop_menu_slide); ++n) game.Frame();
  }
  Game game;
};

TEST_F(Setup, BallastAddsChargeTheNewTotalGrowTheLiveWeightByOneStepAndRemovesRefundNothing) {
  // Holds pointers to members of Garage::Ui, so one loop can run the same steps on the front and
  // the rear controls.
  struct End {
    int slot;
    Handle<Button> Garage::Ui::*more;
    Handle<Button> Garage::Ui::*less;
    Handle<Label> Garage::Ui::*label;
  };
  const End ends[] = {
      {0, &Garage::Ui::weight_front_more_b, &Garage::Ui::weight_front_less_b, &Garage::Ui::weight_front_t},
      {1, &Garage::Ui::weight_rear_more_b, &Garage::Ui::weight_rear_less_b, &Garage::Ui::weight_rear_t}};
  OpenSetup();
  for (const End& end : ends) {
    SCOPED_TRACE(end.slot == 0 ? "front" : "rear");
    Prefs& prefs = game.engine.prefs;
    const float mass = game.truck().weight_rb[end.slot]->Mass();
    // Money already gone plus money still owed. Measured this way, the total charged does not
    // depend on how many instalments have been paid.
    const int spent_before = 100000 - game.k->money + game.k->wallet.rm_money_amt;
    game.Tap(g().ui.*end.more);
    EXPECT_EQ(truck_keys::ReadBallastBought(prefs, game.k->c, game.k->i, end.slot), 250);
    EXPECT_EQ((g().ui.*end.label)->text, "250");
    game.Tap(g().ui.*end.more);
    EXPECT_EQ(truck_keys::ReadBallastBought(prefs, game.k->c, game.k->i, end.slot), 500);
    // Each add costs the new total: 250 for the first and 500 for the second, so 500 of ballast
    // costs 750.
    EXPECT_EQ(100000 - game.k->money + game.k->wallet.rm_money_amt - spent_before, 250 + 500);
    // The live body gains 50 with each add, while the stored figure gains 250. A truck built later
    // takes the stored figure, as the restart test checks.
    EXPECT_FLOAT_EQ(game.truck().weight_rb[end.slot]->Mass(), mass + 100);
    game.Tap(g().ui.*end.less);
    // A remove takes 50 off the stored figure, so 500 becomes 450 and not 250, and the live mass
    // falls by the same 50.
    EXPECT_EQ(truck_keys::ReadBallastBought(prefs, game.k->c, game.k->i, end.slot), 450);
    EXPECT_EQ((g().ui.*end.label)->text, "450");
    EXPECT_EQ(100000 - game.k->money + game.k->wallet.rm_money_amt - spent_before, 750) << "no refund";
    EXPECT_FLOAT_EQ(game.truck().weight_rb[end.slot]->Mass(), mass + 50);
  }
  // At none, a remove does nothing.
  game.engine.prefs.Set(truck_keys::BallastBought(game.k->c, game.k->i, 1), 0);
  const float mass = game.truck().weight_rb[1]->Mass();
  game.Tap(g().ui.weight_rear_less_b);
  EXPECT_EQ(truck_keys::ReadBallastBought(game.engine.prefs, game.k->c, game.k->i, 1), 0);
  EXPECT_FLOAT_EQ(game.truck().weight_rb[1]->Mass(), mass);
}

TEST_F(Setup, TheSlidersOpenAtTheStoredOffsetsAndSetTheLiveSprings) {
  Prefs& prefs = game.engine.prefs;
  // Stored before the panel opens, because the sliders take their positions then. One slider unit
  // is 100000 of spring, so 20000 shows as 0.2; the rear has nothing stored and opens at 0.
  prefs.Set(truck_keys::JointSpring(game.k->c, game.k->i, 0), 20000.0f);
  OpenSetup();
  EXPECT_NEAR(g().ui.front_suspension->Value(), 0.2f, 1e-6f);
  EXPECT_NEAR(g().ui.rear_suspension->Value(), 0, 1e-6f);
  EXPECT_TRUE(game.engine.canvas.IsTappable(g().ui.ui_garage_setup_b->Owner()));

  g().ui.rear_suspension->SetValue(0.5f);
  EXPECT_FLOAT_EQ(truck_keys::ReadJointSpring(prefs, game.k->c, game.k->i, 1), 50000);
  // The preference holds an offset and not the whole spring: the wheels get the catalogue value
  // plus 50000.
  const float rear_spring = Vehicles::jointspring[game.k->c][game.k->i] + 50000;
  for (const auto& wheel : game.truck().wheels.wheel_wc[1]) EXPECT_FLOAT_EQ(wheel->suspension.spring, rear_spring);
  // -5 is far outside the slider's range and is held at its low end of -0.3, which stores -30000.
  g().ui.front_suspension->SetValue(-5);
  EXPECT_FLOAT_EQ(truck_keys::ReadJointSpring(prefs, game.k->c, game.k->i, 0), -30000) << "held at the slider's end";
}

TEST(Garage, EveryPartOnOfferHasAPictureThatDraws) {
  Game game;
  for (int category = 0; category < 2; ++category) {
    for (const std::string_view name : PLib::parts_string[category]) {
      const auto picture = game.engine.resources.textures.Load("Textures/parts/" + std::string{name});
      // Stops the test on a missing picture before the next line reads its pixels.
      ASSERT_TRUE(picture) << name;
      EXPECT_GT(picture->Pixels().width, 0) << name;
    }
  }
}

TEST(Garage, TheSoftestSliderSettingLeavesEveryTrucksSpringsPositive) {
  Game game;
  // ValueAt(0) is the low end of the slider, -0.3, so the softest offset is -30000 and each
  // catalogue spring has to be greater than 30000.
  const float softest = game.garage().ui.front_suspension->ValueAt(0) * 100000;
  EXPECT_EQ(game.garage().ui.rear_suspension->ValueAt(0), game.garage().ui.front_suspension->ValueAt(0));
  for (const TruckId& t : AllTrucks()) EXPECT_GT(Vehicles::jointspring[t.c][t.i] + softest, 0) << t.c << t.i;
}

TEST(Garage, TheRepairChargesAFortiethOfTheValuePerUnitOfDamageOnlyWhenTheMoneyCoversIt) {
  Game game;
  game.EnterGarage();
  vehicle& truck = game.truck();
  truck.value = 50000;
  truck.damage = 0.4f;
  // Entered again because the price and the repair button are worked out from value and damage on
  // entry. 50000 / 40 is 1250 per unit of damage, and 0.4 of that is 500.
  game.garage().Enter();
  Garage& g = game.garage();
  EXPECT_TRUE(game.Shown(g.ui.ui_garage_repair_go));
  EXPECT_EQ(g.ui.ui_garage_repair_cost_t->text, "$500");

  game.k->money = 499;
  g.garagerepairselect();
  EXPECT_FLOAT_EQ(truck.damage, 0.4f);
  EXPECT_FALSE(game.k->wallet.rm_money);

  game.k->money = 500;
  // Queues a pending payment of another kind, so the checks below can tell replacing it from
  // adding to it. The charge must read 500 with a rate of 500 / 20 = 25, with no trace of the 70.
  game.k->wallet.QueuePayOut(70, 7, Wallet::Pending::kAdd);
  g.garagerepairselect();
  EXPECT_EQ(truck.damage, 0);
  EXPECT_EQ(truck_keys::ReadDamage(game.engine.prefs, game.k->c, game.k->i), 0);
  EXPECT_EQ(game.k->wallet.rm_money_amt, 500) << "it replaces what was pending";
  EXPECT_EQ(game.k->wallet.rm_money_rate, 25);
  EXPECT_FALSE(game.Shown(g.ui.ui_garage_repair_go));
}

TEST(Garage, TheOffersRepairRebuildsTheFarmTruckWhereTheWreckStood) {
  Game game;
  game.EnterGarage();
  game.Frame(20);
  game.engine.prefs.Set(truck_keys::Damage(game.k->c, game.k->i), 1.2f);
  // Position and turn are read before the repair, which replaces the truck; they are later
  // compared exactly with the place saved for the rebuild.
  const Vec3 at = game.truck().chassis->Position();
  const Vec3 turned = game.truck().chassis->EulerAngles();
  game.k->SetRepair(800, 7000, true);
  game.garage().repairselect();
  EXPECT_FALSE(game.garage().show_repair);
  EXPECT_FALSE(game.k->hud->show_repair) << "the event's results go on";
  EXPECT_EQ(game.k->main_location, kelm::MAIN_SAVED);
  EXPECT_EQ(game.k->main_tractor_pos, at);
  EXPECT_EQ(game.k->main_tractor_rot, turned);
  EXPECT_EQ(truck_keys::ReadDamage(game.engine.prefs, game.k->c, game.k->i), 0);
  EXPECT_EQ(game.k->wallet.rm_money_amt, 800);
  EXPECT_EQ(game.k->wallet.rm_money_rate, 40);
}

TEST(Garage, TheOffersOtherButtonLeadsToTheStoreAndPaysNothing) {
  struct Case {
    int c;
    bool shown;
  };
  // The store button is hidden for c = 0 and shown for c = 2. A new Game per case keeps the first
  // offer from leaking into the second.
  for (const Case& each : {Case{0, false}, Case{2, true}}) {
    SCOPED_TRACE(each.c);
    Game game;
    game.k->c = each.c;
    game.k->money = 3000;
    Garage& g = game.garage();
    game.k->SetRepair(400, 9000, true);
    EXPECT_EQ(g.ui.ui_damage_salvage_b[0]->Owner().IsActive(), each.shown);
    EXPECT_EQ(g.ui.ui_damage_salvage_t[0]->text, Garage::kSalvageCaption);
    EXPECT_FALSE(g.ui.ui_damage_sell_cost_go[0]->IsActive()) << "no price is shown for it";
    if (!each.shown) continue;

    game.EnterGarage();
    // Puts a vehicle into the event's first slot to act as the wreck, so the test can see that
    // choosing the store removes it along with the farm truck.
    game.k->tractor_go[0] = game.engine.scene.Create("tractor_go");
    game.k->tractor[0] = game.k->tractor_go[0]->Add<vehicle>();
    g.salvageselect();
    EXPECT_EQ(game.k->state, kelm::STATE_STORE);
    EXPECT_FALSE(g.show_repair);
    EXPECT_FALSE(game.k->tractor[0]) << "the wreck is gone";
    EXPECT_FALSE(game.k->main_tractor);
    EXPECT_FALSE(game.k->wallet.add_money);
    EXPECT_FALSE(game.k->wallet.rm_money);
    // Thirty frames give a payment queued by mistake time to show in the money.
    game.Frame(30);
    EXPECT_EQ(game.k->money, 3000);
  }
}

// An event's results wait while a wreck's offer is up; a truck mended in the garage, or another chosen, owes nothing.
TEST(Garage, AnOfferIsWithdrawnWhenItsTruckIsRepairedHereOrAnotherIsChosen) {
  // Tries both ways of dropping an offer, each in its own game: mending the truck in the garage
  // and picking a different one in the store.
  for (const bool repaired_here : {true, false}) {
    SCOPED_TRACE(repaired_here);
    Game game;
    game.EnterGarage();
    game.truck().damage = 0.4f;
    game.k->money = 50000;
    game.k->SetRepair(900, 0, true);
    ASSERT_TRUE(game.k->hud->show_repair);
    if (repaired_here) {
      game.garage().garagerepairselect();
    } else {
      game.k->store->PickTruck(1, 0);
    }
    EXPECT_FALSE(game.garage().show_repair);
    EXPECT_FALSE(game.k->hud->show_repair) << "the next event's results wait for nothing";
    // The handle is tested first because this rig never sets the HUD's panel; an empty one counts
    // as hidden.
    EXPECT_FALSE(game.k->hud->ui.ui_damage_fix_go[0] && game.k->hud->ui.ui_damage_fix_go[0]->IsActive());
  }
}

TEST(Garage, AnExplosionWithMoneyBelowZeroOffersARepairForNothing) {
  Game game;
  game.EnterGarage();
  game.Frame(10);
  // With debts there is nothing to pay with, so the cost must stop at 0 and not follow the money
  // below it. Damage and heat are then set high enough to blow up the truck in the frames that
  // follow.
  game.k->money = -4000;
  game.truck().damage = 1.5f;
  game.truck().temp = 2;
  for (int n = 0; n < 500 && !game.garage().show_repair; ++n) game.Frame();
  ASSERT_TRUE(game.garage().show_repair);
  EXPECT_EQ(game.garage().repair_cost, 0);
  game.garage().repairselect();
  EXPECT_EQ(game.k->wallet.rm_money_amt, 0);
}

TEST(Garage, WhatTheGarageSellsIsKeptWithItsChargeAcrossARestart) {
  testing_support::TempDir folder;
  // The three games below share this save file. Each lives in its own block, so it is destroyed
  // before the next one opens the file.
  const EngineOptions options{.save_file = folder.Path() / "progress.db"};
  int c = 0, i = 0;
  {
    Game game(options);
    // Written to the save and then loaded, so the starting money is itself on file for the next
    // game to find.
    saved::Money().Write(game.engine.prefs, 100000);
    game.k->wallet.Load();
    // Kept outside the block because the later games look up the saved purchases by this truck's
    // indices.
    c = game.k->c;
    i = game.k->i;
    game.EnterGarage();
    game.DriveIn();
    game.Frame(60);
    game.OpenCategory(1);
    game.Tap(game.garage().ui.ui_garage_buy);  // the game ends in the frame of the purchase
  }
  {
    Game game(options);
    const Prefs& prefs = game.engine.prefs;
    EXPECT_TRUE(truck_keys::ReadPartBought(prefs, c, i, 1, 0));
    // The charge survives as a debt: the loaded money less the amount still owed equals 100000
    // minus the price, wherever the payment stood when the first game ended.
    EXPECT_EQ(game.k->money - game.k->wallet.rm_money_amt, 100000 - PLib::parts_cost[1][0]) << "still to be paid";
    EXPECT_TRUE(game.k->wallet.rm_money);
    game.k->money = 100000;
    game.EnterGarage();
    game.DriveIn();
    game.Frame(60);
    game.garage().setupselect();
    for (int n = 0; n < 300 && game.garage().shop_setup_slide; ++n) game.Frame();
    game.Tap(game.garage().ui.weight_rear_more_b);
    game.garage().ui.front_suspension->SetValue(0.3f);
    game.Frame();
  }
  {
    Game game(options);
    const Prefs& prefs = game.engine.prefs;
    EXPECT_EQ(truck_keys::ReadBallastBought(prefs, c, i, 1), 250);
    EXPECT_FLOAT_EQ(truck_keys::ReadJointSpring(prefs, c, i, 0), 30000);
    game.EnterGarage();
    // The truck is built anew in this game, so its rear weight is the catalogue mass plus the
    // whole stored 250.
    EXPECT_FLOAT_EQ(game.truck().weight_rb[1]->Mass(), Vehicles::weight_mass[c][i][1] + 250);
  }
}

}  // namespace
}  // namespace game
