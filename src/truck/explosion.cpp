/*
 * Moves the scene's one pair of explosion effects onto a wreck and takes it off again, skipping an
 * effect whose handle is empty.
 */
#include "truck/explosion.h"

#include "engine/particles/particle_system.h"
#include "engine/physics/rigid_body.h"
#include "engine/scene/object.h"

namespace game {

// A second call before StopExplosion moves the pair from the earlier wreck to `g`.
void Explosion::DoExplosion(Object& g) {
  for (const Handle<Object>& effect : {explosion_ps, burn_ps}) {
    if (!effect) continue;
    effect->SetActive(true);
    effect->SetPosition(g.Position());
    effect->SetParent(&g);
    if (Handle<ParticleSystem> system = effect->GetInHierarchy<ParticleSystem>()) system->Play();
  }
  if (Handle<RigidBody> body = g.GetInHierarchy<RigidBody>()) body->AddForce(Vec3{0, kLift, 0});
}

void Explosion::StopExplosion() {
  for (const Handle<Object>& effect : {explosion_ps, burn_ps}) {
    if (!effect) continue;
    if (Handle<ParticleSystem> system = effect->GetInHierarchy<ParticleSystem>()) system->Stop();
    effect->SetActive(false);
    // Without a parent, the pair no longer follows the wreck.
    effect->SetParent(nullptr);
  }
}

}  // namespace game
