/*
 * Checks the generated models against the catalogs that name and place them. A fixture registers
 * surfaces and models in a fresh resource store, and the tests pull templates, textures and meshes
 * out of it by path. Some tests ask only that names resolve and object trees have the expected
 * shape; others do geometry on the vertices: closed surfaces, hull clearances, exhaust positions,
 * the gap ahead of the sled. Truck meshes are modelled in a body frame, so those tests first carry
 * them through models::BodyToTruck and then compare them with catalog positions.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "catalogs/sleds.h"
#include "catalogs/terrains.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "content/content.h"
#include "content/models/body_parts.h"
#include "content/models/trucks.h"
#include "engine/animation/animator.h"
#include "engine/particles/particle_system.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/resources.h"
#include "engine/scene/scene.h"

namespace content {
namespace {

// GoogleTest builds a new fixture for each test, so names recorded as missing in one test can't
// show up in another.
class ModelsTest : public ::testing::Test {
 protected:
  ModelsTest() {
    AddSurfaces(resources);
    AddModels(resources);
  }

  // Must stay declared before resources: members are built in declaration order, and resources
  // takes this scene in its initializer.
  Scene scene;
  Resources resources{scene};
};

// Makes an owned string, so that catalog names can be joined with prefixes and suffixes by +.
std::string Str(std::string_view s) {
  return std::string{s};
}

// Every template, texture and material that the truck, wheel and sled builds ask for by name.
TEST_F(ModelsTest, EveryNameTheBuildsUseResolves) {
  // Names fixed here by hand; the loops below add those that come from the catalogs, so a new
  // catalog row is covered without touching these lists.
  std::vector<std::string> templates = {"chassis",
                                        "bear_prefab",
                                        "weight",
                                        "a_arm",
                                        "Prefab/sledpan",
                                        "Prefab/weightbox",
                                        "sledweight",
                                        "chain_link",
                                        "explosion_ps",
                                        "burn_ps",
                                        "mud",
                                        "mud_square",
                                        "mud_a",
                                        "mud_b",
                                        "wheel_mark_0",
                                        "wheel_mark_1",
                                        "wheel_mark_2",
                                        "rim_2",
                                        "tire_1"};
  std::vector<std::string> textures = {"Textures/a_arm",
                                       "Textures/weights/250",
                                       "Textures/wheels_tires/rim_6",
                                       "Textures/wheels_tires/rim_6_nm",
                                       "Textures/wheels_tires/tire_0",
                                       "Textures/wheels_tires/tire_0_nm"};
  for (size_t c = 0; c < Vehicles::truck_object_string.size(); ++c) {
    for (size_t i = 0; i < Vehicles::truck_object_string[c].size(); ++i) {
      templates.push_back(Str(Vehicles::truck_object_string[c][i]));
      textures.push_back("Textures/" + Str(Vehicles::truck_texture_string[c][i]));
      textures.push_back("Textures/" + Str(Vehicles::truck_texture_string[c][i]) + "_nm");
      // The catalog gives a rim and a tyre index per axle, and the same index picks both the
      // template and its texture. Axles that share a wheel push the same names again, which only
      // repeats a lookup.
      for (size_t a = 0; a < Vehicles::wheel_pos[c][i].size(); ++a) {
        const auto rim = static_cast<size_t>(Vehicles::rim[c][i][a]);
        const auto tire = static_cast<size_t>(Vehicles::tire[c][i][a]);
        templates.push_back(Str(Wheels::rim_string[rim]));
        templates.push_back(Str(Wheels::tire_string[tire]));
        textures.push_back("Textures/wheels_tires/" + Str(Wheels::rim_texture[rim]));
        textures.push_back("Textures/wheels_tires/" + Str(Wheels::rim_texture[rim]) + "_nm");
        textures.push_back("Textures/wheels_tires/" + Str(Wheels::tire_texture[tire]));
        textures.push_back("Textures/wheels_tires/" + Str(Wheels::tire_texture[tire]) + "_nm");
      }
    }
  }
  for (size_t s = 0; s < Sleds::sled_string.size(); ++s) {
    templates.push_back("Prefab/" + Str(Sleds::sled_string[s]));
    textures.push_back("Textures/" + Str(Sleds::sled_texture[s]));
  }
  // A normal map is asked for only for sled 0, unlike the trucks and wheels, where each texture
  // has its _nm partner.
  textures.push_back("Textures/" + Str(Sleds::sled_texture[0]) + "_nm");
  templates.push_back(Str(Wheels::rim_string[0]));
  // Here the rim's template name doubles as a texture name directly under Textures/, apart from
  // the wheels_tires set above.
  textures.push_back("Textures/" + Str(Wheels::rim_string[0]));
  textures.push_back("Textures/" + Str(Wheels::rim_string[0]) + "_nm");
  for (const auto name : Terrains::tire_mark_texture) {
    textures.push_back("Textures/" + Str(name));
    textures.push_back("Textures/" + Str(name) + "_nm");
  }
  for (const auto& path : templates) {
    SCOPED_TRACE(path);
    EXPECT_TRUE(resources.Instantiate(path));
  }
  for (const auto& path : textures) EXPECT_TRUE(resources.textures.Load(path)) << path;
  for (const char* path : {"Materials/none", "Materials/smooth", "Materials/pan"}) {
    EXPECT_TRUE(resources.physic_materials.Load(path)) << path;
  }
  for (const char* path : {"Materials/mobile_particle", "Materials/flame_particle"}) {
    EXPECT_TRUE(resources.materials.Load(path)) << path;
  }
  // The streamed message is evaluated only when the check fails, and then the set has an element,
  // so dereferencing begin() is valid.
  EXPECT_TRUE(resources.missing.All().empty()) << *resources.missing.All().begin();
}

// The object trees that the builds rely on: which child is the mesh, and what the driver and effects carry.
TEST_F(ModelsTest, TemplatesHaveTheTreesTheBuildsExpect) {
  const auto chassis = resources.Instantiate("chassis");
  // ASSERT rather than EXPECT, since the next line dereferences the child; a failure ends the test
  // here.
  ASSERT_TRUE(chassis->Child(0));
  EXPECT_EQ(chassis->Child(0)->name, "chassis_m");
  for (const char* path : {"rim_0", "rim_1", "rim_2", "tire_0", "tire_1", "chain_link", "mud", "wheel_mark_0",
                           "Prefab/sled", "Prefab/ih_1064"}) {
    SCOPED_TRACE(path);
    const auto model = resources.Instantiate(path);
    ASSERT_TRUE(model->Child(0));
    EXPECT_TRUE(model->Child(0)->Get<MeshRenderer>());
    // An instance is named after the last part of its path: "Prefab/ih_1064" gives "ih_1064". With
    // no slash, rfind returns npos, adding 1 wraps to 0, and the whole path is compared.
    EXPECT_EQ(model->name, std::string{path}.substr(std::string{path}.rfind('/') + 1));
  }
  const auto bear = resources.Instantiate("bear_prefab");
  const auto animator = bear->Get<Animator>();
  ASSERT_TRUE(animator);
  for (const char* trigger : {"steer_left", "no_steer", "steer_right"}) {
    animator->SetTrigger(trigger);
    EXPECT_EQ(animator->Playing(), trigger);
  }
  for (const char* path : {"explosion_ps", "burn_ps"}) {
    EXPECT_TRUE(resources.Instantiate(path)->GetInHierarchy<ParticleSystem>()) << path;
  }
}

// Closed, outward-facing surfaces with a unit normal at every vertex: what dents and hulls need.
TEST_F(ModelsTest, MeshesAreClosedAndFaceOutward) {
  for (const std::string& path : resources.meshes.Paths()) {
    SCOPED_TRACE(path);
    const auto mesh = resources.meshes.Load(path);
    ASSERT_EQ(mesh->normals.size(), mesh->positions.size());
    ASSERT_EQ(mesh->uvs.size(), mesh->positions.size());
    ASSERT_FALSE(mesh->indices.empty());
    for (const Vec3 n : mesh->normals) ASSERT_NEAR(glm::length(n), 1, 1e-3);
    // Weld by position, then every edge must be walked once each way.
    std::map<std::tuple<int, int, int>, int> welded;
    std::vector<int> id(mesh->positions.size());
    for (size_t v = 0; v < mesh->positions.size(); ++v) {
      // Scaling by 2000 before rounding puts positions on a grid of 0.0005 units, so copies of a
      // corner that were split for their normals or uvs share one key.
      const Vec3 p = mesh->positions[v] * 2000.0f;
      const auto key = std::make_tuple(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)),
                                       static_cast<int>(std::lround(p.z)));
      // The size is read before the insertion, so new positions are numbered 0, 1, 2 and so on; a
      // position already present keeps its first number.
      id[v] = welded.emplace(key, static_cast<int>(welded.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    // Sum of signed tetrahedra from the origin to each triangle. For a closed mesh it is the
    // enclosed volume, positive when the triangles wind counter-clockwise seen from outside.
    double volume = 0;
    for (size_t t = 0; t < mesh->indices.size(); t += 3) {
      const uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
      ASSERT_LT(std::max({a, b, c}), mesh->positions.size());
      volume += glm::dot(mesh->positions[a], glm::cross(mesh->positions[b], mesh->positions[c])) / 6;
      for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
        // An edge whose ends weld together has no length and is skipped. The other two edges of
        // such a triangle then run opposite ways between the same two points and cancel out.
        if (id[from] != id[to]) ++edges[{id[from], id[to]}];
      }
    }
    int open = 0;
    for (const auto& [edge, count] : edges) {
      const auto back = edges.find({edge.second, edge.first});
      // Counts are compared, not just presence: an edge where four triangles meet passes if it is
      // walked twice each way, while two one way and one back is open.
      if (back == edges.end() || back->second != count) ++open;
    }
    EXPECT_EQ(open, 0);
    EXPECT_GT(volume, 0);
  }
}

// A truck's frame is x right, y up, z forward from its chassis; the hull is moved there for these checks.
std::vector<Vec3> HullInTruck(Resources& resources, int c, int i) {
  const auto hull = resources.meshes.Load(Str(Vehicles::truck_object_string[c][i]) + "_hull");
  const Mat4 to_truck = models::BodyToTruck(c, i);
  std::vector<Vec3> points;
  // The w of 1 makes the matrix's translation apply to the point as well as its rotation.
  for (const Vec3 p : hull->positions) points.push_back(Vec3{to_truck * Vec4{p, 1}});
  return points;
}

TEST_F(ModelsTest, HullsRideAboveTheTyresAndMeetTheGroundAtTheWheelieBar) {
  for (int c = 0; c < 5; ++c) {
    for (int i = 0; i < 3; ++i) {
      SCOPED_TRACE(std::to_string(c) + ", " + std::to_string(i));
      const std::vector<Vec3> hull = HullInTruck(resources, c, i);
      const auto& axles = Vehicles::wheel_pos[c][i];
      // The rear axle is found as the one with the smallest z, so the catalog's axle order doesn't
      // matter. One wheel, index 0, stands for its axle.
      float rear_z = kInfinity;
      float rear_ground = 0;
      float touch_down = -kInfinity;  // the highest ground that a tyre meets, pressed right up
      for (size_t a = 0; a < axles.size(); ++a) {
        const float grip = Vehicles::wheel_wc_radius[c][i][a][0];
        touch_down = std::max(touch_down, axles[a][0].y - grip);
        if (axles[a][0].z < rear_z) {
          rear_z = axles[a][0].z;
          // Ground height under the rear tyre with the suspension let down by its target share.
          // For an axle at 0.5, radius 0.4, travel 0.2 and target 0.5 it is 0.5 - 0.4 - 0.1 = 0.
          rear_ground = axles[a][0].y - grip - Vehicles::suspensionDistance[c][i] * Vehicles::jointtarget[c][i];
        }
      }
      // On level ground the tyres carry the truck: nothing ahead of the bar sinks to where they touch down.
      float lowest = kInfinity;
      float back = kInfinity;
      for (const Vec3 p : hull) {
        // Points behind the rear axle are left out, because the wheelie bar there may hang lower.
        if (p.z >= rear_z) lowest = std::min(lowest, p.y);
        back = std::min(back, p.z);
      }
      EXPECT_GT(lowest, touch_down);
      // Rearing up about the rear tyres, the first thing to touch the ground is the bar, at about 15 degrees.
      float first_touch = 90;
      for (const Vec3 p : hull) {
        if (p.z < rear_z - 0.05f) {
          // The angle a point behind the axle must swing down through to reach the ground, taken
          // about the rear tyre's contact point. A point 0.27 up and 1 back touches at about 15
          // degrees; the smallest angle touches first. The 0.05 margin leaves out points almost
          // straight above the contact.
          first_touch = std::min(first_touch, std::atan2(p.y - rear_ground, rear_z - p.z) * kRadToDeg);
        }
      }
      EXPECT_NEAR(first_touch, models::kWheelieAngle, 1.5f);
      // Nothing reaches back into the sled or the other tug-of-war truck.
      EXPECT_GT(back, -1.3f);
    }
  }
}

// For gas trucks only, each catalog emitter must lie within 0.1 of some body vertex, so the effect
// starts at the modelled pipe and not in mid-air.
TEST_F(ModelsTest, StacksEndAtTheCatalogsEmitters) {
  for (int c = 0; c < 5; ++c) {
    if (Vehicles::fuel_type[static_cast<size_t>(c)] != Vehicles::FUEL_GAS) continue;
    for (int i = 0; i < 3; ++i) {
      const auto body = resources.meshes.Load(Str(Vehicles::truck_object_string[c][i]));
      const Mat4 to_truck = models::BodyToTruck(c, i);
      // Emitter positions are relative to the shell, which is itself offset from the chassis
      // position, so both are added before comparing in the truck's frame.
      const Vec3 origin = Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i];
      for (const Vec3 emitter : Vehicles::particle_system_locations[c][i]) {
        const Vec3 wanted = origin + emitter;
        float nearest = kInfinity;
        for (const Vec3 p : body->positions)
          nearest = std::min(nearest, glm::length(Vec3{to_truck * Vec4{p, 1}} - wanted));
        EXPECT_LT(nearest, 0.1f) << c << ", " << i;
      }
    }
  }
}

TEST_F(ModelsTest, SledClearsTheTruckAheadOfIt) {
  const auto sled = resources.meshes.Load("Prefab/sled");
  float front = -kInfinity;
  // The sled's foremost vertex in its own frame. The limit below works out to -0.3, so the whole
  // mesh has to lie behind its origin.
  for (const Vec3 p : sled->positions) front = std::max(front, p.z);
  // A truck's chassis stands about 1 ahead of the sled's origin, and its hull reaches at most 1.3 behind that.
  EXPECT_LT(front, 1 - 1.3f);
}

}  // namespace
}  // namespace content
