// The settings screen as a player sees it, opened from the gameplay screen in
// the app drawn offscreen, in both themes; and a theme switch across the
// restart it asks for.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/ui_look.h"

namespace {

using platform::Vec2;

constexpr const char* kSettings = "Canvas/Screens/GamePlayView/View/Settings";
constexpr const char* kView = "Canvas/Screens/SettingView/View";
constexpr const char* kBox = "Canvas/Popups/MessageBox";

std::string In(std::string_view path) { return std::string(kView) + "/" + std::string(path); }

void Shot(testsupport::AppHarness& harness, const std::string& name) {
  const std::filesystem::path file = std::filesystem::path(testing::TempDir()) / (name + ".png");
  EXPECT_TRUE(harness.app().display().SavePng(file)) << file;
}

void OpenSettings(testsupport::AppHarness& harness) {
  harness.StepFrames(30);
  harness.Click(harness.DrawnCentre(kSettings));
  harness.StepFrames(60);  // the screen has come in
}

class SettingsLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  SettingsLookTest() : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name}) {}

  testsupport::AppHarness harness;
};

TEST_P(SettingsLookTest, EverySettingIsOnScreenInTheThemesColours) {
  OpenSettings(harness);
  Shot(harness, "settings_" + GetParam().name);

  const Vec2 screen = {405, 720};
  // The screen's own background at the top, left of the title.
  EXPECT_TRUE(harness.PixelLooks({10, 10}, GetParam().background, 4));
  EXPECT_EQ(harness.Object(In("Body/Theme/Value")).GetComponent<platform::Text>()->text,
            GetParam().name == "blue" ? "Blue" : "Brown");
  // Every control is inside the screen, under the title, and none overlaps
  // the one below it.
  float lastBottom = harness.DrawnRect(In("Title")).y;
  for (const char* path : {"Body/Sound", "Body/Spin", "Body/Language", "Body/Theme", "Body/Share", "Body/Policy",
                           "Body/Help", "Body/Export", "Body/Reset"}) {
    const platform::Rect rect = harness.DrawnRect(In(path));
    EXPECT_GE(rect.y, lastBottom) << path;
    EXPECT_LE(rect.x + rect.width, screen.x) << path;
    EXPECT_LE(rect.y + rect.height, screen.y) << path;
    lastBottom = rect.y + rect.height;
  }
  // The buttons wear the theme's accent; the reset stands out in red.
  EXPECT_TRUE(harness.PixelShades(harness.DrawnCentre(In("Body/Share")) + Vec2{-40, 0}, GetParam().accent));
  EXPECT_FALSE(harness.PixelShades(harness.DrawnCentre(In("Body/Reset")) + Vec2{-120, 0}, GetParam().accent));

  // The help button's popup, its send button in the accent within the screen.
  harness.Click(harness.DrawnCentre(In("Body/Help")));
  harness.StepFrames(40);
  Shot(harness, "support_mail_" + GetParam().name);
  const platform::Rect send = harness.DrawnRect("Canvas/Popups/SupportMail/Root/Panel/Send");
  EXPECT_LE(send.x + send.width, screen.x);
  EXPECT_TRUE(harness.PixelShades(send.center() + Vec2{-50, 0}, GetParam().accent));
}

INSTANTIATE_TEST_SUITE_P(Themes, SettingsLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

TEST(SettingsThemeRestartTest, TheSwitchShowsTheOtherThemeOnlyAfterTheRestart) {
  testsupport::AppHarness harness(405, 720, {.blueTheme = false});
  harness.StepFrames(30);
  Shot(harness, "theme_before_restart");
  EXPECT_TRUE(harness.PixelLooks({10, 10}, ui::Theme::Brown().background, 4));

  OpenSettings(harness);
  harness.Click(harness.DrawnCentre(In("Body/Theme")));
  harness.StepFrames(30);
  EXPECT_EQ(harness.Object(In("Body/Theme/Value")).GetComponent<platform::Text>()->text, "Blue");
  EXPECT_EQ(harness.game().runs(), 1) << "the new theme waits for the restart";
  harness.Click(harness.DrawnCentre(std::string(kBox) + "/Panel/Yes"));
  for (int frame = 0; frame < 600 && harness.game().runs() < 2; ++frame) harness.StepFrames(1);
  ASSERT_EQ(harness.game().runs(), 2);
  for (int frame = 0; frame < 600 && !harness.run().started(); ++frame) harness.StepFrames(1);
  ASSERT_TRUE(harness.run().started());
  harness.StepFrames(30);
  Shot(harness, "theme_after_restart");
  EXPECT_TRUE(harness.PixelLooks({10, 10}, ui::Theme::Blue().background, 4));
}

}  // namespace
