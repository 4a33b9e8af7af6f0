/*
 * Holds a mesh's arrays, triangles and bounds, and moves its version on as they change. Each
 * setter replaces one array whole without checking it against the others, so lengths may disagree
 * while a mesh is being built; Problem does the checking. RecalculateNormals reads the positions
 * and indices as they stand, so it has to follow both setters.
 */
#include "platform/render3d/mesh.h"

#include <atomic>
#include <cmath>

namespace platform {
namespace {

// The counter is atomic, so meshes made on different threads still get distinct ids; the first is
// 1.
std::uint64_t NextId() {
  static std::atomic<std::uint64_t> next = 1;
  return next++;
}

std::string LengthProblem(const char* what, std::size_t size, std::size_t vertices) {
  if (size == 0 || size == vertices) return {};
  return std::string(what) + " has " + std::to_string(size) + " entries for " + std::to_string(vertices) + " vertices";
}

}  // namespace

Mesh::Mesh() : id_(NextId()) {}

// The version is not copied: the new id starts again at 0. Declaring the copy operations also
// means there is no implicit move, so moving from a mesh copies it.
Mesh::Mesh(const Mesh& other)
    : name(other.name),
      positions_(other.positions_),
      normals_(other.normals_),
      uvs_(other.uvs_),
      colors_(other.colors_),
      values_(other.values_),
      indices_(other.indices_),
      bounds_(other.bounds_),
      id_(NextId()) {}

// The target keeps its own id and raises its version, so a holder of its old contents sees the
// change. Assigning a mesh to itself changes nothing.
Mesh& Mesh::operator=(const Mesh& other) {
  if (this != &other) {
    name = other.name;
    positions_ = other.positions_;
    normals_ = other.normals_;
    uvs_ = other.uvs_;
    colors_ = other.colors_;
    values_ = other.values_;
    indices_ = other.indices_;
    bounds_ = other.bounds_;
    Changed();
  }
  return *this;
}

void Mesh::SetPositions(std::vector<Vec3> positions) {
  positions_ = std::move(positions);
  bounds_ = {};
  if (!positions_.empty()) {
    // Starting from the first position rather than from zero keeps the origin out of the box
    // unless the mesh reaches it.
    Vec3 lo = positions_.front(), hi = positions_.front();
    for (const Vec3& p : positions_) {
      lo = Min(lo, p);
      hi = Max(hi, p);
    }
    bounds_ = Bounds::FromMinMax(lo, hi);
  }
  Changed();
}

void Mesh::SetNormals(std::vector<Vec3> normals) {
  normals_ = std::move(normals);
  Changed();
}

void Mesh::SetUvs(std::vector<Vec2> uvs) {
  uvs_ = std::move(uvs);
  Changed();
}

void Mesh::SetColors(std::vector<Color> colors) {
  colors_ = std::move(colors);
  Changed();
}

void Mesh::SetValues(std::vector<float> values) {
  values_ = std::move(values);
  Changed();
}

void Mesh::SetTriangles(std::vector<std::uint32_t> indices) {
  indices_ = std::move(indices);
  Changed();
}

void Mesh::Clear() {
  positions_.clear();
  normals_.clear();
  uvs_.clear();
  colors_.clear();
  values_.clear();
  indices_.clear();
  bounds_ = {};
  Changed();
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(positions_.size());
  // Leftover indices that make no whole triangle are passed over: 7 indices give two triangles.
  for (std::size_t i = 0; i + 2 < indices_.size(); i += 3) {
    const std::uint32_t a = indices_[i], b = indices_[i + 1], c = indices_[i + 2];
    // A triangle with an index past the positions is skipped, since the sums below would write
    // outside the array.
    if (a >= positions_.size() || b >= positions_.size() || c >= positions_.size()) continue;
    // Twice the area, pointing out of the front.
    const Vec3 face = Cross(positions_[b] - positions_[a], positions_[c] - positions_[a]);
    normals[a] += face;
    normals[b] += face;
    normals[c] += face;
  }
  for (Vec3& n : normals) n = Normalize(n);
  SetNormals(std::move(normals));
}

// Reports the first problem found, lengths before indices before positions. A mesh with nothing in
// it passes.
std::string Mesh::Problem() const {
  const std::size_t vertices = positions_.size();
  for (const std::string& problem :
       {LengthProblem("normals", normals_.size(), vertices), LengthProblem("uvs", uvs_.size(), vertices),
        LengthProblem("colors", colors_.size(), vertices), LengthProblem("values", values_.size(), vertices)}) {
    if (!problem.empty()) return problem;
  }
  if (indices_.size() % 3 != 0) return std::to_string(indices_.size()) + " indices do not make whole triangles";
  for (std::size_t i = 0; i < indices_.size(); ++i) {
    if (indices_[i] >= vertices) {
      return "index " + std::to_string(i) + " is " + std::to_string(indices_[i]) + ", past the " +
             std::to_string(vertices) + " vertices";
    }
  }
  for (const Vec3& p : positions_) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return "a position is not finite";
  }
  return {};
}

}  // namespace platform
