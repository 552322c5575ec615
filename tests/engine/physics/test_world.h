#pragma once

#include <array>
#include <memory>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/joint.h"
#include "engine/physics/physics.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/wheel_collider.h"
#include "engine/render/mesh.h"
#include "engine/scene/scene.h"

namespace engine::testing {

// A physics and a scene, stepped the way the engine steps them. The physics outlives the scene.
struct TestWorld {
  Physics physics;
  Scene scene;

  void Step(int steps = 1) {
    for (int step = 0; step < steps; ++step) {
      scene.BeginStep();
      physics.Step();
      scene.EndStep();
    }
  }
  void Seconds(float seconds) { Step(static_cast<int>(seconds / kStepTime + 0.5f)); }

  // Flat fixed ground whose top is at y = 0.
  Handle<Object> Ground(std::shared_ptr<const PhysicMaterial> material = nullptr) {
    Handle<Object> ground = scene.Create("ground", {{0, -0.5f, 0}});
    ground->Add<BoxCollider>(physics, Vec3{0}, Vec3{1000, 1, 1000})->SetMaterial(std::move(material));
    return ground;
  }

  // A hill as a triangle mesh: it rises towards +z at `degrees`, through the origin.
  Handle<Object> Hill(float degrees) {
    auto mesh = std::make_shared<Mesh>();
    const float rise = std::tan(degrees * kDegToRad);
    constexpr float kHalf = 100;
    mesh->positions = {{-kHalf, -kHalf * rise, -kHalf},
                       {kHalf, -kHalf * rise, -kHalf},
                       {kHalf, kHalf * rise, kHalf},
                       {-kHalf, kHalf * rise, kHalf}};
    mesh->indices = {0, 2, 1, 0, 3, 2};
    Handle<Object> hill = scene.Create("hill");
    hill->Add<MeshCollider>(physics, mesh, MeshShape::kTriangles);
    return hill;
  }
};

// A four-wheeled test vehicle: a chassis body with a wheel body at each corner, fixed to it, each carrying a
// wheel collider. Built at the origin standing on y = 0, facing +z, then placed where it is asked to be.
struct Rig {
  static constexpr float kChassisMass = 1500;
  static constexpr float kWheelMass = 40;
  static constexpr Vec3 kHitch{0, -0.3f, -2.2f};  // in the chassis' frame

  Handle<Object> root;
  Handle<Object> chassis;
  Handle<RigidBody> body;
  std::array<Handle<Object>, 4> wheel_objects;  // front left, front right, rear left, rear right
  std::array<Handle<WheelCollider>, 4> wheels;

  Rig(TestWorld& world, const Pose& at = {}) {
    root = world.scene.Create("rig");
    chassis = root->CreateChild("chassis");
    chassis->SetLocalPosition({0, 0.9f, 0});
    body = chassis->Add<RigidBody>(world.physics, kChassisMass);
    chassis->Add<BoxCollider>(world.physics, Vec3{0}, Vec3{2, 0.6f, 4});
    for (int index = 0; index < 4; ++index) {
      Handle<Object> wheel = root->CreateChild("wheel");
      wheel->SetLocalPosition({index % 2 == 0 ? -1.2f : 1.2f, 0.6f, index < 2 ? 1.5f : -1.5f});
      wheel->Add<RigidBody>(world.physics, kWheelMass);
      wheel->Add<FixedJoint>(world.physics, body);
      Handle<WheelCollider> collider = wheel->Add<WheelCollider>(world.physics);
      collider->mass = kWheelMass;
      collider->radius = 0.4f;
      collider->suspension_distance = 0.3f;
      wheel_objects[index] = wheel;
      wheels[index] = collider;
    }
    root->SetWorldPose(at);
  }

  static float TotalMass() { return kChassisMass + 4 * kWheelMass; }
  Vec3 Position() const { return chassis->Position(); }
  void Drive(float torque) {
    for (const auto& wheel : wheels) wheel->motor_torque = torque;
  }
  void Brake(float torque) {
    for (const auto& wheel : wheels) wheel->brake_torque = torque;
  }
  void Steer(float degrees) {
    wheels[0]->steer_angle = degrees;
    wheels[1]->steer_angle = degrees;
  }
};

}  // namespace engine::testing
