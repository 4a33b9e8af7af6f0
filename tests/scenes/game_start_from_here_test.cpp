/*
 * Launches the real start-up on a temporary data folder and checks its timing, input lock, saved
 * state and launch records. Launch hands the game a callback that runs on the start-up's frames;
 * once a GameManager exists it appends a StartUpFrame to frames_ and calls the test's hooks. The
 * start-up is over when Launch returns, so tests read frames_ afterwards as a recording, and
 * anything that must happen during the start-up goes in a hook. Saved data is seeded before
 * Launch, since the start-up reads it from the same folder.
 */
#include "scenes/game_start_from_here.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "headless/headless_game.h"
#include "platform/device/app_version.h"
#include "platform/engine/screen.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"
#include "presentation/constant_body_rotation.h"
#include "support/case_name.h"
#include "support/headless_press.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/framework/ui_input_switch.h"
#include "ui/framework/ui_manager.h"

namespace {

constexpr double kFrame = 1.0 / HeadlessGame::kFramesPerSecond;
constexpr std::string_view kGameplayShown = "Canvas/Screens/GamePlayView/View";
constexpr std::string_view kMultiplier = "Canvas/Screens/GamePlayView/View/Multiplier";
constexpr std::string_view kFirstAdd =
    "Canvas/Screens/GamePlayView/View/Elements/ElementList/Content/ElementRow/Add/Enabled";

// One frame of the game scene as the start-up left it.
struct StartUpFrame {
  double time = 0;  // game time
  bool inputHeld = false;
  std::optional<float> bar;  // the loading view's bar, while it exists
  bool gameShown = false;
  bool finished = false;
};

// What a test does at moments of the start-up.
struct Hooks {
  std::function<void()> atStart = {};                  // the run's first frame
  std::function<void(GameManager&)> atGameScene = {};  // the game scene's first frame
  std::function<void()> atGameplayShown = {};          // the first frame the gameplay screen shows
};

class GameStartFromHereTest : public testing::Test {
 protected:
  // Starts the game on the data folder, noting every frame of the game scene.
  std::unique_ptr<HeadlessGame> Launch(Hooks hooks = {}) {
    // A relaunch within one test must start from an empty list: the callback takes an empty list
    // as the sign of the scene's first frame.
    frames_.clear();
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.socialAppId = "test-app";
    options.onStartingFrame = [this, hooks = std::move(hooks), first = true](GameRun&) mutable {
      if (first && hooks.atStart) hooks.atStart();
      first = false;
      // Frames before the GameManager exists are not recorded, so frames_.front() is the first
      // frame of the game scene and the zero point for times.
      GameManager* game = GameManager::Instance().get();
      if (game == nullptr) return;
      // Runs before Note, so the first recorded frame already reflects what the hook changed.
      if (frames_.empty() && hooks.atGameScene) hooks.atGameScene(*game);
      // Read before push_back, which changes frames_.back(). The hook fires on the change alone:
      // for gameShown values false, false, true, true it runs at the third frame.
      const bool shownBefore = !frames_.empty() && frames_.back().gameShown;
      frames_.push_back(Note());
      if (frames_.back().gameShown && !shownBefore && hooks.atGameplayShown) hooks.atGameplayShown();
    };
    return std::make_unique<HeadlessGame>(std::move(options));
  }

  static StartUpFrame Note() {
    StartUpFrame frame{.time = platform::Engine::Current().time().time,
                       .inputHeld = !UIInputSwitch::IsInputActive(),
                       .bar = std::nullopt,
                       .gameShown = platform::GameObject::FindInScene(kGameplayShown) != nullptr,
                       .finished = GameStartFromHere::IsStartUpFinished()};
    if (platform::GameObject* view = platform::GameObject::FindInScene("Canvas/LoadingView")) {
      frame.bar = view->GetComponent<GameLoadingProgressView>()->sliderProgress();
    }
    return frame;
  }

  // Seconds from the scene's first frame to the first frame the gameplay
  // screen shows.
  double ShownAfter() const {
    // With a first frame at 1.5 s and the screen first shown at 5.5 s this gives 4. If it never
    // shows, the failure is recorded and 0 returned, which the callers' lower bounds reject too.
    for (const StartUpFrame& frame : frames_) {
      if (frame.gameShown) return frame.time - frames_.front().time;
    }
    ADD_FAILURE() << "the game never showed";
    return 0;
  }

  // What the gameplay screen holds of the game: cells, DNA, the multiplier as
  // shown, the active model's fills.
  struct Shown {
    MyCurrency::IdleCurrency cells;
    MyCurrency::IdleCurrency dna;
    std::string multiplier;
    std::vector<int> fills;
    bool operator==(const Shown&) const = default;
  };
  // Needs the gameplay screen in the scene, because the label is dereferenced without a check;
  // callers use it after Launch or in the atGameplayShown hook.
  static Shown ShownNow() {
    GameManager& game = GameManager::Live();
    Shown shown{.cells = game.Database().totalUserCells,
                .dna = game.Database().dnaConfigData->GetCurrentDNA(),
                .multiplier = platform::GameObject::FindInScene(std::string(kMultiplier) + "/Label")
                                  ->GetComponent<platform::Text>()
                                  ->text,
                .fills = {}};
    for (const auto& element : game.Database().GetModelInfo(game.currentActveModel).bodyPartsData)
      shown.fills.push_back(element->data->currentTotalActiveCells);
    return shown;
  }

  // Writes through a Prefs of its own on the file in the game's data folder, and saves before it
  // goes. Call it before Launch. A failed save ends this helper, not the calling test.
  void Seed(const std::function<void(platform::Prefs&)>& write) {
    platform::Prefs store(dir_.path() / platform::Prefs::kFileName);
    write(store);
    ASSERT_TRUE(store.Save());
  }

  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
  std::vector<StartUpFrame> frames_;
};

TEST_F(GameStartFromHereTest, TheBarRunsFromEightTenthsToFullForFourSecondsBeforeTheGameShows) {
  const auto game = Launch();
  ASSERT_FALSE(frames_.empty());
  std::optional<float> last;
  for (const StartUpFrame& frame : frames_) {
    if (!frame.bar) continue;
    EXPECT_GE(*frame.bar, 0.8F) << "at " << frame.time << " s";
    EXPECT_LE(*frame.bar, 1.0F);
    if (last) {
      EXPECT_GE(*frame.bar, *last) << "the bar never goes back";
    }
    last = frame.bar;
  }
  ASSERT_TRUE(last.has_value());
  EXPECT_FLOAT_EQ(*last, 1.0F);
  // The lower bound shows that the bar's time is waited out, the upper one that nothing else holds
  // the game back for ten frames or more.
  EXPECT_GE(ShownAfter(), GameStartFromHere::kLoadingBarSeconds);
  EXPECT_LT(ShownAfter(), GameStartFromHere::kLoadingBarSeconds + 10 * kFrame) << "and shows right after";
  EXPECT_FALSE(frames_.back().bar.has_value()) << "the loading view is gone";
}

TEST_F(GameStartFromHereTest, InputIsHeldFromTheSecondStepUntilTheStartUpEndsAndFreeAfter) {
  const auto game = Launch();
  // The list's size stands for "no held frame found": no index reaches it, and std::min replaces
  // it with the first one that is held.
  std::size_t firstHeld = frames_.size();
  std::size_t lastHeld = 0;
  for (std::size_t i = 0; i < frames_.size(); ++i) {
    if (!frames_[i].inputHeld) continue;
    firstHeld = std::min(firstHeld, i);
    lastHeld = i;
  }
  ASSERT_LT(firstHeld, frames_.size()) << "input was never held";
  EXPECT_LE(firstHeld, 2U) << "held from the routine's second step";
  for (std::size_t i = firstHeld; i <= lastHeld; ++i) {
    EXPECT_TRUE(frames_[i].inputHeld) << "released before the end, at frame " << i;
    EXPECT_FALSE(frames_[i].finished);
  }
  EXPECT_TRUE(frames_[lastHeld].gameShown) << "held while the game came up";
  // Exactly one frame follows the last held one: in a recording of 300 frames, index 298 is held
  // and 299 is free and finished.
  ASSERT_EQ(lastHeld + 1, frames_.size() - 1) << "released in the routine's last frame";
  EXPECT_TRUE(frames_.back().finished);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
}

TEST_F(GameStartFromHereTest, AQuitAndARelaunchOnTheSameFolderShowTheSameCellsDnaAndMultiplier) {
  auto game = Launch();
  // The multiplier goes first: at x10 the one tap on the add button places ten cells, a state that
  // cannot be mistaken for a fresh game's.
  testsupport::PressObject(*game, kMultiplier);
  testsupport::PressObject(*game, kFirstAdd, 90);  // a tick or so
  const Shown atQuit = ShownNow();
  ASSERT_EQ(atQuit.multiplier, "x10");
  ASSERT_TRUE(std::any_of(atQuit.fills.begin(), atQuit.fills.end(), [](int fill) { return fill == 10; }))
      << "the tap placed ten cells";
  // Quit is posted, not run on the spot; the frame after it lets the game handle it before the
  // object is destroyed. The reset also removes the old game before a second one starts on the
  // folder.
  game->engine().Post(platform::AppEvent::Quit);
  game->StepFrames(1);
  game.reset();

  // As the relaunch shows it, before the start-up's first production tick.
  std::optional<Shown> relaunched;
  // The returned game is a temporary that dies with this statement, so the snapshot is copied out
  // in the hook. An empty optional afterwards means the screen never showed.
  Launch({.atGameplayShown = [&relaunched] { relaunched = ShownNow(); }});
  ASSERT_TRUE(relaunched.has_value());
  EXPECT_EQ(*relaunched, atQuit);
}

// A finger on the body turns it through the gameplay screen's drag and
// spins it on release, the settings slider at 0 too.
TEST_F(GameStartFromHereTest, ADragOnTheBodyTurnsItWithTheFingerAndSpinsItOnRelease) {
  auto game = Launch();
  GameManager& manager = game->game();
  // Stops the body's own turning, so that the yaw read below comes from the finger alone.
  manager.Database().gameData.rotationSpeedMul = 0;
  game->StepFrames(2);
  platform::GameObject& body = *manager.presentation.models.front().root;
  ASSERT_EQ(manager.presentation.models.front().modelType, ModelType::Male);
  const float startYaw = body.transform().localEulerAngles().y;
  const float width = platform::Screen::Size().x;
  const float middle = platform::Screen::Size().y / 2;

  game->engine().input().PointerDown(0, {0.3f * width, middle});
  game->StepFrames(1);
  game->engine().input().PointerMove(0, {0.7f * width, middle});
  game->StepFrames(1);
  // The finger moves 0.4 of the width and the body turns by −144 degrees, which is 360 for a full
  // width. std::remainder takes out the wrap: from 100 to 316, 316 − 100 + 144 = 360, remainder 0.
  EXPECT_NEAR(std::remainder(body.transform().localEulerAngles().y - startYaw + 144, 360.0f), 0, 1e-2);
  game->engine().input().PointerUp(0, {0.7f * width, middle});
  game->StepFrames(1);
  const auto* spin = body.GetComponent<ConstantBodyRotation>();
  EXPECT_NEAR(spin->rotationVector.y, -203, 2) << "easing from −203 towards −30 since";
  const float released = body.transform().localEulerAngles().y;
  game->StepFrames(30);
  EXPECT_NEAR(body.transform().localEulerAngles().y, released, 1e-3) << "the slider at 0: no turning by itself";
}

// The model presentation that has not got its models ready holds the game
// back for a few seconds at most.
struct PresentationCase {
  std::string name;
  std::optional<double> readyAfter;  // seconds after the scene's first frame; none: never
  double shownAfter;                 // at least
  bool warned;
  friend std::ostream& operator<<(std::ostream& out, const PresentationCase& c) { return out << c.name; }
};

class PresentationWaitTest : public GameStartFromHereTest, public testing::WithParamInterface<PresentationCase> {};

TEST_P(PresentationWaitTest, TheGameShowsOnceThePresentationIsReadyOrTheWaitIsOver) {
  const PresentationCase& c = GetParam();
  // Replaces the readiness check on the scene's first frame. The time of that moment is captured
  // by value; an empty readyAfter short-circuits to false for good, and 1 turns true once a second
  // of game time has passed.
  const auto game = Launch({.atGameScene = [&c](GameManager& manager) {
    const double from = platform::Engine::Current().time().time;
    manager.presentation.isInitialized = [&c, from] {
      return c.readyAfter && platform::Engine::Current().time().time - from >= *c.readyAfter;
    };
  }});
  EXPECT_GE(ShownAfter(), c.shownAfter);
  EXPECT_LT(ShownAfter(), c.shownAfter + 10 * kFrame);
  EXPECT_EQ(log_.Contains("the game goes on with the models in the app"), c.warned);
  EXPECT_TRUE(game->run().started());
}

// The later of the bar's end and readiness decides: ready at 1 s still waits for the bar, ready
// two seconds after it adds those two, and never ready adds the whole kPresentationWaitSeconds.
INSTANTIATE_TEST_SUITE_P(
    Cases, PresentationWaitTest,
    testing::Values(PresentationCase{"ready during the bar", 1, GameStartFromHere::kLoadingBarSeconds, false},
                    PresentationCase{"ready two seconds after the bar", GameStartFromHere::kLoadingBarSeconds + 2,
                                     GameStartFromHere::kLoadingBarSeconds + 2, false},
                    PresentationCase{"never ready", std::nullopt,
                                     GameStartFromHere::kLoadingBarSeconds +
                                         GameStartFromHere::kPresentationWaitSeconds,
                                     true}),
    testsupport::CaseNames());

TEST_F(GameStartFromHereTest, AFailingStepIsLoggedAndInputStillComesBack) {
  const auto game = Launch({.atStart = [] {
    // Set on the run's first frame, ahead of the screen manager step. The added row names a screen
    // type with an empty template and no parent, which makes that step fail.
    UIManager::beforeInit() = [](std::vector<ScreenTemplateInfo>& rows) {
      rows.push_back({.screenType = "NoSuchView", .template_ = {}, .uiParent = nullptr});
    };
  }});
  EXPECT_TRUE(log_.Has(platform::LogLevel::Error, "the start-up step 'screen manager' failed"));
  EXPECT_TRUE(GameStartFromHere::IsStartUpFinished());
  EXPECT_TRUE(UIInputSwitch::IsInputActive()) << "the game is never left deaf";
  EXPECT_TRUE(game->game().isGameInitialized) << "the game itself loaded";
}

// Launch records through the real start-up: the first launch, an update, a
// reset with the consent answer kept.
struct LaunchCase {
  std::string name;
  std::function<void(platform::Prefs&)> saved;
  bool firstLaunch;
  bool upgrade;
  std::string lastVersion;  // empty: the running version
  friend std::ostream& operator<<(std::ostream& out, const LaunchCase& c) { return out << c.name; }
};

class StartUpLaunchTest : public GameStartFromHereTest, public testing::WithParamInterface<LaunchCase> {};

TEST_P(StartUpLaunchTest, TheStartUpRecordsTheLaunch) {
  const LaunchCase& c = GetParam();
  if (c.saved) Seed(c.saved);
  const auto game = Launch();
  const std::string running(platform::AppVersion());
  EXPECT_EQ(GameStartFromHere::IsAppOpenFirstTime(), c.firstLaunch);
  const VersionInfo& version = GameStartFromHere::GetVersionInfo();
  EXPECT_EQ(version.isVersionUpgrade, c.upgrade);
  EXPECT_EQ(version.lastVersion, c.lastVersion.empty() ? running : c.lastVersion);
  EXPECT_EQ(version.newVersion, running);
  EXPECT_EQ(DataManager::GetString("last_app_version"), running);
  EXPECT_TRUE(DataManager::HasKey("firstTimeGameStart"));
  EXPECT_EQ(DataManager::Get(SavedKeys::gdprAgreement), 1);
  EXPECT_FALSE(DataManager::HasKey("played_before")) << "a reset leaves nothing of the old game";
}

// The update has both records, so it is no first launch and 1.1 becomes the last version. The
// reset also has a first-start date, but IsReset discards it, so the launch counts as the first
// again while the consent stays.
INSTANTIATE_TEST_SUITE_P(
    Cases, StartUpLaunchTest,
    testing::Values(LaunchCase{"first launch", nullptr, true, false, ""},
                    LaunchCase{"update from 1.1",
                               [](platform::Prefs& store) {
                                 store.SetString("firstTimeGameStart", "01/02/2024 10:00:00");
                                 store.SetString("last_app_version", "1.1");
                               },
                               false, true, "1.1"},
                    LaunchCase{"reset with consent",
                               [](platform::Prefs& store) {
                                 store.SetString("firstTimeGameStart", "01/02/2024 10:00:00");
                                 store.SetInt("IsReset", 1);
                                 store.SetInt("sdkbundle_gdpr_agreement", 1);
                                 store.SetInt("played_before", 1);
                               },
                               true, false, ""}),
    testsupport::CaseNames());

}  // namespace
