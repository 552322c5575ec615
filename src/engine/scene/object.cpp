/*
 * Keeps a tree of objects whose world poses are derived from local ones on demand. Setters write
 * the local pose and mark the object and all below it stale; the first read afterwards refreshes
 * the chain of parents and then the object. Setters of world values convert through the parent and
 * end in the local setters. Being shown is instead pushed down the tree at once, with callbacks to
 * the components on the way.
 */
#include "engine/scene/object.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/gtc/matrix_inverse.hpp>

#include "engine/scene/scene.h"

namespace engine {
namespace {

// A move of more than this within one step is a jump, and is not drawn as a motion.
constexpr float kLongestSmoothedMove = 3;

// How `matrix` stretches the axes of `rotation`.
Vec3 ScaleAlong(Quat rotation, const glm::mat3& matrix) {
  const glm::mat3 axes = glm::mat3_cast(rotation);
  // Each dot product measures a matrix column along its unit axis: an axis scaled by 2 gives 2, a
  // mirrored one a negative number.
  return {glm::dot(axes[0], matrix[0]), glm::dot(axes[1], matrix[1]), glm::dot(axes[2], matrix[2])};
}

bool IsInvertible(const Mat4& matrix) {
  return std::abs(glm::determinant(glm::mat3{matrix})) > 1e-20f;
}

}  // namespace

void Object::SetActive(bool active) {
  if (active_ == active) return;
  active_ = active;
  RefreshShown();
}

void Object::RefreshShown() {
  const bool shown = active_ && (parent_ == nullptr || parent_->shown_);
  // Children depend only on their parent's shown_, so where it stays the same the whole subtree
  // can be skipped. It also means that shown_ must be set before the children are visited.
  if (shown == shown_) return;
  shown_ = shown;
  smoothing_.reset();
  // A component may add or remove children and components as it hears of this.
  const std::vector<Handle<Object>> children(children_.begin(), children_.end());
  // Handles are walked instead of the vectors, and tested again at each turn, because an earlier
  // callback may have destroyed a later entry.
  for (const Handle<Component>& component : ComponentHandles()) {
    if (component) component->OnShownChanged(shown);
  }
  for (const Handle<Object>& child : children) {
    if (child) child->RefreshShown();
  }
}

std::vector<Handle<Component>> Object::ComponentHandles() const {
  std::vector<Handle<Component>> handles;
  handles.reserve(components_.size());
  for (const auto& component : components_) handles.emplace_back(component.get());
  return handles;
}

Handle<Object> Object::Parent() const {
  return parent_ == &scene_.Root() ? nullptr : parent_;
}

void Object::SetParent(Handle<Object> parent) {
  Object& new_parent = parent ? *parent : scene_.Root();
  // The new parent may not be this object or anything below it: that would close a loop, and the
  // walks up and down the tree rely on there being none.
  for (const Object* above = &new_parent; above != nullptr; above = above->parent_) assert(above != this);

  // Pose and size are read while the old parent is still linked, since both are worked out through
  // it.
  const Pose pose = WorldPose();
  const Vec3 size = WorldScale();
  Unlink();
  LinkTo(new_parent);
  SetWorldPose(pose);
  // With a local scale of 1, WorldScale() gives just what the new parents contribute along the
  // object's axes, so the rotation has to be in place first.
  SetLocalScale(Vec3{1});
  const Vec3 inherited = WorldScale();
  // A size of 6 under an inherited 2 becomes a local 3. Where the inherited scale is 0 the boolean
  // mix picks the size itself, so the result of dividing by zero is dropped.
  SetLocalScale(glm::mix(size / inherited, size, glm::equal(inherited, Vec3{0})));

  RefreshShown();
  for (const Handle<Object>& object : Hierarchy()) {
    for (const auto& component : object->components_) component->OnParentChanged();
  }
}

void Object::LinkTo(Object& parent) {
  parent_ = &parent;
  parent.children_.push_back(this);
  MarkMoved();
}

void Object::Unlink() {
  std::erase(parent_->children_, this);
  parent_ = nullptr;
}

void Object::SetAsFirstChild() {
  std::vector<Object*>& siblings = parent_->children_;
  const auto self = std::ranges::find(siblings, this);
  // Brings this object to the front and keeps the others in order: A B C becomes C A B for C.
  std::rotate(siblings.begin(), self, self + 1);
}

Handle<Object> Object::CreateChild(std::string child_name) {
  return scene_.CreateUnder(*this, std::move(child_name));
}

std::vector<Handle<Object>> Object::Hierarchy() {
  std::vector<Handle<Object>> objects;
  std::vector<Object*> waiting{this};
  while (!waiting.empty()) {
    Object* object = waiting.back();
    waiting.pop_back();
    objects.emplace_back(object);
    // Pushed in reverse, so that the first child is popped first and its whole subtree is listed
    // before the next sibling.
    waiting.insert(waiting.end(), object->children_.rbegin(), object->children_.rend());
  }
  return objects;
}

void Object::MarkMoved() {
  // Stopping here relies on everything below a stale object being stale already. RefreshWorld()
  // keeps that true by refreshing the parents before it clears its own flag.
  if (world_stale_) return;
  world_stale_ = true;
  for (Object* child : children_) child->MarkMoved();
}

void Object::RefreshWorld() const {
  if (!world_stale_) return;
  world_matrix_ = Compose(local_.position, local_.rotation, local_scale_);
  world_rotation_ = local_.rotation;
  if (parent_ != nullptr) {
    // This call must come before the next line, which reads the parent's world_rotation_ directly
    // and needs it fresh.
    world_matrix_ = parent_->WorldMatrix() * world_matrix_;
    world_rotation_ = parent_->world_rotation_ * world_rotation_;
  }
  world_stale_ = false;
  // Counts refreshes, not moves: three setters in a row followed by one read add 1.
  ++pose_version_;
}

const Mat4& Object::WorldMatrix() const {
  RefreshWorld();
  return world_matrix_;
}

Quat Object::Rotation() const {
  RefreshWorld();
  return world_rotation_;
}

uint32_t Object::PoseVersion() const {
  RefreshWorld();
  return pose_version_;
}

Vec3 Object::WorldScale() const {
  return ScaleAlong(Rotation(), glm::mat3{WorldMatrix()});
}

Vec3 Object::ToLocal(Vec3 world_point) const {
  const Mat4& matrix = WorldMatrix();
  // A parent flattened to scale 0 has no inverse, so every point maps to its origin and no
  // infinities reach the local position.
  if (!IsInvertible(matrix)) return Vec3{0};
  return glm::inverse(glm::mat3{matrix}) * (world_point - Position());
}

void Object::SetPosition(Vec3 position) {
  SetLocalPosition(parent_ != nullptr ? parent_->ToLocal(position) : position);
}

void Object::SetRotation(Quat rotation) {
  SetLocalRotation(parent_ != nullptr ? glm::conjugate(parent_->Rotation()) * rotation : rotation);
}

void Object::SetWorldPose(const Pose& pose) {
  SetPosition(pose.position);
  SetRotation(pose.rotation);
}

void Object::SetLocalPosition(Vec3 position) {
  local_.position = position;
  MarkMoved();
}

void Object::SetLocalRotation(Quat rotation) {
  // Rotations must stay of unit length, because conjugates stand in for inverses in SetRotation()
  // and DrawMatrix().
  local_.rotation = glm::normalize(rotation);
  MarkMoved();
}

void Object::SetLocalScale(Vec3 scale) {
  local_scale_ = scale;
  MarkMoved();
}

void Object::SmoothBetweenSteps() {
  if (smoothed_) return;
  smoothed_ = true;
  scene_.smoothed_.emplace_back(this);
}

Mat4 Object::DrawMatrix(const Mat4& parent_draw_matrix, float blend) const {
  // Building on the parent's draw matrix, not its world matrix, is what carries this object along
  // with a smoothed parent.
  if (!smoothed_) return parent_draw_matrix * Compose(local_.position, local_.rotation, local_scale_);

  // What has been moved since the step ended is drawn where it was put.
  if (!smoothing_ || smoothing_->to != WorldPose() || smoothing_->from == smoothing_->to) return WorldMatrix();
  const auto& [from, to] = *smoothing_;
  if (glm::distance(from.position, to.position) > kLongestSmoothedMove) return WorldMatrix();

  // The turn that leads from the final rotation back to the blended one: none at blend 1, all the
  // way to `from` at blend 0. Applied to the world matrix, it keeps the scale already in there.
  const Quat turn_back = glm::slerp(from.rotation, to.rotation, blend) * glm::conjugate(to.rotation);
  Mat4 matrix{glm::mat3_cast(turn_back) * glm::mat3{WorldMatrix()}};
  matrix[3] = Vec4{glm::mix(from.position, to.position, blend), 1};
  return matrix;
}

void Object::Attach(std::unique_ptr<Component> component) {
  Component& added = *components_.emplace_back(std::move(component));
  // The owner and the scene's tracking are set before OnAttach(), which may already use Owner().
  // `added` refers to the component itself, so it stays good if OnAttach() adds more and
  // components_ grows.
  added.owner_ = this;
  scene_.Track(added);
  if (auto* behaviour = dynamic_cast<Behaviour*>(&added)) {
    behaviours_.push_back(behaviour);
    scene_.behaviours_.emplace_back(behaviour);
  }
  added.OnAttach();
}

void Destroy(Handle<Object> object) {
  if (object) object->GetScene().Remove(*object);
}

void Destroy(Handle<Component> component) {
  if (component) component->Owner().GetScene().Remove(*component);
}

}  // namespace engine
