/*
 * Parses a body plan's JSON and turns it into solids whose names, offsets and mirrors are all
 * resolved. Read fills the reader's tables of anchors, colours and volumes first, because elements
 * refer to them by name. Volumes and element parts share ReadSolid, which builds the solids of one
 * part, shifts and mirrors them, and appends them to the caller's list. A failed check throws
 * BodyPlanError through Fail, so the caller gets a complete plan or none.
 */
#include "presentation/body_plan.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <optional>
#include <set>

namespace {

using Json = nlohmann::json;
using platform::Vec3;
namespace limits = body_plan_limits;

// The one format number accepted; any other already fails the range check in Integer.
constexpr int kFormat = 1;

// Reads one plan, failing with the source and the place of the fault.
class PlanReader {
 public:
  // Keeps a view, not a copy, so the source name has to outlive the reader.
  explicit PlanReader(std::string_view source) : source_(source) {}

  BodyPlan Read(std::string_view text) {
    // Checked before parsing, so an oversized text costs no parse.
    if (text.size() > limits::kMaxPlanBytes)
      Fail("", "larger than " + std::to_string(limits::kMaxPlanBytes) + " bytes");
    Json root;
    try {
      root = Json::parse(text);
    } catch (const Json::exception& error) {
      // Turns the parser's exception into a BodyPlanError, so callers have one type to catch for a
      // bad plan.
      Fail("", std::string("not JSON: ") + error.what());
    }
    Members(root, "", {"format", "modelType", "anchors", "volumes", "palette", "elements"});
    if (Integer(Required(root, "", "format"), "format", kFormat, kFormat) != kFormat) Fail("format", "unknown");

    BodyPlan plan;
    const std::string& model = Text(Required(root, "", "modelType"), "modelType");
    const std::optional<ModelType> type = ModelTypeFromName(model);
    if (!type || *type == ModelType::Unknown) Fail("modelType", "unknown model \"" + model + "\"");
    plan.modelType = *type;

    // Anchors come before volumes, whose points may name them, and all three tables before the
    // elements. Without "volumes" the table stays empty, and a shell then fails on its first name.
    ReadAnchors(Required(root, "", "anchors"));
    ReadPalette(Required(root, "", "palette"));
    if (root.contains("volumes")) ReadVolumes(root["volumes"]);

    const Json& elements = List(Required(root, "", "elements"), "elements", limits::kMaxElements);
    std::set<ElementType> seen;
    std::size_t solids = 0;
    for (std::size_t i = 0; i < elements.size(); ++i) {
      const std::string where = "elements[" + std::to_string(i) + "]";
      BodyElementPlan element = ReadElement(elements[i], where, plan.modelType);
      // insert reports false when the type is already in the set, which is how a second entry is
      // caught.
      if (!seen.insert(element.elementType).second)
        Fail(where, "element " + ToString(element.elementType) + " listed twice");
      solids += element.solids.size();
      // Tested after each element, so reading stops at the first one that passes the total. Eight
      // elements with the full 128 solids reach 1024 exactly and still pass.
      if (solids > limits::kMaxPlanSolids)
        Fail(where, "the plan has more than " + std::to_string(limits::kMaxPlanSolids) + " solids");
      plan.elements.push_back(std::move(element));
    }
    return plan;
  }

 private:
  // Builds messages such as: body plan 'content/bodies/male.json': elements[2].color: not in the
  // palette: "red". An empty place, used for faults of the whole text, is left out.
  [[noreturn]] void Fail(const std::string& where, const std::string& problem) const {
    std::string message = "body plan '" + std::string(source_) + "'";
    if (!where.empty()) message += ": " + where;
    throw BodyPlanError(message + ": " + problem);
  }

  // Extends a place by a member: "elements[0]" and "color" give "elements[0].color", while at the
  // top level the member stands alone.
  static std::string At(const std::string& where, std::string_view member) {
    return where.empty() ? std::string(member) : where + "." + std::string(member);
  }

  // An object holding no member but these.
  void Members(const Json& object, const std::string& where, std::initializer_list<std::string_view> known) const {
    if (!object.is_object()) Fail(where, "not an object");
    // Refusing unknown members catches a misspelt optional one, such as "endRadius", which would
    // otherwise silently fall back to its default.
    for (const auto& [member, value] : object.items()) {
      if (std::find(known.begin(), known.end(), member) == known.end())
        Fail(where, "unknown member \"" + member + "\"");
    }
  }

  // Returns a reference into the parsed document, valid only as long as the root held by Read.
  const Json& Required(const Json& object, const std::string& where, std::string_view member) const {
    const auto found = object.find(member);
    if (found == object.end()) Fail(where, "missing member \"" + std::string(member) + "\"");
    return *found;
  }

  // Since `least` defaults to 1, an empty list is refused unless a caller says otherwise; equal
  // bounds, as in Triple, demand an exact length.
  const Json& List(const Json& value, const std::string& where, std::size_t most, std::size_t least = 1) const {
    if (!value.is_array()) Fail(where, "not a list");
    if (value.size() < least) Fail(where, "fewer than " + std::to_string(least) + " entries");
    if (value.size() > most) Fail(where, "more than " + std::to_string(most) + " entries");
    return value;
  }

  const std::string& Text(const Json& value, const std::string& where) const {
    if (!value.is_string()) Fail(where, "not a text");
    return value.get_ref<const std::string&>();
  }

  double Number(const Json& value, const std::string& where, double lo, double hi) const {
    if (!value.is_number()) Fail(where, "not a number");
    const double number = value.get<double>();
    // Has to precede the range test: NaN compares false with both bounds and would pass it.
    if (!std::isfinite(number)) Fail(where, "not a finite number");
    if (number < lo || number > hi) Fail(where, "outside " + Range(lo, hi));
    return number;
  }

  long long Integer(const Json& value, const std::string& where, long long lo, long long hi) const {
    // Goes by how the number is written: 1 is accepted, 1.0 is a floating-point value and is not.
    if (!value.is_number_integer()) Fail(where, "not a whole number");
    const long long number = value.get<long long>();
    if (number < lo || number > hi) Fail(where, "outside " + Range(static_cast<double>(lo), static_cast<double>(hi)));
    return number;
  }

  // Formats the bounds for error messages. std::to_string gives six decimals, whose trailing zeros
  // and bare point are cut: "1000.000000" becomes "1000" and "0.000100" becomes "0.0001". The
  // decimal point stops the cut, so zeros of the whole part survive.
  static std::string Range(double lo, double hi) {
    auto text = [](double v) {
      std::string s = std::to_string(v);
      s.erase(s.find_last_not_of('0') + 1);
      if (!s.empty() && s.back() == '.') s.pop_back();
      return s;
    };
    return "[" + text(lo) + ", " + text(hi) + "]";
  }

  // The lower bound is above zero, so zero and negative radii are refused.
  float Length(const Json& value, const std::string& where) const {
    return static_cast<float>(Number(value, where, limits::kMinLength, limits::kMaxCoordinate));
  }

  Vec3 Triple(const Json& value, const std::string& where, double lo, double hi) const {
    const Json& list = List(value, where, 3, 3);
    return {static_cast<float>(Number(list[0], where + "[0]", lo, hi)),
            static_cast<float>(Number(list[1], where + "[1]", lo, hi)),
            static_cast<float>(Number(list[2], where + "[2]", lo, hi))};
  }

  Vec3 Coordinates(const Json& value, const std::string& where) const {
    return Triple(value, where, -limits::kMaxCoordinate, limits::kMaxCoordinate);
  }

  // Unlike Coordinates, takes no zero or negative component, as these are sizes.
  Vec3 Extent(const Json& value, const std::string& where) const {
    return Triple(value, where, limits::kMinLength, limits::kMaxCoordinate);
  }

  // An anchor's name or [x, y, z].
  Vec3 Point(const Json& value, const std::string& where) const {
    // Anything but a text is taken as coordinates, so a wrong type is reported as "not a list".
    if (!value.is_string()) return Coordinates(value, where);
    const auto found = anchors_.find(value.get_ref<const std::string&>());
    if (found == anchors_.end()) Fail(where, "unknown anchor \"" + value.get<std::string>() + "\"");
    return found->second;
  }

  void ReadAnchors(const Json& anchors) {
    if (!anchors.is_object()) Fail("anchors", "not an object");
    if (anchors.size() > limits::kMaxAnchors)
      Fail("anchors", "more than " + std::to_string(limits::kMaxAnchors) + " entries");
    // Anchors take literal coordinates only, not names of other anchors, so neither their order
    // nor a cycle can matter.
    for (const auto& [name, value] : anchors.items()) anchors_[name] = Coordinates(value, "anchors." + name);
  }

  void ReadPalette(const Json& palette) {
    if (!palette.is_object()) Fail("palette", "not an object");
    if (palette.size() > limits::kMaxColors)
      Fail("palette", "more than " + std::to_string(limits::kMaxColors) + " entries");
    for (const auto& [name, value] : palette.items()) {
      const std::string& text = Text(value, "palette." + name);
      // A text without the leading '#' is refused before ParseColor sees it.
      const std::optional<platform::Color> color = text.starts_with('#') ? platform::ParseColor(text) : std::nullopt;
      if (!color) Fail("palette." + name, "not a colour \"#rrggbb\"");
      palette_[name] = *color;
    }
  }

  void ReadVolumes(const Json& volumes) {
    if (!volumes.is_object()) Fail("volumes", "not an object");
    if (volumes.size() > limits::kMaxVolumes)
      Fail("volumes", "more than " + std::to_string(limits::kMaxVolumes) + " entries");
    for (const auto& [name, value] : volumes.items()) {
      const std::string where = "volumes." + name;
      std::vector<BodySolid> solids;
      const std::string shape = ReadSolid(value, where, solids);
      // ReadSolid accepts every shape, so the ones a volume may not have are sorted out afterwards
      // by the name it returns. With shells excluded, no volume depends on another and the order
      // of reading them is irrelevant. A mirrored volume holds two solids under its one name.
      if (shape == "tube" || shape == "shell") Fail(where, "a volume is a capsule, an ellipsoid or a box");
      volumes_[name] = std::move(solids);
    }
  }

  BodyElementPlan ReadElement(const Json& entry, const std::string& where, ModelType model) const {
    Members(entry, where, {"elementType", "material", "color", "parts"});
    BodyElementPlan element;
    const std::string& name = Text(Required(entry, where, "elementType"), At(where, "elementType"));
    const std::optional<ElementType> type = ElementTypeFromName(name);
    if (!type) Fail(At(where, "elementType"), "unknown element type \"" + name + "\"");
    // The type must belong to the model named at the top of the plan, which is why Read settles
    // modelType before any element.
    if (ModelOfElement(*type) != model)
      Fail(At(where, "elementType"), "element " + name + " is not one of the model's");
    element.elementType = *type;

    const std::string& material = Text(Required(entry, where, "material"), At(where, "material"));
    if (material != "cutout" && material != "skin")
      Fail(At(where, "material"), "unknown material \"" + material + "\" (cutout or skin)");
    element.skin = material == "skin";

    const std::string& color = Text(Required(entry, where, "color"), At(where, "color"));
    const auto found = palette_.find(color);
    if (found == palette_.end()) Fail(At(where, "color"), "not in the palette: \"" + color + "\"");
    element.color = found->second;

    const Json& parts = List(Required(entry, where, "parts"), At(where, "parts"), limits::kMaxParts);
    for (std::size_t i = 0; i < parts.size(); ++i) {
      const std::string at = At(where, "parts") + "[" + std::to_string(i) + "]";
      // All parts append to the same list, so the limit on solids in ReadSolid applies to the
      // element as a whole, not to a single part.
      ReadSolid(parts[i], at, element.solids);
    }
    return element;
  }

  // Appends the part's solids (two for a mirrored one); returns its shape.
  std::string ReadSolid(const Json& part, const std::string& where, std::vector<BodySolid>& out) const {
    if (!part.is_object()) Fail(where, "not an object");
    const std::string shape = Text(Required(part, where, "shape"), At(where, "shape"));
    // Gathers this part's solids apart from `out`, so that the offset and mirror below leave
    // earlier parts alone.
    std::vector<BodySolid> made;
    if (shape == "capsule") {
      Members(part, where, {"shape", "from", "to", "radius", "endRadius", "mirror", "offset"});
      BodySolid solid{.shape = BodySolid::Shape::Capsule};
      solid.from = Point(Required(part, where, "from"), At(where, "from"));
      solid.to = Point(Required(part, where, "to"), At(where, "to"));
      solid.radius = Length(Required(part, where, "radius"), At(where, "radius"));
      // Without "endRadius" the capsule keeps one radius along its length.
      solid.endRadius = part.contains("endRadius") ? Length(part["endRadius"], At(where, "endRadius")) : solid.radius;
      made.push_back(solid);
    } else if (shape == "ellipsoid" || shape == "box") {
      const bool box = shape == "box";
      // The known members depend on the shape: a box with "radii" or an ellipsoid with "size" is
      // refused.
      Members(part, where, {"shape", "at", box ? "size" : "radii", "mirror", "offset"});
      BodySolid solid{.shape = box ? BodySolid::Shape::Box : BodySolid::Shape::Ellipsoid};
      // Both ends are set to the centre, so the offset and mirror steps can treat every shape
      // alike.
      solid.from = solid.to = Point(Required(part, where, "at"), At(where, "at"));
      const char* member = box ? "size" : "radii";
      // A box is stored by half its size: a size of [2, 4, 6] becomes the extent (1, 2, 3). An
      // ellipsoid's radii are stored as given.
      solid.extent = Extent(Required(part, where, member), At(where, member)) * (box ? 0.5f : 1.0f);
      made.push_back(solid);
    } else if (shape == "tube") {
      Members(part, where, {"shape", "path", "radius", "endRadius", "mirror", "offset"});
      ReadTube(part, where, made);
    } else if (shape == "shell") {
      // Neither "offset" nor "mirror" is known here. An offset would move the solids but not the
      // band of heights they are cut to; a shell is moved or mirrored through its volumes instead.
      Members(part, where, {"shape", "over", "inflate", "above", "below"});
      ReadShell(part, where, made);
    } else {
      Fail(At(where, "shape"), "unknown shape \"" + shape + "\" (capsule, ellipsoid, tube, box or shell)");
    }
    // The offset goes before the mirror, which keeps the pair symmetric: a solid at x = 1 with an
    // offset of 0.5 ends at 1.5 and −1.5. The other order would give 1.5 and −0.5.
    if (part.contains("offset")) {
      const Vec3 offset = Coordinates(part["offset"], At(where, "offset"));
      for (BodySolid& solid : made) {
        solid.from += offset;
        solid.to += offset;
      }
    }
    const bool mirror = part.contains("mirror") && Flag(part["mirror"], At(where, "mirror"));
    // The count is taken before the loop, because the loop appends to the same vector and would
    // otherwise mirror its own copies.
    const std::size_t count = made.size();
    for (std::size_t i = 0; i < count && mirror; ++i) {
      BodySolid copy = made[i];
      // Reflects in the plane x = 0. Radii, extents and the height band are the same on both sides
      // and need no change.
      copy.from.x = -copy.from.x;
      copy.to.x = -copy.to.x;
      made.push_back(copy);
    }
    // Tested before the append and after mirroring, so both halves of a pair count and the list
    // never grows past the limit.
    if (out.size() + made.size() > limits::kMaxSolids)
      Fail(where, "more than " + std::to_string(limits::kMaxSolids) + " solids");
    out.insert(out.end(), made.begin(), made.end());
    return shape;
  }

  bool Flag(const Json& value, const std::string& where) const {
    if (!value.is_boolean()) Fail(where, "not true or false");
    return value.get<bool>();
  }

  // A chain of capsules, the radius going linearly along the path's length.
  void ReadTube(const Json& part, const std::string& where, std::vector<BodySolid>& made) const {
    // At least two points are needed, since n points make n − 1 capsules.
    const Json& path = List(Required(part, where, "path"), At(where, "path"), limits::kMaxPathPoints, 2);
    std::vector<Vec3> points;
    for (std::size_t i = 0; i < path.size(); ++i)
      points.push_back(Point(path[i], At(where, "path") + "[" + std::to_string(i) + "]"));
    const float radius = Length(Required(part, where, "radius"), At(where, "radius"));
    const float endRadius = part.contains("endRadius") ? Length(part["endRadius"], At(where, "endRadius")) : radius;
    float total = 0;
    // The full length is needed first, so that each joint's radius follows from its distance along
    // the path and not from its index.
    for (std::size_t i = 1; i < points.size(); ++i) total += platform::Length(points[i] - points[i - 1]);
    float along = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
      const float step = platform::Length(points[i] - points[i - 1]);
      BodySolid solid{.shape = BodySolid::Shape::Capsule, .from = points[i - 1], .to = points[i]};
      // With steps of 1 and 3, a radius of 4 and an end radius of 2, the first capsule runs from 4
      // to 3.5 and the second from 3.5 to 2. Neighbours thus agree at their joint. If all points
      // coincide the total is 0, and the constant radius avoids dividing by it.
      solid.radius = total > 0 ? platform::Lerp(radius, endRadius, along / total) : radius;
      along += step;
      solid.endRadius = total > 0 ? platform::Lerp(radius, endRadius, along / total) : radius;
      made.push_back(solid);
    }
  }

  // The named volumes grown by `inflate`, kept between two heights.
  void ReadShell(const Json& part, const std::string& where, std::vector<BodySolid>& made) const {
    const Json& over = List(Required(part, where, "over"), At(where, "over"), limits::kMaxVolumes);
    const float inflate =
        static_cast<float>(Number(Required(part, where, "inflate"), At(where, "inflate"), 0, limits::kMaxInflate));
    // A bound may be an anchor or a full point, but only its height is used. A missing bound
    // becomes infinite, which leaves that side uncut.
    const float minY = part.contains("above") ? Point(part["above"], At(where, "above")).y
                                              : -std::numeric_limits<float>::infinity();
    const float maxY = part.contains("below") ? Point(part["below"], At(where, "below")).y
                                              : std::numeric_limits<float>::infinity();
    // Equal heights are refused as well, as the band between them would be empty.
    if (minY >= maxY) Fail(where, "\"above\" is not lower than \"below\"");
    for (std::size_t i = 0; i < over.size(); ++i) {
      const std::string at = At(where, "over") + "[" + std::to_string(i) + "]";
      const std::string& name = Text(over[i], at);
      const auto found = volumes_.find(name);
      if (found == volumes_.end()) Fail(at, "unknown volume \"" + name + "\"");
      // Iterates by value: the stored volume stays as read, so several shells can grow it by
      // different amounts.
      for (BodySolid solid : found->second) {
        // Grows radii and extent alike, whichever the shape uses. As a box's extent is half its
        // size, an inflate of 0.1 moves each face out by 0.1, making a box of size 2 one of 2.2.
        solid.radius += inflate;
        solid.endRadius += inflate;
        solid.extent += platform::Vec3::All(inflate);
        solid.minY = minY;
        solid.maxY = maxY;
        made.push_back(solid);
      }
    }
  }

  std::string_view source_;
  // Lookup tables of the plan being read. The element methods are const and only consult them, so
  // they must be filled beforehand.
  std::map<std::string, Vec3, std::less<>> anchors_;
  std::map<std::string, platform::Color, std::less<>> palette_;
  std::map<std::string, std::vector<BodySolid>, std::less<>> volumes_;
};

}  // namespace

// The pointer leads into `elements` and is invalid once that vector reallocates or the plan is
// gone. In a plan from the reader a type occurs at most once, so the first match is the only one.
const BodyElementPlan* BodyPlan::Find(ElementType type) const {
  for (const BodyElementPlan& element : elements) {
    if (element.elementType == type) return &element;
  }
  return nullptr;
}

// Each call uses a new reader, so no names carry over from one plan to the next.
BodyPlan ReadBodyPlan(std::string_view text, std::string_view source) { return PlanReader(source).Read(text); }
