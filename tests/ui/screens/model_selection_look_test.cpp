// The model selection and the unlock popup as a player sees them: the game
// started in the app, the model button pressed, drawn offscreen by its
// renderer, in both themes.

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "app/ui_renderer.h"
#include "core/data/game_database.h"
#include "core/game/game_manager.h"
#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/ui_look.h"
#include "ui/screens/scroll_view_element_item_view.h"

namespace {

using platform::Vec2;

constexpr const char* kModelButton = "Canvas/Screens/GamePlayView/View/ModelSelection";
constexpr const char* kSelection = "Canvas/Popups/CharacterSelectionPopup/Root/Panel";
constexpr const char* kUnlock = "Canvas/Popups/UnlockModelView/Root/Panel";

class ModelSelectionLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  ModelSelectionLookTest()
      : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name, .pastTutorial = true}) {}

  std::string Item(int index) const {
    return std::string(kSelection) + "/Items/" + (index == 0 ? "UnlockedItem" : "LockedItem");
  }
  std::string TextOf(const std::string& path) { return harness.Object(path).GetComponent<platform::Text>()->text; }
  void Save(const std::string& name) {
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                                (name + "_" + GetParam().name + ".png")));
  }

  testsupport::AppHarness harness;
};

TEST_P(ModelSelectionLookTest, TheListOfModelsThenTheUnlockOfferOfALockedOne) {
  const ui::Theme& theme = GetParam();
  harness.StepFrames(60);
  EXPECT_EQ(TextOf(std::string(kModelButton) + "/Progress/Text"), "0%");
  Save("model_button");
  harness.Click(harness.DrawnCentre(kModelButton));
  harness.StepFrames(40);
  Save("model_selection");

  // The playing model first, on the theme's background with its bar's
  // track; then the locked ones, dimmed on the track colour.
  const platform::Rect playing = harness.DrawnRect(std::string(kSelection) + "/Items/UnlockedItem");
  EXPECT_TRUE(harness.PixelLooks({playing.x + playing.width - 12, playing.center().y}, theme.background));
  EXPECT_EQ(TextOf(std::string(kSelection) + "/Items/UnlockedItem/Track/Status"), "0%");
  const platform::Rect locked = harness.DrawnRect(std::string(kSelection) + "/Items/LockedItem");
  EXPECT_GT(locked.y, playing.y + playing.height - 1);
  EXPECT_TRUE(harness.PixelLooks({locked.x + locked.width - 12, locked.center().y}, theme.track));
  EXPECT_EQ(TextOf(std::string(kSelection) + "/Items/LockedItem/Track/Status"), "LOCKED");
  // Its silhouette in the theme's tone (the content's locked_blue and
  // locked_brown art), the head a third of the way down.
  const platform::Rect silhouette = harness.DrawnRect(std::string(kSelection) + "/Items/LockedItem/Picture");
  const platform::Color tone = theme.name == ui::Theme::Blue().name
                                   ? platform::Color{47 / 255.0f, 79 / 255.0f, 134 / 255.0f, 1}
                                   : platform::Color{107 / 255.0f, 74 / 255.0f, 46 / 255.0f, 1};
  EXPECT_TRUE(harness.PixelLooks({silhouette.center().x, silhouette.y + silhouette.height * 92 / 256}, tone, 8));
  const platform::Rect close = harness.DrawnRect(std::string(kSelection) + "/Close");
  EXPECT_TRUE(harness.PixelShades({close.x + 12, close.center().y}, theme.track));

  harness.Click(harness.DrawnCentre(std::string(kSelection) + "/Items/LockedItem"));
  harness.StepFrames(40);
  Save("model_unlock");
  EXPECT_EQ(TextOf(std::string(kUnlock) + "/Cells/Price"), "30M");
  EXPECT_EQ(TextOf(std::string(kUnlock) + "/Diamonds/Price"), "300");
  // A new player affords neither: both buttons in the disabled colour.
  for (const char* button : {"/Cells", "/Diamonds"}) {
    const platform::Rect face = harness.DrawnRect(std::string(kUnlock) + button);
    EXPECT_TRUE(harness.PixelShades({face.x + face.width - 16, face.center().y}, theme.track)) << button;
  }
  const platform::Rect picture = harness.DrawnRect(std::string(kUnlock) + "/Picture");
  EXPECT_FALSE(harness.PixelLooks(picture.center(), theme.panel, 12)) << "the model's picture is drawn";
}

// With the price in hand, the cell button is the theme's accent; a press
// slides the female in and her list replaces his.
TEST_P(ModelSelectionLookTest, ACellUnlockShowsTheFemaleAndHerList) {
  const ui::Theme& theme = GetParam();
  harness.StepFrames(60);
  GameDatabase& database = harness.run().database();
  database.totalUserCells = MyCurrency::IdleCurrency(5.0, 8);
  harness.Click(harness.DrawnCentre(kModelButton));
  harness.StepFrames(40);
  harness.Click(harness.DrawnCentre(std::string(kSelection) + "/Items/LockedItem"));
  harness.StepFrames(40);
  const platform::Rect cells = harness.DrawnRect(std::string(kUnlock) + "/Cells");
  EXPECT_TRUE(harness.PixelShades({cells.x + cells.width - 16, cells.center().y}, theme.accent));
  harness.Click(cells.center());
  harness.StepFrames(60);
  Save("model_switched");

  EXPECT_EQ(harness.run().game().currentActveModel, ModelType::Female);
  EXPECT_EQ(database.totalUserCells.ToStringInCurrency().substr(0, 3), "470");
  const auto* row = harness.Object("Canvas/Screens/GamePlayView/View/Elements/ElementList/Content/ElementRow")
                        .GetComponent<ScrollViewElementItemView>();
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(ToString(row->bodyPart->elementType).starts_with("FEMALE_")) << "her list replaced his";
  EXPECT_EQ(TextOf(std::string(kModelButton) + "/Progress/Text"), "0%");
}

INSTANTIATE_TEST_SUITE_P(Themes, ModelSelectionLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
