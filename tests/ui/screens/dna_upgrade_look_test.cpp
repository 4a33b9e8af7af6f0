// The DNA upgrade screen as a player sees it: the game started in the app,
// the gameplay screen's DNA button clicked, drawn offscreen in both themes.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <ostream>
#include <string>

#include "core/game/game_manager.h"
#include "core/progression/dna_upgrade_system.h"
#include "platform/scene/game_object.h"
#include "platform/settings/settings.h"
#include "platform/ui/text.h"
#include "support/app_harness.h"
#include "support/theme_print.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_view.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/tutorial_manager.h"

namespace {

constexpr const char* kGameplay = "Canvas/Screens/GamePlayView/View";
const std::string kPanel = "Canvas/Screens/DNAUpgradeView/View/Panel";

class DnaUpgradeLookTest : public testing::TestWithParam<ui::Theme> {
 protected:
  // The stand-in advert manager, whose videos are always ready.
  DnaUpgradeLookTest()
      : harness(405, 720, {.blueTheme = GetParam().name == ui::Theme::Blue().name, .settings = DummyAdverts()}) {}
  static platform::Settings DummyAdverts() {
    platform::Settings settings;
    settings.adManager = "dummy";
    return settings;
  }

  static float Scale() { return 405.0f / 1080.0f; }
  const ui::Theme& theme() const { return GetParam(); }
  std::string Row(const char* name) const { return kPanel + "/" + name + "/Cells"; }
  void Shot(const std::string& name) {
    EXPECT_TRUE(harness.app().display().SavePng(std::filesystem::path(testing::TempDir()) /
                                                (name + "_" + theme().name + ".png")));
  }
  bool ButtonShades(const std::string& button, platform::Color colour) {
    const platform::Rect rect = harness.DrawnRect(button);
    return harness.PixelShades({rect.x + 8, rect.center().y}, colour);
  }

  testsupport::AppHarness harness;
};

constexpr std::array<const char*, DNAUpgradeView::kTracks> kRows{"MaxAmount", "Regeneration", "Power", "Offline"};

TEST_P(DnaUpgradeLookTest, APanelOfFourRowsOverTheDimmedGameplayScreenWithTheDnaBarBright) {
  // A player past the tutorial, every control shown.
  platform::GameObject::FindInScene("Canvas/Tutorial")->GetComponent<TutorialManager>()->DoForceTutorialCompleted();
  harness.StepFrames(2);
  GameManager& game = GameManager::Live();
  DNAUpgradeSystem& tracks = *game.dnaUpgradeSystem;
  // As many cells as the cheapest next level costs: the rows priced above
  // it show the grey button.
  MyCurrency::IdleCurrency cheapest = tracks.binding[0]->calculatedPriceForUpgrade.first;
  for (const auto& track : tracks.binding) cheapest = std::min(cheapest, track->calculatedPriceForUpgrade.first);
  game.Database().totalUserCells = cheapest;
  harness.StepFrames(5);
  harness.Click(harness.DrawnCentre(std::string(kGameplay) + "/Dna/DnaButton"));
  harness.StepFrames(40);
  ASSERT_NE(UIManagerExtension::GetScreenIfActive<DNAUpgradeView>(), nullptr);
  Shot("dna_upgrades");

  const platform::Rect panel = harness.DrawnRect(kPanel);
  EXPECT_NEAR(panel.x, 30 * Scale(), 1);
  EXPECT_NEAR(panel.y, 350 * Scale(), 1);
  EXPECT_NEAR(panel.width, 1020 * Scale(), 1);
  int greyed = 0;
  for (std::size_t i = 0; i < kRows.size(); ++i) {
    const auto& [price, levels] = tracks.binding[i]->calculatedPriceForUpgrade;
    const bool affordable = price <= cheapest;
    greyed += affordable ? 0 : 1;
    EXPECT_TRUE(ButtonShades(Row(kRows[i]) + "/Button", affordable ? theme().accent : ui::kDisabledColour)) << kRows[i];
    EXPECT_EQ(harness.Object(Row(kRows[i]) + "/Button/Price").GetComponent<platform::Text>()->text,
              price.ToStringInCurrency());
  }
  EXPECT_GT(greyed, 0) << "the content prices one track above the cheapest";

  // The gameplay screen beside the panel is dimmed; the DNA bar stays bright above.
  const platform::Color background = theme().background;
  const platform::Color dimmed{background.r * 0.5f, background.g * 0.5f, background.b * 0.5f, 1};
  EXPECT_TRUE(harness.PixelLooks({12 * Scale(), 1000 * Scale()}, dimmed, 6));
  const platform::Rect bar = harness.DrawnRect(std::string(kGameplay) + "/Dna/Bar/Track");
  EXPECT_TRUE(harness.PixelLooks({bar.x + 0.97f * bar.width, bar.y + 4}, theme().track, 6));

  // The cap at its last level shows MAX; the regeneration at level 4, with
  // an advert ready, the advert panel.
  IncrementalCostCalculation& cap = game.Database().dnaConfigData->maxAmount;
  IncrementalCostCalculation& regeneration = game.Database().dnaConfigData->regeneration;
  cap.currentUpgradeValue = cap.maxUpgradePossible;
  regeneration.currentUpgradeValue = 4;
  tracks.UpdateCalculation();
  harness.StepFrames(5);
  Shot("dna_upgrades_max_and_advert");
  const platform::Rect maxed = harness.DrawnRect(Row("MaxAmount") + "/Maxed");
  EXPECT_TRUE(harness.PixelLooks({maxed.x + 8, maxed.center().y}, theme().track, 6));
  EXPECT_TRUE(harness.PixelLooks(harness.DrawnCentre(Row("MaxAmount") + "/Maxed/Star"), ui::kCompletedColour, 24));
  EXPECT_TRUE(ButtonShades(kPanel + "/Regeneration/Advert/Button", ui::kCompletedColour));

  // The close button hides the screen.
  harness.Click(harness.DrawnCentre(kPanel + "/Close"));
  harness.StepFrames(40);
  EXPECT_EQ(UIManagerExtension::GetScreenIfActive<DNAUpgradeView>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Themes, DnaUpgradeLookTest, testing::Values(ui::Theme::Blue(), ui::Theme::Brown()),
                         testsupport::ThemeName);

}  // namespace
