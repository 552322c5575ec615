#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "career/career.h"
#include "career/season.h"
#include "career/season_screen.h"
#include "catalogs/slib.h"
#include "catalogs/terrains.h"
#include "controller/camera_rig.h"
#include "controller/game_fixture.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "events/spawners.h"
#include "league/league.h"

namespace game {
namespace {

using testing::Game;

constexpr float kDegrees = 0.017453292f;

bool IsZero(Vec3 v) {
  return v.x == 0 && v.y == 0 && v.z == 0;
}

class CameraTest : public ::testing::Test {
 protected:
  // A truck at a start of a venue, on ground, driven by the player both as the event truck and as the farm truck.
  void StandAt(int venue, int slot) {
    const Vec3 at = Terrains::start_pos[venue][slot];
    if (truck) Destroy(&truck->Owner());
    Destroy(ground);
    truck = game.Truck(at, Terrains::start_rot[venue][slot].y);
    ground = game.engine.scene.Create("ground");
    ground->Add<BoxCollider>(game.engine.physics, Vec3{0}, Vec3{400, 1, 400});
    ground->SetPosition({at.x, at.y - 1.25f, at.z});
    // The venue's terrain object stands at the level of its ground.
    Destroy(terrain);
    terrain = game.engine.scene.Create("terrain");
    terrain->SetPosition({0, at.y - 0.75f, 0});
    k.scenery.ui.terrain_go[venue] = terrain;
    k.venue = venue;
    k.tractor[0] = truck;
    k.main_tractor = truck;
    game.engine.physics.Step();
  }

  void Follow(int kind, int steps = 100) {
    rig.cam_type = kind;
    for (int n = 0; n < steps; ++n) rig.UpdateCamera(truck);
  }

  // Whether the rig sees the truck: some point of its chassis box lies inside the view, and the first thing that a
  // ray from the camera towards it meets is the truck.
  bool SeesTruck() const {
    const Object& chassis = *truck->chassis;
    int seen = 0;
    for (float x : {-0.9f, 0.0f, 0.9f}) {
      for (float y : {-0.6f, 0.0f, 0.6f}) {
        for (float z : {-1.8f, 0.0f, 1.8f}) seen += Sees(chassis.ToWorld({x, y, z}), chassis) ? 1 : 0;
      }
    }
    return seen > 0;
  }

  bool Sees(Vec3 point, const Object& chassis) const {
    const Object& eye = *game.rig;
    const Camera& cam = *game.camera;
    const Vec3 local = eye.ToLocal(point);
    const float aspect = game.Screen().x / game.Screen().y;
    if (local.z <= cam.near_plane || local.z >= cam.far_plane) return false;
    const float half_height =
        cam.orthographic ? cam.orthographic_size : local.z * std::tan(cam.field_of_view / 2 * kDegrees);
    if (std::abs(local.y) > half_height || std::abs(local.x) > half_height * aspect) return false;
    const Vec3 from = eye.Position();
    const Vec3 to = point - from;
    const std::optional<RaycastHit> hit = game.engine.physics.Raycast({from, glm::normalize(to)}, glm::length(to) + 1);
    return hit && hit->collider && &hit->collider->Owner() == &chassis;
  }

  // Where the truck's centre is drawn on the screen (pixels), and where the rig is drawn, in one frame at `blend` of
  // the way through the last step: what the player sees, with the poses between steps as the renderer blends them.
  struct Drawn {
    Vec2 truck;
    Vec3 eye;
  };
  Drawn DrawnNow() const {
    const float blend = game.engine.StepBlend();
    const Mat4 eye = game.rig->DrawMatrix(Mat4{1}, blend);
    const Mat4 chassis = truck->chassis->DrawMatrix(truck->Owner().DrawMatrix(Mat4{1}, blend), blend);
    const Vec3 local = glm::inverse(eye) * chassis[3];
    const Camera& cam = *game.camera;
    const float half_height =
        cam.orthographic ? cam.orthographic_size : local.z * std::tan(cam.field_of_view / 2 * kDegrees);
    const Vec2 half_screen = game.Screen() / 2.0f;
    return {half_screen + Vec2{local.x, local.y} / half_height * half_screen.y, Vec3{eye[3]}};
  }

  Game game;
  kelm& k = *game.k;
  CameraRig& rig = k.camera;
  Handle<vehicle> truck;
  Handle<Object> ground;
  Handle<Object> terrain;
};

TEST_F(CameraTest, EveryKindShowsTheTruckAtEveryStartItServes) {
  struct Use {
    std::vector<int> kinds;
    int slot;
  };
  const std::vector<Use> uses{
      {{KelmIds::CAM_UP, KelmIds::CAM_SIDE, KelmIds::CAM_ANGLE, KelmIds::CAM_FARM, KelmIds::CAM_TOY, KelmIds::CAM_LONG,
        KelmIds::CAM_HILL_PULL},
       0},
      {{KelmIds::CAM_TUG}, 1},
      {{KelmIds::CAM_HILL, KelmIds::CAM_GIZA}, 2},
  };
  for (const Use& use : uses) {
    for (int venue = 0; venue < KelmIds::VENUE_COUNT; ++venue) {
      const auto& starts = Terrains::start_pos[venue];
      if (starts.size() <= static_cast<size_t>(use.slot)) continue;
      const Vec3 start = starts[use.slot];
      if (start.x == 0 && start.y == 0 && start.z == 0) continue;  // the venue has no such event
      StandAt(venue, use.slot);
      for (int kind : use.kinds) {
        // Venue 6's overview frames the lane from above its far end; the start lies below the bottom of its view.
        if (kind == KelmIds::CAM_TOY && venue == 6) continue;
        Follow(kind);
        EXPECT_TRUE(SeesTruck()) << "kind " << kind << " at venue " << venue;
      }
    }
  }
  StandAt(KelmIds::TERRAIN_FARM, 0);
  for (int kind : {KelmIds::CAM_FARM, KelmIds::CAM_HAY, KelmIds::CAM_HAY_1, KelmIds::CAM_HAY_2}) {
    Follow(kind);
    EXPECT_TRUE(SeesTruck()) << "kind " << kind << " on the farm";
  }
}

// A drive that the truck's own steps make: it pulls away, weaves left and right and rides over bumps, while the rig
// follows it once a step, as the event and the farm steps have it do.
class Drive : public Behaviour {
 public:
  Drive(CameraRig& rig, Handle<vehicle> truck, int cam_kind) : rig_(rig), truck_(std::move(truck)), kind_(cam_kind) {
    start_ = truck_->Owner().Position();
    heading_ = truck_->Owner().EulerAngles().y;
  }

  void Step() override {
    rig_.cam_type = kind_;
    rig_.UpdateCamera(truck_);
    // Then the truck moves on, as the simulation moves it after the game's step.
    time_ += kStepTime;
    const float speed = std::min(time_ * 4, 12.0f);
    const float weave = 25 * std::sin(time_ * 1.3f);
    truck_->steer = weave;
    heading_ += weave * speed * kStepTime * 0.1f;
    along_ += Vec3{std::sin(heading_ * kDegrees), 0, std::cos(heading_ * kDegrees)} * speed * kStepTime;
    const float bump = 0.08f * std::sin(time_ * 6);
    truck_->Owner().SetPosition(start_ + along_ + Vec3{0, bump, 0});
    truck_->Owner().SetEulerAngles({-3 * std::cos(time_ * 6), heading_, 0});
  }

 private:
  CameraRig& rig_;
  Handle<vehicle> truck_;
  int kind_;
  Vec3 start_{0};
  Vec3 along_{0};
  float heading_ = 0;
  float time_ = 0;
};

// At 60 frames a second, with its steps at 50 a second, every camera kind moves the picture evenly: from frame to
// frame the truck's place on the screen and the rig's place in the world change by amounts that vary smoothly. A
// frame drawn at a step's pose, in place of a blend between the last two, shows as a spike in those changes.
TEST_F(CameraTest, EveryKindFollowsADriveWithoutJudderAtSixtyFramesASecond) {
  struct Case {
    int kind;
    int venue;
    int slot;
    const char* view;  // "" or the orbit that runs in place of the kind
  };
  constexpr int kFarm = KelmIds::TERRAIN_FARM;
  int kHill = 1;  // the first venue with a hill climb
  while (IsZero(Terrains::start_pos[kHill][2])) ++kHill;
  const std::vector<Case> cases{
      {KelmIds::CAM_UP, 1, 0, ""},        {KelmIds::CAM_SIDE, 1, 0, ""},      {KelmIds::CAM_ANGLE, 1, 0, ""},
      {KelmIds::CAM_FARM, 1, 0, ""},      {KelmIds::CAM_TOY, 1, 0, ""},       {KelmIds::CAM_LONG, 1, 0, ""},
      {KelmIds::CAM_HILL_PULL, 1, 0, ""}, {KelmIds::CAM_TUG, 1, 1, ""},       {KelmIds::CAM_HILL, kHill, 2, ""},
      {KelmIds::CAM_GIZA, kHill, 2, ""},  {KelmIds::CAM_HAY, kFarm, 0, ""},   {KelmIds::CAM_HAY_1, kFarm, 0, ""},
      {KelmIds::CAM_HAY_2, kFarm, 0, ""}, {KelmIds::CAM_FARM, 1, 0, "intro"}, {KelmIds::CAM_FARM, 1, 0, "finish"},
  };
  constexpr float kFrame = 1.0f / 60;
  constexpr int kFrames = 6 * 60;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " at venue " << c.venue << " " << c.view);
    ASSERT_FALSE(IsZero(Terrains::start_pos[c.venue][c.slot]));
    StandAt(c.venue, c.slot);
    k.state = KelmIds::STATE_BRACKET;  // a state whose step leaves the camera to the drive
    rig.do_intro_cam = std::string_view{c.view} == "intro";
    k.done = std::string_view{c.view} == "finish";
    rig.shake_amt = 0;  // the orbits' drift is a motion of its own, drawn at random
    const Handle<Drive> drive = truck->Owner().Add<Drive>(rig, truck, c.kind);
    std::vector<Drawn> frames;
    for (int frame = 0; frame < kFrames; ++frame) {
      game.engine.RunFrame(kFrame);
      if (frame >= 30) frames.push_back(DrawnNow());  // once the rig has found its place behind the truck
    }
    Destroy(drive);
    // The largest change of a frame's move from the one before, against the largest move: a judder of one frame in
    // six that is drawn a step late or early makes the first as large as a whole frame's move.
    const auto spikes = [&](auto place) {
      float worst = 0, biggest = 0;
      for (size_t n = 2; n < frames.size(); ++n) {
        const auto move = place(frames[n]) - place(frames[n - 1]);
        const auto before = place(frames[n - 1]) - place(frames[n - 2]);
        worst = std::max(worst, glm::length(move - before));
        biggest = std::max(biggest, glm::length(move));
      }
      return std::pair{worst, biggest};
    };
    const auto [screen_jerk, screen_move] = spikes([](const Drawn& d) { return d.truck; });
    const auto [eye_jerk, eye_move] = spikes([](const Drawn& d) { return d.eye; });
    EXPECT_LT(screen_jerk, std::max(1.0f, 0.25f * screen_move)) << "pixels, against a move of " << screen_move;
    // The orbits' radius starts and stops its drift at once, as they are made to; the truck holds still in them.
    if (*c.view == '\0') {
      EXPECT_LT(eye_jerk, std::max(0.005f, 0.25f * eye_move)) << "metres, against a move of " << eye_move;
    }
  }
  rig.do_intro_cam = false;
  k.done = false;
}

// Gives the object a drawn box of that middle and size.
void GiveBox(Object& object, Vec3 middle, Vec3 size) {
  auto box = std::make_shared<Mesh>();
  for (int corner = 0; corner < 8; ++corner) {
    const Vec3 side{corner & 1 ? 0.5f : -0.5f, corner & 2 ? 0.5f : -0.5f, corner & 4 ? 0.5f : -0.5f};
    box->positions.push_back(middle + side * size);
  }
  object.Add<MeshRenderer>(box);
}

// Whether a point lies inside a drawn part of the branch, the drop weights and the chain left out.
bool InsidePartOf(const Object& branch, Vec3 point, const vehicle& truck) {
  for (const Handle<Object>& weight : truck.sled.sledweight) {
    if (weight.Get() == &branch) return false;
  }
  if (&branch == truck.sled.sledchain_go[0].Get()) return false;
  if (const Handle<MeshRenderer> part = branch.Get<MeshRenderer>()) {
    const Bounds box = part->WorldBounds();
    if (glm::all(glm::greaterThan(point, box.min)) && glm::all(glm::lessThan(point, box.max))) return true;
  }
  for (const Object* child : branch.Children()) {
    if (InsidePartOf(*child, point, truck)) return true;
  }
  return false;
}

// The sled is dragged round to where each camera kind would stand, as a sled swung out behind a turning truck is: the
// rig rises over it rather than stand inside it, and still shows the truck.
TEST_F(CameraTest, NoKindStandsInsideTheTruckOrItsSled) {
  for (int kind : {KelmIds::CAM_UP, KelmIds::CAM_ANGLE, KelmIds::CAM_FARM, KelmIds::CAM_LONG, KelmIds::CAM_HILL_PULL}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    StandAt(1, 0);
    Object& sled = *truck->sled.sled;
    // A sled and a body that are drawn: a pan and box as long as a sled's, and the chassis' own box.
    GiveBox(sled, {0, 0.7f, 0}, {2.4f, 1.6f, 5});
    GiveBox(*truck->chassis, {0, 0, 0}, {2, 1.5f, 4});
    Follow(kind, 3);
    const Vec3 open = game.rig->Position();
    // Its pan's middle a little below the rig, where the box's sides and cab stand round it.
    sled.SetPosition(sled.Position() + (open - sled.ToWorld({0, 0.5f, -1})));
    Follow(kind, 3);
    const Vec3 eye = game.rig->Position();
    EXPECT_FALSE(InsidePartOf(sled, eye, *truck)) << "in the sled at " << eye.x << ", " << eye.y << ", " << eye.z;
    EXPECT_FALSE(InsidePartOf(*truck->chassis, eye, *truck)) << "in the truck";
    EXPECT_GT(eye.y, open.y) << "the rig rose over the sled";
  }
}

// A truck beside a stand after an out-of-course: come to rest a little way from it, right up against it, or driven on
// into it, which a stand lets it do. The orbits that circle it never stand inside the stand, nor behind it from a truck
// outside it; they keep a normal distance from the truck, rather than be drawn in on top of it and look down at its
// engine, and keep the truck in view all the way round. Away from the stand again, the orbit goes round as before.
TEST_F(CameraTest, OrbitsBesideAStandKeepOutOfItAtANormalDistance) {
  struct Case {
    const char* where;
    float behind;  // how far behind the truck the stand's middle stands
    Vec3 size;     // square to the world, as the lanes are; the truck's back faces its depth
  };
  for (const Case& c :
       {Case{"beside", 4, {30, 12, 2}}, Case{"against", 3.8f, {30, 12, 7}}, Case{"in", 2, {30, 12, 7}}}) {
    for (const bool intro : {true, false}) {
      SCOPED_TRACE(::testing::Message() << c.where << (intro ? ", intro orbit" : ", finish orbit"));
      StandAt(1, 0);
      // A stand is drawn, not solid: the venue names it to the camera.
      const Handle<Object> stand = game.engine.scene.Create("stand");
      stand->SetPosition(truck->chassis->ToWorld({0, 0, -c.behind}));
      stand->SetRotation(truck->chassis->Rotation());
      GiveBox(*stand, Vec3{0}, c.size);
      k.scenery.ui.stands_go[1] = {stand};
      const bool truck_in = std::string_view{c.where} == "in";
      rig.do_intro_cam = intro;
      k.done = !intro;
      rig.shake_amt = 0;
      for (int step = 0; step < 800; ++step) {
        rig.UpdateCamera(truck);
        const Vec3 eye = game.rig->Position();
        const Vec3 in_stand = stand->ToLocal(eye);
        const bool beside_it = std::abs(in_stand.x) < c.size.x / 2 && std::abs(in_stand.y) < c.size.y / 2;
        ASSERT_FALSE(beside_it && std::abs(in_stand.z) < c.size.z / 2) << "in the stand at step " << step;
        ASSERT_FALSE(!truck_in && beside_it && in_stand.z < c.size.z / 2) << "behind the stand at step " << step;
        // Once the orbit has spiralled out from the truck, as the first after start-up does.
        if (rig.rotate_zoom < 4.3f) continue;
        const Vec3 c_at = truck->chassis->Position();
        const float across = glm::length(Vec2{eye.x - c_at.x, eye.z - c_at.z});
        ASSERT_GE(across, 4) << "drawn in on top of the truck at step " << step;
        ASSERT_LE(eye.y - c_at.y, across) << "looks down at the truck steeper than 45 degrees at step " << step;
        if (step % 50 == 0) {
          EXPECT_TRUE(SeesTruck()) << "step " << step;
        }
      }
      Destroy(stand);
      k.scenery.ui.stands_go[1].clear();
    }
  }
  // With no stand near, it goes round the way that its angle turns, half a degree a step, as it always has.
  const auto angle = [&] {
    const Vec3 out = game.rig->Position() - truck->chassis->Position();
    return std::atan2(out.x, out.z) / kDegrees;
  };
  const float before = angle();
  Follow(KelmIds::CAM_UP, 10);
  EXPECT_NEAR(std::remainder(angle() - before, 360.0f), 5, 1e-2f);
  rig.do_intro_cam = false;
  k.done = false;
}

// A truck tipped nose up on a steep hill: the close chase looks over its roof to the slope ahead rather than at the
// roof, which would fill the middle of the picture; on the flat it looks level, as it always has.
TEST_F(CameraTest, CloseChaseLooksOverATippedTruck) {
  StandAt(1, 0);
  GiveBox(*truck->chassis, {0, 0, 0}, {2, 1.5f, 4});
  for (const float pitch : {0.0f, 55.0f}) {
    SCOPED_TRACE(::testing::Message() << "pitched " << pitch);
    const Vec3 turn = truck->Owner().EulerAngles();
    truck->Owner().SetEulerAngles({-pitch, turn.y, 0});
    game.engine.physics.Step();
    Follow(KelmIds::CAM_UP, 3);
    const Object& eye = *game.rig;
    const std::optional<RaycastHit> middle = game.engine.physics.Raycast({eye.Position(), eye.Forward()}, 50);
    EXPECT_FALSE(middle && &middle->collider->Owner() == truck->chassis.Get())
        << "the middle of the picture is the roof";
    if (pitch == 0) {
      EXPECT_NEAR(eye.Forward().y, 0, 1e-4f) << "level";
    } else {
      EXPECT_GT(eye.Forward().y, 0.3f) << "up the hill";
    }
  }
}

TEST_F(CameraTest, TugCameraFollowsTheChainAndOutlivesALostLink) {
  constexpr int kLeague = 0, kTugRace = 4;
  k.season_screen->season = std::make_unique<Season>(k.GetEngine().prefs, *k.career, *k.league);
  k.season_screen->season->league = kLeague;
  k.season_screen->season->this_race = kTugRace;
  const int venue = SLib::race_venue[kLeague][kTugRace];
  StandAt(venue, 1);
  const Handle<Object> link = game.engine.scene.Create("link");
  link->SetPosition(truck->chassis->ToWorld({0, 0, 6}));
  k.spawners->tug_chain_go[0] = {link};
  for (int n = 0; n < 3; ++n) rig.UpdateTugCamera();
  EXPECT_TRUE(SeesTruck());

  Destroy(link);
  const Vec3 before = game.rig->Position();
  truck->chassis->Translate({1, 0, 0});
  rig.UpdateTugCamera();
  EXPECT_NEAR(game.rig->Position().x, before.x + 1, 1e-4f) << "the rig still follows the truck";
}

TEST_F(CameraTest, OrbitsShowTheTruck) {
  StandAt(1, 0);
  rig.do_intro_cam = true;
  for (int steps : {2, 50, 400}) {
    Follow(KelmIds::CAM_UP, steps);
    EXPECT_TRUE(SeesTruck()) << "intro, " << steps;
  }
  rig.do_intro_cam = false;
  k.done = true;
  Follow(KelmIds::CAM_UP, 300);
  EXPECT_TRUE(SeesTruck()) << "finish";
}

TEST_F(CameraTest, KindsWithNothingToLookAtShowTheFarmView) {
  struct Case {
    int kind;
    int venue;
    bool sled;
  };
  // Venue 3 has no toy camera; venue 0 has no side camera; a truck without a sled has no angle view.
  for (const Case& c : {Case{KelmIds::CAM_ANGLE, 1, false}, Case{KelmIds::CAM_TOY, 3, true},
                        Case{KelmIds::CAM_SIDE, 0, true}, Case{KelmIds::CAM_TUG, 0, true}}) {
    SCOPED_TRACE(c.kind);
    StandAt(c.venue, c.venue == 3 ? 2 : 0);
    if (!c.sled) {
      Destroy(truck->sled.sled);
      truck->sled.sled = nullptr;
    }
    Follow(KelmIds::CAM_FARM, 2);
    const Vec3 farm_view = game.rig->Position();
    Follow(c.kind, 2);
    EXPECT_LT(glm::distance(game.rig->Position(), farm_view), 1e-4f);
    EXPECT_FALSE(game.camera->orthographic);
  }
}

TEST_F(CameraTest, FarmViewStandsOffTheAxisBy145Radians) {
  StandAt(KelmIds::TERRAIN_FARM, 0);
  Follow(KelmIds::CAM_FARM, 1);
  const Vec3 back = truck->chassis->Position() - game.rig->Position();
  const float yaw = truck->chassis->EulerAngles().y;
  const float off_axis = std::remainder(std::atan2(back.x, back.z) / kDegrees - yaw, 360.0f);
  EXPECT_NEAR(off_axis, std::remainder(145 / kDegrees, 360.0f), 0.05f);
  EXPECT_NEAR(off_axis, 27.9f, 0.1f);
}

TEST_F(CameraTest, HillHeightsWithoutGroundBelow) {
  StandAt(1, 0);
  Destroy(ground);
  game.engine.physics.Step();
  Follow(KelmIds::CAM_HILL, 3);
  EXPECT_NEAR(game.rig->Position().y, truck->chassis->Position().y + 3.5f, 1e-3f);

  rig.cam_pos.y = 42;
  Follow(KelmIds::CAM_GIZA, 3);
  EXPECT_FLOAT_EQ(game.rig->Position().y, 42) << "no ground within 3: the height stays";
}

// A truck that has just climbed over the crest of a 60 degree slope, with the rig still on the slope behind it: the
// hill chases rise to look at it level, with the top of the hill behind it, rather than up from below into the sky.
TEST_F(CameraTest, HillChasesOverTheCrestLookAtTheTruckNotTheSky) {
  int venue = 1;  // the first venue with a hill climb
  while (IsZero(Terrains::start_pos[venue][2])) ++venue;
  StandAt(venue, 2);
  Destroy(ground);
  // The top of the hill from the crest at the origin on, along +z; the slope falls away from the crest towards -z.
  ground = game.engine.scene.Create("hill top");
  ground->Add<BoxCollider>(game.engine.physics, Vec3{0, -0.5f, 50}, Vec3{200, 1, 100});
  const Handle<Object> slope = game.engine.scene.Create("slope");
  slope->Add<BoxCollider>(game.engine.physics, Vec3{0, -0.5f, -50}, Vec3{200, 1, 100});
  slope->SetEulerAngles({-60, 0, 0});
  Destroy(&truck->Owner());
  truck = game.Truck({0, 0.9f, 1}, 0);
  k.tractor[0] = truck;
  game.engine.physics.Step();
  for (int kind : {KelmIds::CAM_HILL, KelmIds::CAM_GIZA}) {
    SCOPED_TRACE(::testing::Message() << "kind " << kind);
    rig.cam_pos.y = -8;  // where a rig that followed the truck up the slope stands
    Follow(kind, 200);
    EXPECT_LE(game.rig->Forward().y, 0.05f) << "looks up at " << std::asin(game.rig->Forward().y) / kDegrees;
    EXPECT_TRUE(SeesTruck());
  }
  Destroy(slope);
}

TEST_F(CameraTest, SwingSettlesAtItsFixedPoint) {
  StandAt(1, 0);
  truck->steer = 20;
  Follow(KelmIds::CAM_LONG, 600);
  EXPECT_NEAR(rig.steer_angle_adjust, 8.08f, 0.01f);
}

TEST_F(CameraTest, ButtonCyclesSevenKindsAndTheKeyFour) {
  rig.do_intro_cam = true;
  std::vector<int> seen;
  for (int n = 0; n < 8; ++n) {
    rig.camselect();
    seen.push_back(rig.cam_type);
    EXPECT_EQ(rig.last_cam_type, rig.cam_type);
  }
  EXPECT_FALSE(rig.do_intro_cam);
  EXPECT_EQ(seen, (std::vector<int>{KelmIds::CAM_SIDE, KelmIds::CAM_ANGLE, KelmIds::CAM_FARM, KelmIds::CAM_TOY,
                                    KelmIds::CAM_LONG, KelmIds::CAM_HILL_PULL, KelmIds::CAM_UP, KelmIds::CAM_SIDE}));

  k.state = KelmIds::STATE_PULL;
  rig.do_intro_cam = true;
  const int kept = rig.last_cam_type;
  seen.clear();
  for (int n = 0; n < 5; ++n) {
    game.Keys({KeyCode::kC});
    game.Keys({}, {KeyCode::kC});
    k.controls.DoKey_Pull();  // the step comes as the key comes up
    seen.push_back(rig.cam_type);
  }
  EXPECT_EQ(seen, (std::vector<int>{KelmIds::CAM_ANGLE, KelmIds::CAM_FARM, KelmIds::CAM_UP, KelmIds::CAM_SIDE,
                                    KelmIds::CAM_ANGLE}));
  EXPECT_TRUE(rig.do_intro_cam) << "the key leaves the orbit running";
  EXPECT_EQ(rig.last_cam_type, kept) << "and keeps no choice for the next event";
}

}  // namespace
}  // namespace game
