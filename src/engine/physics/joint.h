#pragma once

#include <memory>
#include <optional>

#include "engine/fwd.h"
#include "engine/math/math.h"
#include "engine/scene/component.h"

namespace engine {

// Ties its object's rigid body to another, as the two stand when it is connected. Jointed bodies don't collide.
// While either body is hidden or gone it holds nothing.
class Joint : public Component {
 public:
  ~Joint() override;

  void Connect(Handle<RigidBody> body);
  // Past this force the joint is destroyed and its object is told. By default infinite; 0 lets go at the next step.
  void SetBreakForce(float force);
  // How many of the solver's iterations in each sub-step hold this joint: the first that many. By default all.
  void SetSolverIterations(int iterations);

  struct State;

 protected:
  explicit Joint(Physics& physics);

  std::unique_ptr<State> state_;

 private:
  void OnAttach() override;
  void OnDetach() override;
  void OnShownChanged(bool shown) override;
  void OnParentChanged() override;
};

class FixedJoint final : public Joint {
 public:
  FixedJoint(Physics& physics, Handle<RigidBody> connected);
};

struct Hinge {
  Vec3 anchor{0};  // in the frame of the joint's own object
  Vec3 axis = kRight;
  // In the frame of the connected body's object. Unless given, wherever `anchor` lies when it is connected.
  std::optional<Vec3> connected_anchor;
};

class HingeJoint final : public Joint {
 public:
  // `connected` may be absent until Connect().
  HingeJoint(Physics& physics, Handle<RigidBody> connected, const Hinge& hinge = {});
};

}  // namespace engine
