/*
 * Covers the running GameManager: the production tick with its boosts, saving on lifecycle events,
 * the back key, the per-frame listener lists and the change between body models. A test launches
 * the manager in a simulated world, replaces the screen callbacks it needs with lambdas, and moves
 * time, input and app events forward by stepping frames. The tick tests instead call the
 * one-second loop directly, so no engine time is involved. Saving is checked by wiping or
 * restarting the store, or by changing a value only in memory first, so that what is found there
 * must come from the action under test.
 */
#include "core/game/game_manager.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "services/localization/localization_manager.h"
#include "support/amount_near.h"
#include "support/game_world.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::IdleCurrency;

class GameManagerTest : public testsupport::GameWorldTest {
 protected:
  // Production 21 a second: 10 male stomach cells × 1, 5 female stomach cells
  // × 2 (a model that is not the active one), and the base production of 1.
  GameManager& LaunchProducing() {
    GameManager& game = Launch();
    SetElement(ElementType::MALE_STOMACH, 10);
    SetElement(ElementType::FEMALE_STOMACH, 5);
    // The wallet starts from zero, so the cells a tick adds can be compared as an absolute amount.
    database().SetTotalUserCells(IdleCurrency(0));
    return game;
  }
};

struct TickCase {
  std::string name;
  float timer = 0;        // 2x timer before the first tick
  bool bubbleOn = false;  // the bonus bubbles switched on in the configuration
  float bonusTime = 0;    // speed-bubble seconds left
  float power = 1.1F;
  int ticks = 1;
  double cells = 0;  // cells the ticks add, at 21 a second
  float timerAfter = 0;
  float scaleAfter = 1;
  float bonusAfter = 0;
  friend std::ostream& operator<<(std::ostream& out, const TickCase& c) { return out << c.name; }
};

class TickTest : public GameManagerTest, public testing::WithParamInterface<TickCase> {};

// A tick adds 21 cells, doubled while the 2x timer is above zero and doubled again while a bubble
// boost counts. Both clocks then lose one second. Timer and bubble together give 21 × 2 × 2 = 84.
TEST_P(TickTest, AddsProductionTimesTheBoostsAndCountsThemDown) {
  const TickCase& c = GetParam();
  // The bonus configuration is written before the launch, so the game starts with it in place.
  config->bonusSystemConfig.eanble = c.bubbleOn;
  config->bonusSystemConfig.bonuses_speed_power = c.power;
  GameManager& game = LaunchProducing();
  database().gameData.timerFor2xValue = c.timer;
  game.circleBonusSystem->m_bonusTime(c.bonusTime);

  for (int i = 0; i < c.ticks; ++i) game.LoopPerSecond();

  EXPECT_TRUE(testsupport::AmountNear(database().totalUserCells, c.cells));
  EXPECT_FLOAT_EQ(database().gameData.timerFor2xValue, c.timerAfter);
  EXPECT_EQ(GameManager::TIME_SCALE_FOR_COIN(), c.scaleAfter) << "2 while the timer runs, never 4";
  EXPECT_FLOAT_EQ(game.circleBonusSystem->m_bonusTime(), c.bonusAfter);
  // The figure handed to listeners stays at the plain production of 21 even when a tick has added
  // 42 or 84.
  EXPECT_TRUE(testsupport::AmountNear(game.lastUpdatedData.cellPerSecond, 21)) << "no boost in the figure";
  EXPECT_EQ(game.lastUpdatedData.totalCoin, database().totalUserCells);
}

// A timer of 0.5 still pays for a full tick and drops to -0.5; the next tick sets it to 0 and adds
// the plain 21, so two ticks give 42 + 21 = 63. A bubble power of 1.5 doubles the gain and does
// not multiply it by 1.5, while 1.0 changes nothing but still uses up time. With the bubbles
// switched off, their time stands still.
INSTANTIATE_TEST_SUITE_P(
    Boosts, TickTest,
    testing::Values(
        TickCase{.name = "plain", .cells = 21},
        TickCase{.name = "timer_half_a_second_then_gone", .timer = 0.5F, .ticks = 2, .cells = 21 * 3, .timerAfter = 0},
        TickCase{.name = "timer_running", .timer = 0.5F, .cells = 42, .timerAfter = -0.5F, .scaleAfter = 2},
        TickCase{.name = "timer_and_bubble",
                 .timer = 10,
                 .bubbleOn = true,
                 .bonusTime = 5,
                 .power = 1.5F,
                 .cells = 84,
                 .timerAfter = 9,
                 .scaleAfter = 2,
                 .bonusAfter = 4},
        TickCase{.name = "bubble_power_one_counts_down_only",
                 .bubbleOn = true,
                 .bonusTime = 5,
                 .power = 1.0F,
                 .cells = 21,
                 .bonusAfter = 4},
        TickCase{.name = "bubbles_off_keep_their_time", .bonusTime = 5, .power = 1.5F, .cells = 21, .bonusAfter = 5}),
    [](const testing::TestParamInfo<TickCase>& info) { return info.param.name; });

TEST_F(GameManagerTest, ATickTellsTheWalletBeforeDnaRegeneratesAndTheDnaAfter) {
  GameManager& game = LaunchProducing();
  CurrencyDNAConfigData& dna = *database().dnaConfigData;
  dna.dnaCurrentValue = IdleCurrency(50);
  std::vector<std::string> heard;
  // The wallet listener also notes the DNA at that moment. It sees 50, and the DNA event that
  // follows sees 51, which proves the order inside a single tick.
  GameManager::onUserVirtualCurrencyUpdate().Add(this, [&](const UserData& data) {
    heard.push_back("wallet " + data.totalCoinInText + " " + data.cellPerSecondInText + " dna " +
                    dna.GetCurrentDNA().ToStringInCurrency());
  });
  GameManager::onDNAUpdate().Add(this, [&](const CurrencyDNAConfigData& record) {
    heard.push_back("dna " + record.GetCurrentDNA().ToStringInCurrency());
  });
  game.LoopPerSecond();
  EXPECT_EQ(heard, (std::vector<std::string>{"wallet 21 21/sec dna 50", "dna 51"}));
}

// Runs the same events twice, before and after initialisation. An uninitialised game must write
// nothing, since its half-loaded records would otherwise replace a player's saved ones.
TEST_F(GameManagerTest, TheLifecycleSavesOnlyOnceTheGameIsInitialised) {
  platform::AppServices services(engine(), {.prefs = &store.prefs()});
  for (const bool initialised : {false, true}) {
    SCOPED_TRACE(initialised);
    DataManager::DeleteAllData();
    GameManager& game = Launch(initialised);
    // The launch may have stored values of its own. Wiping again and saving the empty state means
    // that any key found in the file later was written by the events below.
    DataManager::DeleteAllData();
    ASSERT_TRUE(DataManager::Save());
    int checks = 0;
    game.screens.welcomeBackCheck = [&checks]() -> platform::Routine {
      ++checks;
      // Keeps the first check running for three seconds, so the second return to the foreground
      // meets one still in progress.
      co_await platform::WaitSeconds(3);
    };
    engine().Post(platform::AppEvent::Background);
    engine().Post(platform::AppEvent::Foreground);
    engine().Post(platform::AppEvent::Foreground);  // a check already runs: no second one
    StepFrame();
    // What the store wrote in that frame: the whole game, or nothing of it.
    const platform::Prefs file(store.file());
    for (const char* key : {"user_total_cell", "gameData", "dnaCurrentValue", "DNARegenerationUpgrade",
                            "male_1-currentTotalActiveCells", "offline_game_time"}) {
      EXPECT_EQ(file.HasKey(key), initialised) << key;
    }
    EXPECT_EQ(checks, initialised ? 1 : 0);
    world().DestroyImmediate(game.gameObject());
  }
}

TEST_F(GameManagerTest, GoingAwayClearsTheListenersAndSavesTheGame) {
  GameManager& game = Launch();
  GameManager::onUserVirtualCurrencyUpdate().Add(this, [](const UserData&) {});
  GameManager::onDNAUpdate().Add(this, [](const CurrencyDNAConfigData&) {});
  // Changed in memory only; finding 77 in the store afterwards shows that destroying the manager
  // saved it.
  database().gameData.userDiamonds(77);
  wallClock().Set(platform::DateTime::FromParts(2024, 5, 1, 8, 0, 0));
  StepFrame();
  // The clock moves on after the last frame, so the stored time has to be that of the destruction.
  // The text puts the month first: 1 May becomes 05/01.
  wallClock().Set(platform::DateTime::FromParts(2024, 5, 1, 9, 2, 3));
  world().DestroyImmediate(game.gameObject());

  EXPECT_TRUE(GameManager::onUserVirtualCurrencyUpdate().Empty());
  EXPECT_TRUE(GameManager::onDNAUpdate().Empty());
  EXPECT_FALSE(GameManager::Instance());
  EXPECT_EQ(DataManager::GetObject<GameData>("gameData")->userDiamonds(), 77);
  EXPECT_EQ(DataManager::GetString("offline_game_time"), "05/01/2024 09:02:03");
}

TEST_F(GameManagerTest, TheDebugTraceTellsThePlayTime) {
  wallClock().Set(platform::DateTime::FromParts(2024, 5, 1, 8, 0, 0));
  GameManager& game = Launch();
  wallClock().Set(platform::DateTime::FromParts(2024, 5, 1, 9, 2, 3));
  testsupport::LogCapture log;
  // Switching the object off is what triggers the trace. From 08:00:00 at launch to 09:02:03 makes
  // 01:02:03.
  game.gameObject().SetActive(false);
  EXPECT_TRUE(log.Contains("GamePlay Time : 01:02:03"));
}

// The defaults describe the one state in which the key opens the confirmation, and each other case
// changes a single condition. The expected count is 0 unless a case says otherwise.
struct BackKeyCase {
  std::string name;
  bool initialised = true;
  bool tutorialDone = true;
  bool uiTakesIt = false;
  bool quitOpen = false;
  int questions = 0;  // quit confirmations asked
  friend std::ostream& operator<<(std::ostream& out, const BackKeyCase& c) { return out << c.name; }
};

class BackKeyTest : public GameManagerTest, public testing::WithParamInterface<BackKeyCase> {};

TEST_P(BackKeyTest, OpensTheQuitConfirmationOnlyWhenNothingElseHoldsIt) {
  const BackKeyCase& c = GetParam();
  GameManager& game = Launch(c.initialised);
  platform::GameObject& box = platform::GameObject::Create("QuitBox");
  int questions = 0;
  // Holds the yes handler passed to the question, so the test can answer it later, as a player
  // would.
  std::function<void()> confirm;
  game.screens.isTutorialCompleted = [&] { return c.tutorialDone; };
  game.screens.backKeyTakenByUi = [&] { return c.uiTakesIt; };
  game.screens.askQuestion = [&](const std::string& message, std::function<void()> yes, std::function<void()>) {
    ++questions;
    EXPECT_EQ(message, LocalizationManager::Live().GetText("popup_t58"));
    confirm = std::move(yes);
    // The returned object is what the game keeps as its open popup, and a popup it holds blocks
    // the next press.
    return platform::Ref<platform::GameObject>(box);
  };
  if (c.quitOpen) game.quitPopupInstance = &box;

  engine().input().KeyDown(platform::Key::Back);
  StepFrame();
  engine().input().KeyUp(platform::Key::Back);
  StepFrames(2);  // a press counts in one frame only
  EXPECT_EQ(questions, c.questions);
  if (questions == 1) {
    EXPECT_EQ(game.quitPopupInstance, &box);
    // Set after the question has appeared, so a stored 9 can only come from the confirmation.
    // Confirming saves the game and then minimises the app once.
    database().gameData.userDiamonds(9);
    confirm();
    EXPECT_EQ(DataManager::GetObject<GameData>("gameData")->userDiamonds(), 9);
    EXPECT_TRUE(DataManager::HasKey("user_total_cell"));
    EXPECT_EQ(device.MinimizeCount(), 1);
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, BackKeyTest,
                         testing::Values(BackKeyCase{.name = "only_the_gameplay_screen", .questions = 1},
                                         BackKeyCase{.name = "a_popup_or_screen_takes_it", .uiTakesIt = true},
                                         BackKeyCase{.name = "quit_confirmation_open", .quitOpen = true},
                                         BackKeyCase{.name = "tutorial_running", .tutorialDone = false},
                                         BackKeyCase{.name = "not_initialised", .initialised = false}),
                         [](const testing::TestParamInfo<BackKeyCase>& info) { return info.param.name; });

// The early list runs only once the game is initialised, so it counts the last 3 frames. The late
// list counts all 2 + 3 = 5, although one of its listeners throws in every frame.
TEST_F(GameManagerTest, FrameListsRunEveryFrameAndTheLateOneAlsoBeforeStartUp) {
  GameManager& game = Launch(false);
  int early = 0;
  int late = 0;
  game.customUpdate.Add(this, [&] { ++early; });
  game.customLateUpdate.Add(this, [&] { ++late; });
  game.customLateUpdate.Add(this, [] { throw std::runtime_error("faulty listener"); });
  testsupport::LogCapture log;
  StepFrames(2);
  // Flipped by hand halfway through, so one manager shows both states.
  game.isGameInitialized = true;
  StepFrames(3);
  EXPECT_EQ(early, 3);
  EXPECT_EQ(late, 5) << "a faulty listener does not stop the others";
}

TEST_F(GameManagerTest, SetModeShowsOnlyTheChosenBody) {
  GameManager& game = Launch();
  platform::GameObject& male = platform::GameObject::Create("Male");
  platform::GameObject& female = platform::GameObject::Create("Female");
  // Gives the game the two bodies to switch between; both are active until a mode is chosen.
  game.presentation.models = {{ModelType::Male, &male}, {ModelType::Female, &female}};
  game.SetMode(ModelType::Female);
  EXPECT_EQ(game.currentActveModel, ModelType::Female);
  EXPECT_FALSE(male.activeSelf());
  EXPECT_TRUE(female.activeSelf());
}

// A body rests at height 0, enters from -5 and leaves towards 5. The body that leaves stays
// visible during the slide and is hidden at its end.
TEST_F(GameManagerTest, TheModelSwitchSlidesTheOldBodyOutAndTheNewOneIn) {
  GameManager& game = Launch();
  platform::GameObject& male = platform::GameObject::Create("Male");
  platform::GameObject& female = platform::GameObject::Create("Female");
  game.presentation.models = {{ModelType::Male, &male}, {ModelType::Female, &female}};
  game.SetMode(ModelType::Male);

  game.SetModeWithAnimation(ModelType::Female);
  EXPECT_EQ(game.currentActveModel, ModelType::Female);
  EXPECT_FLOAT_EQ(female.transform().localPosition.y, -5);
  EXPECT_TRUE(male.activeSelf());
  StepSeconds(0.25);
  // The first slide still means to hide the male body when it ends. Turning back has to cancel
  // that, or the body just brought back would vanish.
  game.SetModeWithAnimation(ModelType::Male);  // back before the slide ends
  StepSeconds(0.6);
  EXPECT_TRUE(male.activeSelf()) << "the earlier slide does not hide the body coming back";
  EXPECT_FALSE(female.activeSelf());
  EXPECT_FLOAT_EQ(male.transform().localPosition.y, 0);
  EXPECT_FLOAT_EQ(female.transform().localPosition.y, 5);

  // Old and new body are the same here, so hiding the old one at the end would leave nothing on
  // screen.
  game.SetModeWithAnimation(ModelType::Male);
  StepSeconds(0.6);
  EXPECT_TRUE(male.activeSelf()) << "switching to the model shown keeps it shown";
}

TEST_F(GameManagerTest, SaveAllDataWritesEveryRecordToDiskAndReleasesTheArchives) {
  GameManager& game = Launch();
  int released = 0;
  // Counts the releases: one save must let go of the model archives exactly once.
  game.presentation.releaseModelArchives = [&] { ++released; };
  SetElement(ElementType::MALE_LUNGS, 12);
  database().dnaConfigData->regeneration.currentUpgradeValue = 3;
  game.SaveAllData();
  // Reloads the store from its file, so values that were set but never written to disk would be
  // missing below.
  store.Restart();  // what reached the file
  EXPECT_EQ(DataManager::GetInt("male_1-currentTotalActiveCells"), 12);
  EXPECT_EQ(DataManager::GetInt("DNARegenerationUpgrade"), 3);
  EXPECT_TRUE(DataManager::HasKey("user_total_cell"));
  EXPECT_EQ(released, 1);
}

}  // namespace
