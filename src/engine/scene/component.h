#pragma once

#include "engine/scene/handle.h"

namespace engine {

class Collider;
class Object;
struct Collision;

inline constexpr float kStepTime = 0.02f;  // s

// Something that an object has or does. Made by Object::Add(), which owns it.
class Component : public Tracked {
 public:
  virtual ~Component() = default;

  // Not yet known in the constructor: use OnAttach().
  Object& Owner() const { return *owner_; }

 protected:
  // Straight after Object::Add(), whether the object is shown or not.
  virtual void OnAttach() {}
  // At the call that destroys it or its object, and at the end of the scene. Handles to it already read as absent.
  // This is where it leaves the system that it belongs to; the destructor runs later and must touch nothing else.
  virtual void OnDetach() {}
  // Its object, or one above it, was hidden or shown, and that changed Object::IsShown().
  virtual void OnShownChanged(bool /*shown*/) {}
  // Its object, or one above it, got another parent.
  virtual void OnParentChanged() {}

 private:
  friend class Object;
  friend class Scene;

  Object* owner_ = nullptr;
};

// A component that runs, and hears from the physics, while its object is shown. Behaviours run in the order in which
// they were added; one added in the course of a step first runs in the next.
class Behaviour : public Component {
 public:
  // Once every kStepTime, before the simulation.
  virtual void Step() {}
  // Once a frame, after the frame's steps and input. `frame_time` is in seconds.
  virtual void Update(float /*frame_time*/) {}

  virtual void OnCollisionEnter(const Collision& /*collision*/) {}
  virtual void OnCollisionStay(const Collision& /*collision*/) {}
  virtual void OnCollisionExit(const Collision& /*collision*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}
  virtual void OnJointBreak() {}
};

}  // namespace engine
