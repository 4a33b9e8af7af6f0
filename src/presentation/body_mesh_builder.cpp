#include "presentation/body_mesh_builder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

#include "platform/math/fnv_hash.h"

namespace {

using platform::Vec2;
using platform::Vec3;

// How finely each shape is cut before any subdivision for the cell count.
constexpr int kSegments = 12;       // around a capsule or an ellipsoid
constexpr int kEllipsoidRings = 8;  // pole to pole
constexpr int kBoxCuts = 2;         // per edge of a box face
// A capsule: rings per end cap, and along its side about one per so many
// radii of length, up to a bound.
struct CapsuleCuts {
  int segments;
  int capRings;
  float radiiPerRing;
  int maxSideRings;
};
constexpr CapsuleCuts kCapsuleCuts{12, 3, 1.5f, 10};
// Thinner than this (tubes: nerves, vessels, ribs), fewer cuts do.
constexpr float kThinRadius = 0.2f;
constexpr CapsuleCuts kThinCapsuleCuts{6, 1, 3.0f, 6};
// The fill front's raggedness: a quad may move on in the order of height by
// up to this many cells' share of the quads.
constexpr double kJitterCells = 1.5;
// A quad within this fraction of another solid's surface counts as outside
// it: the two surfaces touch, neither hides the other.
constexpr float kInsideMargin = 1e-3f;

// sin and cos of 2π·i/n. Our own polynomial on a quarter turn reduced with
// whole numbers: the library's functions may round differently between
// builds, and the builder's output is pinned.
struct SinCos {
  double s;
  double c;
};

SinCos Eighth(double x) {  // x in [0, π/4]: Taylor series to x^17
  const double x2 = x * x;
  double s = 0;
  double c = 0;
  double term = x;
  for (int k = 1; k <= 17; k += 2) {
    s += term;
    term *= -x2 / ((k + 1) * (k + 2));
  }
  term = 1;
  for (int k = 0; k <= 16; k += 2) {
    c += term;
    term *= -x2 / ((k + 1) * (k + 2));
  }
  return {s, c};
}

SinCos TurnSinCos(long long i, long long n) {
  constexpr double kQuarter = 1.5707963267948966;  // π/2
  i %= n;
  if (i < 0) i += n;
  const long long quadrant = 4 * i / n;
  const long long rest = 4 * i - quadrant * n;  // θ = (π/2)·rest/n within the quadrant
  SinCos inQuadrant;
  if (2 * rest <= n) {
    inQuadrant = Eighth(kQuarter * static_cast<double>(rest) / static_cast<double>(n));
  } else {
    const SinCos other = Eighth(kQuarter * static_cast<double>(n - rest) / static_cast<double>(n));
    inQuadrant = {other.c, other.s};
  }
  switch (quadrant) {
    case 0: return inQuadrant;
    case 1: return {inQuadrant.c, -inQuadrant.s};
    case 2: return {-inQuadrant.s, -inQuadrant.c};
    default: return {-inQuadrant.c, inQuadrant.s};
  }
}

// A fixed generator (SplitMix64): the standard distributions differ between
// libraries, this does not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}
  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }  // [0, 1)

 private:
  std::uint64_t state_;
};

struct Corner {
  Vec3 position;
  Vec3 normal;
  float around = 0;  // uv.x
};

struct Quad {
  std::array<Corner, 4> corners;  // in order around the quad
  std::size_t solid = 0;
  Vec3 Centre() const {
    return (corners[0].position + corners[1].position + corners[2].position + corners[3].position) * 0.25f;
  }
};

Vec3 SafeNormalize(Vec3 v, Vec3 fallback) {
  const float length = platform::Length(v);
  return length > 1e-12f ? v / length : fallback;
}

// Rings of corners, consecutive rings joined by quads.
using Ring = std::vector<Corner>;

void JoinRings(const std::vector<Ring>& rings, std::size_t solid, std::vector<Quad>& out) {
  for (std::size_t r = 0; r + 1 < rings.size(); ++r) {
    for (std::size_t i = 0; i + 1 < rings[r].size(); ++i) {
      out.push_back({{rings[r][i], rings[r][i + 1], rings[r + 1][i + 1], rings[r + 1][i]}, solid});
    }
  }
}

struct Frame {
  Vec3 axis;
  Vec3 u;
  Vec3 v;
};

Frame FrameAlong(Vec3 axis) {
  const Vec3 reference = std::fabs(axis.z) < 0.9f ? Vec3{0, 0, 1} : Vec3{1, 0, 0};
  const Vec3 u = platform::Normalize(platform::Cross(axis, reference));
  return {axis, u, platform::Cross(axis, u)};
}

void Capsule(const BodySolid& solid, std::size_t index, std::vector<Quad>& out) {
  const Vec3 span = solid.to - solid.from;
  const float length = platform::Length(span);
  const Frame frame = FrameAlong(SafeNormalize(span, {0, 1, 0}));
  const float r1 = solid.radius;
  const float r2 = solid.endRadius;
  const CapsuleCuts& cuts = std::max(r1, r2) < kThinRadius ? kThinCapsuleCuts : kCapsuleCuts;
  const int segments = cuts.segments;
  const int caps = cuts.capRings;
  const int body = std::clamp(static_cast<int>(length / (cuts.radiiPerRing * std::max(std::min(r1, r2), 1e-3f))), 1,
                              cuts.maxSideRings);
  // The side's normal leans towards the narrower end.
  const Vec3 slope = frame.axis * (length > 0 ? (r1 - r2) / length : 0.0f);

  auto ring = [&](Vec3 centre, float radius, float axial, float radial, bool side) {
    Ring corners;
    for (int i = 0; i <= segments; ++i) {
      const SinCos around = TurnSinCos(i, segments);
      const Vec3 out = frame.u * static_cast<float>(around.c) + frame.v * static_cast<float>(around.s);
      const Vec3 normal = side ? SafeNormalize(out + slope, out) : SafeNormalize(frame.axis * axial + out * radial, out);
      corners.push_back({centre + frame.axis * (axial * radius) + out * (radial * radius), normal,
                         static_cast<float>(i) / static_cast<float>(segments)});
    }
    return corners;
  };
  std::vector<Ring> rings;
  for (int j = 0; j <= caps; ++j) {  // from the pole at `from` to its equator
    const SinCos t = TurnSinCos(j, 4 * caps);
    rings.push_back(ring(solid.from, r1, -static_cast<float>(t.c), static_cast<float>(t.s), false));
  }
  for (int j = 1; j < body; ++j) {
    const float t = static_cast<float>(j) / static_cast<float>(body);
    rings.push_back(ring(solid.from + span * t, platform::Lerp(r1, r2, t), 0, 1, true));
  }
  for (int j = caps; j >= 0; --j) {  // from the equator at `to` to its pole
    const SinCos t = TurnSinCos(j, 4 * caps);
    rings.push_back(ring(solid.to, r2, static_cast<float>(t.c), static_cast<float>(t.s), false));
  }
  JoinRings(rings, index, out);
}

void Ellipsoid(const BodySolid& solid, std::size_t index, std::vector<Quad>& out) {
  const Vec3 e = solid.extent;
  std::vector<Ring> rings;
  for (int j = 0; j <= kEllipsoidRings; ++j) {  // bottom pole to top pole
    const SinCos latitude = TurnSinCos(j, 2 * kEllipsoidRings);
    Ring corners;
    for (int i = 0; i <= kSegments; ++i) {
      const SinCos around = TurnSinCos(i, kSegments);
      const Vec3 unit{static_cast<float>(latitude.s * around.c), static_cast<float>(-latitude.c),
                      static_cast<float>(latitude.s * around.s)};
      const Vec3 normal = SafeNormalize({unit.x / e.x, unit.y / e.y, unit.z / e.z}, unit);
      corners.push_back(
          {solid.from + platform::Scale(unit, e), normal, static_cast<float>(i) / static_cast<float>(kSegments)});
    }
    rings.push_back(std::move(corners));
  }
  JoinRings(rings, index, out);
}

void Box(const BodySolid& solid, std::size_t index, std::vector<Quad>& out) {
  const Vec3 e = solid.extent;
  const std::array<Vec3, 3> axes = {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}};
  for (int face = 0; face < 6; ++face) {
    const Vec3 normal = axes[face / 2] * (face % 2 == 0 ? 1.0f : -1.0f);
    const Vec3 s = axes[(face / 2 + 1) % 3];
    const Vec3 t = axes[(face / 2 + 2) % 3];
    auto point = [&](int a, int b) {
      const float fa = 2.0f * static_cast<float>(a) / kBoxCuts - 1;
      const float fb = 2.0f * static_cast<float>(b) / kBoxCuts - 1;
      return Corner{solid.from + platform::Scale(normal + s * fa + t * fb, e), normal,
                    static_cast<float>(a) / static_cast<float>(kBoxCuts)};
    };
    for (int a = 0; a < kBoxCuts; ++a) {
      for (int b = 0; b < kBoxCuts; ++b)
        out.push_back({{point(a, b), point(a + 1, b), point(a + 1, b + 1), point(a, b + 1)}, index});
    }
  }
}

bool InBand(const BodySolid& solid, float y) { return y >= solid.minY && y <= solid.maxY; }

// Strictly inside the solid, by more than the margin.
bool Inside(const BodySolid& solid, Vec3 p) {
  switch (solid.shape) {
    case BodySolid::Shape::Capsule: {
      const Vec3 span = solid.to - solid.from;
      const float lengthSquared = platform::Dot(span, span);
      const float t = lengthSquared > 0 ? std::clamp(platform::Dot(p - solid.from, span) / lengthSquared, 0.0f, 1.0f) : 0;
      const float radius = platform::Lerp(solid.radius, solid.endRadius, t);
      return platform::Length(p - (solid.from + span * t)) < radius * (1 - kInsideMargin);
    }
    case BodySolid::Shape::Ellipsoid: {
      const Vec3 d = p - solid.from;
      const Vec3 e = solid.extent;
      return (d.x * d.x) / (e.x * e.x) + (d.y * d.y) / (e.y * e.y) + (d.z * d.z) / (e.z * e.z) <
             (1 - kInsideMargin) * (1 - kInsideMargin);
    }
    case BodySolid::Shape::Box: {
      const Vec3 d = p - solid.from;
      const float keep = 1 - kInsideMargin;
      return std::fabs(d.x) < solid.extent.x * keep && std::fabs(d.y) < solid.extent.y * keep &&
             std::fabs(d.z) < solid.extent.z * keep;
    }
  }
  return false;
}

// The visible quads of the element: in their own solid's band, inside no
// other solid's kept part.
std::vector<Quad> SurfaceQuads(const BodyElementPlan& element) {
  std::vector<Quad> all;
  for (std::size_t i = 0; i < element.solids.size(); ++i) {
    const BodySolid& solid = element.solids[i];
    switch (solid.shape) {
      case BodySolid::Shape::Capsule: Capsule(solid, i, all); break;
      case BodySolid::Shape::Ellipsoid: Ellipsoid(solid, i, all); break;
      case BodySolid::Shape::Box: Box(solid, i, all); break;
    }
  }
  // A quad goes only when all its corners lie inside one other solid: one
  // that crosses the other's surface stays, so the union has no gaps.
  auto hiddenBy = [](const Quad& quad, const BodySolid& other) {
    return std::all_of(quad.corners.begin(), quad.corners.end(), [&](const Corner& corner) {
      return InBand(other, corner.position.y) && Inside(other, corner.position);
    });
  };
  std::vector<Quad> kept;
  kept.reserve(all.size());
  for (const Quad& quad : all) {
    if (!InBand(element.solids[quad.solid], quad.Centre().y)) continue;
    bool hidden = false;
    for (std::size_t other = 0; other < element.solids.size() && !hidden; ++other) {
      hidden = other != quad.solid && hiddenBy(quad, element.solids[other]);
    }
    if (!hidden) kept.push_back(quad);
  }
  return kept;
}

Corner Midpoint(const Corner& a, const Corner& b) {
  return {(a.position + b.position) * 0.5f, SafeNormalize(a.normal + b.normal, a.normal), (a.around + b.around) * 0.5f};
}

// Each quad into four, until there are at least `count`.
void SubdivideUntil(std::vector<Quad>& quads, std::size_t count) {
  while (!quads.empty() && quads.size() < count) {
    std::vector<Quad> finer;
    finer.reserve(quads.size() * 4);
    for (const Quad& q : quads) {
      const auto& c = q.corners;
      const Corner e01 = Midpoint(c[0], c[1]);
      const Corner e12 = Midpoint(c[1], c[2]);
      const Corner e23 = Midpoint(c[2], c[3]);
      const Corner e30 = Midpoint(c[3], c[0]);
      const Corner mid = Midpoint(e01, e23);
      finer.push_back({{c[0], e01, mid, e30}, q.solid});
      finer.push_back({{e01, c[1], e12, mid}, q.solid});
      finer.push_back({{mid, e12, c[2], e23}, q.solid});
      finer.push_back({{e30, mid, e23, c[3]}, q.solid});
    }
    quads = std::move(finer);
  }
}

std::uint64_t SeedOf(ElementType type) { return 0x5EED0000ull + static_cast<std::uint64_t>(type); }

}  // namespace

std::int64_t MeshCellCount(std::int64_t limit) { return std::clamp<std::int64_t>(limit, 1, kMaxMeshCells); }

float CellRevealValue(std::int64_t cell, std::int64_t cells) {
  return static_cast<float>(1.01 - 1.02 * (static_cast<double>(cell) + 0.5) / static_cast<double>(cells));
}

float CellSkinV(std::int64_t cell, std::int64_t cells) {
  return static_cast<float>((static_cast<double>(cell) + 0.5) / static_cast<double>(cells));
}

std::shared_ptr<platform::Mesh> BuildElementMesh(const BodyElementPlan& element, std::int64_t limit) {
  const std::int64_t cells = MeshCellCount(limit);
  std::vector<Quad> quads = SurfaceQuads(element);
  if (quads.empty()) {
    // Every solid hides another: keep the first whole rather than draw nothing.
    BodyElementPlan first = element;
    first.solids.resize(1);
    first.solids[0].minY = -std::numeric_limits<float>::infinity();
    first.solids[0].maxY = std::numeric_limits<float>::infinity();
    quads = SurfaceQuads(first);
  }
  SubdivideUntil(quads, static_cast<std::size_t>(cells));

  // Base upward: in the order of height, each quad moved on by a seeded
  // jitter of up to a cell and a half's share of the quads.
  std::vector<std::size_t> byHeight(quads.size());
  std::iota(byHeight.begin(), byHeight.end(), 0);
  std::vector<float> heights(quads.size());
  for (std::size_t i = 0; i < quads.size(); ++i) heights[i] = quads[i].Centre().y;
  std::sort(byHeight.begin(), byHeight.end(), [&](std::size_t a, std::size_t b) {
    return heights[a] != heights[b] ? heights[a] < heights[b] : a < b;
  });
  Random random(SeedOf(element.elementType));
  const double jitter = kJitterCells * static_cast<double>(quads.size()) / static_cast<double>(cells);
  std::vector<double> keys(quads.size());
  for (std::size_t rank = 0; rank < quads.size(); ++rank)
    keys[rank] = static_cast<double>(rank) + jitter * random.Unit();
  std::vector<std::size_t> order(quads.size());
  std::iota(order.begin(), order.end(), 0);
  std::sort(order.begin(), order.end(),
            [&](std::size_t a, std::size_t b) { return keys[a] != keys[b] ? keys[a] < keys[b] : a < b; });
  for (std::size_t& rank : order) rank = byHeight[rank];

  std::vector<float> shades(static_cast<std::size_t>(cells));
  for (float& shade : shades) shade = static_cast<float>(0.84 + 0.16 * random.Unit());

  const std::size_t count = quads.size();
  std::vector<Vec3> positions;
  std::vector<Vec3> normals;
  std::vector<Vec2> uvs;
  std::vector<platform::Color> colors;
  std::vector<float> values;
  std::vector<std::uint32_t> indices;
  positions.reserve(count * 4);
  normals.reserve(count * 4);
  uvs.reserve(count * 4);
  colors.reserve(count * 4);
  values.reserve(count * 4);
  indices.reserve(count * 6);
  for (std::size_t rank = 0; rank < count; ++rank) {
    // The cell of the rank-th quad: rank·cells/count, so cell k has quads [k·count/cells, (k+1)·count/cells).
    const std::int64_t cell = static_cast<std::int64_t>(
        (static_cast<unsigned long long>(rank) * static_cast<unsigned long long>(cells)) / count);
    const Quad& quad = quads[order[rank]];
    const auto base = static_cast<std::uint32_t>(positions.size());
    const float value = CellRevealValue(cell, cells);
    const float v = CellSkinV(cell, cells);
    const float shade = shades[static_cast<std::size_t>(cell)];
    Vec3 normalSum;
    for (const Corner& corner : quad.corners) {
      positions.push_back(corner.position);
      normals.push_back(corner.normal);
      uvs.push_back({corner.around, v});
      colors.push_back({shade, shade, shade, 1});
      values.push_back(value);
      normalSum += corner.normal;
    }
    // The front faces out: the corners run clockwise seen from outside.
    const auto& c = quad.corners;
    const Vec3 area = platform::Cross(c[2].position - c[0].position, c[3].position - c[1].position);
    if (platform::Dot(area, normalSum) >= 0) {
      indices.insert(indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
    } else {
      indices.insert(indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
  }

  auto mesh = std::make_shared<platform::Mesh>();
  mesh->name = ToString(element.elementType);
  mesh->SetPositions(std::move(positions));
  mesh->SetNormals(std::move(normals));
  mesh->SetUvs(std::move(uvs));
  mesh->SetColors(std::move(colors));
  mesh->SetValues(std::move(values));
  mesh->SetTriangles(std::move(indices));
  return mesh;
}

std::uint64_t MeshHash(const platform::Mesh& mesh) {
  platform::FnvHash hash;
  auto all = [&hash](const auto& values) {
    hash.Value(values.size());
    if (!values.empty()) hash.Bytes(values.data(), values.size() * sizeof(values[0]));
  };
  all(mesh.positions());
  all(mesh.normals());
  all(mesh.uvs());
  all(mesh.colors());
  all(mesh.values());
  all(mesh.indices());
  return hash.value();
}
