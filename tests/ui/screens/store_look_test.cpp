// The store and the time-travel popups as a player sees them: the game
// started in the app, drawn offscreen by its renderer, in both themes, opened
// by the gameplay screen's buttons.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/ui_renderer.h"
#include "platform/scene/game_object.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/ui_look.h"
#include "ui/screens/gameplay_templates.h"

namespace {

using platform::Color;
using platform::Rect;
using platform::Vec2;

constexpr const char* kGameplay = "Canvas/Screens/GamePlayView/View";
constexpr const char* kStore = "Canvas/Screens/StoreView/View";
constexpr const char* kOffers = "Canvas/Popups/TimeTravel/Root/Panel";
constexpr const char* kJump = "Canvas/Popups/TimeTraveled/Root/Panel";

std::string At(const char* parent, const std::string& child) { return std::string(parent) + "/" + child; }

class StoreLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  // A player past the tutorial, whose buttons all show, with the free jump
  // still to take (its step's flag was never set).
  StoreLookTest() : harness(540, 960, {.blueTheme = GetParam().name == ui::Theme::Blue().name, .pastTutorial = true}) {
    // Lets the game start and draw its gameplay screen before a test clicks on it.
    harness.StepFrames(60);
  }

  const ui::Theme& theme() const { return GetParam(); }
  bool Looks(Vec2 at, Color colour, int tolerance = 4) { return harness.PixelLooks(at, colour, tolerance); }
  // Tells a button by the accent colour 12 pixels in from its right edge, at half its height.
  bool LooksLikeAButton(const std::string& path) {
    const Rect button = harness.DrawnRect(path);
    // The right end: clear of the icon and the label.
    return harness.PixelShades({button.max().x - 12, button.center().y}, theme().accent);
  }
  // A point inside the panel, clear of its rounded corners and its content.
  bool PanelAt(const std::string& path, Color colour) {
    const Rect panel = harness.DrawnRect(path);
    return Looks({panel.x + 6, panel.center().y}, colour);
  }
  // What a page colour becomes under the popup's tint. Only the tint's alpha is used, which treats
  // the tint as black: with an alpha of 0.5, a channel of 0.8 would come out as 0.4.
  Color Dimmed(Color c) const {
    const float keep = 1 - ui::kPopupTint.a;
    return {c.r * keep, c.g * keep, c.b * keep, 1};
  }
  // Clicks a gameplay button where it is drawn and waits 40 frames, so that what it opens has come
  // in before any pixel is read.
  void Open(const char* button) {
    harness.Click(harness.DrawnCentre(At(kGameplay, button)));
    harness.StepFrames(40);
  }
  // The theme's name goes into the file name, so the second theme's run doesn't overwrite the
  // pictures of the first.
  void Save(const std::string& name) {
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                                (name + "_" + theme().name + ".png")));
  }
  bool Present(const std::string& path) { return platform::GameObject::FindInScene(path) != nullptr; }

  testsupport::AppHarness harness;
};

TEST_P(StoreLookTest, TheStoreShowsTheAdvertCardsAndSixPacksOverTheThemesPage) {
  Open("Store");
  Save("store");
  const Rect title = harness.DrawnRect(At(kStore, "Title"));
  EXPECT_LT(title.y, 100) << "the title at the top";
  // Just inside the title's corner, beside the letters, the page's own background should show.
  EXPECT_TRUE(Looks({title.x + 4, title.y + 2}, theme().background));
  for (const char* card : {"FreeDiamonds", "FreeTimeJump"}) {
    SCOPED_TRACE(card);
    EXPECT_TRUE(PanelAt(At(kStore, card), theme().panel));
    EXPECT_TRUE(LooksLikeAButton(At(kStore, std::string(card) + "/Watch")));
  }
  // Keeps the rectangle of the latest pack, so after the loop it is the sixth, whose lower edge is
  // compared with the 960 pixel height of the screen.
  Rect last;
  for (int i = 1; i <= 6; ++i) {
    const std::string pack = At(kStore, "Pack" + std::to_string(i));
    SCOPED_TRACE(pack);
    EXPECT_TRUE(PanelAt(pack, theme().panel));
    EXPECT_TRUE(LooksLikeAButton(pack + "/Buy"));
    last = harness.DrawnRect(pack);
  }
  EXPECT_LT(last.max().y, 960) << "the last pack fits on the screen";
  const Rect close = harness.DrawnRect(At(kStore, "Close"));
  EXPECT_GE(close.width, 50) << "a thumb's target";
}

TEST_P(StoreLookTest, TheTimeTravelPopupsTheFreeJumpItsSpinAndThenThePaidOffers) {
  // A point of the gameplay screen's left edge, beside where the panel comes.
  const Vec2 beside{12, 480};
  // Must be read before the popup opens, since it is the undimmed colour that the later check
  // starts from.
  const SDL_Color before = harness.PixelAt(beside);
  Open("TimeTravel");
  Save("time_travel_free");
  const Rect panel = harness.DrawnRect(kOffers);
  // If the panel reached this point, the dimming check below would be reading the panel and not
  // the page behind it.
  ASSERT_LT(beside.x, panel.x);
  EXPECT_TRUE(PanelAt(kOffers, theme().panel));
  // The pixel's channels run from 0 to 255, while Color takes 0 to 1.
  const Color under{before.r / 255.0f, before.g / 255.0f, before.b / 255.0f, 1};
  EXPECT_TRUE(Looks(beside, Dimmed(under))) << "the page dimmed";
  EXPECT_TRUE(LooksLikeAButton(At(kOffers, "Free/Offer/Buy")));
  EXPECT_FALSE(Present(At(kOffers, "Paid")));

  harness.Click(harness.DrawnCentre(At(kOffers, "Free/Offer/Buy")));
  harness.StepFrames(60);
  Save("time_traveled_spin");
  EXPECT_TRUE(PanelAt(kJump, theme().panel));
  EXPECT_FALSE(Present(At(kJump, "Buttons/Ok"))) << "no OK during the spin";
  // The rectangle itself isn't needed; the call only has to succeed, which shows that the icon is
  // drawn.
  EXPECT_NO_FATAL_FAILURE(harness.DrawnRect(At(kJump, "Spin/Icon")));
  EXPECT_TRUE(PanelAt(At(kJump, "Cells"), theme().background));

  // Together with the 60 frames above this makes 240 since the click, enough for the spin to end
  // and the OK button to appear.
  harness.StepFrames(180);
  Save("time_traveled");
  EXPECT_TRUE(LooksLikeAButton(At(kJump, "Buttons/Ok")));
  harness.Click(harness.DrawnCentre(At(kJump, "Buttons/Ok")));
  harness.StepFrames(40);
  EXPECT_FALSE(Present(kJump));

  // Taking the free jump has used it up, so the same gameplay button now opens the four paid
  // offers. They are drawn in the background colour to stand out from the panel.
  Open("TimeTravel");
  Save("time_travel_paid");
  for (int i = 1; i <= 4; ++i) {
    const std::string offer = At(kOffers, "Paid/Offer" + std::to_string(i));
    SCOPED_TRACE(offer);
    EXPECT_TRUE(PanelAt(offer, theme().background));
    EXPECT_TRUE(LooksLikeAButton(offer + "/Buy"));
  }
}

INSTANTIATE_TEST_SUITE_P(Themes, StoreLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
