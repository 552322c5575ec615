#pragma once

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/object.h"

namespace engine {

// Owns the tree of objects and runs their behaviours. The systems that its components belong to must outlive it.
class Scene {
 public:
  Scene();
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  // A new, empty object at the top of the tree.
  Handle<Object> Create(std::string name, const Pose& pose = {});

  // The first shown object of that name, parents first.
  Handle<Object> Find(std::string_view name) const;

  // The nameless parent of the objects at the top of the tree, for walking it.
  Object& Root() const { return *root_; }
  size_t ObjectCount() const { return objects_.size(); }

  // One step is BeginStep(), the simulation and its notifications, then EndStep().
  void BeginStep();
  void EndStep();
  // Runs the per-frame updates.
  void Update(float frame_time);

 private:
  friend class Object;
  friend void Destroy(Handle<Object> object);
  friend void Destroy(Handle<Component> component);

  Handle<Object> CreateUnder(Object& parent, std::string name);
  void Track(Tracked& tracked);
  void Untrack(Tracked& tracked);
  void Remove(Object& object);
  void Remove(Component& component);
  void FreeRemoved();
  template <class Call>
  void RunBehaviours(Call call);

  std::deque<uint32_t> generations_;  // a deque, because handles point into it
  std::vector<uint32_t*> free_generations_;

  std::unique_ptr<Object> root_;
  std::vector<std::unique_ptr<Object>> objects_;
  std::vector<Handle<Behaviour>> behaviours_;
  std::vector<Handle<Object>> smoothed_;

  // Destroyed, but perhaps still in use by the running callback.
  std::vector<std::unique_ptr<Object>> removed_objects_;
  std::vector<std::unique_ptr<Component>> removed_components_;
};

}  // namespace engine
