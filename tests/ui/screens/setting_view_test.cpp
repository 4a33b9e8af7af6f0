// The settings screen in the running game, pressed through the event system
// as a player's finger would.

#include "ui/screens/setting_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <ostream>
#include <set>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/player_moves.h"
#include "core/game/save_code.h"
#include "headless/headless_console.h"
#include "headless/headless_game.h"
#include "platform/input/input.h"
#include "platform/scene/game_object.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "scenes/game_start_from_here.h"
#include "support/case_name.h"
#include "support/headless_press.h"
#include "support/temp_dir.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/popup_for_support_mail.h"

namespace {

// Every object is reached by its path from the canvas, and In() joins a child's path to one of
// these roots.
constexpr std::string_view kView = "Canvas/Screens/SettingView/View";
constexpr std::string_view kBox = "Canvas/Popups/MessageBox";
constexpr std::string_view kMailPopup = "Canvas/Popups/SupportMail/Root/Panel";

std::string In(std::string_view root, std::string_view path) { return std::string(root) + "/" + std::string(path); }

// Starts a whole game that keeps its data in the given folder. Two launches share saved values
// only if they share a folder, so the reset test can compare a played game with a fresh one. The
// support address and the two links set here are the ones the tests expect to see opened.
std::unique_ptr<HeadlessGame> Launch(const std::filesystem::path& folder) {
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = folder;
  options.pastTutorial = true;  // the back key waits for the tutorial
  options.settings.supportMail = "support@quillory.example";
  options.settings.privacyPolicyUrl = "https://quillory.example/privacy";
  options.settings.storePageUrl = "https://quillory.example/store";
  return std::make_unique<HeadlessGame>(std::move(options));
}

class SettingViewTest : public testing::Test {
 protected:
  // Each test starts with the settings screen already open, reached by the gameplay screen's own
  // button. The two frames come first so the gameplay screen is there to be pressed.
  SettingViewTest() : game_(Launch(dir_.path())) {
    game_->StepFrames(2);
    Press("Canvas/Screens/GamePlayView/View/Settings");
  }

  void Press(std::string_view path) { testsupport::PressObject(*game_, path, 30); }
  // The key is held for one frame so that the game sees it go down before it comes up. The 30
  // frames after it let the screen finish closing before the test looks.
  void BackKey() {
    game_->engine().input().KeyDown(platform::Key::Back);
    game_->StepFrames(1);
    game_->engine().input().KeyUp(platform::Key::Back);
    game_->StepFrames(30);
  }
  SettingView& View() { return *UIManager::GetScreen<SettingView>(); }
  const std::vector<std::string>& Opened() { return game_->run().device().OpenedUrls(); }
  // Reads the saved game data, not the live database. With nothing saved it falls back to a
  // default GameData, so a result equal to the default means either nothing was saved or the
  // default was.
  float SavedSpinSpeed() {
    return DataManager::GetObject<GameData>(std::string(SavedKeys::gameData.name)).value_or(GameData{}).rotationSpeedMul;
  }

  // The folder must stay declared before the game. Members are built in this order, so the path
  // exists when the game launches, and destroyed in reverse, so the game is gone before its
  // folder.
  testsupport::TempDir dir_;
  std::unique_ptr<HeadlessGame> game_;
};

TEST_F(SettingViewTest, TheSupportMailEncodesEverySpaceAsPercent20) {
  Press(In(kView, "Body/Support"));
  ASSERT_FALSE(Opened().empty());
  // The @ of the address becomes %40 and each space %20. A plus sign stands for a space only in
  // form encoding; in a mailto link it would show up as a plus in the subject.
  EXPECT_EQ(Opened().back(), "mailto:support%40quillory.example?subject=Quillory%20-%20Support%20Request&body=message");
  EXPECT_EQ(Opened().back().find('+'), std::string::npos);

  Press(In(kView, "Body/Policy"));
  EXPECT_EQ(Opened().back(), "https://quillory.example/privacy");
  Press(In(kView, "Body/Rate"));
  EXPECT_EQ(Opened().back(), "https://quillory.example/store");
  Press(In(kView, "Body/Share"));
  ASSERT_EQ(game_->run().device().SharedTexts().size(), 1u);
  EXPECT_EQ(game_->run().device().SharedTexts()[0].title, "Quillory");
  // Only the end of the shared text is fixed: the store link on a line of its own. The wording
  // before it may change freely.
  EXPECT_TRUE(game_->run().device().SharedTexts()[0].text.ends_with("\nhttps://quillory.example/store"));
}

// The help button's popup sends a message of ten characters or more, counted
// as characters, not bytes.
struct Message {
  const char* name;
  const char* text;
  const char* opened;  // the mail link's body; null: refused
};
void PrintTo(const Message& message, std::ostream* os) { *os << message.name; }

class SupportMessageTest : public SettingViewTest, public testing::WithParamInterface<Message> {};

TEST_P(SupportMessageTest, IsSentFromTenCharactersOn) {
  Press(In(kView, "Body/Help"));
  auto* field = platform::GameObject::FindInScene(In(kMailPopup, "Message"))->GetComponent<platform::InputField>();
  ASSERT_NE(field, nullptr);
  field->SetText(GetParam().text);
  // The list of opened links only grows during a run, so the test compares its length before and
  // after Send: a refusal adds none, a sent message exactly one.
  const std::size_t before = Opened().size();
  Press(In(kMailPopup, "Send"));
  if (GetParam().opened == nullptr) {
    EXPECT_EQ(Opened().size(), before);
    // A refused message has to leave the popup open with a reason the player can read, so the
    // validation text must be both present and not empty.
    EXPECT_NE(platform::GameObject::FindInScene(In(kMailPopup, "Validation")), nullptr) << "the popup stays";
    EXPECT_FALSE(platform::GameObject::FindInScene(In(kMailPopup, "Validation"))->GetComponent<platform::Text>()->text.empty());
    return;
  }
  ASSERT_EQ(Opened().size(), before + 1);
  EXPECT_EQ(Opened().back(), std::string("mailto:support%40quillory.example?subject=Quillory%20-%20Support%20Request&body=") +
                                 GetParam().opened);
  EXPECT_EQ(platform::GameObject::FindInScene(kMailPopup), nullptr) << "sent, the popup goes";
}

INSTANTIATE_TEST_SUITE_P(
    Messages, SupportMessageTest,
    testing::Values(Message{"empty", "", nullptr}, Message{"nine letters", "123456789", nullptr},
                    Message{"nine Chinese characters", "细胞细胞细胞细胞细", nullptr},
                    Message{"ten letters", "I am lost!", "I%20am%20lost%21"},
                    Message{"ten Chinese characters", "细胞细胞细胞细胞细胞",
                            "%E7%BB%86%E8%83%9E%E7%BB%86%E8%83%9E%E7%BB%86%E8%83%9E%E7%BB%86%E8%83%9E%E7%BB%86%E8%83%9E"}),
    testsupport::CaseNames());

// Whatever closes the screen saves the spin speed the slider set.
struct Closing {
  const char* name;
  // True closes the screen by BackKey(), false by its Close button.
  bool backKey;
};
void PrintTo(const Closing& closing, std::ostream* os) { *os << closing.name; }

class SpinSpeedTest : public SettingViewTest, public testing::WithParamInterface<Closing> {};

TEST_P(SpinSpeedTest, IsSavedWhenTheScreenCloses) {
  // Moving the slider changes the live game data at once, while the saved copy waits for the
  // screen to close. The check on the saved copy tells the two apart only as long as the default
  // speed is not 0.8.
  View().rotationSpeedSlider->SetValue(0.8F);
  EXPECT_FLOAT_EQ(game_->database().gameData.rotationSpeedMul, 0.8F);
  EXPECT_FLOAT_EQ(SavedSpinSpeed(), GameData{}.rotationSpeedMul) << "not saved while the screen is open";
  if (GetParam().backKey) {
    BackKey();
  } else {
    Press(In(kView, "Close"));
  }
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<SettingView>());
  EXPECT_FLOAT_EQ(SavedSpinSpeed(), 0.8F);
}

INSTANTIATE_TEST_SUITE_P(Closings, SpinSpeedTest,
                         testing::Values(Closing{"back key", true}, Closing{"close button", false}),
                         testsupport::CaseNames());

// Both switches start on, so one press turns each off. Sprite 0 is the picture for on and sprite 1
// for off; a second press on Sound must bring back both the setting and its first picture.
TEST_F(SettingViewTest, SwitchesFlipTheirSettingAndPicture) {
  Press(In(kView, "Body/Sound"));
  Press(In(kView, "Body/Music"));
  EXPECT_FALSE(DataManager::Get(SavedKeys::sound));
  EXPECT_FALSE(DataManager::Get(SavedKeys::music));
  EXPECT_EQ(View().soundImage->sprite.name, View().soundSprites[1]);
  EXPECT_EQ(View().musicImage->sprite.name, View().musicSprites[1]);
  EXPECT_EQ(platform::GameObject::FindInScene(In(kView, "Body/Vibration")), nullptr) << "hidden at every opening";
  Press(In(kView, "Body/Sound"));
  EXPECT_TRUE(DataManager::Get(SavedKeys::sound));
  EXPECT_EQ(View().soundImage->sprite.name, View().soundSprites[0]);
}

TEST_F(SettingViewTest, TheLanguageListMarksTheChosenLanguageAndChangesTheTexts) {
  Press(In(kView, "Body/Language"));
  ASSERT_GE(View().btnList.size(), 2u);
  // The position in btnList is the language's index. The list is read anew at each call, and the
  // index must be within it, so this can't be used once the popup has closed and emptied the list.
  const auto marked = [this](std::size_t i) { return View().btnList[i]->Find("Mark")->activeSelf(); };
  EXPECT_TRUE(marked(0));
  EXPECT_FALSE(marked(1));
  testsupport::PressObject(*game_, "Canvas/Screens/SettingView/View/LanguagePopup/Panel/List/LanguageButton", 2);
  // Choosing index 1 calls the view's handler directly. The mark must leave the first entry as
  // well as reach the second, so that exactly one of the two shows as chosen.
  View().OnLanguageSelect(1);
  EXPECT_FALSE(marked(0));
  EXPECT_TRUE(marked(1));
  EXPECT_EQ(LocalizationManager::currentLanguageID(), 1);
  Press(In(kView, "LanguagePopup/Panel/Close"));
  EXPECT_TRUE(View().btnList.empty());
  EXPECT_FALSE(View().languagePopup->activeSelf());
}

TEST_F(SettingViewTest, ExportCopiesTheCodeAndImportTakesItBackAfterAsking) {
  constexpr std::string_view kPopup = "Canvas/Popups/SaveCode/Root/Panel";
  // Looks the popup up at each call, because the message changes with every step and the popup is
  // closed and opened again between export and import.
  const auto message = [&] {
    return platform::GameObject::FindInScene(In(kPopup, "Message"))->GetComponent<platform::Text>()->text;
  };
  Press(In(kView, "Body/Export"));
  const std::string code = game_->run().device().ClipboardText();
  ASSERT_TRUE(SaveCode::Read(code).state) << "the clipboard holds the game's code";
  EXPECT_NE(message().find(std::to_string(code.size()) + " characters"), std::string::npos) << message();
  Press(In(kPopup, "Close"));

  Press(In(kView, "Body/Import"));
  auto* field = platform::GameObject::FindInScene(In(kPopup, "Code"))->GetComponent<platform::InputField>();
  // Dropping the first character makes the code invalid. The import must then refuse it before the
  // confirmation box appears, and say that the save is untouched.
  field->SetText(code.substr(1));
  Press(In(kPopup, "Import"));
  EXPECT_NE(message().find("nothing was changed"), std::string::npos) << message();
  EXPECT_EQ(platform::GameObject::FindInScene(kBox), nullptr) << "a bad code asks nothing";

  // The clipboard still holds the exported code, so Paste replaces the damaged text with the whole
  // one and the same button now leads to the question.
  Press(In(kPopup, "Paste"));
  EXPECT_EQ(field->text(), code);
  Press(In(kPopup, "Import"));
  testsupport::PressObject(*game_, In(kBox, "Panel/Yes"), 2);
  // The first launch counts as run 1, so 2 means one restart.
  EXPECT_EQ(game_->runs(), 2) << "yes restarts on the imported save";
}

// Compares the keys saved after a reset with those of a game that was never played. Any key that
// only the played game has is something the reset failed to remove.
TEST(SettingResetTest, LeavesOnlyTheConsentAndTheNewFirstLaunchKeys) {
  testsupport::TempDir played;
  testsupport::TempDir fresh;
  std::set<std::string> freshKeys;
  {
    // The fresh game is destroyed at the end of this block, before the second one launches,
    // because DataManager is reached through static calls and not through a game object.
    auto game = Launch(fresh.path());
    game->Save();
    for (const auto& [key, value] : game->run().prefs().Entries()) freshKeys.insert(key);
  }
  auto game = Launch(played.path());
  DataManager::Set(SavedKeys::gdprAgreement, 0);  // a refusal stays a refusal
  // Were this key to survive the reset, it would end up in kept and fail the test by name.
  DataManager::SetString("gameData_unreadable", "{");  // a key only this game has
  // A tap on the first element gives the reset some play to undo; its active cells must read 0
  // afterwards.
  TapElement(game->game(), *ListOrder(game->game()).front());
  testsupport::PressObject(*game, "Canvas/Screens/GamePlayView/View/Settings", 30);
  testsupport::PressObject(*game, In(kView, "Body/Reset"), 30);
  testsupport::PressObject(*game, In(kBox, "Panel/Yes"), 2);
  ASSERT_EQ(game->runs(), 2) << "yes restarts";

  EXPECT_TRUE(GameStartFromHere::IsAppOpenFirstTime());
  EXPECT_EQ(DataManager::Get(SavedKeys::gdprAgreement), 0);
  EXPECT_EQ(ListOrder(game->game()).front()->data->currentTotalActiveCells, 0);
  game->Save();
  std::set<std::string> keys;
  for (const auto& [key, value] : game->run().prefs().Entries()) keys.insert(key);
  // Consent is the one key allowed to outlive the reset, so it joins the expected set even if a
  // fresh game has not written it.
  freshKeys.insert(std::string(SavedKeys::gdprAgreement.name));
  // (What the loading sequence wrote before the reset, the A/B variant and
  // the language, is written again at the next launch.)
  std::vector<std::string> kept;
  // set_difference needs both ranges sorted, which std::set guarantees. It only reports keys
  // beyond the fresh ones; a key missing after the reset would not show here.
  std::ranges::set_difference(keys, freshKeys, std::back_inserter(kept));
  EXPECT_TRUE(kept.empty()) << "kept from before the reset: " << testing::PrintToString(kept);
}

}  // namespace
