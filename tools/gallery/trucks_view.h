#pragma once

#include "engine/scene/handle.h"
#include "engine/scene/object.h"
#include "engine/scene/resources.h"

namespace gallery {

// A truck put together as the game builds it, for looking at only: body, chassis, wheels, arms, driver and ballast,
// in the truck's frame under the returned object.
engine::Handle<engine::Object> AssembleTruck(engine::Resources& resources, int c, int i);

// The weight sled of a skin with its pan, wheels, weight box and drop weights, and a short chain ahead of it.
engine::Handle<engine::Object> AssembleSled(engine::Resources& resources, int skin);

}  // namespace gallery
