#pragma once

#include "catalogs/vocabulary.h"
#include "controller/kelm_ids.h"

namespace game {

// The camera on the controller's own object, which is the rig that the camera code moves.
class CameraRig {
 public:
  struct Ui {
    Handle<Button> ui_pull_camera_icon;
  };

  Ui ui;
  Handle<Camera> cam;
  Handle<RigidBody> cam_rb;
  Handle<SphereCollider> cam_collider;
  int cam_type = KelmIds::CAM_FARM;       // the camera kind in use
  int last_cam_type = KelmIds::CAM_FARM;  // the kind last chosen with the pull camera button

  // Finds the camera on the rig, and gives the rig a kinematic trigger, so that it can tell what it moves into.
  void Attach(Object& rig, Physics& physics);
  void MakePerspective();

  void camselect();
};

}  // namespace game
