#pragma once

#include <memory>

#include "engine/render/mesh.h"

namespace content::scenes {

using engine::Mesh;
using engine::Vec2;
using engine::Vec3;

// Where on a tile of the farm's atlas a face's texture comes from: the bottom left and top right, 0..1.
struct UvRect {
  Vec2 min{0};
  Vec2 max{1};
};

// Meshes whose faces each span a part of one atlas tile, for the farm buildings that share that atlas. Each face
// points away from the point that it is given as inside.
class AtlasMesh {
 public:
  // A flat four-cornered face, corners in order round it.
  void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, UvRect uv = {});
  void Triangle(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, UvRect uv = {});
  // A box's six faces, or only its sides and top when `with_bottom` is false.
  void Box(Vec3 center, Vec3 size, UvRect uv = {}, bool with_bottom = false);
  // An upright cylinder standing on `base`, the texture wrapped once round it.
  void Cylinder(Vec3 base, float radius, float height, int segments, UvRect uv = {});
  // An upright dome on `base`: a quarter circle turned about the up axis.
  void Dome(Vec3 base, float radius, float height, int segments, UvRect uv = {});
  // What follows goes to the next material of the renderer.
  void NextSubmesh();

  std::shared_ptr<Mesh> Take();

 private:
  uint32_t Vertex(Vec3 position, Vec3 normal, Vec2 uv);

  Mesh mesh_;
};

}  // namespace content::scenes
