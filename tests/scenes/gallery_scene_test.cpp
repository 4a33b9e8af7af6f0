#include "scenes/gallery_scene.h"

#include <gtest/gtest.h>

#include "app/ui_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/app_harness.h"

// A theme in test names and messages: its name, not its bytes.
namespace ui {
static void PrintTo(const Theme& theme, std::ostream* os) { *os << theme.name; }
}  // namespace ui

namespace app {
namespace {

using platform::Vec2;

constexpr const char* kPanel = "Canvas/Popup/Panel";
constexpr const char* kClose = "Canvas/Popup/Panel/Close";
constexpr const char* kClicks = "Canvas/Page/Buttons/Clicks";

class GalleryTest : public testing::TestWithParam<ui::Theme> {
 protected:
  void SetUp() override { harness_.LoadGallery(GetParam()); }

  bool PopupShown() { return platform::GameObject::FindInScene("Canvas/Popup") != nullptr; }
  std::string ClicksLabel() {
    return harness_.Object(std::string(kClicks) + "/Label").GetComponent<platform::Text>()->text;
  }

  testsupport::AppHarness harness_;
};

TEST_P(GalleryTest, ThePopupPanelStandsAtItsEndScale) {
  ASSERT_TRUE(PopupShown());
  // A point just inside the panel's left edge at full size lies outside it at any smaller scale.
  const float canvasScale = harness_.Object("Canvas").GetComponent<platform::Canvas>()->scaleFactor();
  const float fullWidth = harness_.Object(kPanel).rectTransform()->rect.width * canvasScale;
  const Vec2 centre = harness_.DrawnCentre(kPanel);
  const SDL_Color seen = harness_.PixelAt({centre.x - 0.4f * fullWidth, centre.y});
  EXPECT_TRUE(testsupport::ColourNear(seen, ToSdlColour(GetParam().panel)));
}

TEST_P(GalleryTest, OnceThePopupClosesAHalfFillAndATextShow) {
  harness_.CloseGalleryPopup();
  ASSERT_FALSE(PopupShown());

  const platform::Rect bar = harness_.DrawnRect("Canvas/Page/Fills/HalfFillTrack/HalfFill");
  const float middle = bar.center().y;
  EXPECT_TRUE(
      testsupport::ColourNear(harness_.PixelAt({bar.x + 0.25f * bar.width, middle}), ToSdlColour(GetParam().accent)));
  EXPECT_TRUE(
      testsupport::ColourNear(harness_.PixelAt({bar.x + 0.75f * bar.width, middle}), ToSdlColour(GetParam().track)));

  // The paragraph's rectangle holds glyph pixels in the text colour and background between them.
  const platform::Rect text = harness_.DrawnRect("Canvas/Page/Texts/Paragraph");
  int glyph = 0;
  int background = 0;
  for (float y = text.y; y < text.max().y; y += 1) {
    for (float x = text.x; x < text.max().x; x += 1) {
      const SDL_Color seen = harness_.PixelAt({x, y});
      glyph += testsupport::ColourNear(seen, ToSdlColour(GetParam().text), 40) ? 1 : 0;
      background += testsupport::ColourNear(seen, ToSdlColour(GetParam().background)) ? 1 : 0;
    }
  }
  EXPECT_GT(glyph, 50);
  EXPECT_GT(background, glyph);
}

// The renderer's hit testing and the engine's agree: a press at the centre of
// a button as drawn clicks that button, unless the popup lies above it.
TEST_P(GalleryTest, APressAtAButtonsDrawnCentreClicksIt) {
  harness_.Click(harness_.DrawnCentre(kClicks));
  EXPECT_EQ(ClicksLabel(), "Clicks: 0") << "the popup's dimmed screen lets presses through";

  harness_.CloseGalleryPopup();
  harness_.Click(harness_.DrawnCentre(kClicks));
  EXPECT_EQ(ClicksLabel(), "Clicks: 1");
  harness_.Tap(harness_.DrawnCentre(kClicks));
  EXPECT_EQ(ClicksLabel(), "Clicks: 2");
}

TEST_P(GalleryTest, TheThemeButtonReloadsTheGalleryInTheOtherTheme) {
  harness_.CloseGalleryPopup();
  harness_.Click(harness_.DrawnCentre("Canvas/Page/Buttons/Theme"));
  harness_.StepFrames(3);
  const std::string other = GetParam().name == "blue" ? "brown" : "blue";
  EXPECT_EQ(harness_.Object("Canvas/Page/Title").GetComponent<platform::Text>()->text,
            "Widget gallery (" + other + ")");
}

// The panel grows to its full size as the gallery opens and shrinks away
// once closed.
TEST(GalleryPopupTest, ScalesInAndOut) {
  testsupport::AppHarness harness;
  harness.Load(GalleryScene(ui::Theme::Blue(), harness.app().audio()));
  const float full = harness.Object(kPanel).rectTransform()->rect.width *
                     harness.Object("Canvas").GetComponent<platform::Canvas>()->scaleFactor();
  harness.StepFrames(4);
  EXPECT_LT(harness.DrawnRect(kPanel).width, 0.9f * full);
  harness.StepFrames(30);
  EXPECT_NEAR(harness.DrawnRect(kPanel).width, full, 0.5f);
  harness.Click(harness.DrawnCentre(kClose));
  harness.StepFrames(10);  // past the run-up
  EXPECT_LT(harness.DrawnRect(kPanel).width, full);
  harness.StepFrames(20);
  EXPECT_EQ(platform::GameObject::FindInScene("Canvas/Popup"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, GalleryTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         [](const testing::TestParamInfo<ui::Theme>& info) { return info.param.name; });

}  // namespace
}  // namespace app
