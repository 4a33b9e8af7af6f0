// The welcome-back screen as a player sees it: the game started in the app,
// drawn offscreen by its renderer, in both themes, over the gameplay screen.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game/exchanges.h"
#include "core/game/game_manager.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/welcome_templates.h"
#include "ui/screens/welcome_view.h"

namespace {

using platform::Color;
using platform::Vec2;

// Puts a welcome-back offer for an invented absence on the screen and checks the drawn picture
// against the theme's colours and the expected layout. The fixture starts the app afresh for each
// theme; the test then feeds the view, displays it and steps frames, since rectangles and pixels
// are read from what has been drawn. It looks twice: once when the screen has settled, and again
// after the delay that holds the plain claim back.
const std::string kPanel = "Canvas/Screens/WelcomeView/View/Panel";

class WelcomeLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  WelcomeLookTest()
      : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name, .pastTutorial = true}) {}

  void Save(const std::string& name) {
    // The theme's name is part of the file name, so the Blue and Brown runs leave separate
    // pictures.
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                                (name + "_" + GetParam().name + ".png")));
  }
  bool Looks(Vec2 at, Color colour, int tolerance = 4) { return harness.PixelLooks(at, colour, tolerance); }

  testsupport::AppHarness harness;
};

// A day, two hours, five minutes and seven seconds away: more DNA than the cap holds.
TEST_P(WelcomeLookTest, TheAbsenceTheEarningsAndThreeClaimsOverTheDimmedGame) {
  const ui::Theme& theme = GetParam();
  GameManager& game = GameManager::Live();
  WelcomeView* view = UIManager::GetScreen<WelcomeView>();
  // The length goes straight into the earnings calculation, 26 * 3600 + 5 * 60 + 7 = 93907 s, so
  // no clock has to move.
  view->CalculateData(std::make_shared<WelcomeBackOffer>(game.CalculateOfflineEarnings(26 * 3600 + 5 * 60 + 7)));
  UIManagerExtension::Display(view);
  harness.StepFrames(30);
  Save("welcome");

  const platform::Rect panel = harness.DrawnRect(kPanel);
  // Layout units are scaled by 405 / 1080 = 0.375, so a panel 920 wide is drawn 345 pixels wide.
  EXPECT_NEAR(panel.width, 920 * 405.0f / 1080, 1);
  EXPECT_TRUE(Looks({panel.x + 6, panel.center().y}, theme.panel));
  // Under the panel, the gameplay screen's list tray, dimmed.
  const Color t = theme.track;
  // A tint of alpha a leaves 1 - a of what lies below; the expected colour adds nothing of the
  // tint's own, as for black.
  const float keep = 1 - ui::kPopupTint.a;
  EXPECT_TRUE(Looks({panel.x / 2, panel.max().y + 10}, {t.r * keep, t.g * keep, t.b * keep, 1}, 6))
      << "the game below is dimmed";
  EXPECT_TRUE(harness.AnyPixelLooks(harness.DrawnRect(kPanel + "/Hours/Text"), theme.text)) << "26 h is written";
  EXPECT_TRUE(harness.AnyPixelLooks(harness.DrawnRect(kPanel + "/Wasted"), ui::kWastedColour)) << "the wasted DNA";

  const platform::Rect advert = harness.DrawnRect(kPanel + "/Advert");
  EXPECT_TRUE(harness.PixelShades({advert.max().x - 8, advert.center().y}, theme.accent));
  const platform::Rect diamonds = harness.DrawnRect(kPanel + "/Diamonds");
  EXPECT_TRUE(harness.PixelShades({diamonds.x + 8, diamonds.center().y}, ui::kDiamondClaimColour));
  EXPECT_GT(diamonds.y, advert.max().y) << "one under the other";
  EXPECT_TRUE(harness.AnyPixelLooks(harness.DrawnRect(kPanel + "/Advert/Bonus"), theme.text)) << "+50% is written";

  // Where the plain claim comes: the panel, until two seconds have passed.
  const Vec2 plain{panel.center().x - 0.12f * panel.width, panel.y + 1185 * 405.0f / 1080};
  EXPECT_TRUE(Looks(plain, theme.panel));
  // The 30 frames stepped so far are half a second at 60 a second, so the look above falls inside
  // the delay; the two extra frames carry the next one past it.
  harness.StepFrames(static_cast<int>(WelcomeView::kCloseButtonDelaySeconds * 60) + 2);
  Save("welcome_claim");
  EXPECT_TRUE(harness.PixelShades(plain, theme.track));
  EXPECT_LT(harness.DrawnRect(kPanel + "/Claim").max().y, 720) << "within a thumb's reach, on screen";
}

INSTANTIATE_TEST_SUITE_P(Themes, WelcomeLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
