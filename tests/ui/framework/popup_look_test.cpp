// The popups as the player sees them: drawn offscreen by the app's renderer
// over a page of the theme's background.

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "app/ui_renderer.h"
#include "config/config_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_test_kit.h"
#include "ui/framework/popup_ui_manager.h"

namespace {

using platform::Vec2;

constexpr const char* kProgressPanel = "Canvas/Popups/DownloadProgress/Root/Panel";
constexpr const char* kBoxPanel = "Canvas/Popups/MessageBox/Panel";

class PopupLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  void SetUp() override {
    // Set before the scene loads, so that code reading the theme from the config while building
    // agrees with GetParam(), which the page and the expected colours come from.
    ConfigManager::Instance().themeIsBlue = GetParam().name == ui::Theme::Blue().name;
    harness.Load({"popups", [this] {
                    platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
                    auto& canvas = platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
                    canvas.AddComponent<platform::Canvas>();
                    ui::Paint(ui::Place(canvas, "Background", ui::Stretch()), GetParam().background);
                    factory = &ui::AddPopupFactory(canvas);
                  }});
  }

  // The panel's width at rest in screen pixels: the layout width in canvas units times the canvas
  // scale. The popup's growing scale does not enter into it, so it can be compared with the width
  // actually drawn.
  float FullWidth(const char* panel) {
    return harness.Object(panel).rectTransform()->rect.width *
           harness.Object("Canvas").GetComponent<platform::Canvas>()->scaleFactor();
  }
  bool Looks(Vec2 at, platform::Color colour, int tolerance = 3) { return harness.PixelLooks(at, colour, tolerance); }
  bool LooksLikeAButton(Vec2 at) { return harness.PixelShades(at, GetParam().accent); }
  // The background dimmed by the popups' tint.
  platform::Color Dimmed() const {
    // Blending a black tint of opacity a leaves 1 - a of each channel: at an opacity of 0.6, a
    // channel of 0.5 becomes 0.2. The formula has no term for the tint's own colour, so it fits a
    // black tint.
    const float keep = 1 - ui::kPopupTint.a;
    const platform::Color b = GetParam().background;
    return {b.r * keep, b.g * keep, b.b * keep, 1};
  }

  testsupport::AppHarness harness;
  PopupUIManager* factory = nullptr;
};

TEST_P(PopupLookTest, TheProgressPopupGrowsToRestOverTheDimmedPage) {
  PopupWithProgressbar* popup = factory->GetDownloadProgressbarPopup();
  popup->UpdateView(popuptest::With("fillAmount", 0.5f));
  popup->Build();
  popup->Display();
  harness.StepFrames(3);
  const float full = FullWidth(kProgressPanel);
  // The 10% margin shows that the panel is clearly still growing after three frames, not merely
  // off by rounding.
  EXPECT_LT(harness.DrawnRect(kProgressPanel).width, 0.9f * full) << "mid-way";

  harness.StepFrames(30);
  const platform::Rect panel = harness.DrawnRect(kProgressPanel);
  EXPECT_NEAR(panel.width, full, 0.5f);
  // Sampled 8 pixels inside the left edge and at 0.9 of the height from the top, close to a corner
  // and far from the panel's middle.
  EXPECT_TRUE(Looks({panel.x + 8, panel.center().y + 0.4f * panel.height}, GetParam().panel));
  // Halfway between the screen's left edge and the panel.
  EXPECT_TRUE(Looks({panel.x / 2, panel.center().y}, Dimmed())) << "beside the panel";

  const platform::Rect bar = harness.DrawnRect(std::string(kProgressPanel) + "/Track/Fill");
  // The fill amount is 0.5 and the drawn rect covers the whole bar, filled or not. The point at a
  // quarter must therefore have the fill's colour, and the point at three quarters must show the
  // track behind it.
  EXPECT_TRUE(Looks({bar.x + 0.25f * bar.width, bar.center().y}, GetParam().accent));
  EXPECT_TRUE(Looks({bar.x + 0.75f * bar.width, bar.center().y}, GetParam().track));
}

TEST_P(PopupLookTest, TheMessageBoxShowsYesAndNoSideBySideInTheThemesPanel) {
  factory->AskQuestion(
      "Do you really want to quit the game?", [] {}, [] {});
  // Long enough for the box's settling frames and its growth, so the panel is measured at its full
  // width.
  harness.StepFrames(30);
  const platform::Rect panel = harness.DrawnRect(kBoxPanel);
  EXPECT_NEAR(panel.width, FullWidth(kBoxPanel), 0.5f);
  EXPECT_TRUE(Looks({panel.x + 8, panel.center().y}, GetParam().panel));
  EXPECT_TRUE(Looks({panel.x / 2, panel.center().y}, Dimmed()));

  const platform::Rect yes = harness.DrawnRect(std::string(kBoxPanel) + "/Yes");
  const platform::Rect no = harness.DrawnRect(std::string(kBoxPanel) + "/No");
  EXPECT_LT(yes.max().x, panel.center().x);
  EXPECT_GT(no.x, panel.center().x);
  // Screen y grows downwards here, so a larger y is lower.
  EXPECT_GT(yes.y, panel.center().y) << "in the lower half";
  EXPECT_NEAR(yes.y, no.y, 0.5f);
  // Both buttons are sampled 10 pixels in from their outer edge instead of at the centre.
  EXPECT_TRUE(LooksLikeAButton({yes.x + 10, yes.center().y}));
  EXPECT_TRUE(LooksLikeAButton({no.max().x - 10, no.center().y}));
  EXPECT_EQ(platform::GameObject::FindInScene(std::string(kBoxPanel) + "/Ok"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, PopupLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
