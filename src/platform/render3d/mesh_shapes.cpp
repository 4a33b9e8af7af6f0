#include "platform/render3d/mesh_shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

// The mesh of the vertices, with the texture's v and the reveal value of
// each from its height in the shape.
std::shared_ptr<Mesh> Finish(const char* name, std::vector<Vec3> positions, std::vector<Vec3> normals,
                             std::vector<Vec2> uvs, std::vector<std::uint32_t> indices, float bottom, float height) {
  std::vector<float> values;
  for (std::size_t i = 0; i < positions.size(); ++i) {
    const float v = height > 0 ? std::clamp((positions[i].y - bottom) / height, 0.0f, 1.0f) : 0;
    uvs[i].y = v;
    values.push_back(1 - v);
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->name = name;
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUvs(std::move(uvs));
  mesh->SetValues(std::move(values));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

}  // namespace

std::shared_ptr<Mesh> BoxMesh(Vec3 size) {
  const Vec3 half = size / 2;
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  std::vector<std::uint32_t> indices;
  // Each face: its outward normal and two edge directions u, v with u × v
  // against the normal, so (corner, corner + v, corner + u) runs clockwise
  // seen from outside.
  const struct {
    Vec3 normal, u, v;
  } faces[] = {
      {{0, 0, -1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {-1, 0, 0}, {0, 1, 0}}, {{-1, 0, 0}, {0, 0, -1}, {0, 1, 0}},
      {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},  {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},  {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
  };
  for (const auto& face : faces) {
    const auto first = static_cast<std::uint32_t>(positions.size());
    for (int corner = 0; corner < 4; ++corner) {
      const float su = corner == 1 || corner == 2 ? 1.0f : -1.0f;
      const float sv = corner >= 2 ? 1.0f : -1.0f;
      const Vec3 p = face.normal + face.u * su + face.v * sv;
      positions.push_back(Scale(p, half));
      normals.push_back(face.normal);
      uvs.push_back({(su + 1) / 2, 0});
    }
    // Corners 0 (−u −v), 1 (+u −v), 2 (+u +v), 3 (−u +v).
    for (std::uint32_t k : {0u, 3u, 1u, 1u, 3u, 2u}) indices.push_back(first + k);
  }
  return Finish("Box", std::move(positions), std::move(normals), std::move(uvs), std::move(indices), -half.y, size.y);
}

std::shared_ptr<Mesh> SphereMesh(float radius, int segments, int rings) {
  segments = std::max(segments, 3);
  rings = std::max(rings, 2);
  std::vector<Vec3> positions, normals;
  std::vector<Vec2> uvs;
  for (int ring = 0; ring <= rings; ++ring) {
    const float latitude = std::numbers::pi_v<float> * (static_cast<float>(ring) / static_cast<float>(rings) - 0.5f);
    for (int segment = 0; segment <= segments; ++segment) {
      const float longitude =
          2 * std::numbers::pi_v<float> * static_cast<float>(segment) / static_cast<float>(segments);
      const Vec3 n{std::cos(latitude) * std::cos(longitude), std::sin(latitude),
                   std::cos(latitude) * std::sin(longitude)};
      positions.push_back(n * radius);
      normals.push_back(n);
      uvs.push_back({static_cast<float>(segment) / static_cast<float>(segments), 0});
    }
  }
  std::vector<std::uint32_t> indices;
  const auto row = static_cast<std::uint32_t>(segments + 1);
  for (std::uint32_t ring = 0; ring < static_cast<std::uint32_t>(rings); ++ring) {
    for (std::uint32_t segment = 0; segment < static_cast<std::uint32_t>(segments); ++segment) {
      // a, then up (b) and along (c), and the corner d across from a.
      const std::uint32_t a = ring * row + segment, b = a + row, c = a + 1, d = b + 1;
      // At a pole one of the two would be a sliver of no area.
      if (ring > 0) indices.insert(indices.end(), {a, b, c});
      if (ring + 1 < static_cast<std::uint32_t>(rings)) indices.insert(indices.end(), {b, d, c});
    }
  }
  return Finish("Sphere", std::move(positions), std::move(normals), std::move(uvs), std::move(indices), -radius,
                2 * radius);
}

}  // namespace platform
