#pragma once
// A model's body plan, as the content ships it (content/bodies/<model>.json,
// or one entry of a downloaded pack): named anchors, the volumes of the
// silhouette, a palette, and per element the primitives it is made of. The
// reader resolves anchors, mirrors, offsets, tubes and shells into plain
// solids, so the mesh builder sees nothing but geometry.
//
// A pack is untrusted input, so the reader refuses, naming the source and
// the place: text that is not JSON or larger than kMaxPlanBytes, a member
// the format does not know, an unknown shape, material, model or element
// type, an element of another model or listed twice, an anchor, volume or
// colour that is not defined, a number that is not finite or lies outside
// its range, and any list longer than its bound: the bounds keep what the
// mesh builder does with any plan to a fraction of a second.

#include <cstddef>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/element_type.h"
#include "core/data/model_type.h"
#include "platform/math/vector.h"
#include "platform/ui/color.h"

class BodyPlanError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One closed primitive of an element's surface.
struct BodySolid {
  enum class Shape { Capsule, Ellipsoid, Box };
  Shape shape = Shape::Ellipsoid;
  platform::Vec3 from{};  // a capsule's first end; the centre of an ellipsoid or box
  platform::Vec3 to{};    // a capsule's second end
  float radius = 0;     // a capsule's radius at `from`
  float endRadius = 0;  // and at `to`
  platform::Vec3 extent{};  // an ellipsoid's radii; half a box's size
  // The band of heights kept of its surface (a shell's `above` and `below`).
  float minY = -std::numeric_limits<float>::infinity();
  float maxY = std::numeric_limits<float>::infinity();
};

struct BodyElementPlan {
  ElementType elementType = ElementType::MALE_STOMACH;
  bool skin = false;  // drawn with the skin material, else the cutout one
  platform::Color color{};
  // The element's surface is the outside of their union.
  std::vector<BodySolid> solids{};
};

struct BodyPlan {
  ModelType modelType = ModelType::Male;
  std::vector<BodyElementPlan> elements;

  // The element's plan, or nullptr.
  const BodyElementPlan* Find(ElementType type) const;
};

namespace body_plan_limits {
inline constexpr std::size_t kMaxPlanBytes = 1u << 20;
inline constexpr std::size_t kMaxAnchors = 256;
inline constexpr std::size_t kMaxVolumes = 64;
inline constexpr std::size_t kMaxColors = 64;
inline constexpr std::size_t kMaxElements = 64;
inline constexpr std::size_t kMaxParts = 64;
inline constexpr std::size_t kMaxPathPoints = 32;
// After mirrors, tubes and shells are unrolled: they bound the builder's
// work (the shipped bodies need at most 86 in an element, 327 in all).
inline constexpr std::size_t kMaxSolids = 128;      // per element
inline constexpr std::size_t kMaxPlanSolids = 1024;  // in the whole plan
inline constexpr double kMaxCoordinate = 1000;  // also the largest length
inline constexpr double kMinLength = 1e-4;       // a radius or size: no shape squashed to nothing
inline constexpr double kMaxInflate = 100;
}  // namespace body_plan_limits

// `source` names the text in errors ("content/bodies/male.json").
BodyPlan ReadBodyPlan(std::string_view text, std::string_view source);
