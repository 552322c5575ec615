#pragma once

#include <memory>

#include "engine/animation/animator.h"
#include "engine/render/mesh.h"

// The models that every truck and sled share. Sizes are those that the wheel and sled builds expect.
namespace content::models {

using MeshPtr = std::shared_ptr<engine::Mesh>;

// Wheels: 1 unit across and kTyreWidth wide along x, before the catalog's scale; a rim sits inside its tyre.
inline constexpr float kTyreWidth = 0.6f;
MeshPtr Rim(int style);   // 0 dished, 1 five-spoke, 2 deep steel hub
MeshPtr Tyre(int style);  // 0 lugged pulling tyre, 1 ribbed road tyre
MeshPtr SuspensionArm();  // reaches along +z from the wheel to the frame
MeshPtr ChassisFrame();   // a ladder frame about the chassis' origin
MeshPtr Ballast();        // a stack of suitcase weights
MeshPtr ChainLink();      // one oval link, 0.08 from pin to pin along z

// The driver: a bear on a seat at its origin, facing +z, its hands on a wheel ahead of it.
struct BearPart {
  const char* name;
  engine::Vec3 pivot;  // where it turns, in the figure's frame
  MeshPtr mesh;        // about its pivot
};
std::vector<BearPart> BearParts();
engine::Animator::Clips BearClips();

// The weight sled.
MeshPtr SledBody();
// The front wheels' stowage on the sled body: a model of its own, so that the body's collider stays the frame's.
MeshPtr SledWheelDecks();
MeshPtr SledPan();
MeshPtr WeightBox();
MeshPtr DropWeight();

// Bits of the ground.
MeshPtr MudBit(int style);    // 0 round clod, 1 square clod, 2 and 3 flat splashes
MeshPtr TyreMark(int style);  // a flat strip of tread, 1 long along z

}  // namespace content::models
