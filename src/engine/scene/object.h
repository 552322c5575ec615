#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

class Scene;

inline constexpr int kIgnoreRaycastLayer = 2;

// A named node of the scene's tree, with a pose, a scale and components. Made by Scene::Create().
class Object final : public Tracked {
 public:
  Object(Scene& scene, std::string object_name) : name(std::move(object_name)), scene_(scene) {}

  std::string name;
  int layer = 0;

  Scene& GetScene() const { return scene_; }
  bool NameContains(std::string_view part) const { return name.find(part) != std::string::npos; }

  // Showing. An object is shown when it and all above it are active.
  void SetActive(bool active);
  bool IsActive() const { return active_; }
  bool IsShown() const { return shown_; }

  // The tree. The spans are good until the tree next changes.
  Handle<Object> Parent() const;  // absent at the top of the tree
  std::span<Object* const> Children() const { return children_; }
  Handle<Object> Child(size_t index) const { return index < children_.size() ? children_[index] : nullptr; }
  // Keeps the world pose and size, and makes it the last child. An absent parent means the top of the tree.
  void SetParent(Handle<Object> parent);
  void SetAsFirstChild();
  // A new last child that stands where this object stands.
  Handle<Object> CreateChild(std::string child_name);
  // This object and everything below it, shown or not, parents first.
  std::vector<Handle<Object>> Hierarchy();

  // Pose in the world.
  Vec3 Position() const { return Vec3{WorldMatrix()[3]}; }
  Quat Rotation() const;
  Vec3 EulerAngles() const { return engine::EulerAngles(Rotation()); }
  Pose WorldPose() const { return {Position(), Rotation()}; }
  // Along its own axes. Only a likeness where it is turned within a parent that is scaled unevenly.
  Vec3 WorldScale() const;
  Vec3 Right() const { return Rotation() * kRight; }
  Vec3 Up() const { return Rotation() * kUp; }
  Vec3 Forward() const { return Rotation() * kForward; }
  const Mat4& WorldMatrix() const;
  Vec3 ToWorld(Vec3 local_point) const { return WorldMatrix() * Vec4{local_point, 1}; }
  Vec3 ToLocal(Vec3 world_point) const;
  void SetPosition(Vec3 position);
  void SetRotation(Quat rotation);
  void SetEulerAngles(Vec3 degrees) { SetRotation(Euler(degrees)); }
  void SetWorldPose(const Pose& pose);
  void Translate(Vec3 world_offset) { SetPosition(Position() + world_offset); }
  // Turns it about its own axes.
  void Rotate(Vec3 degrees) { SetLocalRotation(local_.rotation * Euler(degrees)); }
  void LookAt(Vec3 world_point) { SetRotation(LookRotation(world_point - Position())); }

  // Pose within the parent.
  Vec3 LocalPosition() const { return local_.position; }
  Quat LocalRotation() const { return local_.rotation; }
  Vec3 LocalScale() const { return local_scale_; }
  void SetLocalPosition(Vec3 position);
  void SetLocalRotation(Quat rotation);
  void SetLocalScale(Vec3 scale);

  // Changes whenever the world matrix may have: a cheap way to see that the object has been moved.
  uint32_t PoseVersion() const;

  // Has it drawn between its poses of the last two steps; what is below it goes along. For what moves step by step:
  // rigid bodies and cameras ask for it themselves.
  void SmoothBetweenSteps();
  // Has it drawn where it is until the next step, because it has jumped there.
  void SkipSmoothing() { smoothing_.reset(); }
  // The world matrix to draw with, `blend` (0..1) of the way through the last step, given that of its parent.
  Mat4 DrawMatrix(const Mat4& parent_draw_matrix, float blend) const;

  template <class T, class... Args>
  Handle<T> Add(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* added = component.get();
    Attach(std::move(component));
    return added;
  }

  // Its first component of that type.
  template <class T>
  Handle<T> Get() const {
    for (const auto& component : components_) {
      if (T* found = dynamic_cast<T*>(component.get())) return found;
    }
    return nullptr;
  }

  // The first such component on it or below it, shown or not.
  template <class T>
  Handle<T> GetInHierarchy() const {
    if (Handle<T> own = Get<T>()) return own;
    for (const Object* child : children_) {
      if (Handle<T> found = child->GetInHierarchy<T>()) return found;
    }
    return nullptr;
  }

  // The nearest such component on it or above it.
  template <class T>
  Handle<T> GetInParents() const {
    for (const Object* object = this; object != nullptr; object = object->parent_) {
      if (Handle<T> found = object->Get<T>()) return found;
    }
    return nullptr;
  }

  std::span<const std::unique_ptr<Component>> Components() const { return components_; }
  std::span<Behaviour* const> Behaviours() const { return behaviours_; }

 private:
  friend class Scene;

  struct Smoothing {
    Pose from;
    Pose to;
  };

  void Attach(std::unique_ptr<Component> component);
  void LinkTo(Object& parent);
  void Unlink();
  void MarkMoved();
  void RefreshWorld() const;
  void RefreshShown();
  std::vector<Handle<Component>> ComponentHandles() const;

  Scene& scene_;
  size_t storage_index_ = 0;
  Object* parent_ = nullptr;
  std::vector<Object*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  std::vector<Behaviour*> behaviours_;
  bool active_ = true;
  bool shown_ = true;

  Pose local_;
  Vec3 local_scale_{1};
  // The world pose is worked out on demand. While an object's is stale, so is that of everything below it.
  mutable bool world_stale_ = true;
  mutable Mat4 world_matrix_{1};
  mutable Quat world_rotation_ = kNoRotation;
  mutable uint32_t pose_version_ = 0;

  bool smoothed_ = false;
  std::optional<Smoothing> smoothing_;
};

// Removes an object with all below it, or one component. Handles read as absent at once; the memory goes when the
// running callback has returned. Destroying what is absent does nothing.
void Destroy(Handle<Object> object);
void Destroy(Handle<Component> component);

}  // namespace engine
