// A toast as the window draws it, offscreen with the software renderer.
#include <gtest/gtest.h>

#include "app/ui_renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "support/app_harness.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/ui_effects.h"

namespace {

using platform::GameObject;
using platform::Vec2;

platform::Scene ToastScene(const ui::Theme& theme) {
  return {.name = "Toasts", .build = [theme] {
            GameObject& canvas = GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            ui::Paint(ui::Place(canvas, "Background", ui::Stretch()), theme.background);
            GameObject& layer = ui::Place(canvas, "Effects", ui::Stretch());
            UIEffects& effects = GameObject::Create("UIEffects").AddComponent<UIEffects>();
            ui::UseEffectTemplates(effects, theme);
            effects.targetParent = &layer;
          }};
}

SDL_Color HalfWay(platform::Color from, platform::Color to) {
  return app::ToSdlColour({(from.r + to.r) / 2, (from.g + to.g) / 2, (from.b + to.b) / 2, 1});
}

// Half way through its 2 s the toast has risen 100 of its 200 units and is
// drawn at half strength over the page.
TEST(UIEffectsScreenshotTest, AToastMidRiseIsHalfFadedWhereItHasRisenTo) {
  testsupport::AppHarness harness;  // 405 × 720: 0.375 pixels a canvas unit
  const ui::Theme theme = ui::Theme::Blue();
  harness.Load(ToastScene(theme));
  harness.Object("UIEffects").GetComponent<UIEffects>()->DisplayToastMessage("Saved");
  harness.StepFrames(61);  // made between frames, it moves from the next one on

  const float scale = harness.Object("Canvas").GetComponent<platform::Canvas>()->scaleFactor();
  const platform::Rect panel = harness.DrawnRect("Canvas/Effects/Toast (blue)");
  const float risenTo = 960 - 815 + 100;  // canvas units above the bottom
  EXPECT_NEAR(panel.center().y, 720 - risenTo * scale, 1.5F);
  EXPECT_NEAR(panel.center().x, 540 * scale, 1.5F);

  const SDL_Color half = HalfWay(theme.background, theme.panel);
  for (const float share : {0.2F, 0.8F}) {
    const Vec2 at{panel.x + share * panel.width, panel.center().y};
    EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt(at), half, 4)) << share;
  }
  const Vec2 leftBehind{panel.x + 0.2F * panel.width, 720 - (960 - 815) * scale};
  EXPECT_TRUE(testsupport::ColourNear(harness.PixelAt(leftBehind), app::ToSdlColour(theme.background)))
      << "where it started is page again";
}

}  // namespace
