/*
 * Objects and components carry a generation counter, and removing one raises it, which turns
 * existing handles to it absent at once. The memory only moves to a holding list, so that a
 * callback may destroy its own object and still return; FreeRemoved() empties that list at the end
 * of a step or a frame update. The lists of behaviours and smoothed objects may hold absent
 * handles until then, so a walk over them before FreeRemoved() must test each handle.
 */
#include "engine/scene/scene.h"

#include <algorithm>
#include <cstdlib>

#include "engine/base/log.h"

namespace engine {
namespace {

Object* FindBelow(const Object& parent, std::string_view name) {
  for (Object* child : parent.Children()) {
    if (!child->IsActive()) continue;
    if (child->name == name) return child;
    if (Object* found = FindBelow(*child, name)) return found;
  }
  return nullptr;
}

constexpr auto kIsAbsent = [](const auto& handle) { return !handle; };

}  // namespace

void AbortOnAbsent(const std::type_info& type) {
  log::Error("followed an absent handle ({})", type.name());
  std::abort();
}

Scene::Scene() : root_(std::make_unique<Object>(*this, "")) {
  Track(*root_);
}

Scene::~Scene() {
  while (!root_->children_.empty()) Remove(*root_->children_.back());
  FreeRemoved();
}

Handle<Object> Scene::Create(std::string name, const Pose& pose) {
  Handle<Object> object = CreateUnder(*root_, std::move(name));
  object->SetLocalPosition(pose.position);
  object->SetLocalRotation(pose.rotation);
  return object;
}

// The object takes its parent's shown state before it is linked, and its stored place in objects_
// lets Remove() take it out without a search.
Handle<Object> Scene::CreateUnder(Object& parent, std::string name) {
  Object& object = *objects_.emplace_back(std::make_unique<Object>(*this, std::move(name)));
  object.storage_index_ = objects_.size() - 1;
  object.shown_ = parent.shown_;
  object.LinkTo(parent);
  Track(object);
  return &object;
}

Handle<Object> Scene::Find(std::string_view name) const {
  return FindBelow(*root_, name);
}

// Counters are reused: a removed object's counter comes back with its raised value, say 1, and the
// newcomer takes that as its generation, so old handles that carry 0 do not match.
void Scene::Track(Tracked& tracked) {
  if (free_generations_.empty()) free_generations_.push_back(&generations_.emplace_back());
  tracked.counter_ = free_generations_.back();
  tracked.generation_ = *tracked.counter_;
  free_generations_.pop_back();
}

void Scene::Untrack(Tracked& tracked) {
  ++*tracked.counter_;
  free_generations_.push_back(tracked.counter_);
}

void Scene::Remove(Object& object) {
  Untrack(object);
  while (!object.children_.empty()) Remove(*object.children_.back());
  while (!object.components_.empty()) Remove(*object.components_.back());
  object.Unlink();
  object.shown_ = false;

  // The last object is swapped into the gap, so its stored index must change too. When the removed
  // object is itself the last, the swap changes nothing.
  const size_t index = object.storage_index_;
  std::swap(objects_[index], objects_.back());
  objects_[index]->storage_index_ = index;
  removed_objects_.push_back(std::move(objects_.back()));
  objects_.pop_back();
}

void Scene::Remove(Component& component) {
  Object& owner = component.Owner();
  const auto slot = std::ranges::find(owner.components_, &component, &std::unique_ptr<Component>::get);
  removed_components_.push_back(std::move(*slot));
  owner.components_.erase(slot);
  std::erase(owner.behaviours_, &component);
  Untrack(component);
  // Comes last, when the owner no longer lists the component, though its memory is still held.
  component.OnDetach();
}

void Scene::FreeRemoved() {
  if (removed_components_.empty() && removed_objects_.empty()) return;
  removed_components_.clear();
  removed_objects_.clear();
  std::erase_if(behaviours_, kIsAbsent);
  std::erase_if(smoothed_, kIsAbsent);
}

template <class Call>
void Scene::RunBehaviours(Call call) {
  // By index: a behaviour may add others, and those wait for the next round.
  const size_t count = behaviours_.size();
  for (size_t index = 0; index < count; ++index) {
    Behaviour* behaviour = behaviours_[index].Get();
    if (behaviour != nullptr && behaviour->Owner().IsShown()) call(*behaviour);
  }
}

void Scene::BeginStep() {
  for (const Handle<Object>& object : smoothed_) {
    if (object && object->IsShown()) object->smoothing_ = {object->WorldPose(), object->WorldPose()};
  }
  RunBehaviours([](Behaviour& behaviour) { behaviour.Step(); });
}

void Scene::EndStep() {
  // Comes before the loop, which follows the handles without testing them and would abort on an
  // absent one.
  FreeRemoved();
  for (const Handle<Object>& object : smoothed_) {
    if (object->smoothing_) object->smoothing_->to = object->WorldPose();
  }
}

void Scene::Update(float frame_time) {
  RunBehaviours([frame_time](Behaviour& behaviour) { behaviour.Update(frame_time); });
  FreeRemoved();
}

}  // namespace engine
