#pragma once

#include <array>
#include <optional>
#include <vector>

#include "catalogs/vocabulary.h"
#include "controller/kelm_ids.h"

namespace game {

class kelm;
class vehicle;

// The camera on the controller's own object, which is the rig that the camera code moves. Once a physics step the
// state's step places it: an orbit at the start and the end of a run, the sled being loaded, or the camera kind.
class CameraRig {
 public:
  struct Ui {
    Handle<Button> ui_pull_camera_icon;
  };

  explicit CameraRig(kelm& k) : kelm_(k) {}

  Ui ui;
  Handle<Camera> cam;
  Handle<RigidBody> cam_rb;
  Handle<SphereCollider> cam_collider;
  int cam_type = KelmIds::CAM_FARM;       // the camera kind in use
  int last_cam_type = KelmIds::CAM_FARM;  // the kind last chosen with the pull camera button
  // The pull camera button's cycle, and where it stands in it.
  std::array<int, 7> cam_views{KelmIds::CAM_UP,  KelmIds::CAM_SIDE, KelmIds::CAM_ANGLE,    KelmIds::CAM_FARM,
                               KelmIds::CAM_TOY, KelmIds::CAM_LONG, KelmIds::CAM_HILL_PULL};
  int cam_current = 0;
  // The hay camera button's cycle.
  std::array<int, 3> cam_hay_views{KelmIds::CAM_HAY_2, KelmIds::CAM_HAY, KelmIds::CAM_HAY_1};
  int cam_hay_current = 0;

  Vec3 cam_pos{0};  // where the rig goes
  float rad = 0;    // radians
  // The orbit: its angle (degrees), radius and radius mode (-1 widen, 0 settle, 1 narrow, else hold). They live for
  // the whole run of the game, so that each orbit goes on where the last one stopped.
  float cam_rot = 0;
  float rotate_zoom = 0;
  int rotate_zoom_dir = 0;
  float steer_angle_adjust = 0;  // degrees that the chase cameras swing after the steering
  bool do_intro_cam = false;     // the orbit before the player's first touch
  Vec3 camera_shake_total{0};
  Vec3 camera_shake_vel{0};  // drift a call
  float shake_amt = 4;       // the shake's bound along x; a tenth of it along y and z
  Vec3 hold{0};              // the tug-of-war camera's look point

  // Finds the camera on the rig, and gives the rig a kinematic trigger, so that it can tell what it moves into.
  void Attach(Object& rig, Physics& physics);
  void MakePerspective();

  // Once a physics step, following that truck.
  void UpdateCamera(const Handle<vehicle>& v);
  void UpdateTugCamera();
  // A shake of the orbit that looks at `looking_at` keeps it out of the scenery in between.
  void CameraShake(std::optional<Vec3> looking_at = std::nullopt);
  // The pull camera button.
  void camselect();

 private:
  enum class Swing { kToward, kAway };

  Object& Rig() const;
  // Puts the rig at cam_pos, lifted as far as it must be to stand clear of every truck and sled near it. Looking at a
  // point, it is first drawn in towards it, in front of the ground or a stand that stands between.
  void Place(std::optional<Vec3> looking_at = std::nullopt);
  Vec3 ClearOfScenery(Vec3 from, Vec3 to);
  // The boxes of the stands of the venue in use.
  std::vector<Bounds> StandBoxes() const;
  Vec3 ClearOfVehicles(Vec3 at) const;
  void SetFieldOfView(float degrees);
  void FieldOfViewBySpeed(const vehicle& v);
  void Orbit(const vehicle& v, float wide, float narrow);
  // Where the orbit would stand at that angle round `c`, unshaken and not yet placed.
  Vec3 OrbitPlace(Vec3 c, float radians) const;
  // The orbit's angle this step (degrees): cam_rot's, or turned away from a stand that it would come too near.
  float OrbitAngle(Vec3 c);
  void OrbitRadius(float wide, float narrow);
  bool WeightView(const vehicle& v);
  void ByKind(const vehicle& v);
  void Up(const vehicle& v);
  bool Side(const vehicle& v);
  bool Angle(const vehicle& v);
  bool Toy();
  void Farm(const vehicle& v);
  bool TugView(const vehicle& v);
  void Hay(const vehicle& v);
  void HayLow();
  void HayHigh();
  void Chase(int kind);
  void SwingAfter(float steer, Swing way);
  // The height of the ground below the rig, along its own down, within `reach`.
  std::optional<float> GroundBelowRig(float reach);

  kelm& kelm_;
  float arm_ = 0;         // how far the orbit stood from the truck
  bool held_in_ = false;  // whether the scenery held it nearer than its kind would have it
  float swing_ = 0;       // degrees that the orbit stands apart from cam_rot, after turning back at stands
  bool turned_ = false;   // whether it goes round against cam_rot's way
};

}  // namespace game
