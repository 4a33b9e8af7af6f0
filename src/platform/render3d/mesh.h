#pragma once
// Mesh: triangles built by code. Per vertex a position, and optionally a
// normal, a texture coordinate, a colour (multiplied with the material's)
// and a reveal value (what the cutout shader compares with "_Cutoff"); an
// array left empty takes its default for every vertex (no normal: unshaded,
// uv (0, 0), white, value 1). Three indices make a triangle; a triangle's
// front is the side from which its corners run clockwise (the left-handed
// scene's rule), and with back faces culled only fronts are drawn.
//
// Every change moves version() on, so whoever keeps a copy of the mesh
// elsewhere (the GPU's buffers) knows when to take it again; id() names the
// mesh for as long as the program runs, even after its memory is reused.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/bounds.h"
#include "platform/math/vector.h"
#include "platform/ui/color.h"

namespace platform {

class Mesh {
 public:
  Mesh();
  // A copy is a new mesh with its own id.
  Mesh(const Mesh& other);
  Mesh& operator=(const Mesh& other);

  std::string name;

  const std::vector<Vec3>& positions() const { return positions_; }
  const std::vector<Vec3>& normals() const { return normals_; }
  const std::vector<Vec2>& uvs() const { return uvs_; }
  const std::vector<Color>& colors() const { return colors_; }
  const std::vector<float>& values() const { return values_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }

  // The bounds follow the positions.
  void SetPositions(std::vector<Vec3> positions);
  void SetNormals(std::vector<Vec3> normals);
  void SetUvs(std::vector<Vec2> uvs);
  void SetColors(std::vector<Color> colors);
  void SetValues(std::vector<float> values);
  void SetTriangles(std::vector<std::uint32_t> indices);
  void Clear();
  // Smooth normals: each vertex the normalised sum of its triangles' front
  // normals, weighted by their areas.
  void RecalculateNormals();

  std::size_t vertexCount() const { return positions_.size(); }
  std::size_t triangleCount() const { return indices_.size() / 3; }
  // The local box around every position; empty at the origin for none.
  const Bounds& bounds() const { return bounds_; }

  // Empty when the mesh can be drawn; else what is wrong with it (an index
  // past the vertices, a per-vertex array of another length, indices not in
  // threes, a position that is not finite).
  std::string Problem() const;

  std::uint64_t id() const { return id_; }
  std::uint32_t version() const { return version_; }

 private:
  void Changed() { ++version_; }

  std::vector<Vec3> positions_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  std::vector<Color> colors_;
  std::vector<float> values_;
  std::vector<std::uint32_t> indices_;
  Bounds bounds_;
  std::uint64_t id_;
  std::uint32_t version_ = 0;
};

}  // namespace platform
