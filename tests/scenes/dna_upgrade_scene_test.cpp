// The DNA upgrade screen in the game as it starts: opened by the gameplay
// screen's DNA button and by the DNA bar, closed by the back key with its
// animation, a purchase paid through the event system.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/progression/dna_upgrade_system.h"
#include "headless/headless_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "support/headless_press.h"
#include "support/temp_dir.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_view.h"
#include "ui/screens/game_play_view.h"

namespace {

constexpr const char* kDnaRow = "Canvas/Screens/GamePlayView/View/Dna";

class DnaUpgradeSceneTest : public testing::TestWithParam<std::string> {
 protected:
  DnaUpgradeSceneTest() {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adFill = 0;
    game_ = std::make_unique<HeadlessGame>(std::move(options));
    game_->StepFrames(12);
  }
  DNAUpgradeView* Shown() { return UIManagerExtension::GetScreenIfActive<DNAUpgradeView>(); }

  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

TEST_P(DnaUpgradeSceneTest, OpensFromTheGameplayScreenAndTheBackKeyClosesIt) {
  testsupport::PressObject(*game_, std::string(kDnaRow) + "/" + GetParam(), 30);
  DNAUpgradeView* dna = Shown();
  ASSERT_NE(dna, nullptr);

  // A purchase through the event system, with the cells it costs.
  DnaViewDataBinding& regeneration = *game_->game().dnaUpgradeSystem->binding[1];
  game_->database().totalUserCells = regeneration.calculatedPriceForUpgrade.first;
  game_->StepFrames(1);
  testsupport::PressObject(*game_, "Canvas/Screens/DNAUpgradeView/View/Panel/Regeneration/Cells/Button", 2);
  EXPECT_EQ(regeneration.baseData->currentUpgradeValue, 1);

  game_->engine().input().KeyDown(platform::Key::Back);
  game_->StepFrames(1);
  game_->engine().input().KeyUp(platform::Key::Back);
  EXPECT_NE(Shown(), nullptr) << "it shrinks away first";
  game_->StepFrames(30);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<GamePlayView>());
}

INSTANTIATE_TEST_SUITE_P(Openers, DnaUpgradeSceneTest, testing::Values("DnaButton", "Bar"));

}  // namespace
