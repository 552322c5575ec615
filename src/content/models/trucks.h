#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace content::models {

// A truck's body in its template's own frame (the catalog places, turns and scales it): the drawn shell, and the
// simple convex shape that it collides with, wheelie bar included.
struct TruckBody {
  std::shared_ptr<engine::Mesh> mesh;
  std::shared_ptr<engine::Mesh> hull;
};

TruckBody BuildTruckBody(int c, int i);

// Where the body's own frame lies in the truck's frame (x right, y up, z forward, from the chassis).
engine::Mat4 BodyToTruck(int c, int i);

}  // namespace content::models
