#include "engine/scene/resources.h"

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"

namespace engine {

Resources::Resources(Scene& scene) : scene_(scene) {
  // A texture is painted on a worker from when the game loads it, as a venue or a screen is built, so that its first
  // frame need not wait for the painting.
  textures.on_built = [](const Texture& texture) { texture.PaintSoon(); };
}

void MissingPaths::Report(std::string_view path) {
  if (paths_.emplace(path).second) log::Warning("there is no resource \"{}\"", path);
}

void Resources::AddTemplate(std::string path, Template build) {
  templates.Add(std::move(path), [build = std::move(build)] { return std::make_shared<const Template>(build); });
}

Handle<Object> Resources::Instantiate(std::string_view path, Vec3 position, Quat rotation) {
  const std::shared_ptr<const Template> build = templates.Load(path);
  if (!build) return nullptr;
  Handle<Object> object = scene_.Create(std::string{path.substr(path.rfind('/') + 1)});
  (*build)(*object);
  object->SetWorldPose({position, rotation});
  return object;
}

}  // namespace engine
