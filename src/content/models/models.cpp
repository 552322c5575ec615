// The models that the game instantiates by name: truck bodies, the chassis, wheels, the driver, ballast, the sled and
// its chain, mud, tyre marks, and the explosion and fire.

#include <functional>
#include <optional>
#include <string>

#include "catalogs/sleds.h"
#include "catalogs/vehicles.h"
#include "content/content.h"
#include "content/models/effects.h"
#include "content/models/hay.h"
#include "content/models/parts.h"
#include "content/models/semi.h"
#include "content/models/trucks.h"
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace content {

namespace {

using models::MeshPtr;

// A bumped shader also needs a normal map under the same name with "_nm" added: "dirt" loads
// Textures/dirt and Textures/dirt_nm. With kDiffuse the second is never asked for, so such a
// texture can do without one.
Material TexturedMaterial(Resources& resources, const std::string& texture, Shader shader) {
  Material material{.shader = shader};
  material.main_texture = resources.textures.Load("Textures/" + texture);
  if (shader == Shader::kBumpedSpecular || shader == Shader::kBumpedDiffuse) {
    material.normal_map = resources.textures.Load("Textures/" + texture + "_nm");
  }
  return material;
}

// A mesh by path, and a template whose first child draws it.
void AddMeshModel(Resources& resources, const std::string& path, const std::string& child,
                  std::function<MeshPtr()> build, std::string texture, Shader shader = Shader::kBumpedSpecular) {
  // The mesh and the template go under the same path, and the template loads the mesh by it, so
  // the two names have to stay equal. The wrapper turns the builder's result into a pointer to a
  // const mesh.
  resources.meshes.Add(path, [build = std::move(build)] { return std::shared_ptr<const Mesh>(build()); });
  // Holds `resources` by reference, so it must outlive the templates registered in it. The strings
  // are copied, as the caller's are gone by the time the template runs.
  resources.AddTemplate(path, [&resources, path, child, texture = std::move(texture), shader](Object& root) {
    const Handle<Object> part = root.CreateChild(child);
    part->Add<MeshRenderer>(resources.meshes.Load(path), TexturedMaterial(resources, texture, shader));
  });
}

void AddTruckBodies(Resources& resources) {
  for (int c = 0; c < static_cast<int>(Vehicles::truck_object_string.size()); ++c) {
    for (int i = 0; i < static_cast<int>(Vehicles::truck_object_string[c].size()); ++i) {
      const std::string path{Vehicles::truck_object_string[c][i]};
      // Both tables are read at the same [c][i], so a truck added to one needs its texture at the
      // same place in the other.
      const std::string texture{Vehicles::truck_texture_string[c][i]};
      // Each truck has its own holder, shared by the two mesh functions below, so the drawn mesh
      // and the hull come from one build, made by whichever is called first. The shared pointer
      // keeps it alive after this loop has ended.
      auto built = std::make_shared<std::optional<models::TruckBody>>();
      const auto body = [built, c, i]() -> const models::TruckBody& {
        if (!*built) *built = models::BuildTruckBody(c, i);
        return **built;
      };
      resources.meshes.Add(path + "_hull", [body] { return std::shared_ptr<const Mesh>(body().hull); });
      AddMeshModel(
          resources, path, "body", [body] { return body().mesh; }, texture);
    }
  }
}

void AddWheels(Resources& resources) {
  for (int style = 0; style < 3; ++style) {
    // The name serves as the mesh path, the template and the end of the texture path: style 1 is
    // "rim_1" with "wheels_tires/rim_1". The three have to be renamed together.
    const std::string name = "rim_" + std::to_string(style);
    AddMeshModel(
        resources, name, "rim_m", [style] { return models::Rim(style); }, "wheels_tires/" + name);
  }
  for (int style = 0; style < 2; ++style) {
    const std::string name = "tire_" + std::to_string(style);
    AddMeshModel(
        resources, name, "tire_m", [style] { return models::Tyre(style); }, "wheels_tires/" + name,
        Shader::kBumpedDiffuse);
  }
  // The arm and the chassis frame share one texture, so repainting "a_arm" changes both, and the
  // chain link as well.
  AddMeshModel(resources, "a_arm", "a_arm_m", models::SuspensionArm, "a_arm", Shader::kDiffuse);
  AddMeshModel(resources, "chassis", "chassis_m", models::ChassisFrame, "a_arm", Shader::kDiffuse);
  AddMeshModel(resources, "weight", "weight_m", models::Ballast, "weights/250", Shader::kDiffuse);
}

void AddDriver(Resources& resources) {
  // Kept beside the template rather than inside it: the first driver made builds the parts, and
  // later ones share the same meshes.
  auto parts = std::make_shared<std::optional<std::vector<models::BearPart>>>();
  resources.AddTemplate("bear_prefab", [&resources, parts](Object& root) {
    if (!*parts) *parts = models::BearParts();
    const Material fur = TexturedMaterial(resources, "bear", Shader::kDiffuse);
    for (const models::BearPart& part : **parts) {
      const Handle<Object> child = root.CreateChild(part.name);
      child->SetLocalPosition(part.pivot);
      child->Add<MeshRenderer>(part.mesh, fur);
    }
    // Added last, so that it takes the parts' places as their rest poses.
    root.Add<Animator>(models::BearClips());
  });
}

void AddSled(Resources& resources) {
  const std::string first_skin{Sleds::sled_texture[0]};
  // The body first, whose mesh the sled's collider is made of; then the wheels' decks, drawn only.
  const std::string body_path = "Prefab/" + std::string{Sleds::sled_string[0]};
  // Registered by hand because AddMeshModel gives a template one child, and the sled needs two
  // meshes under one root. Keeping the decks as a mesh of their own leaves them out of the one
  // stored under the body's path.
  resources.meshes.Add(body_path, [] { return std::shared_ptr<const Mesh>(models::SledBody()); });
  resources.meshes.Add("sled_wheel_decks", [] { return std::shared_ptr<const Mesh>(models::SledWheelDecks()); });
  resources.AddTemplate(body_path, [&resources, body_path, first_skin](Object& root) {
    const Material paint = TexturedMaterial(resources, first_skin, Shader::kBumpedSpecular);
    root.CreateChild("sled_m")->Add<MeshRenderer>(resources.meshes.Load(body_path), paint);
    root.CreateChild("sled_wheel_decks")->Add<MeshRenderer>(resources.meshes.Load("sled_wheel_decks"), paint);
  });
  AddMeshModel(resources, "Prefab/sledpan", "sledpan_m", models::SledPan, first_skin, Shader::kBumpedDiffuse);
  AddMeshModel(resources, "Prefab/weightbox", "weightbox_m", models::WeightBox, first_skin, Shader::kBumpedDiffuse);
  AddMeshModel(resources, "sledweight", "sledweight_m", models::DropWeight, "weights/250", Shader::kDiffuse);
  AddMeshModel(resources, "chain_link", "link_m", models::ChainLink, "a_arm", Shader::kBumpedSpecular);
}

void AddGround(Resources& resources) {
  // The place in this list is the style handed to MudBit, so "mud_a" is style 2. Reordering the
  // names would change which shape each one gets.
  static constexpr const char* kMud[] = {"mud", "mud_square", "mud_a", "mud_b"};
  for (int style = 0; style < 4; ++style) {
    AddMeshModel(
        resources, kMud[style], "bob", [style] { return models::MudBit(style); }, "dirt");
  }
  for (int style = 0; style < 3; ++style) {
    AddMeshModel(
        resources, "wheel_mark_" + std::to_string(style), "mark", [style] { return models::TyreMark(style); }, "dirt");
  }
}

}  // namespace

// Hands over functions rather than finished meshes for the models defined here. Each is found
// later by its string alone, so a changed name has to change wherever it is loaded.
void AddModels(Resources& resources) {
  AddTruckBodies(resources);
  AddWheels(resources);
  AddDriver(resources);
  AddSled(resources);
  AddGround(resources);
  models::AddSemiTrailer(resources);
  models::AddEffects(resources);
  models::AddHay(resources);
}

}  // namespace content
