// The tutorial as a new player sees it over the gameplay screen: the game
// started in the app on a fresh data folder, drawn offscreen, both themes.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/ui_look.h"

namespace {

using platform::Rect;
using platform::Vec2;

constexpr const char* kCaption = "Canvas/Tutorial/Captions/Caption";
constexpr const char* kHand = "Canvas/Tutorial/Hand/Right";
constexpr const char* kAdd = "Canvas/Screens/GamePlayView/View/Elements/ElementList/Content/ElementRow/Add/Enabled";
constexpr const char* kFreeCells = "Canvas/Screens/GamePlayView/View/FreeCells";

class TutorialLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  TutorialLookTest() : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name}) {}

  void Save(const std::string& name) {
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                                ("tutorial_" + name + "_" + GetParam().name + ".png")));
  }
  // Some pixel of the rectangle is close to the colour.
  bool HasPixelLike(const Rect& rect, platform::Color colour, int tolerance) {
    for (float y = rect.y; y < rect.y + rect.height; y += 1) {
      for (float x = rect.x; x < rect.x + rect.width; x += 1) {
        if (harness.PixelLooks({x, y}, colour, tolerance)) return true;
      }
    }
    return false;
  }
  // The caption reads: its text's colour on its face, framed in the accent.
  void ExpectCaptionReads() {
    const Rect caption = harness.DrawnRect(kCaption);
    EXPECT_TRUE(harness.PixelShades({caption.x + 1, caption.center().y}, GetParam().accent)) << "the frame";
    EXPECT_TRUE(harness.PixelShades({caption.x + 12, caption.y + 12}, GetParam().background)) << "the face";
    EXPECT_TRUE(HasPixelLike(caption, GetParam().text, 40)) << "the text";
  }
  // The hand's white stands beside the control, its fingertip on it.
  void ExpectHandAt(const Rect& control) {
    const Rect hand = harness.DrawnRect(kHand);
    EXPECT_TRUE(HasPixelLike(hand, platform::Color::White(), 10));
    EXPECT_TRUE(control.Contains({hand.x + 2, hand.center().y})) << "the fingertip on the control";
    EXPECT_GT(hand.x + hand.width, control.x + control.width) << "the hand to its right";
    EXPECT_LE(hand.x + hand.width, 405.5f) << "on the screen";
  }

  testsupport::AppHarness harness;
};

TEST_P(TutorialLookTest, TheHandAndTheCaptionShowAPlayerWhereToTap) {
  harness.StepFrames(60);
  Save("leg_bones");
  ExpectCaptionReads();
  ExpectHandAt(harness.DrawnRect(kAdd));

  harness.Click(harness.DrawnCentre(kAdd));
  harness.StepFrames(10);
  harness.Click(harness.DrawnCentre(kAdd));
  harness.StepFrames(10);
  Save("free_cells");
  ExpectCaptionReads();
  const Rect caption = harness.DrawnRect(kCaption);
  const Rect button = harness.DrawnRect(kFreeCells);
  EXPECT_TRUE(caption.y > button.y + button.height || caption.x > button.x + button.width)
      << "the caption leaves the button clear";
  ExpectHandAt(button);
}

INSTANTIATE_TEST_SUITE_P(Themes, TutorialLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
