/*
 * Collects touches and trigger overlaps during a step's sub-steps, then tells both sides'
 * behaviours that they began, go on or ended. Gather() and Overlap() fill one map each, keyed by
 * the pair's ids with the lower first. Send() compares each map with that of the step before, and
 * keeps the new one for the next comparison. Sides are held as handles, because a callback may
 * destroy the objects that later callbacks concern.
 */
#include "engine/physics/notifications.h"

#include <functional>

#include "engine/physics/world.h"

namespace engine {
namespace {

// Points further apart than this are near, not touching.
constexpr double kTouchDistance = 0.01;

// Colliders and bodies share one key space, so their ids must be unique across both kinds.
uint32_t KeyOf(const Party& party) {
  return party.collider != nullptr ? party.collider->id : party.body->id;
}

// Whoever hears of a touch: the body's object, or the collider's where it has no body.
Handle<Object> Listener(const Party& party) {
  return party.collider != nullptr && party.body == nullptr ? &party.collider->Owner() : &party.body->Owner();
}

void Tell(Handle<Object> object, const std::function<void(Behaviour&)>& call) {
  if (!object || !object->IsShown()) return;
  // A copy, since a callback may add or remove behaviours while this loop runs.
  const std::vector<Handle<Behaviour>> behaviours(object->Behaviours().begin(), object->Behaviours().end());
  for (const Handle<Behaviour>& behaviour : behaviours) {
    // Checked before each call, because the one before may have destroyed or hidden the object.
    if (behaviour && object && object->IsShown()) call(*behaviour);
  }
}

// Neither side moves: a sleeper, or fixed ground, whose touches the world leaves as they were.
bool StandsStill(const btCollisionObject& object) {
  // The user pointer must be set; Gather() has checked both before it asks.
  const auto* party = static_cast<const Party*>(object.getUserPointer());
  if (party->body == nullptr) return !party->collider->trigger;
  return !object.isActive();
}

}  // namespace

// A null collider passes, as a body's side has none. SendTriggers() tests for the colliders
// itself.
bool Notifications::Side::IsPresent() const {
  if (!object || !object->IsShown()) return false;
  if (collider && !collider->Owner().IsShown()) return false;
  return true;
}

void Notifications::Gather(btDispatcher& dispatcher, int sub_step) {
  for (int index = 0; index < dispatcher.getNumManifolds(); ++index) {
    const btPersistentManifold& manifold = *dispatcher.getManifoldByIndexInternal(index);
    const auto* party0 = static_cast<const Party*>(manifold.getBody0()->getUserPointer());
    const auto* party1 = static_cast<const Party*>(manifold.getBody1()->getUserPointer());
    if (party0 == nullptr || party1 == nullptr) continue;
    // A touch between two that stand still is the same in every sub-step: the last one's look at it is enough.
    if (sub_step + 1 < kSubSteps && StandsStill(*manifold.getBody0()) && StandsStill(*manifold.getBody1())) continue;
    for (int point_index = 0; point_index < manifold.getNumContacts(); ++point_index) {
      const btManifoldPoint& point = manifold.getContactPoint(point_index);
      // Bullet keeps points that are still slightly apart: one at 0.015 is skipped here, while
      // 0.005 or any negative depth counts.
      if (point.getDistance() > kTouchDistance) continue;
      // Bullet may list a pair either way round. Ids 7 and 3 give the key {3, 7} in both cases.
      const bool swap = KeyOf(*party1) < KeyOf(*party0);
      const Party& a = swap ? *party1 : *party0;
      const Party& b = swap ? *party0 : *party1;
      Touch& touch = touching_[{KeyOf(a), KeyOf(b)}];
      // The pair's first point in this sub-step replaces the contacts of earlier ones; further
      // manifolds of the same pair add to the list. A pair that parts before the last sub-step
      // stays in the map with its last contacts, and is still told.
      if (touch.sub_step != sub_step) {
        touch.sub_step = sub_step;
        touch.contacts.clear();
        touch.a = {Listener(a), a.body != nullptr ? &a.body->component : nullptr,
                   a.collider != nullptr ? &a.collider->component : nullptr};
        touch.b = {Listener(b), b.body != nullptr ? &b.body->component : nullptr,
                   b.collider != nullptr ? &b.collider->component : nullptr};
      }
      // The manifold's normal points from its second party to its first.
      const Vec3 normal = FromBt(point.m_normalWorldOnB);
      // The point lies midway between the two surfaces. The normal is turned round if the parties
      // were swapped, so it points from `b` to `a` either way.
      touch.contacts.push_back(
          {FromBt((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5), swap ? -normal : normal});
    }
  }
}

void Notifications::Overlap(Collider::State& a, Collider::State& b) {
  const bool swap = b.id < a.id;
  Collider::State& first = swap ? b : a;
  Collider::State& second = swap ? a : b;
  Touch& touch = overlapping_[{first.id, second.id}];
  touch.a = {&first.Owner(), nullptr, &first.component};
  touch.b = {&second.Owner(), nullptr, &second.component};
}

// The ids must be ordered as Overlap() orders them, or the pair would not be found.
bool Notifications::Overlapped(const Collider::State& a, const Collider::State& b) const {
  return overlapping_.contains(b.id < a.id ? Key{b.id, a.id} : Key{a.id, b.id});
}

void Notifications::Send() {
  SendCollisions();
  SendTriggers();
}

void Notifications::SendCollisions() {
  std::map<Key, Touch> now = std::move(touching_);
  // A moved-from map may still hold something, so it is emptied explicitly for the next step.
  touching_.clear();
  const auto tell = [](const Touch& touch, auto method, bool ended) {
    std::vector<ContactPoint> flipped;
    for (const ContactPoint& contact : touch.contacts) flipped.push_back({contact.point, -contact.normal});
    // An ended touch has no contacts to show: those stored are from the step before.
    const std::span<const ContactPoint> contacts_a = ended ? std::span<const ContactPoint>{} : touch.contacts;
    const std::span<const ContactPoint> contacts_b = ended ? std::span<const ContactPoint>{} : flipped;
    // If either side is hidden or gone, neither hears anything, not even that the touch ended.
    if (!touch.a.IsPresent() || !touch.b.IsPresent()) return;
    Tell(touch.a.object, [&](Behaviour& behaviour) {
      // A callback just before may have destroyed the other side, so its handle is tested again.
      if (touch.b.object) (behaviour.*method)(Collision{*touch.b.object, touch.b.body, contacts_a});
    });
    Tell(touch.b.object, [&](Behaviour& behaviour) {
      if (touch.a.object) (behaviour.*method)(Collision{*touch.a.object, touch.a.body, contacts_b});
    });
  };
  // A pair touching in steps 4 and 5 but not in 6 gets Enter, Stay and Exit in turn.
  for (const auto& [key, touch] : now) {
    tell(touch, touched_before_.contains(key) ? &Behaviour::OnCollisionStay : &Behaviour::OnCollisionEnter, false);
  }
  for (const auto& [key, touch] : touched_before_) {
    if (!now.contains(key)) tell(touch, &Behaviour::OnCollisionExit, true);
  }
  // Replaced only now, as both loops need the old map; its entries also name whom to tell of an
  // exit.
  touched_before_ = std::move(now);
}

void Notifications::SendTriggers() {
  std::map<Key, Touch> now = std::move(overlapping_);
  overlapping_.clear();
  const auto tell = [](const Touch& touch, auto method) {
    if (!touch.a.IsPresent() || !touch.b.IsPresent() || !touch.a.collider || !touch.b.collider) return;
    const auto tell_side = [&](const Side& side, const Side& other) {
      // Its own handle, tested before each call, so that no behaviour is handed a destroyed
      // collider.
      const Handle<Collider> other_collider = other.collider;
      Tell(side.object, [&](Behaviour& behaviour) {
        if (other_collider) (behaviour.*method)(*other_collider);
      });
    };
    tell_side(touch.a, touch.b);
    tell_side(touch.b, touch.a);
  };
  for (const auto& [key, touch] : now) {
    tell(touch, overlapped_before_.contains(key) ? &Behaviour::OnTriggerStay : &Behaviour::OnTriggerEnter);
  }
  for (const auto& [key, touch] : overlapped_before_) {
    if (!now.contains(key)) tell(touch, &Behaviour::OnTriggerExit);
  }
  overlapped_before_ = std::move(now);
}

}  // namespace engine
