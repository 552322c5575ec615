#pragma once

namespace engine {

// The friction of two touching colliders is the product of theirs. A collider sees a change to its material at once.
struct PhysicMaterial {
  float dynamic_friction = 0.6f;
  float static_friction = 0.6f;
};

}  // namespace engine
