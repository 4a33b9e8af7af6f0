// The level-up popup and the level bar as the player sees them: drawn
// offscreen by the app's renderer over a page of the theme's background.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>

#include "app/ui_renderer.h"
#include "config/config_manager.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/level_bonus_templates.h"
#include "ui/screens/level_up_components.h"
#include "ui/screens/level_up_popup.h"

namespace {

using platform::Color;
using platform::Vec2;

constexpr const char* kPanel = "Canvas/Popups/LevelUpPopup/Root/Panel";

// A page of the theme with the popup factory over it.
platform::Scene Page(const ui::Theme& theme, PopupUIManager** factory) {
  // The builder keeps the theme by value but only the address of the caller's pointer, so that
  // pointer has to outlive the scene. It is filled in when the scene is built. The background is
  // placed before the factory, which puts the popups on top of it.
  return {"levels", [theme, factory] {
            auto& canvas = platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
            canvas.AddComponent<platform::Canvas>();
            ui::Paint(ui::Place(canvas, "Background", ui::Stretch()), theme.background);
            *factory = &ui::AddPopupFactory(canvas);
            ui::UseGameplayPopupTemplates(**factory);
          }};
}

class LevelBonusLookTest : public testing::Test {
 protected:
  // Sets the theme flag before the page is built, because ForTheme is handed two templates and no
  // theme, so its choice has to come from shared state. Until this has run, factory is null.
  void Load(const ui::Theme& theme) {
    ConfigManager::Instance().themeIsBlue = theme.name == ui::Theme::Blue().name;
    harness.Load(Page(theme, &factory));
  }
  bool Looks(Vec2 at, Color colour, int tolerance = 3) {
    return testsupport::ColourNear(harness.PixelAt(at), app::ToSdlColour(colour), tolerance);
  }
  // The colour, shaded as the button art shades it (darker to the bottom).
  bool Shaded(Vec2 at, Color colour) {
    // Divides each channel seen by the one expected. Shading darkens all three alike, so the
    // ratios must lie close together and between 0.7 and 1.02. For a colour of (0.5, 0.25, 1), a
    // pixel of (102, 51, 204) gives 0.8 three times and passes; with green at 64 that ratio is
    // about 1.0 and the spread of 0.2 fails. Each channel of the colour must be above zero, as it
    // is a divisor.
    const SDL_Color seen = harness.PixelAt(at);
    const float shades[] = {seen.r / (255 * colour.r), seen.g / (255 * colour.g), seen.b / (255 * colour.b)};
    const auto [darkest, lightest] = std::minmax_element(std::begin(shades), std::end(shades));
    return *darkest > 0.7f && *lightest < 1.02f && *lightest - *darkest < 0.05f;
  }
  void Save(const std::string& name) {
    // The picture is kept for looking at and is not compared with another; only a failure to write
    // it fails the test.
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) / (name + ".png")));
  }

  testsupport::AppHarness harness;
  // Not owned: it points into the loaded scene.
  PopupUIManager* factory = nullptr;
};

class LevelUpPopupLookTest : public LevelBonusLookTest, public testing::WithParamInterface<ui::Theme> {};

TEST_P(LevelUpPopupLookTest, TheRewardTheStarAndTheAdvertButtonThenThePlainClaim) {
  const ui::Theme& theme = GetParam();
  Load(theme);
  LevelUpPopup* popup = factory->GetPopup<LevelUpPopup>(
      PopupUIManager::ForTheme(factory->levelUpPopupTemplate1, factory->levelUpPopupTemplate2));
  // The amounts agree with each other, 3000 times 3 being 9000.
  popup->UpdateCoinText(MyCurrency::IdleCurrency(3000), MyCurrency::IdleCurrency(9000), 3);
  popup->Build();
  popup->Display();
  // Half a second at 60 frames a second, so the popup has scaled in and the rectangles measured
  // next are the final ones.
  harness.StepFrames(30);
  Save("level_up_popup_" + theme.name);

  const platform::Rect panel = harness.DrawnRect(kPanel);
  EXPECT_TRUE(Looks({panel.x + 8, panel.center().y}, theme.panel));
  const Color b = theme.background;
  // The tint is taken as black laid over the page, so each channel keeps 1 minus its alpha: with
  // an alpha of 0.6, a channel of 0.5 would come out as 0.2. The point lies halfway between the
  // screen's left edge and the panel.
  const float keep = 1 - ui::kPopupTint.a;
  EXPECT_TRUE(Looks({panel.x / 2, panel.center().y}, {b.r * keep, b.g * keep, b.b * keep, 1})) << "dimmed page";
  EXPECT_TRUE(Looks(harness.DrawnCentre(std::string(kPanel) + "/Picture"), ui::kLevelUpGold, 4)) << "the star";
  const platform::Rect advert = harness.DrawnRect(std::string(kPanel) + "/Advert");
  EXPECT_TRUE(Shaded({advert.x + 10, advert.center().y}, theme.accent));
  // Where the plain claim will be: the panel, until it appears.
  const Vec2 plain{panel.center().x - 0.1f * panel.width, advert.max().y + 0.09f * panel.height};
  // Has to be checked before the wait below, after which the button covers this point.
  EXPECT_TRUE(Looks(plain, theme.panel));

  // The delay in frames, with two more to cover the fraction lost in the cast and the drawing: 2.5
  // seconds would give 150 + 2. The 30 frames already stepped only add to it.
  harness.StepFrames(static_cast<int>(LevelUpPopup::kPlainClaimDelaySeconds * 60) + 2);
  Save("level_up_popup_" + theme.name + "_claim");
  EXPECT_TRUE(Shaded(plain, theme.track));
}

INSTANTIATE_TEST_SUITE_P(Themes, LevelUpPopupLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

TEST_F(LevelBonusLookTest, AFillingBarShowsItsShareAndAFullOneIsGoldWithLevelUp) {
  const ui::Theme theme = ui::Theme::Blue();
  Load(theme);
  platform::GameObject& canvas = harness.Object("Canvas");
  // Places a copy of the bar under its own name, so the two can be found by path, and at its own
  // height, so they do not overlap. Progress and look are set separately; the caller must pass a
  // pair that belongs together.
  const auto bar = [&](const char* name, float y, float progress, std::string_view look) {
    platform::Template source = ui::LevelBarTemplate(theme);
    source.name = name;
    platform::GameObject& copy = platform::Instantiate(source, &canvas);
    copy.rectTransform()->anchoredPosition = {0, y};
    LevelUpComponents& components = *copy.GetComponent<LevelUpComponents>();
    components.SetProgress(progress);
    components.SetState(look);
  };
  bar("Filling", 200, 0.5f, LevelUpComponents::kFillingLook);
  bar("Full", -200, 1, LevelUpComponents::kFullLook);
  harness.StepFrames(2);
  Save("level_bar");

  const platform::Rect filling = harness.DrawnRect("Canvas/Filling/Track");
  // At half progress the fill ends at 0.5 of the track, so 0.25 lies inside it and 0.75 on the
  // bare track.
  EXPECT_TRUE(Looks({filling.x + 0.25f * filling.width, filling.center().y}, theme.accent));
  EXPECT_TRUE(Looks({filling.x + 0.75f * filling.width, filling.center().y}, theme.track));
  const platform::Rect full = harness.DrawnRect("Canvas/Full/Track");
  // Both ends are sampled, as a bar filled to only 0.9 would still be gold at 0.04 but not at
  // 0.96.
  for (const float share : {0.04f, 0.96f}) {
    EXPECT_TRUE(Looks({full.x + share * full.width, full.center().y}, ui::kLevelUpGold)) << share;
  }
  EXPECT_TRUE(Looks({harness.DrawnRect("Canvas/Full/Frame").x + 3, full.center().y}, theme.panel));
  // The rectangle itself is not used: the check relies on DrawnRect failing fatally for something
  // that is not drawn.
  EXPECT_NO_FATAL_FAILURE(harness.DrawnRect("Canvas/Full/Claim/Label")) << "LEVEL UP! is drawn";
  // Both bars are made from the same template, so the missing button comes from the filling look
  // and not from a different layout.
  EXPECT_EQ(platform::GameObject::FindInScene("Canvas/Filling/Claim"), nullptr) << "nothing to tap while it fills";
}

}  // namespace
