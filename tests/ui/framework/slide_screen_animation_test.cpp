/*
 * Draws a sliding screen through the real app harness and checks pixels in the middle of the slide
 * and at rest. The scene puts a coloured backdrop under the screen, so a sample shows either the
 * panel's colour or the backdrop darkened by the tint. Positions are in pixels of a picture 405
 * wide, which stands for 1080 canvas units.
 */
#include "ui/framework/slide_screen_animation.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/ui_renderer.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "support/app_harness.h"
#include "support/test_screens.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

using platform::Color;
using platform::GameObject;
using platform::Vec2;
using testsupport::BetaView;

const Color kBackdrop = ui::Theme::Blue().accent;
constexpr const char* kPanel = "Canvas/Screens/BetaView/Context/Panel";

// A backdrop, and a screen made from its row that slides in over it.
platform::Scene SlideScene() {
  return {.name = "SlideScreen", .build = [] {
            GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
            GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            // Placed before the screens' parent so that it lies beneath them.
            ui::Paint(ui::Place(canvas, "Backdrop", ui::Stretch()), kBackdrop);
            GameObject& screens = ui::Place(canvas, "Screens", ui::Stretch());
            auto& manager = GameObject::Create("UIManager").AddComponent<UIManager>();
            manager.uiScriptsParent = &screens;
            manager.templateMapping.push_back(
                {.screenType = "BetaView",
                 .template_ = testsupport::ScreenTemplate<BetaView, SlideScreenAnimation>("BetaView"),
                 .uiParent = &screens});
          }};
}

// The backdrop seen through the black tint at `alpha`.
SDL_Color Tinted(float alpha) {
  // Black at alpha leaves 1 - alpha of the colour underneath, so the resting tint of 0.5 halves
  // each channel of the backdrop.
  return app::ToSdlColour({kBackdrop.r * (1 - alpha), kBackdrop.g * (1 - alpha), kBackdrop.b * (1 - alpha), 1});
}

TEST(SlideScreenAnimationScreenshotTest, MidSlideThePanelCoversPartOfTheTintAndAtRestItsMiddle) {
  testsupport::RegisterTestScreens();
  testsupport::AppHarness harness;
  harness.Load(SlideScene());
  BetaView* screen = UIManager::GetScreen<BetaView>();
  ASSERT_NE(screen, nullptr);
  const platform::Image& tint = *screen->contextObject->Find("Tint")->GetComponent<platform::Image>();
  const SDL_Color panelColour = app::ToSdlColour(testsupport::kPanelColour);
  const std::filesystem::path shots = testing::TempDir();

  UIManagerExtension::Display(screen);
  harness.StepFrames(3);
  EXPECT_TRUE(harness.app().display().SavePng(shots / "slide_screen_mid.png"));
  const platform::Rect moving = harness.DrawnRect(kPanel);
  // The limits keep the panel's left edge at least 40 pixels from both sides of the picture. The
  // two samples below, halfway between that edge and each side, are then at least 20 pixels clear
  // of it.
  ASSERT_GT(moving.x, 40) << "the panel has not come in from the right";
  ASSERT_LT(moving.x, 365) << "the panel is not on screen yet";
  ASSERT_GT(tint.alpha(), 0.05f);
  ASSERT_LT(tint.alpha(), 0.45f);
  const float middle = moving.center().y;
  // The alpha is read live from the tint, so no frame may be stepped between the drawing and this
  // check.
  EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt({moving.x / 2, middle}), Tinted(tint.alpha())));
  EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt({(moving.x + 405) / 2, middle}), panelColour));

  harness.StepFrames(30);
  EXPECT_TRUE(harness.app().display().SavePng(shots / "slide_screen_rest.png"));
  const platform::Rect rest = harness.DrawnRect(kPanel);
  // Scales the inset from canvas units to pixels. A 900 wide panel centred on 1080 has an inset of
  // 90, which gives 33.75 pixels and a drawn width of 337.5.
  const float inset = testsupport::kPanelInset * 405.0f / 1080.0f;
  EXPECT_NEAR(rest.x, inset, 0.5f);
  EXPECT_NEAR(rest.width, 405 - 2 * inset, 0.5f);
  // Samples the strip left of the panel. The slide is horizontal, so the height taken in mid slide
  // still fits.
  EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt({inset / 2, middle}), Tinted(0.5f)));
  EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt(rest.center()), panelColour));
}

}  // namespace
