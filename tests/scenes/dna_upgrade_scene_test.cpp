// The DNA upgrade screen in the game as it starts: opened by the gameplay
// screen's DNA button and by the DNA bar, closed by the back key with its
// animation, a purchase paid through the event system.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/progression/dna_upgrade_system.h"
#include "headless/headless_game.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_press.h"
#include "support/temp_dir.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_view.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/tutorial_manager.h"

namespace {

constexpr const char* kDnaRow = "Canvas/Screens/GamePlayView/View/Dna";

// The game as it starts; the stand-in advert SDK loads every video, which
// pays 5 s after it starts.
class DnaSceneTest : public testing::Test {
 protected:
  DnaSceneTest() {
    {
      // A player past the tutorial: every control shows, the back key works.
      platform::Prefs prefs(dir_.path() / platform::Prefs::kFileName);
      prefs.SetInt(SavedKeys::tutorialState.name, static_cast<int>(TutorialState::END));
      prefs.Save();
    }
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adSdkKey = "5eed1234";
    options.settings.adFill = 1;
    options.settings.adVideoSeconds = 5;
    game_ = std::make_unique<HeadlessGame>(std::move(options));
    game_->StepFrames(12);
  }
  DNAUpgradeView* Shown() { return UIManagerExtension::GetScreenIfActive<DNAUpgradeView>(); }
  void BackKey() {
    game_->engine().input().KeyDown(platform::Key::Back);
    game_->StepFrames(1);
    game_->engine().input().KeyUp(platform::Key::Back);
  }

  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

class DnaUpgradeSceneTest : public DnaSceneTest, public testing::WithParamInterface<std::string> {};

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

  BackKey();
  EXPECT_NE(Shown(), nullptr) << "it shrinks away first";
  game_->StepFrames(30);
  EXPECT_EQ(Shown(), nullptr);
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<GamePlayView>());
}

INSTANTIATE_TEST_SUITE_P(Openers, DnaUpgradeSceneTest, testing::Values("DnaButton", "Bar"));

// An advert's reward that comes after the press: the open screen shows the
// new level at once; after the screen has gone, the level is still bought.
class LateRewardTest : public DnaSceneTest, public testing::WithParamInterface<bool> {};

TEST_P(LateRewardTest, TheLevelIsBoughtWhetherTheScreenStaysOrGoes) {
  const bool closeFirst = GetParam();
  IncrementalCostCalculation& regeneration = game_->database().dnaConfigData->regeneration;
  regeneration.currentUpgradeValue = 4;
  regeneration.CalculateNextValue();
  game_->StepFrames(2 * 60);  // a video has loaded
  testsupport::PressObject(*game_, std::string(kDnaRow) + "/DnaButton", 30);
  ASSERT_NE(Shown(), nullptr);
  ASSERT_EQ(Shown()->FaceOf(1), DNAUpgradeView::Face::Advert);

  testsupport::PressObject(*game_, "Canvas/Screens/DNAUpgradeView/View/Panel/Regeneration/Advert/Button", 2);
  EXPECT_EQ(regeneration.currentUpgradeValue, 4) << "the video plays";
  if (closeFirst) {
    BackKey();
    game_->StepFrames(30);
    ASSERT_EQ(Shown(), nullptr);
  }
  game_->StepFrames(6 * 60);

  EXPECT_EQ(regeneration.currentUpgradeValue, 5);
  EXPECT_EQ(DataManager::Get(SavedKeys::dnaRegenerationUpgrade), 5);
  if (!closeFirst) {
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->FaceOf(1), DNAUpgradeView::Face::Cells);
    EXPECT_EQ(platform::GameObject::FindInScene("Canvas/Screens/DNAUpgradeView/View/Panel/Regeneration/Cells/Level")
                  ->GetComponent<platform::Text>()
                  ->text.substr(0, 4),
              "Lv 5");
  }
}

INSTANTIATE_TEST_SUITE_P(Screen, LateRewardTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "closed" : "open"; });

}  // namespace
