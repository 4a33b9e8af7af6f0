#pragma once
// The mesh builder: one element of a body plan to one mesh, split into
// exactly as many cells as the element holds, revealed base-upward.
//
// The element's solids are tessellated into small quads; a quad inside
// another solid of the element (where its band is kept) is dropped, so
// what remains is the outside of their union and every cell can be seen.
// The Q quads are put in the order of their height, each then moved on by a
// seeded jitter of up to a cell and a half's share (1.5·Q/cells places),
// and that order is cut into `cells` runs (the first cell is the lowest):
// cell k holds quads [k·Q/cells, (k+1)·Q/cells). So no quad of a cell lies
// above any quad three cells on, and the fill front is ragged, not a line. When the element has fewer quads than
// cells, its solids are tessellated finer until it has enough.
//
// Every vertex of cell k carries, as its reveal value,
//   r(k) = 1.01 − 1.02·(k + ½)/cells
// halfway between the cutoffs of k and of k + 1 active cells. The cutout
// shader draws a fragment whose value is at least "_Cutoff" =
// 1.01 − 1.02·(n/cells), so with n active cells exactly cells 0 … n − 1
// show: r(k) ≥ cutoff(n) ⇔ k + ½ ≤ n. The margin is half a cell (0.51/cells
// in value), far beyond single-precision rounding for any count the builder
// makes. For the skin material the same cell sits at uv.y = (k + ½)/cells,
// shown while uv.y ≤ v = n/cells.
//
// Everything is deterministic: the jitter comes from a fixed generator
// seeded by the element type, angles from a polynomial of our own, and
// only basic arithmetic and square roots (exact in IEEE floating point)
// decide a vertex.

#include <cstdint>
#include <memory>

#include "platform/render3d/mesh.h"
#include "presentation/body_plan.h"

// The most cells one mesh is split into; an element holding more shows
// them in groups (cell k then stands for the k-th share of the element).
inline constexpr std::int64_t kMaxMeshCells = 4096;

// The number of cells a mesh for an element of `limit` cells is split into:
// the limit, at least 1 and at most kMaxMeshCells.
std::int64_t MeshCellCount(std::int64_t limit);

// The reveal value and the skin's v of cell k (0-based) of `cells`.
float CellRevealValue(std::int64_t cell, std::int64_t cells);
float CellSkinV(std::int64_t cell, std::int64_t cells);

// The element's mesh, split into MeshCellCount(limit) cells. Positions are
// those of the plan; normals point out; vertex colours shade the cells
// apart (the material carries the element's colour).
std::shared_ptr<platform::Mesh> BuildElementMesh(const BodyElementPlan& element, std::int64_t limit);

// A hash of everything the mesh holds, for pinning the builder's output.
std::uint64_t MeshHash(const platform::Mesh& mesh);
