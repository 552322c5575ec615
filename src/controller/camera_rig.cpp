#include "controller/camera_rig.h"

#include "engine/physics/collider.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/camera.h"
#include "engine/scene/object.h"
#include "truck/sensors.h"

namespace game {

namespace {

constexpr float kRigRadius = 0.4f;

}  // namespace

void CameraRig::Attach(Object& rig, Physics& physics) {
  cam = rig.Get<Camera>();
  rig.Add<camcollider>();
  cam_rb = rig.Add<RigidBody>(physics);
  cam_rb->SetKinematic(true);
  cam_collider = rig.Add<SphereCollider>(physics, Vec3{0}, kRigRadius);
  cam_collider->SetTrigger(true);
}

void CameraRig::MakePerspective() {
  if (cam) cam->orthographic = false;
}

void CameraRig::camselect() {}

}  // namespace game
