/*
 * Builds display models of trucks and sleds from catalog tables and prefabs. Both assemblers make
 * a root at the origin and hang the parts on it through Place, giving positions in the root's
 * frame even for a part nested in another. Retexture repaints a whole subtree, so it is called
 * before differently textured parts are attached. Sizes of wheels are set last, after their tyres
 * are on. The caller moves the finished root.
 */
#include "trucks_view.h"

#include <string>

#include "catalogs/sleds.h"
#include "catalogs/vehicles.h"
#include "catalogs/wheels.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"

namespace gallery {

namespace {

using engine::Euler;
using engine::Handle;
using engine::Object;
using engine::Vec3;
using game::Vehicles;
using game::Wheels;

// The pose and scale are set while the object still has no parent, and only then is it attached.
// If nothing could be instantiated, the null handle is returned before it is touched.
Handle<Object> Place(engine::Resources& resources, const std::string& path, Handle<Object> parent, Vec3 position,
                     Vec3 euler = Vec3{0}, Vec3 scale = Vec3{1}) {
  Handle<Object> object = resources.Instantiate(path, position, Euler(euler));
  if (!object) return object;
  object->SetLocalScale(scale);
  object->SetParent(parent);
  return object;
}

// Every material of every renderer below the object gets the same texture and its "_nm" normal
// map, so anything already attached is repainted too.
void Retexture(engine::Resources& resources, Handle<Object> object, const std::string& texture) {
  for (const Handle<Object> part : object->Hierarchy()) {
    if (const auto renderer = part->Get<engine::MeshRenderer>()) {
      for (auto& material : renderer->materials) {
        material.main_texture = resources.textures.Load("Textures/" + texture);
        material.normal_map = resources.textures.Load("Textures/" + texture + "_nm");
      }
    }
  }
}

void AddWheels(engine::Resources& resources, Handle<Object> root, int c, int i) {
  const auto& positions = Vehicles::wheel_pos[c][i];
  for (size_t a = 0; a < positions.size(); ++a) {
    const int rim = Vehicles::rim[c][i][a];
    const int tire = Vehicles::tire[c][i][a];
    for (size_t w = 0; w < 2; ++w) {
      const Vec3 pos = positions[a][w];
      const Vec3 scale = Vehicles::wheel_scale[c][i][a][w];
      // Mirrors the second tyre between the two sides: with a scale.x of 0.5 it is shifted by
      // -0.55 for w = 0 and by +0.55 for w = 1.
      const float d = w == 0 ? 1.0f : -1.0f;
      const Handle<Object> wheel = Place(resources, std::string{Wheels::rim_string[rim]}, root, pos);
      // The rim's first child carries the texture, the tyres and the size. The arm below hangs on
      // the wheel itself, so the wheel's scale doesn't stretch it.
      const Handle<Object> mesh = wheel->Child(0);
      Retexture(resources, mesh, "wheels_tires/" + std::string{Wheels::rim_texture[rim]});
      // Attached after the rim is retextured, or the tyre would take on the rim's texture.
      const Handle<Object> tyre = Place(resources, std::string{Wheels::tire_string[tire]}, mesh, pos);
      if (Vehicles::wheels_per_axle[c][i][a] == 4) {
        Place(resources, std::string{Wheels::tire_string[tire]}, tyre, pos + Vec3{scale.x * -1.1f * d, 0, 0}, Vec3{0},
              scale);
      }
      mesh->SetLocalScale(scale);  // last, as the game's size step does, so that the tyres grow with the rim
      Place(resources, "a_arm", wheel, pos, {0, w % 2 == 1 ? 90.0f : -90.0f, 0}, Vehicles::a_arm_scale[c][i]);
    }
  }
}

}  // namespace

Handle<Object> AssembleTruck(engine::Resources& resources, int c, int i) {
  const Handle<Object> root = resources.Instantiate("chassis");
  // Only this child is moved, scaled or hidden. The root stays as it is, so a truck with an
  // invisible chassis still shows its body, wheels and weights.
  const Handle<Object> frame = root->Child(0);
  frame->SetLocalPosition(Vehicles::chassis_position[c][i]);
  frame->SetLocalScale(Vehicles::chassis_scale[c][i]);
  frame->SetActive(Vehicles::chassis_visible[c][i]);
  Place(resources, std::string{Vehicles::truck_object_string[c][i]}, root,
        Vehicles::chassis_position[c][i] + Vehicles::shell_position[c][i], Vehicles::shell_rotation[c][i],
        Vehicles::shell_scale[c][i]);
  if (Vehicles::has_dude[c][i]) Place(resources, "bear_prefab", root, Vehicles::dude_position[c][i]);
  for (size_t k = 0; k < 2; ++k) {
    Place(resources, "weight", root, Vehicles::weight_pos[c][i][k], Vehicles::weight_rot[c][i][k],
          Vehicles::weight_localScale[0]);
  }
  AddWheels(resources, root, c, i);
  return root;
}

Handle<Object> AssembleSled(engine::Resources& resources, int skin) {
  const std::string texture{game::Sleds::sled_texture[static_cast<size_t>(skin)]};
  const Handle<Object> root =
      Place(resources, "Prefab/" + std::string{game::Sleds::sled_string[0]}, nullptr, Vec3{0}, Vec3{0}, {1.4f, 1, 1});
  // Done while the sled body is alone under the root; the pan and wheels that follow keep their
  // own textures.
  Retexture(resources, root, texture);
  Place(resources, "Prefab/sledpan", root, {0, -0.02f, -0.1f}, Vec3{0}, {1.1f, 1, 1.1f});
  const Handle<Object> box =
      Place(resources, "Prefab/weightbox", root, game::Sleds::sledweight_pos[0], {0, 90, 0}, {2, 2.5f, 2.2f});
  Retexture(resources, box, texture);
  // Twelve wheels: three rows, each with an outer pair at 1.1 and an inner pair at 0.6 from the
  // centre line. The tyre goes on before the rim is scaled, so both are narrowed together.
  for (float z : {-6.0f, -6.8f, -7.6f}) {
    for (float x : {1.1f, -1.1f, 0.6f, -0.6f}) {
      const Handle<Object> rim = Place(resources, "rim_2", root, {x, -0.14f, z});
      Retexture(resources, rim, "wheels_tires/rim_6");
      Place(resources, "tire_1", rim->Child(0), {x, -0.14f, z});
      rim->SetLocalScale({0.4f, 0.9f, 0.9f});
    }
  }
  for (int side = 0; side < 2; ++side) {
    const float x = side == 0 ? 1.3f : -1.3f;
    const Handle<Object> wheel = Place(resources, "rim_0", root, {x, 0, -1.5f}, {0, 0, side == 0 ? 90.0f : -90.0f});
    Place(resources, "tire_1", wheel, {x, 0, -1.5f}, {0, 0, side == 0 ? 90.0f : -90.0f});
    wheel->SetLocalScale({0.5f, 0.75f, 0.75f});
  }
  // Offsets of the six drop weights in x and z from the box: three by two, 0.38 apart both ways.
  const float offsets[][2] = {{-0.44f, 0.08f}, {-0.44f, 0.46f}, {-0.06f, 0.08f},
                              {-0.06f, 0.46f}, {0.32f, 0.08f},  {0.32f, 0.46f}};
  // Read while the root is still at the origin, so this position is in the same frame as the
  // others passed to Place.
  const Vec3 box_at = box->Position();
  for (const auto& offset : offsets) {
    Place(resources, "sledweight", root, box_at + Vec3{offset[0], 0.25f, offset[1]}, {0, 90, 0});
  }
  // Links 0.08 apart, every second one turned a quarter round so that neighbours cross as in a
  // real chain. The last is at z = -0.88.
  for (int k = 0; k < 12; ++k)
    Place(resources, "chain_link", root, {0, -0.05f, -0.08f * static_cast<float>(k)}, {0, 0, (k % 2) * 90.0f});
  return root;
}

}  // namespace gallery
