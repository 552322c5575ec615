#include "truck/deformable_ground.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "engine/scene/scene.h"

namespace game {
namespace {

// A flat 41 x 41 grid of vertices a quarter apart, from -5 to 5 in x and z.
std::shared_ptr<Mesh> Ground() {
  auto mesh = std::make_shared<Mesh>();
  for (int z = 0; z <= 40; ++z) {
    for (int x = 0; x <= 40; ++x) {
      mesh->positions.push_back({x * 0.25f - 5, 0, z * 0.25f - 5});
      mesh->normals.push_back(kUp);
    }
  }
  for (uint32_t z = 0; z < 40; ++z) {
    for (uint32_t x = 0; x < 40; ++x) {
      const uint32_t a = z * 41 + x;
      mesh->indices.insert(mesh->indices.end(), {a, a + 41, a + 1, a + 1, a + 41, a + 42});
    }
  }
  return mesh;
}

class DeformableGroundTest : public testing::Test {
 protected:
  DeformableGroundTest() { ground->Add<MeshRenderer>(Ground()); }

  Handle<DeformableMesh> AddGround() { return ground->Add<DeformableMesh>(random); }

  void Step() {
    scene.BeginStep();
    physics.Step();
    scene.EndStep();
  }

  // A wheel mesh whose trigger box is 0.4 wide, at a scale of 2 across.
  Handle<Object> Wheel(Vec3 at) {
    Handle<Object> wheel = scene.Create("wheel_m[1][0]_tractor[0]", {at});
    wheel->SetLocalScale({2, 1, 1});
    wheel->Add<BoxCollider>(physics, Vec3{0}, Vec3{0.4f, 1, 1});
    return wheel;
  }

  int Sunk(const DeformableMesh& deformable) const {
    int sunk = 0;
    for (size_t i = 0; i < deformable.modifiedVertices.size(); ++i) {
      sunk += deformable.modifiedVertices[i].y < deformable.originalVertices[i].y ? 1 : 0;
    }
    return sunk;
  }

  Physics physics;
  Scene scene;
  Random random{5};
  Handle<Object> ground = scene.Create("arena_ground");
};

TEST_F(DeformableGroundTest, NothingIsQueuedOrPressedBeforeTheGroundHasRun) {
  Handle<DeformableMesh> deformable = AddGround();
  Handle<Object> wheel = Wheel({0, 0, 0});
  for (int n = 0; n < 5; ++n) deformable->OnTriggerStay(*wheel->Get<Collider>());
  deformable->AddDepression({0, 0, 0}, 3);
  EXPECT_FALSE(deformable->ok_deform);
  EXPECT_TRUE(deformable->holds.empty());
  Step();
  EXPECT_TRUE(deformable->ok_deform);
  EXPECT_EQ(deformable->total_movement.size(), deformable->originalVertices.size());
  EXPECT_EQ(Sunk(*deformable), 0);
}

// The first stay only runs the fresh timer down below 0; the next queues a depression as wide as the wheel's box and
// centred that far behind it; then at most one more every 0.1 s of contact.
TEST_F(DeformableGroundTest, AStayingWheelQueuesAtMostOneDepressionEveryTenthOfASecond) {
  Handle<DeformableMesh> deformable = AddGround();
  Step();
  Handle<Object> wheel = Wheel({1, 0.3f, 2});
  Collider& box = *wheel->Get<Collider>();
  deformable->OnTriggerStay(box);
  EXPECT_TRUE(deformable->holds.empty());
  deformable->OnTriggerStay(box);
  ASSERT_EQ(deformable->holds.size(), 1u);
  EXPECT_FLOAT_EQ(deformable->sizes[0], 0.8f);
  EXPECT_NEAR(glm::distance(deformable->holds[0], Vec3(1, 0.3f, 1.2f)), 0, 1e-6f);

  std::vector<int> queued_at;
  for (int n = 0; n < 100; ++n) {
    const size_t before = deformable->holds.size();
    deformable->OnTriggerStay(box);
    if (deformable->holds.size() > before) queued_at.push_back(n);
  }
  ASSERT_GE(queued_at.size(), 13u);
  for (size_t k = 1; k < queued_at.size(); ++k) EXPECT_GE((queued_at[k] - queued_at[k - 1]) * kStepTime, 0.1f);

  Handle<Object> stone = scene.Create("stone", {Vec3{0}});
  stone->Add<SphereCollider>(physics, Vec3{0}, 0.5f);
  const size_t before = deformable->holds.size();
  for (int n = 0; n < 50; ++n) deformable->OnTriggerStay(*stone->Get<Collider>());
  EXPECT_EQ(deformable->holds.size(), before);  // no box, no rut
}

// Each frame applies the oldest depression, and the mesh sees it at the frame after.
TEST_F(DeformableGroundTest, QueuedDepressionsArePressedOnePerFrameOldestFirst) {
  Handle<DeformableMesh> deformable = AddGround();
  Step();
  deformable->holds = {{-3, 0, 0}, {0, 0, 0}, {3, 0, 0}};
  deformable->sizes = {0.6f, 0.6f, 0.6f};
  Handle<Object> wheel = Wheel({0, 0, 0});  // a fourth, queued through the sensor, keeps the queue switched on
  deformable->OnTriggerStay(*wheel->Get<Collider>());
  deformable->OnTriggerStay(*wheel->Get<Collider>());
  ASSERT_EQ(deformable->holds.size(), 4u);
  const auto sunk_near = [&](float x) {
    for (size_t i = 0; i < deformable->modifiedVertices.size(); ++i) {
      const Vec3& o = deformable->originalVertices[i];
      if (std::abs(o.x - x) < 0.1f && std::abs(o.z) < 0.1f) return deformable->modifiedVertices[i].y < o.y;
    }
    return false;
  };
  const Mesh& shown = ground->Get<MeshRenderer>()->WritableMesh();
  scene.Update(0.016f);
  EXPECT_TRUE(sunk_near(-3));
  EXPECT_FALSE(sunk_near(0));
  EXPECT_EQ(shown.positions, deformable->originalVertices);  // not yet
  scene.Update(0.016f);
  EXPECT_TRUE(sunk_near(0));
  EXPECT_FALSE(sunk_near(3));
  EXPECT_NE(shown.positions, deformable->originalVertices);
  scene.Update(0.016f);
  scene.Update(0.016f);
  EXPECT_TRUE(deformable->holds.empty());
  scene.Update(0.016f);
  EXPECT_EQ(shown.positions, deformable->modifiedVertices);
}

// A vertex drops once by its own depth and stays there, however often it is pressed; distance is measured from the
// ground's position plus the stored coordinates, so the ground's turn and scale play no part.
TEST_F(DeformableGroundTest, AVertexSinksOnceByItsOwnDepthWithinTheUnturnedRadius) {
  ground->SetPosition({10, 0, 0});
  ground->SetEulerAngles({0, 90, 0});
  ground->SetLocalScale({3, 1, 3});
  Handle<DeformableMesh> deformable = AddGround();
  Step();
  Handle<PhysicsDeformer> deformer = scene.Create("roller")->Add<PhysicsDeformer>();
  deformer->deformableMesh = deformable;
  Handle<Object> ball = scene.Create("ball");
  const ContactPoint contact{.point = {11, 0, 0}, .normal = kUp};
  deformer->OnCollisionStay({.other = *ball, .other_body = nullptr, .contacts = {&contact, 1}});
  deformable->AddDepression({11, 0, 0}, 1);
  deformable->AddDepression({11.5f, 0, 0}, 1);
  int sunk = 0;
  for (size_t i = 0; i < deformable->modifiedVertices.size(); ++i) {
    const Vec3& o = deformable->originalVertices[i];
    const Vec3& v = deformable->modifiedVertices[i];
    const float from_first = glm::distance(Vec3(10, 0, 0) + o, Vec3(11, 0, 0));
    const float from_second = glm::distance(Vec3(10, 0, 0) + o, Vec3(11.5f, 0, 0));
    if (from_first < 1 || from_second < 1) {
      ++sunk;
      EXPECT_FLOAT_EQ(v.y, o.y - deformable->total_movement[i]);
      EXPECT_GE(deformable->total_movement[i], 0.19f);
      EXPECT_LE(deformable->total_movement[i], 0.3f);
      EXPECT_EQ(v.x, o.x);
      EXPECT_EQ(v.z, o.z);
    } else {
      EXPECT_EQ(v, o);
    }
  }
  EXPECT_GT(sunk, 40);
}

// An untouched grid is drawn in whole blocks of cells; once rutted, the cells round the rut are drawn one by one.
// Either way the triangles cover the ground once, face up, and meet edge to edge, so that no crack opens at a block's
// border.
TEST_F(DeformableGroundTest, FlatBlocksAreDrawnWholeAndMeetTheRuttedCellsWithoutCracks) {
  Handle<DeformableMesh> deformable = AddGround();
  const Mesh& shown = ground->Get<MeshRenderer>()->WritableMesh();
  const auto expect_whole_cover = [&](const char* when) {
    SCOPED_TRACE(when);
    float area = 0;
    std::map<std::pair<uint32_t, uint32_t>, int> edges;
    for (size_t t = 0; t + 2 < shown.indices.size(); t += 3) {
      const Vec3 a = shown.positions[shown.indices[t]];
      const Vec3 up = glm::cross(shown.positions[shown.indices[t + 1]] - a, shown.positions[shown.indices[t + 2]] - a);
      EXPECT_GT(up.y, 0);
      area += up.y / 2;
      for (size_t c = 0; c < 3; ++c) {
        const uint32_t from = shown.indices[t + c];
        const uint32_t to = shown.indices[t + (c + 1) % 3];
        ++edges[{std::min(from, to), std::max(from, to)}];
      }
    }
    EXPECT_NEAR(area, 100, 1e-3f);
    for (const auto& [edge, uses] : edges) {
      const Vec3 a = shown.positions[edge.first];
      const Vec3 b = shown.positions[edge.second];
      const bool rim = (std::abs(a.x) == 5 && a.x == b.x) || (std::abs(a.z) == 5 && a.z == b.z);
      EXPECT_EQ(uses, rim ? 1 : 2) << a.x << "," << a.z << " to " << b.x << "," << b.z;
    }
  };
  Step();
  EXPECT_EQ(shown.indices.size(), 10u * 10 * 2 * 3);
  expect_whole_cover("untouched");

  deformable->AddDepression({0.1f, 0, 0.1f}, 0.3f);
  scene.Update(0.016f);
  // The sunk vertices lie in the four blocks round the middle, each drawn as 32 cells' triangles.
  const size_t cut = 4 * 32;
  const size_t fanned = 8 * 7;  // each block beside them: a fan of four sides, one of them along the cut blocks
  EXPECT_EQ(shown.indices.size(), (cut + fanned + (100 - 4 - 8) * 2) * 3);
  expect_whole_cover("rutted");
  for (size_t i = 0; i < shown.positions.size(); ++i) {
    if (deformable->modifiedVertices[i].y < deformable->originalVertices[i].y) {
      EXPECT_NE(std::find(shown.indices.begin(), shown.indices.end(), i), shown.indices.end())
          << "a sunk vertex unused";
    }
  }
}

// Through the simulation: a wheel box resting in the ground's trigger for a second ruts the ground some seven to ten
// times, never more than once in a tenth of a second.
TEST_F(DeformableGroundTest, AWheelRestingInTheGroundsTriggerRutsItEveryTenthOfASecond) {
  ground->Add<BoxCollider>(physics, Vec3{0}, Vec3{10, 1, 10})->SetTrigger(true);
  Handle<DeformableMesh> deformable = AddGround();
  Handle<Object> wheel = Wheel({0, 0.2f, 0});
  wheel->Add<RigidBody>(physics)->SetKinematic(true);
  int pressed = 0;
  for (int n = 0; n < 50; ++n) {
    Step();
    const size_t queued = deformable->holds.size();
    scene.Update(kStepTime);
    pressed += deformable->holds.size() < queued ? 1 : 0;
  }
  EXPECT_GE(pressed, 7);
  EXPECT_LE(pressed, 10);
  EXPECT_GT(Sunk(*deformable), 0);
}

}  // namespace
}  // namespace game
