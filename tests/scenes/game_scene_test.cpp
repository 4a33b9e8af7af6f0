/*
 * Plays the assembled game headless and checks what its scene shows the player. The fixture's
 * constructor starts the game on a temporary folder and steps two frames; from then on a test
 * sends a back key or a press on an object path, lets frames run, and looks for popups by path
 * under Canvas/Popups or asks whether a screen is active. Input and animation advance with stepped
 * frames, so a check made without stepping would see the scene as it was before the input.
 */
#include "scenes/game_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "headless/headless_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "support/headless_press.h"
#include "support/temp_dir.h"
#include "support/test_screens.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/level_up_feature.h"
#include "ui/screens/store_view.h"

namespace {

constexpr std::string_view kBox = "Canvas/Popups/MessageBox";

// The game as it starts for a player past the tutorial, its dialogs in the
// popup factory (no notice sink).
class GameSceneTest : public testing::Test {
 protected:
  GameSceneTest() {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.socialAppId = "test-app";
    options.settings.adFill = 0;  // no video ever loads
    options.pastTutorial = true;
    game_ = std::make_unique<HeadlessGame>(std::move(options));
    game_->StepFrames(2);
  }

  // Down and up fall in separate frames, so the game gets one frame with the key held before the
  // release.
  void BackKey() {
    game_->engine().input().KeyDown(platform::Key::Back);
    game_->StepFrames(1);
    game_->engine().input().KeyUp(platform::Key::Back);
    game_->StepFrames(30);  // the box settles and scales in
  }
  // The box scales out and goes.
  void Press(const std::string& path) { testsupport::PressObject(*game_, path, 30); }
  // Gives an empty text when no box is up, so a comparison fails with a message instead of
  // dereferencing null.
  std::string BoxText() {
    platform::GameObject* message = platform::GameObject::FindInScene(std::string(kBox) + "/Panel/Message");
    return message != nullptr ? message->GetComponent<platform::Text>()->text : "";
  }
  bool BoxOpen() { return platform::GameObject::FindInScene(kBox) != nullptr; }

  // Declared before game_, so it is destroyed after it: the running game keeps its data folder
  // until it has shut down.
  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(GameSceneTest, TheBackKeyAsksToQuitInARealMessageBox) {
  BackKey();
  ASSERT_TRUE(BoxOpen());
  EXPECT_EQ(BoxText(), "Do you really want to quit the game?");
  // A second press while the question is up must count as neither answer: the box stays for the No
  // press below, and nothing is minimized.
  BackKey();
  EXPECT_EQ(game_->run().device().MinimizeCount(), 0) << "the back key leaves the question alone";

  Press(std::string(kBox) + "/Panel/No");
  EXPECT_FALSE(BoxOpen());
  EXPECT_EQ(game_->run().device().MinimizeCount(), 0);

  BackKey();
  Press(std::string(kBox) + "/Panel/Yes");
  EXPECT_FALSE(BoxOpen());
  EXPECT_EQ(game_->run().device().MinimizeCount(), 1) << "yes sends the game to the home screen";
}

TEST_F(GameSceneTest, TheGameplayScreenIsUpAndItsFirstRowTakesATap) {
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<GamePlayView>());
  // The reference is taken before the tap and read after it; the count is reached through the data
  // pointer, so it shows the live value.
  const BodyPart& legBones = game_->database().GetBodyPart(ElementType::MALE_LEG_BONES);
  game_->StepFrames(10);  // the add buttons' enabling has run
  Press("Canvas/Screens/GamePlayView/View/Elements/ElementList/Content/ElementRow/Add");
  EXPECT_EQ(legBones.data->currentTotalActiveCells, 1);
}

// The back key closes the screens over the gameplay screen before it asks to quit.
TEST_F(GameSceneTest, TheBackKeyClosesAScreenOverTheGameplayScreenFirst) {
  UIManagerExtension::Display(&testsupport::AddAlphaViewToTheGame());
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());

  BackKey();
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<GamePlayView>());
  EXPECT_FALSE(BoxOpen());
  BackKey();
  EXPECT_TRUE(BoxOpen()) << "with only the gameplay screen up, the back key asks to quit";
}

TEST_F(GameSceneTest, NoAdvertToShowIsToldInAMessageBoxWithOk) {
  // With adFill at 0 there is no video to play, so the request ends in the message box.
  game_->game().WatchAdForIncreaseTimeFor2X();
  game_->StepFrames(30);
  ASSERT_TRUE(BoxOpen());
  EXPECT_NE(BoxText().find("No video is available right now."), std::string::npos);
  BackKey();
  EXPECT_TRUE(BoxOpen()) << "a message box is not closed by the back key";
  Press(std::string(kBox) + "/Panel/Ok");
  EXPECT_FALSE(BoxOpen());
}

TEST_F(GameSceneTest, AFullLevelBarOpensTheLevelUpPopupFromTheScenesFactory) {
  game_->StepFrames(36 * 60);
  DisplayLevelUpPopup();
  game_->StepFrames(30);
  EXPECT_NE(platform::GameObject::FindInScene("Canvas/Popups/LevelUpPopup/Root/Panel"), nullptr);
}

// The store and the time-travel popups open from the gameplay screen's
// buttons, and the back key closes the store but never a jump before its OK.
TEST_F(GameSceneTest, TheStoreAndTheTimeJumpOpenFromTheGameplayScreen) {
  const std::string gameplay = "Canvas/Screens/GamePlayView/View/";
  Press(gameplay + "Store");
  ASSERT_TRUE(UIManagerExtension::IsScreenActive<StoreView>());
  BackKey();
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<StoreView>());
  EXPECT_FALSE(BoxOpen());

  Press(gameplay + "TimeTravel");
  const std::string offers = "Canvas/Popups/TimeTravel/Root/Panel";
  // Buying the free offer swaps popups: the offers go and the jump's result opens in their place,
  // which the two checks below pin down.
  Press(offers + "/Free/Offer/Buy");
  const std::string jump = "Canvas/Popups/TimeTraveled/Root/Panel";
  ASSERT_NE(platform::GameObject::FindInScene(jump), nullptr);
  EXPECT_EQ(platform::GameObject::FindInScene(offers), nullptr);
  // The key is tried twice, during the spin and after it, because the popup could treat the two
  // phases differently.
  BackKey();
  game_->StepFrames(4 * 60);  // past the spin
  BackKey();
  ASSERT_NE(platform::GameObject::FindInScene(jump), nullptr) << "the back key never closes it";
  EXPECT_FALSE(BoxOpen()) << "nor asks to quit over it";
  Press(jump + "/Buttons/Ok");
  EXPECT_EQ(platform::GameObject::FindInScene(jump), nullptr);
}

}  // namespace
