#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/handle.h"

namespace engine {

class AudioClip;
class Mesh;
class Object;
class Scene;
class Texture;
struct Material;
struct PhysicMaterial;

// The paths that were asked for and not found. Each is logged once.
class MissingPaths {
 public:
  void Report(std::string_view path);
  const std::set<std::string, std::less<>>& All() const { return paths_; }

 private:
  std::set<std::string, std::less<>> paths_;
};

// Resources of one kind by path, each built at its first use and shared from then on.
template <class T>
class Library {
 public:
  using Builder = std::function<std::shared_ptr<const T>()>;

  explicit Library(MissingPaths& missing) : missing_(missing) {}

  void Add(std::string path, Builder builder) { entries_[std::move(path)] = {std::move(builder), nullptr}; }

  // Null for an unknown path.
  std::shared_ptr<const T> Load(std::string_view path) {
    const auto found = entries_.find(path);
    if (found == entries_.end()) {
      missing_.Report(path);
      return nullptr;
    }
    Entry& entry = found->second;
    if (!entry.built) {
      entry.built = entry.builder();
      if (entry.built && on_built) on_built(*entry.built);
    }
    return entry.built;
  }

  // Told of each resource as it is built.
  std::function<void(const T&)> on_built;

  std::vector<std::string> Paths() const {
    std::vector<std::string> paths;
    paths.reserve(entries_.size());
    for (const auto& [path, entry] : entries_) paths.push_back(path);
    return paths;
  }

 private:
  struct Entry {
    Builder builder;
    std::shared_ptr<const T> built;
  };

  MissingPaths& missing_;
  std::map<std::string, Entry, std::less<>> entries_;
};

// An object template: gives a new, empty object at the origin its components and children.
using Template = std::function<void(Object& root)>;

// All that the game loads by path.
class Resources {
 public:
  explicit Resources(Scene& scene);

  void AddTemplate(std::string path, Template build);

  // A copy of a template at a world pose, named after the last part of its path. Absent for an unknown path.
  Handle<Object> Instantiate(std::string_view path, Vec3 position = Vec3{0}, Quat rotation = kNoRotation);

  MissingPaths missing;
  Library<Template> templates{missing};
  Library<Mesh> meshes{missing};
  Library<Texture> textures{missing};
  Library<Material> materials{missing};
  Library<PhysicMaterial> physic_materials{missing};
  Library<AudioClip> clips{missing};

 private:
  Scene& scene_;
};

}  // namespace engine
