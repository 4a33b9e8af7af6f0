/*
 * Feeds body plans to ReadBodyPlan and checks the solids it makes and the faults it refuses. One
 * valid plan is kept as a JSON value; the first test reads it whole, and each fault case changes a
 * fresh copy and expects an error that names the place. The value is dumped to text before it is
 * read, so the reader's own parsing takes part as well. Text that is not JSON, or is too long,
 * cannot be made by changing a value and has a test of its own at the end.
 */
#include "presentation/body_plan.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <limits>
#include <ostream>
#include <string>

#include "support/case_name.h"

namespace {

using Json = nlohmann::json;

// A small plan of every shape: a mirrored capsule, an ellipsoid moved by
// an offset, a box, a tapering tube and a shell over two volumes.
Json SmallPlan() {
  // A call parses a new value, so a test may change its plan without touching another's. The order
  // of the lists matters: the fault cases and the checks below reach elements, parts and volumes
  // by index, with the bones at elements[0] and the shell at elements[1].parts[0].
  return Json::parse(R"({
    "format": 1, "modelType": "Male",
    "anchors": {"hip": [1, 0, 0], "knee": [1, -4, 0], "chest": [0, 4, 0]},
    "volumes": {"thigh": {"shape": "capsule", "from": "hip", "to": "knee", "radius": 0.5, "mirror": true},
                "torso": {"shape": "ellipsoid", "at": "chest", "radii": [2, 3, 1]}},
    "palette": {"bone": "#e8dcc4", "skin": "#f0c8a4"},
    "elements": [
      {"elementType": "MALE_LEG_BONES", "material": "cutout", "color": "bone", "parts": [
        {"shape": "capsule", "from": "hip", "to": "knee", "radius": 0.2, "endRadius": 0.1, "mirror": true},
        {"shape": "ellipsoid", "at": "chest", "radii": [1, 1, 1], "offset": [0, 1, 0]},
        {"shape": "box", "at": [0, -5, 0], "size": [2, 1, 4]},
        {"shape": "tube", "path": ["hip", "knee", [1, -6, 0]], "radius": 0.3, "endRadius": 0.1}]},
      {"elementType": "MALE_SKIN", "material": "skin", "color": "skin", "parts": [
        {"shape": "shell", "over": ["thigh", "torso"], "inflate": 0.25, "above": "knee", "below": [0, 5, 0]}]}
    ]})");
}

// dump() writes an infinite number as null, so the "not finite" fault reaches the reader as a null
// where a number belongs.
BodyPlan Read(const Json& plan) { return ReadBodyPlan(plan.dump(), "test.json"); }

TEST(BodyPlanTest, ResolvesAnchorsMirrorsOffsetsTubesAndShellsIntoSolids) {
  const BodyPlan plan = Read(SmallPlan());
  EXPECT_EQ(plan.modelType, ModelType::Male);
  ASSERT_EQ(plan.elements.size(), 2U);

  const BodyElementPlan& bones = plan.elements[0];
  EXPECT_EQ(bones.elementType, ElementType::MALE_LEG_BONES);
  EXPECT_FALSE(bones.skin);
  EXPECT_EQ(bones.color, (platform::ParseColor("#e8dcc4").value()));
  // Capsule and its mirror, the ellipsoid, the box, two tube segments.
  ASSERT_EQ(bones.solids.size(), 6U);
  // Solids keep the order of the parts, and a mirrored copy comes right after its source with x
  // negated: the hip at x = 1 gives solids[0] at 1 and solids[1] at -1.
  EXPECT_EQ(bones.solids[0].from, (platform::Vec3{1, 0, 0}));
  EXPECT_EQ(bones.solids[1].from, (platform::Vec3{-1, 0, 0}));
  EXPECT_EQ(bones.solids[1].endRadius, 0.1f);
  // The chest anchor is at y = 4 and the part's offset adds 1.
  EXPECT_EQ(bones.solids[2].from, (platform::Vec3{0, 5, 0}));
  EXPECT_EQ(bones.solids[3].extent, (platform::Vec3{1, 0.5f, 2})) << "half the box's size";
  // A tube of three path points becomes two segments: hip to knee, then knee to (1, -6, 0). The
  // second must start with the radius the first ended on, somewhere on the way from 0.3 to 0.1.
  EXPECT_EQ(bones.solids[4].to, (platform::Vec3{1, -4, 0}));
  EXPECT_FLOAT_EQ(bones.solids[4].endRadius, bones.solids[5].radius) << "the tube tapers without a step";
  EXPECT_FLOAT_EQ(bones.solids[5].endRadius, 0.1f);

  const BodyElementPlan& skin = plan.elements[1];
  EXPECT_TRUE(skin.skin);
  ASSERT_EQ(skin.solids.size(), 3U) << "both thighs and the torso";
  // Inflating adds to the volume's own radius: 0.5 + 0.25. The torso's radii 2, 3 and 1 grow by
  // the same 0.25 along each axis.
  EXPECT_FLOAT_EQ(skin.solids[0].radius, 0.75f);
  EXPECT_EQ(skin.solids[2].extent, (platform::Vec3{2.25f, 3.25f, 1.25f}));
  // The cuts are heights, taken from the y of an anchor ("knee", -4) or of a plain point ([0, 5,
  // 0]). They are stored beside the solid and do not change its extent.
  EXPECT_EQ(skin.solids[2].minY, -4);
  EXPECT_EQ(skin.solids[2].maxY, 5);
  // Find points into the plan's own list, so the result lives no longer than the plan. An element
  // the plan lacks gives null, not an error.
  EXPECT_EQ(plan.Find(ElementType::MALE_SKIN), &plan.elements[1]);
  EXPECT_EQ(plan.Find(ElementType::MALE_HEART), nullptr);
}

// One way to spoil the valid plan. The change edits the plan in place, and the message is searched
// for as a substring, so it needs to hold just the words that tell this fault from others.
struct Fault {
  std::string name;
  std::function<void(Json&)> change;
  std::string message;  // part of the error
  friend std::ostream& operator<<(std::ostream& out, const Fault& fault) { return out << fault.name; }
};

class BodyPlanFaultTest : public testing::TestWithParam<Fault> {};

// The error is caught by hand because its text is checked too: it must name the source passed to
// ReadBodyPlan as well as the fault. FAIL returns from the test, so a plan that reads without an
// error ends there.
TEST_P(BodyPlanFaultTest, IsRefusedNamingThePlace) {
  Json plan = SmallPlan();
  GetParam().change(plan);
  try {
    Read(plan);
    FAIL() << "read";
  } catch (const BodyPlanError& error) {
    EXPECT_NE(std::string(error.what()).find("body plan 'test.json'"), std::string::npos) << error.what();
    EXPECT_NE(std::string(error.what()).find(GetParam().message), std::string::npos) << error.what();
  }
}

// Gives a reference into the plan, so assignments through it change the plan itself. Indexing a
// JSON object with a missing key adds that key, which is how the "radiuss" case gets its extra
// member.
Json& FirstPart(Json& plan) { return plan["elements"][0]["parts"][0]; }

// Json(n, value) makes an array of n copies. The limit cases go one past the bound: 33 path points
// against 32, 65 parts against 64.
INSTANTIATE_TEST_SUITE_P(
    Faults, BodyPlanFaultTest,
    testing::Values(
        Fault{"unknown member", [](Json& p) { FirstPart(p)["radiuss"] = 1; },
              "elements[0].parts[0]: unknown member \"radiuss\""},
        Fault{"unknown shape", [](Json& p) { FirstPart(p)["shape"] = "torus"; }, "unknown shape \"torus\""},
        Fault{"unknown element type", [](Json& p) { p["elements"][0]["elementType"] = "MALE_TAIL"; },
              "unknown element type \"MALE_TAIL\""},
        Fault{"element of another model", [](Json& p) { p["elements"][0]["elementType"] = "YETI_HAIR"; },
              "not one of the model's"},
        Fault{"element twice", [](Json& p) { p["elements"][1]["elementType"] = "MALE_LEG_BONES"; }, "listed twice"},
        Fault{"unknown material", [](Json& p) { p["elements"][0]["material"] = "glass"; }, "unknown material"},
        Fault{"unknown colour", [](Json& p) { p["elements"][0]["color"] = "gold"; }, "not in the palette"},
        Fault{"bad colour", [](Json& p) { p["palette"]["bone"] = "red"; }, "palette.bone: not a colour"},
        Fault{"unknown anchor", [](Json& p) { FirstPart(p)["to"] = "ankle"; }, "unknown anchor \"ankle\""},
        Fault{"unknown volume", [](Json& p) { p["elements"][1]["parts"][0]["over"][0] = "tail"; },
              "unknown volume \"tail\""},
        Fault{"unknown model", [](Json& p) { p["modelType"] = "Unknown"; }, "unknown model"},
        Fault{"unknown format", [](Json& p) { p["format"] = 2; }, "format: outside [1, 1]"},
        Fault{"number out of range", [](Json& p) { p["anchors"]["hip"][0] = 1e6; }, "anchors.hip[0]: outside"},
        Fault{"not finite", [](Json& p) { p["anchors"]["hip"][1] = std::numeric_limits<double>::infinity(); },
              "anchors.hip[1]"},
        Fault{"zero radius", [](Json& p) { FirstPart(p)["radius"] = 0; }, "radius: outside [0.0001, 1000]"},
        Fault{"text for a number", [](Json& p) { FirstPart(p)["radius"] = "1"; }, "not a number"},
        Fault{"empty parts", [](Json& p) { p["elements"][0]["parts"] = Json::array(); }, "fewer than 1"},
        Fault{"too many path points",
              [](Json& p) { FirstPart(p) = {{"shape", "tube"}, {"path", Json(33, "hip")}, {"radius", 1}}; },
              "more than 32 entries"},
        Fault{"too many parts", [](Json& p) { p["elements"][0]["parts"] = Json(65, FirstPart(p)); },
              "more than 64 entries"},
        Fault{"too many solids in an element",
              [](Json& p) {
                // One such part gives 66 solids, still under the limit of 128; the copy brings the
                // element to 132. The sum over the parts is what is refused.
                Json& parts = p["elements"][1]["parts"];
                parts[0]["over"] = Json(33, "thigh");  // 66 solids with the mirrors
                parts.push_back(parts[0]);
              },
              "more than 128 solids"},
        Fault{"too many solids in the plan",
              [](Json& p) {
                // A copy, not a reference, since the list it comes from is replaced two lines on.
                Json element = p["elements"][1];
                // 120 stays under the 128 allowed for one element, so that check does not answer
                // first. Eight such elements give 960 solids and the ninth brings 1080, past 1024.
                element["parts"][0]["over"] = Json(60, "thigh");  // 120 solids
                p["elements"] = Json::array();
                for (const char* type : {"MALE_SKIN", "MALE_HAIR", "MALE_JEANS", "MALE_SHIRT", "MALE_HOODIE",
                                         "MALE_JACKET", "MALE_SCARF", "MALE_SOCKS", "MALE_SHOES"}) {
                  // The types must differ, or the plan would be refused for listing an element
                  // twice.
                  element["elementType"] = type;
                  p["elements"].push_back(element);
                }
              },
              "the plan has more than 1024 solids"},
        Fault{"shell upside down", [](Json& p) { p["elements"][1]["parts"][0]["above"] = Json::array({0, 9, 0}); },
              "not lower than"},
        Fault{"missing member", [](Json& p) { p.erase("anchors"); }, "missing member \"anchors\""}),
    testsupport::CaseNames());

TEST(BodyPlanTest, RefusesTextThatIsNotJsonOrTooLarge) {
  EXPECT_THROW(ReadBodyPlan("{\"format\": 1,", "t"), BodyPlanError);
  EXPECT_THROW(ReadBodyPlan(std::string(body_plan_limits::kMaxPlanBytes + 1, ' '), "t"), BodyPlanError);
  // JSON has no infinity: a number past a double's range is refused as it parses.
  EXPECT_THROW(ReadBodyPlan(R"({"format": 1, "anchors": {"a": [1e999, 0, 0]}})", "t"), BodyPlanError);
}

}  // namespace
