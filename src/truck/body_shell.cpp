#include "truck/body_shell.h"

#include <cmath>

#include "engine/audio/audio_source.h"
#include "engine/math/random.h"
#include "engine/physics/collision.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"
#include "truck/truck_host.h"

namespace game {

namespace {

constexpr float kDentSoftening = 10;  // added to the squared distance, so the force stays finite at the contact
constexpr float kCrashClipSpeed = 1;  // impacts faster than this are heard
constexpr float kCrashVolume = 0.2f;

}  // namespace

void shellcollide::Ready(const ShellTruck& truck) {
  v = truck;
  deformingMesh = v.truck_mesh ? v.truck_mesh->GetInHierarchy<MeshRenderer>() : nullptr;
  displacedVertices.clear();
  if (deformingMesh) displacedVertices = deformingMesh->WritableMesh().positions;
  vertexVelocities.assign(displacedVertices.size(), Vec3{0});
}

float shellcollide::ChassisSpeed() const {
  return v.chassis_rb ? v.chassis_rb->Speed() : 0;
}

void shellcollide::OnCollisionEnter(const Collision& collision) {
  if (collision.other.NameContains("hay")) return;
  const float speed = ChassisSpeed();
  if (v.is_main) {
    for (const ContactPoint& contact : collision.contacts) AddDeformingForce(contact.point + contact.normal, -speed);
    MoveVertices();
  }
  if (collision.other.NameContains("sled") || v.has_fork) return;
  Crash(speed);
}

// A wreck that keeps colliding sets the explosion off again with every impact.
void shellcollide::Crash(float speed) {
  if (speed > kCrashClipSpeed && v.audio && v.random != nullptr) {
    v.audio->volume = kCrashVolume;
    v.audio->PlayOneShot(v.crash[v.random->Int(0, static_cast<int>(v.crash.size()))]);
  }
  if (v.crash_count == nullptr) return;
  *v.crash_count -= speed;
  if (*v.crash_count > 0) return;
  if (v.host != nullptr && v.chassis) v.host->DoExplosion(*v.chassis);
  if (v.audio) {
    v.audio->volume = 1;
    v.audio->pitch = 1;
    v.audio->PlayOneShot(v.e_explode);
  }
  if (v.crashed == nullptr || *v.crashed) return;
  *v.crashed = true;
  if (v.shell_collider_timer != nullptr) *v.shell_collider_timer = kWreckEndDelay;
}

// Once the truck is wrecked its countdown only runs: a wreck that keeps scraping along the ground leaves a contact
// at every bounce, and restarting the countdown then would never end its run.
void shellcollide::OnCollisionExit(const Collision& /*collision*/) {
  if (v.crashed != nullptr && *v.crashed) return;
  if (v.shell_collider_timer != nullptr) *v.shell_collider_timer = kWreckEndDelay;
}

// The vertices are taken from the body's position as they are stored, without its turn or scale.
void shellcollide::AddDeformingForce(Vec3 point, float force) {
  const Vec3 origin = v.truck ? v.truck->Position() : Vec3{0};
  for (size_t x = 0; x < displacedVertices.size(); ++x) {
    const Vec3 pointToVertex = origin + displacedVertices[x] - point;
    const float length2 = glm::dot(pointToVertex, pointToVertex);
    const float attenuatedForce = force / (length2 + kDentSoftening);
    const float velocity = attenuatedForce * kStepTime;
    if (length2 > 0) vertexVelocities[x] += pointToVertex / std::sqrt(length2) * velocity;
  }
}

void shellcollide::MoveVertices() {
  if (!deformingMesh) return;
  for (size_t x = 0; x < displacedVertices.size(); ++x) displacedVertices[x] += vertexVelocities[x] * kStepTime;
  Mesh& mesh = deformingMesh->WritableMesh();
  mesh.positions = displacedVertices;
  mesh.RecalculateNormals();
  mesh.MarkChanged();
}

}  // namespace game
