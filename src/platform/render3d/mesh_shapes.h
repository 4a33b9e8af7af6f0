#pragma once
// Meshes of simple shapes, centred on the origin, fronts outward, with
// normals, texture coordinates (v from 0 at the bottom to 1 at the top) and
// reveal values that fall from 1 at the bottom to 0 at the top, so a
// cutout material's "_Cutoff" uncovers them from the base upwards.

#include <memory>

#include "platform/render3d/mesh.h"

namespace platform {

// Six flat faces of four vertices each.
std::shared_ptr<Mesh> BoxMesh(Vec3 size);
// Latitude rings from pole to pole: 2 · segments · (rings − 1) triangles.
std::shared_ptr<Mesh> SphereMesh(float radius, int segments, int rings);

}  // namespace platform
