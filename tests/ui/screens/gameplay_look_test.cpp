// The gameplay screen as a player sees it: the game started in the app,
// drawn offscreen by its renderer, in both themes.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/ui_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/ui_look.h"
#include "ui/screens/gameplay_templates.h"

namespace {

using platform::Vec2;

constexpr const char* kView = "Canvas/Screens/GamePlayView/View";
const std::string kFirstRow = std::string(kView) + "/Elements/ElementList/Content/ElementRow";

class GameplayLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  GameplayLookTest() : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name}) {}

  // Canvas units of the 1080 × 1920 reference to this screen's pixels.
  static float Scale() { return 405.0f / 1080.0f; }
  bool Looks(Vec2 at, platform::Color colour, int tolerance = 4) { return harness.PixelLooks(at, colour, tolerance); }
  bool LooksLikeAButton(Vec2 at) { return harness.PixelShades(at, GetParam().accent); }

  testsupport::AppHarness harness;
};

TEST_P(GameplayLookTest, TheWalletTheDnaBarAndTheFirstRowsAddButtonAreWhereAPlayerLooks) {
  harness.StepFrames(60);
  EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                              ("gameplay_" + GetParam().name + ".png")));

  // The first row of the list, its add button on the right.
  const platform::Rect add = harness.DrawnRect(kFirstRow + "/Add/Enabled");
  EXPECT_NEAR(add.x, 765 * Scale(), 1);
  EXPECT_NEAR(add.y, 1287 * Scale(), 1);
  EXPECT_NEAR(add.width, 280 * Scale(), 1);
  EXPECT_TRUE(LooksLikeAButton({add.x + 12, add.center().y}));
  EXPECT_EQ(harness.Object(kFirstRow + "/Title").GetComponent<platform::Text>()->text, "LEG BONES");

  // The wallet: the cells held, written in the theme's text colour.
  const platform::Rect cells = harness.DrawnRect(std::string(kView) + "/Wallet/Cells");
  EXPECT_LT(cells.y, 120 * Scale());
  EXPECT_FALSE(harness.Object(std::string(kView) + "/Wallet/Cells").GetComponent<platform::Text>()->text.empty());
  EXPECT_TRUE(harness.AnyPixelLooks(cells, GetParam().text));

  // The DNA bar fills from the left in the DNA colour over the theme's track.
  const platform::Rect bar = harness.DrawnRect(std::string(kView) + "/Dna/Bar/Track");
  EXPECT_TRUE(Looks({bar.x + 0.05f * bar.width, bar.y + 4}, ui::kDnaColour));
  EXPECT_TRUE(Looks({bar.x + 0.97f * bar.width, bar.y + 4}, GetParam().track)) << "still filling";
}

INSTANTIATE_TEST_SUITE_P(Themes, GameplayLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
