/*
 * Renders small canvases and the gallery scene through the app, and checks pixels, rasterisation
 * counts and whether a frame was drawn at all. Each pixel case builds one canvas and runs twice,
 * with the GPU and without, against the same expected colours. The gallery cases change a live
 * object, step frames and then ask the renderer or the app what work was done. They compare
 * against a settled scene, so the order of steps and changes matters.
 */
#include "app/ui_renderer.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/sorting_override.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_object.h"
#include "scenes/gallery_scene.h"
#include "support/app_harness.h"
#include "support/case_name.h"

namespace app {
namespace {

using platform::Color;
using platform::GameObject;
using platform::Image;
using platform::RectPlacement;
using platform::Vec2;

// On a 1080 × 1920 display a canvas unit is a pixel: (540, 960) is the centre.
struct Probe {
  Vec2 screen;
  SDL_Color expected;
};

// One row: a function that fills an empty canvas, and the screen pixels to look at afterwards.
struct DrawCase {
  const char* name;
  std::function<void(GameObject& canvas)> build;
  std::vector<Probe> probes;
  friend std::ostream& operator<<(std::ostream& os, const DrawCase& c) { return os << c.name; }
};

constexpr SDL_Color kClear{0, 0, 0, 255};

// The placements used here are centred on the canvas, so the default box covers 440 to 640 across
// and 860 to 1060 down.
Image& Box(GameObject& parent, const char* name, Color colour,
           const RectPlacement& placement = {.sizeDelta = {200, 200}}) {
  Image& image = platform::CreateUiObject(parent, name, placement).AddComponent<Image>();
  image.color = colour;
  return image;
}

class UiRendererDrawTest : public testing::TestWithParam<DrawCase> {};

// On the GPU and on the game's own rasteriser alike.
TEST_P(UiRendererDrawTest, DrawsWhatTheDrawListSays) {
  // Each pass gets a fresh harness and builds the scene anew, so nothing carries over from one
  // renderer to the other; the trace tells which one failed.
  for (const bool software : {false, true}) {
    SCOPED_TRACE(software ? "without the GPU" : "on the GPU");
    testsupport::AppHarness harness(1080, 1920, software);
    // The lambda captures nothing: GetParam is static, so it can be called from here while the
    // test runs.
    harness.Load({"case", [] {
                    GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
                    canvas.AddComponent<platform::Canvas>();
                    GetParam().build(canvas);
                  }});
    for (const Probe& probe : GetParam().probes) {
      const SDL_Color seen = harness.PixelAt(probe.screen);
      EXPECT_TRUE(testsupport::ColourNear(seen, probe.expected))
          << "at " << probe.screen << ": " << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UiRendererDrawTest,
    testing::Values(
        DrawCase{"group alpha multiplies down the tree",
                 [](GameObject& canvas) {
                   GameObject& outer = platform::CreateUiObject(canvas, "Outer", {.sizeDelta = {400, 400}});
                   outer.AddComponent<platform::CanvasGroup>().alpha = 0.5f;
                   // The two groups multiply to 0.5 × 0.5 = 0.25, and white at a quarter over
                   // black is 255 × 0.25, about 64.
                   Box(outer, "White", Color::White()).gameObject().AddComponent<platform::CanvasGroup>().alpha = 0.5f;
                 },
                 {{{540, 960}, {64, 64, 64, 255}}}},
        DrawCase{"a mask clips its subtree",
                 [](GameObject& canvas) {
                   GameObject& mask = platform::CreateUiObject(canvas, "Mask", {.sizeDelta = {200, 200}});
                   mask.AddComponent<platform::RectMask>();
                   // The box reaches from 240 to 840 across but the mask only from 440 to 640, so
                   // (800, 960) is inside the box and must still be clear.
                   Box(mask, "Wide", Color::White(), {.sizeDelta = {600, 100}});
                 },
                 {{{540, 960}, {255, 255, 255, 255}}, {{800, 960}, kClear}}},
        DrawCase{"a sorting override draws above later siblings",
                 [](GameObject& canvas) {
                   // Both boxes cover the same square. In tree order Blue, the later one, would
                   // hide Red; the higher order lifts Red above it.
                   Box(canvas, "Red", {1, 0, 0, 1}).gameObject().AddComponent<platform::SortingOverride>().order = 1;
                   Box(canvas, "Blue", {0, 0, 1, 1});
                 },
                 {{{540, 960}, {255, 0, 0, 255}}}},
        DrawCase{"rotation and scale come from the rectangle",
                 [](GameObject& canvas) {
                   // The scale halves the bar's length to 200 and the quarter turn stands it
                   // upright, so it covers 530 to 550 across and 860 to 1060 down. The first probe
                   // is on its top row, the second above it and the third beside it.
                   GameObject& bar = Box(canvas, "Bar", Color::White(), {.sizeDelta = {400, 20}}).gameObject();
                   bar.transform().SetLocalEulerAngles({0, 0, 90});
                   bar.transform().localScale = {0.5f, 1, 1};
                 },
                 {{{540, 860}, {255, 255, 255, 255}}, {{540, 740}, kClear}, {{700, 960}, kClear}}},
        DrawCase{"a sprite keeping its aspect leaves the sides empty",
                 [](GameObject& canvas) {
                   // The box spans 240 to 840, so (780, 960) lies inside it and stays clear only
                   // if the sprite is fitted to its own proportions and not stretched.
                   Image& square = Box(canvas, "Square", Color::White(), {.sizeDelta = {600, 200}});
                   square.sprite = platform::SpriteSource::Current().Find("ui/panel");
                   square.preserveAspect = true;
                 },
                 {{{540, 960}, {255, 255, 255, 255}}, {{780, 960}, kClear}}},
        DrawCase{"a sliced panel keeps its corners round at any size",
                 [](GameObject& canvas) {
                   // The panel covers 140 to 940 by 810 to 1110, which puts (141, 811) one pixel
                   // in from its corner.
                   Image& panel = Box(canvas, "Panel", Color::White(), {.sizeDelta = {800, 300}});
                   panel.sprite = platform::SpriteSource::Current().Find("ui/panel");
                   panel.type = platform::ImageType::Sliced;
                 },
                 // The corner pixel lies outside the art's 36-pixel rounding; an edge's middle is inside.
                 {{{141, 811}, kClear}, {{540, 812}, {180, 180, 180, 255}}, {{540, 960}, {255, 255, 255, 255}}}}),
    testsupport::CaseNames());

class UiRendererGalleryTest : public testing::Test {
 protected:
  void SetUp() override { harness_.LoadGallery(ui::Theme::Blue()); }
  GameObject& Object(std::string_view path) { return harness_.Object(path); }
  testsupport::AppHarness harness_;
};

TEST_F(UiRendererGalleryTest, AFrameWhoseTextsDidNotChangeRasterisesNothing) {
  GlyphCache& glyphs = harness_.app().renderer().glyphs();
  // Taken once the gallery has loaded; the later checks compare with this count and do not depend
  // on how many texts the scene holds.
  const auto settled = glyphs.rasterised();
  auto& paragraph = *Object("Canvas/Page/Texts/Paragraph").GetComponent<platform::Text>();
  paragraph.color.a = 0.5f;  // alpha is applied when drawn
  harness_.StepFrames(3);
  EXPECT_EQ(glyphs.rasterised(), settled);
  // New characters do need rasterising, which also proves that the counter moves and the equality
  // above means something.
  paragraph.text += " More.";
  harness_.StepFrames(1);
  EXPECT_GT(glyphs.rasterised(), settled);
}

// An unchanged frame is not drawn; any change that shows is.
TEST_F(UiRendererGalleryTest, OnlyAFrameThatLooksDifferentIsDrawn) {
  using Find = std::function<GameObject&(std::string_view)>;
  // The component is dereferenced straight away, so the path has to name an object that has an
  // Image.
  auto image = [](const Find& find, std::string_view path) -> Image& { return *find(path).GetComponent<Image>(); };
  // The rows run in order on one scene and their changes add up, so each has to set something that
  // differs from what the scene shows by then. Setting a value it already has would leave the
  // frame undrawn and fail the row.
  const struct {
    const char* change;
    std::function<void(const Find&)> apply;
  } cases[] = {
      {"fill amount", [&](const Find& f) { image(f, "Canvas/Page/Fills/HalfFillTrack/HalfFill").fillAmount = 0.6f; }},
      {"colour", [&](const Find& f) { image(f, "Canvas/Page/Images/Colour").color.g = 0; }},
      {"sprite",
       [&](const Find& f) {
         image(f, "Canvas/Page/Images/Colour").sprite = platform::SpriteSource::Current().Find("ui/knob");
       }},
      {"text", [](const Find& f) { f("Canvas/Page/Texts/Rich").GetComponent<platform::Text>()->text = "x"; }},
      {"position", [](const Find& f) { f("Canvas/Page/Images/Colour").rectTransform()->anchoredPosition.x += 3; }},
      {"group alpha", [](const Find& f) { f("Canvas/Popup").GetComponent<platform::CanvasGroup>()->alpha = 0.9f; }},
      {"hidden", [](const Find& f) { f("Canvas/Page/Images/Sliced").SetActive(false); }},
  };
  const Find find = [this](std::string_view path) -> GameObject& { return Object(path); };
  for (const auto& c : cases) {
    // This step draws whatever the previous row changed, or settles the scene for the first one.
    // Only once a further frame would be idle can the next draw be put down to this row's change.
    harness_.StepFrames(1);
    // An app that drew every frame would pass the check after the change, so the idle frame has to
    // be proved as well.
    EXPECT_FALSE(harness_.app().drawn()) << "before: " << c.change;
    c.apply(find);
    harness_.StepFrames(1);
    EXPECT_TRUE(harness_.app().drawn()) << c.change;
  }
}

}  // namespace
}  // namespace app
