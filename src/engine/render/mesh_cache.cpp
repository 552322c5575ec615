#include "engine/render/mesh_cache.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace engine {

namespace {

struct Vertex {
  Vec3 position;
  Vec3 normal;
  Vec2 uv;
  uint8_t color[4];
  Vec4 tangent;  // w: the handedness of the bitangent
};

constexpr GLuint kFirstInstanceLocation = 5;

uint8_t ToByte(float channel) {
  return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255));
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
    vertex.color[0] = ToByte(color.r);
    vertex.color[1] = ToByte(color.g);
    vertex.color[2] = ToByte(color.b);
    vertex.color[3] = ToByte(color.a);
    vertex.tangent = tangents[index];
  }
  return vertices;
}

std::vector<GpuMesh::Range> Submeshes(const Mesh& mesh) {
  std::vector<GpuMesh::Range> ranges;
  uint32_t first = 0;
  for (const uint32_t start : mesh.submesh_starts) {
    const uint32_t end = std::clamp(start, first, static_cast<uint32_t>(mesh.indices.size()));
    ranges.push_back({first, end - first});
    first = end;
  }
  ranges.push_back({first, static_cast<uint32_t>(mesh.indices.size()) - first});
  return ranges;
}

void SetVertexLayout() {
  const auto attribute = [](GLuint location, GLint size, GLenum type, GLboolean normalised, size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, type, normalised, sizeof(Vertex), reinterpret_cast<const void*>(offset));
  };
  attribute(0, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, position));
  attribute(1, 3, GL_FLOAT, GL_FALSE, offsetof(Vertex, normal));
  attribute(2, 2, GL_FLOAT, GL_FALSE, offsetof(Vertex, uv));
  attribute(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(Vertex, color));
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
  // An index past the vertices would read beyond the buffer: it becomes vertex 0, so its triangle collapses.
  std::vector<uint32_t> indices = mesh.indices;
  for (uint32_t& index : indices) {
    if (index >= vertices.size()) index = 0;
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.Get());
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
               GL_STATIC_DRAW);
  SetVertexLayout();
  glBindVertexArray(0);
  gpu.submeshes = Submeshes(mesh);
  gpu.version = mesh.Version();
}

}  // namespace

const GpuMesh& MeshCache::Get(const std::shared_ptr<const Mesh>& mesh) {
  Entry& entry = entries_[mesh.get()];
  if (entry.source.expired() || entry.source.lock() != mesh) entry = Entry{mesh, std::make_unique<GpuMesh>()};
  if (!entry.gpu->vertex_array || entry.gpu->version != mesh->Version()) Upload(*mesh, *entry.gpu);
  return *entry.gpu;
}

void MeshCache::Sweep() {
  std::erase_if(entries_, [](const auto& entry) { return entry.second.source.expired(); });
}

void BindInstanceMatrices(GLuint buffer, size_t offset) {
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  for (GLuint column = 0; column < 4; ++column) {
    glVertexAttribPointer(kFirstInstanceLocation + column, 4, GL_FLOAT, GL_FALSE, sizeof(Mat4),
                          reinterpret_cast<const void*>(offset + column * sizeof(Vec4)));
  }
}

}  // namespace engine
