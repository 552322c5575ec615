#include "truck/deformable_ground.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "engine/math/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/object.h"

namespace game {

namespace {

constexpr int kBlock = 4;  // cells along each side of a block that is drawn whole while no rut touches it

using GridPoint = std::array<int, 2>;  // column, row

// The triangles of a grid of `columns` x `rows` vertices. A full block of cells none of whose vertices has sunk is two
// triangles, or a fan round its middle vertex where it borders cells that are cut finer, so that no crack opens along
// the border; every other cell is two triangles of its own. They wind as a venue's sheet does.
std::vector<uint32_t> GridTriangles(int columns, int rows, const std::vector<bool>& sunk) {
  const int cells_x = columns - 1;
  const int cells_z = rows - 1;
  const int blocks_x = (cells_x + kBlock - 1) / kBlock;
  const int blocks_z = (cells_z + kBlock - 1) / kBlock;
  const auto index = [columns](GridPoint p) { return static_cast<uint32_t>(p[1] * columns + p[0]); };
  std::vector<bool> whole(static_cast<size_t>(blocks_x * blocks_z));
  for (int bz = 0; bz < blocks_z; ++bz) {
    for (int bx = 0; bx < blocks_x; ++bx) {
      const int i0 = bx * kBlock;
      const int k0 = bz * kBlock;
      bool untouched = i0 + kBlock <= cells_x && k0 + kBlock <= cells_z;
      for (int k = k0; untouched && k <= k0 + kBlock; ++k) {
        for (int i = i0; untouched && i <= i0 + kBlock; ++i) untouched = !sunk[index({i, k})];
      }
      whole[static_cast<size_t>(bz) * static_cast<size_t>(blocks_x) + static_cast<size_t>(bx)] = untouched;
    }
  }
  // Beyond the grid there is nothing to meet.
  const auto is_whole = [&](int bx, int bz) {
    return bx < 0 || bz < 0 || bx >= blocks_x || bz >= blocks_z ||
           whole[static_cast<size_t>(bz) * static_cast<size_t>(blocks_x) + static_cast<size_t>(bx)];
  };
  std::vector<uint32_t> indices;
  // Wound as the grid's own cells are: (i, k), (i, k + 1), (i + 1, k).
  const auto triangle = [&](GridPoint a, GridPoint b, GridPoint c) {
    const int turn = (b[0] - a[0]) * (c[1] - a[1]) - (b[1] - a[1]) * (c[0] - a[0]);
    if (turn > 0) std::swap(b, c);
    indices.insert(indices.end(), {index(a), index(b), index(c)});
  };
  const auto quad = [&](int i0, int k0, int i1, int k1) {
    triangle({i0, k0}, {i0, k1}, {i1, k0});
    triangle({i1, k0}, {i0, k1}, {i1, k1});
  };
  for (int bz = 0; bz < blocks_z; ++bz) {
    for (int bx = 0; bx < blocks_x; ++bx) {
      const int i0 = bx * kBlock;
      const int k0 = bz * kBlock;
      const int i1 = std::min(i0 + kBlock, cells_x);
      const int k1 = std::min(k0 + kBlock, cells_z);
      if (!is_whole(bx, bz)) {
        for (int k = k0; k < k1; ++k) {
          for (int i = i0; i < i1; ++i) quad(i, k, i + 1, k + 1);
        }
        continue;
      }
      const bool borders_cut =
          !is_whole(bx, bz - 1) || !is_whole(bx + 1, bz) || !is_whole(bx, bz + 1) || !is_whole(bx - 1, bz);
      if (!borders_cut) {
        quad(i0, k0, i1, k1);
        continue;
      }
      // Round the block's edge from corner to corner, through every vertex of a side whose neighbour is cut finer.
      const GridPoint middle{i0 + kBlock / 2, k0 + kBlock / 2};
      const std::array<GridPoint, 5> corners{{{i0, k0}, {i1, k0}, {i1, k1}, {i0, k1}, {i0, k0}}};
      const std::array<bool, 4> fine{!is_whole(bx, bz - 1), !is_whole(bx + 1, bz), !is_whole(bx, bz + 1),
                                     !is_whole(bx - 1, bz)};
      for (size_t side = 0; side < 4; ++side) {
        const GridPoint from = corners[side];
        const GridPoint to = corners[side + 1];
        const int steps = fine[side] ? kBlock : 1;
        for (int s = 0; s < steps; ++s) {
          const auto along = [&](int t) {
            return GridPoint{from[0] + (to[0] - from[0]) * t / steps, from[1] + (to[1] - from[1]) * t / steps};
          };
          triangle(middle, along(s), along(s + 1));
        }
      }
    }
  }
  return indices;
}

// The vertices in a row of a grid laid out and cut into triangles as a venue's sheet is; 0 for any other mesh.
int GridColumns(const Mesh& mesh) {
  const std::vector<Vec3>& positions = mesh.positions;
  size_t columns = 1;
  while (columns < positions.size() && positions[columns].z == positions[0].z) ++columns;
  const size_t rows = positions.size() / columns;
  if (columns < 2 || rows < 2 || columns * rows != positions.size()) return 0;
  std::vector<uint32_t> cells;
  for (size_t k = 0; k + 1 < rows; ++k) {
    for (size_t i = 0; i + 1 < columns; ++i) {
      const auto a = static_cast<uint32_t>(k * columns + i);
      const auto up = static_cast<uint32_t>(columns);
      cells.insert(cells.end(), {a, a + up, a + 1, a + 1, a + up, a + up + 1});
    }
  }
  return cells == mesh.indices ? static_cast<int>(columns) : 0;
}

}  // namespace

void DeformableMesh::SetUp() {
  m = Owner().Get<MeshRenderer>();
  if (!m) return;
  Mesh& mesh = m->WritableMesh();
  originalVertices = mesh.positions;
  modifiedVertices = mesh.positions;
  ok_deform = true;
  total_movement.clear();
  for (size_t i = 0; i < originalVertices.size(); ++i) {
    total_movement.push_back(random_.Float(movement_min, movement_max));
  }
  grid_columns_ = GridColumns(mesh);
  if (grid_columns_ > 0) {
    Triangulate(mesh);
    mesh.MarkChanged();
  }
}

void DeformableMesh::Triangulate(Mesh& mesh) const {
  if (grid_columns_ == 0) return;
  std::vector<bool> sunk(modifiedVertices.size());
  for (size_t i = 0; i < sunk.size(); ++i) sunk[i] = modifiedVertices[i].y != originalVertices[i].y;
  const int rows = static_cast<int>(modifiedVertices.size()) / grid_columns_;
  mesh.indices = GridTriangles(grid_columns_, rows, sunk);
}

void DeformableMesh::Step() {
  if (!ok_deform) SetUp();
}

void DeformableMesh::OnTriggerStay(Collider& other) {
  if (!ok_deform) return;
  if (stay_timer >= 0) {
    stay_timer -= kStepTime;
    return;
  }
  const Object& intruder = other.Owner();
  const Handle<BoxCollider> box = intruder.GetInHierarchy<BoxCollider>();
  if (!box) return;
  collider_size = box->Size().x * intruder.LocalScale().x;
  stay_timer = kQueueInterval;
  const Vec3 at = intruder.Position();
  holds.push_back({at.x, at.y, at.z - collider_size});
  sizes.push_back(collider_size);
  do_a_depression = true;
}

// The mesh is given the vertices only when they have changed: the same picture, without the upload of a still ground.
void DeformableMesh::Update(float /*frame_time*/) {
  if (!ok_deform) SetUp();
  if (!ok_deform || !m) return;
  if (changed_) {
    Mesh& mesh = m->WritableMesh();
    mesh.positions = modifiedVertices;
    Triangulate(mesh);
    mesh.RecalculateNormals();
    mesh.MarkChanged();
    changed_ = false;
  }
  if (!do_a_depression) return;
  AddDepression(holds.front(), sizes.front());
  holds.pop_front();
  sizes.pop_front();
  do_a_depression = !holds.empty();
}

// Distances are taken from the ground's position plus the vertices as stored, without its turn or scale.
void DeformableMesh::AddDepression(Vec3 depressionPoint, float radius) {
  if (!ok_deform) return;
  const Vec3 origin = Owner().Position();
  for (size_t i = 0; i < modifiedVertices.size(); ++i) {
    const Vec3 o = originalVertices[i];
    const Vec3 v = modifiedVertices[i];
    const float d = total_movement[i];
    const float sunk = std::abs(o.y - v.y);
    if (glm::distance(origin + v, depressionPoint) < radius && sunk < d) {
      modifiedVertices[i] = Vec3{o.x, o.y - d + sunk, o.z};
      changed_ = true;
    }
  }
}

void PhysicsDeformer::OnCollisionStay(const Collision& collision) {
  if (!deformableMesh) return;
  for (const ContactPoint& contact : collision.contacts) deformableMesh->AddDepression(contact.point, collisionRadius);
}

}  // namespace game
