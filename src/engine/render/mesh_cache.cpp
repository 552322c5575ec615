#include "engine/render/mesh_cache.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  Vec4 color;    // linear, the alpha as it is
  Vec4 tangent;  // w: the handedness of the bitangent
};

constexpr GLuint kFirstInstanceLocation = 5;

// The far submeshes: made for meshes of at least this many triangles, with about this share of them, and no point of
// the surface moved by more than this share of the mesh's size. Drawn at the highest quality at most 6 % of the
// picture high, that is well under a pixel.
constexpr size_t kFarFromTriangles = 600;
constexpr float kFarTriangleShare = 0.2f;
constexpr float kFarError = 0.01f;
constexpr int kFarMadePerFrame = 4;

// A mesh is cut into pieces when it spreads more than two pieces across and has this many triangles; at most
// kMostPiecesAcross a side, each at least kLeastPiece units across.
constexpr float kLeastPiece = 16;
constexpr int kMostPiecesAcross = 8;
constexpr size_t kPiecesFromTriangles = 500;

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
}

// A vertex's colour in linear light, from its sRGB channels as bytes: worked out here once rather than for every
// vertex of every frame.
Vec4 LinearVertexColor(const Color& color) {
  static const std::array<float, 256> kLinear = [] {
    std::array<float, 256> linear{};
    for (size_t k = 0; k < linear.size(); ++k) {
      const float srgb = static_cast<float>(k) / 255;
      linear[k] = srgb <= 0.04045f ? srgb / 12.92f : std::pow((srgb + 0.055f) / 1.055f, 2.4f);
    }
    return linear;
  }();
  return {kLinear[ToByte(color.r)], kLinear[ToByte(color.g)], kLinear[ToByte(color.b)],
          static_cast<float>(ToByte(color.a)) / 255};
}

// Tangents follow the texture's u across each triangle, for normal maps.
std::vector<Vec4> Tangents(const Mesh& mesh) {
  std::vector<Vec3> along_u(mesh.positions.size(), Vec3{0});
  std::vector<Vec3> along_v(mesh.positions.size(), Vec3{0});
  if (mesh.uvs.size() == mesh.positions.size()) {
    for (size_t first = 0; first + 2 < mesh.indices.size(); first += 3) {
      const uint32_t a = mesh.indices[first];
      const uint32_t b = mesh.indices[first + 1];
      const uint32_t c = mesh.indices[first + 2];
      if (std::max({a, b, c}) >= mesh.positions.size()) continue;
      const Vec3 edge1 = mesh.positions[b] - mesh.positions[a];
      const Vec3 edge2 = mesh.positions[c] - mesh.positions[a];
      const Vec2 duv1 = mesh.uvs[b] - mesh.uvs[a];
      const Vec2 duv2 = mesh.uvs[c] - mesh.uvs[a];
      const float area = duv1.x * duv2.y - duv2.x * duv1.y;
      if (std::abs(area) < 1e-12f) continue;
      const Vec3 u = (edge1 * duv2.y - edge2 * duv1.y) / area;
      const Vec3 v = (edge2 * duv1.x - edge1 * duv2.x) / area;
      for (const uint32_t corner : {a, b, c}) {
        along_u[corner] += u;
        along_v[corner] += v;
      }
    }
  }
  std::vector<Vec4> tangents(mesh.positions.size());
  for (size_t index = 0; index < tangents.size(); ++index) {
    const Vec3 normal = index < mesh.normals.size() ? mesh.normals[index] : kUp;
    Vec3 tangent = along_u[index] - normal * glm::dot(normal, along_u[index]);
    if (glm::length(tangent) < 1e-8f) tangent = glm::cross(normal, std::abs(normal.y) < 0.9f ? kUp : kRight);
    tangent = glm::normalize(tangent);
    const float handedness = glm::dot(glm::cross(normal, tangent), along_v[index]) < 0 ? -1.0f : 1.0f;
    tangents[index] = Vec4{tangent, handedness};
  }
  return tangents;
}

std::vector<Vertex> Vertices(const Mesh& mesh) {
  const std::vector<Vec4> tangents = Tangents(mesh);
  std::vector<Vertex> vertices(mesh.positions.size());
  for (size_t index = 0; index < vertices.size(); ++index) {
    Vertex& vertex = vertices[index];
    vertex.position = mesh.positions[index];
    vertex.normal = index < mesh.normals.size() ? mesh.normals[index] : kUp;
    vertex.uv = index < mesh.uvs.size() ? mesh.uvs[index] : Vec2{0};
    const Color color = index < mesh.colors.size() ? mesh.colors[index] : kWhite;
    vertex.color = LinearVertexColor(color);
    vertex.tangent = tangents[index];
  }
  return vertices;
}

// The ranges of a list of indices that begins at `offset` in the buffer, split at `starts`.
std::vector<GpuMesh::Range> Ranges(const std::vector<uint32_t>& starts, size_t size, uint32_t offset = 0) {
  std::vector<GpuMesh::Range> ranges;
  uint32_t first = 0;
  for (const uint32_t start : starts) {
    const uint32_t end = std::clamp(start, first, static_cast<uint32_t>(size));
    ranges.push_back({offset + first, end - first});
    first = end;
  }
  ranges.push_back({offset + first, static_cast<uint32_t>(size) - first});
  return ranges;
}

std::vector<GpuMesh::Range> Submeshes(const Mesh& mesh) {
  return Ranges(mesh.submesh_starts, mesh.indices.size());
}

// Sorts each submesh's triangles within its range by the patch of ground (a cell of a grid over x and z) that their
// middle lies over, and returns the pieces; none for a mesh that is small or has few triangles.
std::vector<std::vector<GpuMesh::Piece>> CutIntoPieces(const Mesh& mesh, const std::vector<GpuMesh::Range>& submeshes,
                                                       std::vector<uint32_t>& indices) {
  const Bounds bounds = mesh.ComputeBounds();
  if (bounds.IsEmpty() || indices.size() / 3 < kPiecesFromTriangles) return {};
  const Vec3 size = bounds.max - bounds.min;
  const float cell = std::max(kLeastPiece, std::max(size.x, size.z) / kMostPiecesAcross);
  const int across_x = std::max(1, static_cast<int>(std::ceil(size.x / cell)));
  const int across_z = std::max(1, static_cast<int>(std::ceil(size.z / cell)));
  if (across_x * across_z <= 2) return {};
  const auto cell_of = [&](size_t first) {
    const Vec3 middle =
        (mesh.positions[indices[first]] + mesh.positions[indices[first + 1]] + mesh.positions[indices[first + 2]]) /
        3.0f;
    const int x = std::clamp(static_cast<int>((middle.x - bounds.min.x) / cell), 0, across_x - 1);
    const int z = std::clamp(static_cast<int>((middle.z - bounds.min.z) / cell), 0, across_z - 1);
    return static_cast<size_t>(z) * static_cast<size_t>(across_x) + static_cast<size_t>(x);
  };
  const size_t cells = static_cast<size_t>(across_x) * static_cast<size_t>(across_z);
  std::vector<std::vector<GpuMesh::Piece>> pieces;
  std::vector<uint32_t> sorted;
  for (const GpuMesh::Range& range : submeshes) {
    const size_t triangles = range.count / 3;
    std::vector<uint32_t> starts(cells + 1, 0);
    for (size_t t = 0; t < triangles; ++t) ++starts[cell_of(range.first + t * 3) + 1];
    for (size_t c = 0; c < cells; ++c) starts[c + 1] += starts[c];
    std::vector<uint32_t> placed(starts.begin(), starts.end() - 1);
    sorted.resize(triangles * 3);
    for (size_t t = 0; t < triangles; ++t) {
      const size_t at = range.first + t * 3;
      std::copy_n(indices.begin() + static_cast<ptrdiff_t>(at), 3, sorted.begin() + placed[cell_of(at)]++ * 3);
    }
    std::copy(sorted.begin(), sorted.end(), indices.begin() + range.first);
    std::vector<GpuMesh::Piece>& cut = pieces.emplace_back();
    for (size_t c = 0; c < cells; ++c) {
      if (starts[c + 1] == starts[c]) continue;
      GpuMesh::Piece piece{{range.first + starts[c] * 3, (starts[c + 1] - starts[c]) * 3}, {}};
      for (uint32_t k = piece.range.first; k < piece.range.first + piece.range.count; ++k) {
        piece.bounds.Include(mesh.positions[indices[k]]);
      }
      cut.push_back(piece);
    }
  }
  return pieces;
}

// The indices as drawn: each past the vertices made 0, so that its triangle collapses, and large meshes cut into
// pieces.
std::vector<uint32_t> NearIndices(const Mesh& mesh, GpuMesh& gpu) {
  std::vector<uint32_t> indices = mesh.indices;
  for (uint32_t& index : indices) {
    if (index >= mesh.positions.size()) index = 0;
  }
  gpu.pieces = CutIntoPieces(mesh, gpu.submeshes, indices);
  return indices;
}

// Appends the far triangles that the mesh's maker gave to `indices` and returns where they lie.
std::vector<GpuMesh::Range> GivenFarSubmeshes(const Mesh& mesh, std::vector<uint32_t>& indices) {
  const auto offset = static_cast<uint32_t>(indices.size());
  for (const uint32_t index : mesh.far_indices) indices.push_back(index < mesh.positions.size() ? index : 0);
  return Ranges(mesh.far_submesh_starts, mesh.far_indices.size(), offset);
}

// Appends each submesh's simplified triangles to `indices` and returns where they lie; empty when none is worth it.
std::vector<GpuMesh::Range> FarSubmeshes(const Mesh& mesh, const std::vector<GpuMesh::Range>& near,
                                         std::vector<uint32_t>& indices) {
  if (mesh.Version() != 0 || indices.size() / 3 < kFarFromTriangles) return {};
  // Corners that differ only in their texture place are joined first, so that a seam of the texture (a tyre's tread
  // wrapped round) does not hold the simplification back; edges where the normal or the colour turns are kept.
  std::vector<meshopt_Stream> streams{{mesh.positions.data(), sizeof(Vec3), sizeof(Vec3)}};
  if (mesh.normals.size() == mesh.positions.size())
    streams.push_back({mesh.normals.data(), sizeof(Vec3), sizeof(Vec3)});
  if (mesh.colors.size() == mesh.positions.size())
    streams.push_back({mesh.colors.data(), sizeof(Color), sizeof(Color)});
  std::vector<uint32_t> joined(indices.size());
  meshopt_generateShadowIndexBufferMulti(joined.data(), indices.data(), indices.size(), mesh.positions.size(),
                                         streams.data(), streams.size());
  std::vector<GpuMesh::Range> far;
  size_t kept = 0;
  std::vector<uint32_t> simplified;
  for (const GpuMesh::Range& range : near) {
    simplified.resize(range.count);
    const auto target = static_cast<size_t>(static_cast<float>(range.count) * kFarTriangleShare) / 3 * 3;
    const size_t count = range.count == 0 ? 0
                                          : meshopt_simplify(simplified.data(), joined.data() + range.first,
                                                             range.count, &mesh.positions[0].x, mesh.positions.size(),
                                                             sizeof(Vec3), target, kFarError, 0, nullptr);
    far.push_back({static_cast<uint32_t>(indices.size()), static_cast<uint32_t>(count)});
    indices.insert(indices.end(), simplified.begin(), simplified.begin() + static_cast<ptrdiff_t>(count));
    kept += count;
  }
  if (kept * 2 > indices.size() - kept) {  // less than a third gone: not worth a second set
    indices.resize(indices.size() - kept);
    return {};
  }
  return far;
}

void SetVertexLayout() {
  const auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalised, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
  attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  attribute(3, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, color));
  attribute(4, 4, GL_FLOAT, GL_FALSE, offsetof(Vertex, tangent));
  for (GLuint column = 0; column < 4; ++column) {
    glEnableVertexAttribArray(kFirstInstanceLocation + column);
    glVertexAttribDivisor(kFirstInstanceLocation + column, 1);
  }
}

void Upload(const Mesh& mesh, GpuMesh& gpu) {
  if (!gpu.vertex_array) {
    gpu.vertex_array = gl::NewVertexArray();
    gpu.vertices = gl::NewBuffer();
    gpu.indices = gl::NewBuffer();
  }
  glBindVertexArray(gpu.vertex_array.Get());
  const std::vector<Vertex> vertices = Vertices(mesh);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.Get());
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
               GL_STATIC_DRAW);
  gpu.submeshes = Submeshes(mesh);
  const std::vector<uint32_t> indices = NearIndices(mesh, gpu);
  gpu.far_submeshes.clear();
  gpu.far_tried = false;
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  SetVertexLayout();
  glBindVertexArray(0);
  gpu.version = mesh.Version();
}

}  // namespace

const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh, bool far) {
  Entry& entry = entries_[mesh.get()];
  if (entry.source.expired() || entry.source.lock() != mesh) entry = Entry{mesh, std::make_unique<GpuMesh>()};
  GpuMesh& gpu = *entry.gpu;
  if (!gpu.vertex_array || gpu.version != mesh->Version()) Upload(*mesh, gpu);
  // The fewer triangles are made when first wanted, a few meshes a frame, so that a start or a new scene doesn't wait
  // for them; until then the mesh is drawn whole.
  // Those that the mesh's maker gave cost next to nothing.
  const bool given = !mesh->far_indices.empty();
  if (far && !gpu.far_tried && (given || far_made_this_frame_ < kFarMadePerFrame)) {
    gpu.far_tried = true;
    if (!given) ++far_made_this_frame_;
    std::vector<uint32_t> indices = NearIndices(*mesh, gpu);
    gpu.far_submeshes = given ? GivenFarSubmeshes(*mesh, indices) : FarSubmeshes(*mesh, gpu.submeshes, indices);
    if (!gpu.far_submeshes.empty()) {
      glBindVertexArray(0);
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                   GL_STATIC_DRAW);
    }
  }
  return gpu;
}

void MeshCache::Sweep() {
  far_made_this_frame_ = 0;
  std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

void MeshCache::KeepOnly(const std::unordered_set<const Mesh*>& placed) {
  std::erase_if(entries_, [&placed](const auto& entry) { return !placed.contains(entry.first); });
}

void BindInstanceMatrices(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kFirstInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(offset + column * sizeof(Vec4)));
  }
}

}  // namespace engine
