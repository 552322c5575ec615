/*
 * Feeds made-up touches and key presses to the pull and farm controls, then reads the outcome off
 * the trucks, the hay loader and the crowd. One truck stands in tractor[0] for the pull and a
 * second is main_tractor for the farm; touches reach the first through UpdateControl and the
 * second through UpdateMain, keys through DoKey_Pull and DoKey_Main. The controls remember between
 * calls which finger holds which zone, with -1 for none, so a press, its moves and its lift must
 * reuse one finger id and come in that order.
 */
#include "controller/controls.h"

#include <gtest/gtest.h>

#include <array>

#include "career/farm.h"
#include "career/hay.h"
#include "controller/game_fixture.h"
#include "controller/saved_keys.h"
#include "engine/prefs/prefs.h"

namespace game {
namespace {

using testing::Finger;
using testing::Game;
using enum TouchPhase;

class ControlsTest : public ::testing::Test {
 protected:
  ControlsTest() {
    k.state = KelmIds::STATE_PULL;
    k.tractor[0] = truck;
    k.main_tractor = farm_truck;
    k.main_tractor_go = &farm_truck->Owner();
    // With the menu buttons out, the farm's clutch strip takes no touch, so they start hidden.
    k.farm->main_buttons_showing = false;
  }

  // Calls the pull handler whatever k.state holds; a test that moves to the farm sets the state
  // itself and uses OnFarm.
  void Event(std::initializer_list<Touch> touches) { controls.UpdateControl(touches); }
  void OnFarm(std::initializer_list<Touch> touches) { controls.UpdateMain(touches); }
  float W() const { return game.Screen().x; }
  float H() const { return game.Screen().y; }

  // The order of these members matters: each initializer below uses one above it, and the
  // constructor body needs both trucks built.
  Game game;
  kelm& k = *game.k;
  Controls& controls = k.controls;
  Handle<vehicle> truck = game.Truck();
  Handle<vehicle> farm_truck = game.Truck({20, 0.5f, 0});
};

// The pad starts right of 0.8 of the width in both states; the clutch strip ends at 0.25 in a pull
// and at 0.23 on the farm. A touch exactly on an edge belongs to neither.
TEST_F(ControlsTest, ZonesStartOnlyStrictlyInsideTheirEdges) {
  struct Case {
    int state;
    float x_share;
    bool buttons_showing, loading_hay;
    bool pad, strip;
  };
  const float px = 1 / W();  // one pixel, as a share of the width
  const std::array cases{
      Case{KelmIds::STATE_PULL, 0.8f, false, false, false, false},
      Case{KelmIds::STATE_PULL, 0.8f + px, false, false, true, false},
      Case{KelmIds::STATE_PULL, 0.25f, false, false, false, false},
      Case{KelmIds::STATE_PULL, 0.25f - px, false, false, false, true},
      Case{KelmIds::STATE_MAIN, 0.8f, false, false, false, false},
      Case{KelmIds::STATE_MAIN, 0.8f + px, false, false, true, false},
      Case{KelmIds::STATE_MAIN, 0.23f, false, false, false, false},
      Case{KelmIds::STATE_MAIN, 0.23f - px, false, false, false, true},
      Case{KelmIds::STATE_MAIN, 0.1f, true, false, false, false},  // the menu buttons are out
      Case{KelmIds::STATE_MAIN, 0.1f, false, true, false, false},  // the loader has the left of the screen
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "state " << c.state << " at " << c.x_share << " W");
    // Every case presses finger 0, so an id kept from the case before would read as a hit in this
    // one.
    controls.FreeFingers();
    k.state = c.state;
    k.farm->main_buttons_showing = c.buttons_showing;
    k.hay->loading_hay = c.loading_hay;
    const Touch touch = Finger(0, kBegan, {c.x_share * W(), 0.5f * H()});
    const bool farm = c.state == KelmIds::STATE_MAIN;
    farm ? OnFarm({touch}) : Event({touch});
    EXPECT_EQ((farm ? controls.main_steer_id : controls.move_steer_id) == 0, c.pad);
    EXPECT_EQ((farm ? controls.main_clutch_id : controls.clutch_id) == 0, c.strip);
  }
}

// Below 150 pixels the clutch is 0, from there up to 0.75 of the height it is the touch's share of
// the height, and above that it jumps to 1. The pixel at 150 already belongs to the band.
TEST_F(ControlsTest, ClutchFollowsTheTouchHeight) {
  struct Case {
    float y;
    float clutch;
  };
  const std::array cases{Case{149, 0}, Case{150, 150 / H()}, Case{0.75f * H(), 0.75f}, Case{0.75f * H() + 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.y);
    truck->gas = 1;  // no stall
    // A planted value: only a touch below the band sets it back to 0, and the other cases must
    // leave the 3 alone.
    controls.update_pull_clutch_part = 3;
    controls.SetClutch({0, c.y}, truck);
    EXPECT_FLOAT_EQ(truck->clutch, c.clutch);
    EXPECT_FLOAT_EQ(truck->shutoff_timer, 5);
    EXPECT_EQ(controls.update_pull_clutch_part, c.y < 150 ? 0 : 3);
  }
}

// Press and move use the same point, so the phase alone decides. Clutch 0.7 less gas 0.1 is 0.6,
// enough to stall on the move, which also clears clutch_touched and queues five laughs.
TEST_F(ControlsTest, OnlySlidingTheClutchCanStall) {
  truck->gas = 0.1f;
  truck->is_running = true;
  const Vec2 high{0.1f * W(), 0.7f * H()};
  Event({Finger(1, kBegan, high)});
  EXPECT_FLOAT_EQ(truck->clutch, 0.7f);
  EXPECT_TRUE(truck->is_running) << "the first touch sets the clutch as it lies";
  EXPECT_TRUE(truck->clutch_touched);

  Event({Finger(1, kMoved, high)});
  EXPECT_FALSE(truck->is_running) << "0.6 of clutch ahead of the gas";
  EXPECT_FALSE(truck->clutch_touched);
  EXPECT_EQ(k.crowd.laughs_to_add, 5);
}

// The shorter the pull, the more laughs: 10 at 0 feet, 3 at 7.5 and none at 35. Neutral gear and
// the brake follow at each distance.
TEST_F(ControlsTest, LettingGoOfTheGasEarlyInAPullDrawsLaughs) {
  struct Case {
    float feet;
    int laughs;
  };
  for (const Case& c : {Case{7.5f, 3}, Case{0, 10}, Case{35, 0}}) {
    SCOPED_TRACE(c.feet);
    k.crowd.laughs_to_add = 0;
    truck->chain_sled = true;
    // GasUp clears this flag, so it is raised again for each case; otherwise the later checks
    // would pass without GasUp doing anything.
    truck->engine_sound.didafostart = true;
    truck->chassis_total = c.feet;
    controls.GasUp(truck);
    EXPECT_EQ(k.crowd.laughs_to_add, c.laughs);
    EXPECT_FALSE(truck->engine_sound.didafostart);
    EXPECT_EQ(truck->gear, 0);
    EXPECT_TRUE(truck->do_brake);
  }
}

TEST_F(ControlsTest, LiftingTheClutchLetsItOutUnlessTheThrottleHoldsIt) {
  for (const bool throttle : {false, true}) {
    SCOPED_TRACE(throttle);
    truck->gas = 1;
    Event({Finger(1, kBegan, {0.1f * W(), 0.5f * H()})});
    // Set between press and lift: the press has put the clutch at 0.5, and the lift either drops
    // it to 0 or, with this on, leaves it there. The finger is freed both ways.
    truck->switch_gas = throttle;
    Event({Finger(1, kEnded, {0.1f * W(), 0.5f * H()})});
    EXPECT_FLOAT_EQ(truck->clutch, throttle ? 0.5f : 0);
    EXPECT_EQ(controls.clutch_id, -1);
  }
}

// Distance from the pad's centre gives the gas and the side gives the gear. Half of
// move_steer_max.y below the centre is gas 0.5, but the pressing frame still ends in gear 1;
// reverse shows only on the next move.
TEST_F(ControlsTest, PadGivesGasByHeightAndForwardInItsFirstFrame) {
  const Vec2 c = controls.move_steer_center;
  const Vec2 below{c.x, c.y - 0.5f * controls.move_steer_max.y};
  Event({Finger(0, kBegan, below)});
  EXPECT_EQ(truck->gear, 1) << "the gas press follows the reading";
  EXPECT_FLOAT_EQ(truck->gas, 0.5f);

  Event({Finger(0, kMoved, below)});
  EXPECT_EQ(truck->gear, -1);
  EXPECT_FLOAT_EQ(truck->gas, 0.5f);

  // Dead centre gives no gas and picks no gear, so the reverse from the last move stays.
  Event({Finger(0, kMoved, {c.x, c.y})});
  EXPECT_EQ(truck->gear, -1);
  EXPECT_FLOAT_EQ(truck->gas, 0);

  // Forward has a range of its own, move_steer_max_fwd. Twice that range still gives gas 1, and
  // the control point is held at the end of the range.
  Event({Finger(0, kMoved, {c.x, c.y + 2 * controls.move_steer_max_fwd})});
  EXPECT_EQ(truck->gear, 1);
  EXPECT_FLOAT_EQ(truck->gas, 1);
  EXPECT_FLOAT_EQ(controls.move_steer_control.y, c.y + controls.move_steer_max_fwd);
}

TEST_F(ControlsTest, DraggingPastTheRangeDragsTheSteeringReference) {
  const Vec2 c = controls.move_steer_center;
  const float m = controls.move_steer_max.x;
  Event({Finger(0, kBegan, c)});
  Event({Finger(0, kMoved, {c.x + 3 * m, c.y})});
  EXPECT_FLOAT_EQ(truck->steer, 45);
  Event({Finger(0, kMoved, {c.x + 2 * m, c.y})});
  EXPECT_NEAR(truck->steer, 0, 1e-3f);
  Event({Finger(0, kMoved, {c.x + 1.5f * m, c.y})});
  EXPECT_NEAR(truck->steer, -45 * 0.25f, 1e-3f) << "a square law";
  EXPECT_FLOAT_EQ(truck->clutchdiff, 0) << "touches add nothing to it";
}

TEST_F(ControlsTest, CancelledFingersEndLikeLiftedOnes) {
  const Vec2 pad = controls.move_steer_center;
  const Vec2 strip{0.1f * W(), 0.5f * H()};
  Event({Finger(0, kBegan, pad), Finger(1, kBegan, strip)});
  ASSERT_EQ(truck->gear, 1);
  Event({Finger(0, kCancelled, pad), Finger(1, kCancelled, strip)});
  EXPECT_EQ(truck->gear, 0) << "the gas is let go";
  EXPECT_FLOAT_EQ(truck->switch_gas_dir, 0);
  EXPECT_TRUE(truck->do_brake);
  EXPECT_EQ(controls.move_steer_id, -1);
  EXPECT_EQ(controls.clutch_id, -1);

  // The loader's finger has its own id and its own motion flag, so its cancel is checked apart
  // from the pad and the strip.
  k.state = KelmIds::STATE_MAIN;
  k.hay->loading_hay = true;
  farm_truck->has_fork = true;
  OnFarm({Finger(2, kBegan, {0.1f * W(), 0.3f * H()})});
  EXPECT_TRUE(k.hay->move_fork);
  OnFarm({Finger(2, kCancelled, {0.1f * W(), 0.3f * H()})});
  EXPECT_FALSE(k.hay->move_fork);
  EXPECT_EQ(controls.fork_id, -1);
}

TEST_F(ControlsTest, AChangeOfStateFreesEveryFinger) {
  k.state = KelmIds::STATE_MAIN;
  OnFarm({Finger(0, kBegan, controls.move_steer_center)});
  ASSERT_EQ(controls.main_steer_id, 0);
  // The farm truck drives into a zone with the finger still down; the finger lifts in the next state.
  k.ChangeState(KelmIds::STATE_SEASON);
  EXPECT_EQ(controls.main_steer_id, -1);

  // Truck and gear are set by hand so that this half does not lean on what the state change left.
  // From gear 0, and with a new finger id, neither result below can be a leftover.
  k.state = KelmIds::STATE_MAIN;
  k.main_tractor = farm_truck;
  farm_truck->gear = 0;
  OnFarm({Finger(1, kBegan, controls.move_steer_center)});
  EXPECT_EQ(controls.main_steer_id, 1) << "the first touch back on the farm drives";
  EXPECT_EQ(farm_truck->gear, 1);
}

// The desktop's stand-in fingers, put where the controls say the pad and the strip are, drive the truck.
TEST_F(ControlsTest, StandInFingersWorkThePadAndTheStrip) {
  DesktopFingers fingers(game.engine.input, {});
  fingers.SetSteeringPad(controls.PadPlace());
  fingers.SetClutchStrip(controls.StripPlace(game.Screen()));
  truck->gas = 1;  // so that the rising clutch does not stall it
  const auto frame = [&](float seconds) {
    fingers.Update(seconds);
    game.engine.input.NextFrame();
    controls.UpdateControl(game.engine.input.Touches());
  };
  fingers.KeyDown(KeyCode::kUp);
  fingers.KeyDown(KeyCode::kRight);
  fingers.KeyDown(KeyCode::kSpace);
  frame(0);
  // Ten steps of a ninth cover slightly more than the whole slide, so rounding cannot leave the
  // clutch just short of the top.
  for (int n = 0; n < 10; ++n) frame(DesktopFingers::kClutchSlideTime / 9);
  EXPECT_EQ(truck->gear, 1);
  EXPECT_NEAR(truck->gas, 1, 1e-3f);
  EXPECT_NEAR(truck->steer, 45, 1e-2f);
  EXPECT_FLOAT_EQ(truck->clutch, 1);

  fingers.KeyUp(KeyCode::kUp);
  fingers.KeyUp(KeyCode::kRight);
  fingers.KeyUp(KeyCode::kSpace);
  for (int n = 0; n < 3; ++n) frame(DesktopFingers::kPadSlideTime);
  EXPECT_EQ(truck->gear, 0) << "the gas is let go";
  EXPECT_EQ(controls.move_steer_id, -1);
  EXPECT_EQ(controls.clutch_id, -1);
}

// The first press lands on 0.35 and each later one adds 0.1, so the fifth reaches 0.75 and the
// last two change nothing.
TEST_F(ControlsTest, KeyboardClutchStepsStopAtTheTopOfTheBand) {
  truck->gas = 1;
  const std::array<float, 7> expected{0.35f, 0.45f, 0.55f, 0.65f, 0.75f, 0.75f, 0.75f};
  for (float clutch : expected) {
    game.Keys({KeyCode::kE});
    controls.DoKey_Pull();
    // Released in every pass, so that the next pass sees a new press and not a held key.
    game.Keys({}, {KeyCode::kE});
    EXPECT_NEAR(truck->clutch, clutch, 1e-5f);
  }

  k.state = KelmIds::STATE_MAIN;
  // The farm's step is 0.2: 0.9 becomes 1.1, and clutchdiff receives the step.
  farm_truck->clutch = 0.9f;
  game.Keys({KeyCode::kE});
  controls.DoKey_Main();
  EXPECT_NEAR(farm_truck->clutch, 1.1f, 1e-5f) << "the farm's key is not held to 1";
  EXPECT_NEAR(farm_truck->clutchdiff, 0.2f, 1e-5f);
}

// From 0 and 2 one step forward carries over to 1 and 0. Both numbers must reach the prefs at
// once, while the truck in the event and the state stay as they were.
TEST_F(ControlsTest, YInAnEventSwitchesOnlyTheSavedTruck) {
  k.c = 0;
  k.i = 2;
  game.Keys({KeyCode::kY});
  controls.DoKey_Pull();
  EXPECT_EQ(k.c, 1);
  EXPECT_EQ(k.i, 0);
  EXPECT_EQ(saved::SelectedClass().Read(game.engine.prefs), 1);
  EXPECT_EQ(saved::SelectedIndex().Read(game.engine.prefs), 0);
  EXPECT_TRUE(k.tractor[0]) << "the event truck stays until the event is left";
  EXPECT_EQ(k.state, KelmIds::STATE_PULL);
}

// 4 and 2 is the last pair, so a step forward gives 0 and 0, and a step back from there returns to
// the end.
TEST_F(ControlsTest, TruckSwitchWrapsBothWays) {
  k.c = 4;
  k.i = 2;
  controls.NextTruck(1);
  EXPECT_EQ(k.c, 0);
  EXPECT_EQ(k.i, 0);
  controls.NextTruck(-1);
  EXPECT_EQ(k.c, 4);
  EXPECT_EQ(k.i, 2);
}

TEST_F(ControlsTest, KeysLeaveATruckOrLoaderThatIsNotThereAlone) {
  k.state = KelmIds::STATE_MAIN;
  farm_truck->has_fork = false;
  game.Keys({KeyCode::kF, KeyCode::kG});
  controls.DoKey_Main();
  EXPECT_FALSE(k.hay->move_fork) << "no loader";
  EXPECT_FALSE(k.hay->move_fork_front);

  // Y replaces the farm truck; the keys after it in the same frame find no truck until the new one is built.
  game.Keys({KeyCode::kY, KeyCode::kE, KeyCode::kM});
  controls.DoKey_Main();
  // Holds both when there is no farm truck yet and when a new one stands there; only the old truck
  // still in place fails.
  EXPECT_FALSE(k.main_tractor && k.main_tractor == farm_truck);
  EXPECT_NO_FATAL_FAILURE(OnFarm({Finger(0, kBegan, controls.move_steer_center)}));

  k.state = KelmIds::STATE_PULL;
  k.tractor[0] = nullptr;
  game.Keys({KeyCode::kM, KeyCode::kE, KeyCode::kL});
  controls.DoKey_Pull();
  // Press and lift arrive in one call, with no truck to drive, and the pad must still end up free.
  Event({Finger(3, kBegan, controls.move_steer_center), Finger(3, kEnded, controls.move_steer_center)});
  EXPECT_EQ(controls.move_steer_id, -1);
}

// Inside the loader's zone the side picks the part, tilt at 0.3 of the width and arm at 0.1, and
// the height picks the direction, 1 at 0.3 and -1 at 0.1. Lifting the finger stops both.
TEST_F(ControlsTest, LoaderZoneMovesArmOrTilt) {
  k.state = KelmIds::STATE_MAIN;
  k.hay->loading_hay = true;
  farm_truck->has_fork = true;
  struct Case {
    float x, y;  // shares of the screen
    bool tilt;
    int dir;
  };
  const std::array cases{Case{0.3f, 0.3f, true, 1}, Case{0.1f, 0.3f, false, 1}, Case{0.3f, 0.1f, true, -1},
                         Case{0.1f, 0.1f, false, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.x << ", " << c.y);
    OnFarm({Finger(0, kBegan, {c.x * W(), c.y * H()})});
    EXPECT_EQ(c.tilt ? k.hay->move_fork_front_dir : k.hay->move_fork_dir, c.dir);
    EXPECT_TRUE(c.tilt ? k.hay->move_fork_front : k.hay->move_fork);
    OnFarm({Finger(0, kEnded, {c.x * W(), c.y * H()})});
    EXPECT_FALSE(k.hay->move_fork || k.hay->move_fork_front);
  }
}

}  // namespace
}  // namespace game
