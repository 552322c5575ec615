#include "truck/body_shell.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"
#include "fake_host.h"

namespace game {
namespace {

Clip Silent(std::string name) {
  return std::make_shared<AudioClip>(std::move(name), [] { return std::vector<float>(441); });
}

// A flat 11 x 11 sheet of vertices, one unit apart, across the body's front at z = 2.
std::shared_ptr<Mesh> Sheet() {
  auto mesh = std::make_shared<Mesh>();
  for (int y = 0; y <= 10; ++y) {
    for (int x = 0; x <= 10; ++x) {
      mesh->positions.push_back({x - 5.0f, y * 0.2f, 2});
      mesh->normals.push_back({0, 0, 1});
    }
  }
  for (uint32_t y = 0; y < 10; ++y) {
    for (uint32_t x = 0; x < 10; ++x) {
      const uint32_t a = y * 11 + x;
      mesh->indices.insert(mesh->indices.end(), {a, a + 1, a + 11, a + 1, a + 12, a + 11});
    }
  }
  return mesh;
}

class BodyShellTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { setenv("ALSOFT_DRIVERS", "null", 1); }

  BodyShellTest() {
    audio.on_play = [this](const AudioSource&, const AudioClip& clip) { played.push_back(clip.Name()); };
    mesh_renderer = truck->Add<MeshRenderer>(Sheet());
  }

  Handle<shellcollide> Ready(bool is_main, bool has_fork) {
    ShellTruck v{.host = &host,
                 .random = &random,
                 .is_main = is_main,
                 .has_fork = has_fork,
                 .chassis = chassis,
                 .chassis_rb = chassis_rb,
                 .truck = truck,
                 .truck_mesh = truck,
                 .audio = source,
                 .e_explode = Silent("explode"),
                 .crash_count = &crash_count,
                 .crashed = &crashed,
                 .shell_collider_timer = &shell_collider_timer};
    for (int k = 0; k < 5; ++k) v.crash[k] = Silent("crash_" + std::to_string(k));
    Handle<shellcollide> shell = chassis->Add<shellcollide>();
    shell->Ready(v);
    return shell;
  }

  // The chassis at `speed` runs into `other` at a point in front of the body's middle.
  void Hit(shellcollide& shell, const std::string& other, float speed) {
    chassis_rb->SetVelocity({0, 0, speed});
    Handle<Object> thing = scene.Create(other);
    const ContactPoint contact{.point = {0, 1, 2.5f}, .normal = {0, 0, -1}};
    shell.OnCollisionEnter(Collision{.other = *thing, .other_body = nullptr, .contacts = {&contact, 1}});
    Destroy(thing);
  }

  int Clips(const std::string& prefix) const {
    int n = 0;
    for (const std::string& name : played) n += name.starts_with(prefix) ? 1 : 0;
    return n;
  }

  float Dent() {
    const std::vector<Vec3>& now = mesh_renderer->WritableMesh().positions;
    const std::vector<Vec3> before = Sheet()->positions;
    float most = 0;
    for (size_t x = 0; x < now.size(); ++x) most = std::max(most, glm::distance(now[x], before[x]));
    return most;
  }

  Physics physics;
  Audio audio{AudioOutput::kMemory};
  Scene scene;
  FakeHost host;
  Random random{11};
  Handle<Object> chassis = scene.Create("chassis");
  Handle<RigidBody> chassis_rb = chassis->Add<RigidBody>(physics, 1000);
  Handle<Object> truck = chassis->CreateChild("truck[0]");
  Handle<MeshRenderer> mesh_renderer;
  Handle<AudioSource> source = chassis->Add<AudioSource>(audio);
  float crash_count = 50;
  bool crashed = false;
  float shell_collider_timer = 0;
  std::vector<std::string> played;
};

// Only the farm truck dents; hay is no impact at all; the sled and the fork tractor dent a farm body but are never
// heard and cost no allowance; a knock at speed 1 or less is silent but still counts.
TEST_F(BodyShellTest, ImpactsDentHearAndCountByWhatWasHitAndWhichTruck) {
  struct Case {
    const char* other;
    bool is_main, has_fork;
    float speed;
    bool dents, heard;
    float crash_count;
  };
  for (const Case& c : {
           Case{"wall", true, false, 4, true, true, 46},
           Case{"hay_bale", true, false, 4, false, false, 50},
           Case{"hay_bale", false, false, 30, false, false, 50},
           Case{"wall", false, false, 4, false, true, 46},
           Case{"sled", true, false, 4, true, false, 50},
           Case{"sled_pan", false, false, 4, false, false, 50},
           Case{"wall", true, true, 4, true, false, 50},
           Case{"wall", false, false, 1, false, false, 49},
       }) {
    SCOPED_TRACE(testing::Message() << c.other << " main " << c.is_main << " fork " << c.has_fork << " at " << c.speed);
    mesh_renderer->WritableMesh().positions = Sheet()->positions;
    crash_count = 50;
    played.clear();
    Handle<shellcollide> shell = Ready(c.is_main, c.has_fork);
    Hit(*shell, c.other, c.speed);
    EXPECT_EQ(Dent() > 1e-4f, c.dents);
    EXPECT_EQ(Clips("crash_"), c.heard ? 1 : 0);
    EXPECT_FLOAT_EQ(crash_count, c.crash_count);
    EXPECT_FALSE(crashed);
    Destroy(shell);
  }
}

// The dent is deepest at the contact and deepens with every later impact, toward the contact.
TEST_F(BodyShellTest, ADentIsDeepestNearTheContactAndDeepensWithEachImpact) {
  Handle<shellcollide> shell = Ready(true, false);
  Hit(*shell, "wall", 4);
  const std::vector<Vec3> once = mesh_renderer->WritableMesh().positions;
  const std::vector<Vec3> flat = Sheet()->positions;
  const size_t near = 5 * 11 + 5;  // (0, 1, 2): right behind the contact
  const size_t far = 0;            // (-5, 0, 2)
  EXPECT_GT(glm::distance(once[near], flat[near]), 3 * glm::distance(once[far], flat[far]));
  EXPECT_LT(once[near].z, flat[near].z);  // toward the contact point + normal, at z = 1.5
  Hit(*shell, "wall", 4);
  const std::vector<Vec3>& twice = mesh_renderer->WritableMesh().positions;
  EXPECT_GT(glm::distance(twice[near], flat[near]), 2.5f * glm::distance(once[near], flat[near]));
}

// A single hard impact spends the allowance: one explosion on the chassis, the explosion clip at full volume, and a
// wreck. The wreck starts the 5 s to the end of the run, and a wreck scraping in and out of contacts never restarts
// them, while an unhurt truck leaving a contact keeps its full 5 s.
TEST_F(BodyShellTest, SpendingTheAllowanceExplodesTheTruckOnceAndScrapingNeverRestartsTheWreckTimer) {
  Handle<shellcollide> shell = Ready(false, false);
  Hit(*shell, "wall", 60);
  EXPECT_FLOAT_EQ(crash_count, -10);
  EXPECT_TRUE(crashed);
  ASSERT_EQ(host.explosions.size(), 1u);
  EXPECT_EQ(host.explosions[0], "chassis");
  EXPECT_EQ(Clips("explode"), 1);
  EXPECT_FLOAT_EQ(source->volume, 1);
  EXPECT_EQ(Dent(), 0);
  EXPECT_FLOAT_EQ(shell_collider_timer, shellcollide::kWreckEndDelay);

  Handle<Object> wall = scene.Create("wall");
  shell_collider_timer = 1;
  for (int bounce = 0; bounce < 3; ++bounce) {
    Hit(*shell, "wall", 2);
    shell->OnCollisionExit(Collision{.other = *wall, .other_body = nullptr, .contacts = {}});
  }
  EXPECT_FLOAT_EQ(shell_collider_timer, 1);

  crashed = false;
  crash_count = 50;
  shell_collider_timer = 1;
  shell->OnCollisionExit(Collision{.other = *wall, .other_body = nullptr, .contacts = {}});
  EXPECT_FLOAT_EQ(shell_collider_timer, shellcollide::kWreckEndDelay);
}

}  // namespace
}  // namespace game
