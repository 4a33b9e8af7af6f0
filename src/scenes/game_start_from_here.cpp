/*
 * Runs the launch as one coroutine that spreads the work over frames. Awake puts up the first
 * loading view and records the launch, then Start hands StartRoutine to the engine. Work that
 * finishes within a call goes through Step, which turns an exception into false, while the waits
 * are coroutines of their own. The result of LoadGame is kept in gameLoaded_, and ShowGame and
 * WelcomeBackCheck use it to leave out what needs a loaded game. The launch record and the
 * finished flag sit in the run context, where the static getters reach them without an instance.
 */
#include "scenes/game_start_from_here.h"

#include <algorithm>
#include <exception>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/player_moves.h"
#include "platform/device/app_version.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/scene/world.h"
#include "presentation/drag_and_drop_3d.h"
#include "ui/framework/event_system_utility.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/loading_view.h"
#include "ui/screens/tutorial_manager.h"

namespace {

constexpr std::string_view kModule = "START";

// Held outside the component, because the static getters may be called before the scene's
// GameStartFromHere exists; they then read these defaults.
struct StartUpRunState {
  VersionInfo versionInfo;
  bool isAppOpenFirstTime = false;
  bool finished = false;
};

StartUpRunState& RunState() { return platform::RunContext::Get<StartUpRunState>(); }

}  // namespace

GameStartFromHere::GameStartFromHere(GameManager& game, const CharacterViseModelData& catalogue)
    : game_(game), catalogue_(catalogue) {}

const VersionInfo& GameStartFromHere::GetVersionInfo() { return RunState().versionInfo; }

bool GameStartFromHere::IsAppOpenFirstTime() {
  // Once recorded, the reset flag is gone and the key is there, so only the
  // record speaks; before, a pending reset or a missing key is a first launch.
  return RunState().isAppOpenFirstTime || IsGameReset() ||
         !DataManager::HasKey(std::string(SavedKeys::firstTimeGameStart.name));
}

bool GameStartFromHere::IsStartUpFinished() { return RunState().finished; }

void GameStartFromHere::Awake() {
  // Cleared first: when the scene loads again in the same run, the flag still holds true from the
  // previous launch.
  RunState().finished = false;
  const platform::Template& view = GameManager::currentThemeIsBlue() ? templateBlue : templateBrown;
  // With no template for the theme, fakeLoadingScreen stays null, which is why each later use
  // tests it.
  if (view) {
    fakeLoadingScreen = platform::Instantiate<GameLoadingProgressView>(view, loadingViewParent.get());
    if (GameLoadingProgressView* bar = fakeLoadingScreen.get()) bar->sliderProgress(kLoadingBarStart);
  }
  platform::MyDebug::Log("GameStartFromHere");
  // RecordLaunch also carries out a requested reset, so it has to come before LoadGame reads the
  // saved data.
  const LaunchRecord launch = RecordLaunch(platform::AppVersion(), LocalNow());
  RunState().versionInfo = launch.versionInfo;
  RunState().isAppOpenFirstTime = launch.isAppOpenFirstTime;
}

// The base class must be named: this class's own StartRoutine() hides the inherited function of
// the same name, and the unqualified call would not compile.
void GameStartFromHere::Start() { platform::Component::StartRoutine(StartRoutine()); }

void GameStartFromHere::OnDestroy() {
  // Null when the scene goes before LoadGame has run.
  if (database_) database_->OnDestroy();
}

// The step runs to its end inside this call, so it cannot wait for a frame. LoadingBar and
// WaitForPresentation are therefore awaited by StartRoutine itself.
bool GameStartFromHere::Step(std::string_view name, const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const std::exception& error) {
    platform::Log::Error(kModule, "the start-up step '" + std::string(name) + "' failed: " + error.what());
    return false;
  }
}

platform::Routine GameStartFromHere::StartRoutine() {
  platform::MyDebug::Log("Start");
  co_await platform::NextFrame();

  // Paired with the SetActiveInput(true, *this) at the end. The routine has no early return
  // between them; one added later would leave input held.
  EventSystemUtility::SetActiveInput(false, *this);
  co_await platform::NextFrame();

  Step("screen manager", [] { UIManager::Init(); });
  co_await platform::NextFrame();

  // On failure the routine still goes on: the loading views come and go as usual, but the gameplay
  // screen, production, tutorial and welcome-back check are skipped.
  gameLoaded_ = Step("game database and game manager", [this] { LoadGame(); });
  co_await platform::NextFrame();

  Step("music", [this] { game_.UpdateBackgroundSound(); });
  co_await platform::NextFrame();

  co_await LoadingBar();
  co_await platform::NextFrame();

  co_await WaitForPresentation();
  ShowGame();
  co_await platform::NextFrame();

  co_await platform::WaitFrames(3);

  Step("welcome-back check", [this] { WelcomeBackCheck(); });
  co_await platform::NextFrame();

  Step("body touch", [this] { ConnectBodyTouch(); });
  co_await platform::NextFrame();

  Step("loading view", [] {
    LoadingView* screen = nullptr;
    // The step that shows LoadingView may have failed, so the view is looked up and hidden only if
    // there is one.
    if (UIManager::HasInstance(&screen)) UIManagerExtension::HideAndDestroy(screen);
  });
  EventSystemUtility::SetActiveInput(true, *this);
  RunState().finished = true;
}

// The order is fixed: the manager gets the database pointer, the database loads, and only then
// does the manager initialise on top of it. If a call after the construction throws, database_
// stays set, so OnDestroy still reaches it.
void GameStartFromHere::LoadGame() {
  const GameConfig& config = game_.Config();
  database_ = std::make_unique<GameDatabase>(
      catalogue_,
      NewPlayerDefaults{
          .default_cell_in_game_starting = config.gameDefaultSettings.default_cell_in_game_starting,
          .default_free_user_diamonds_count = config.gameDefaultSettings.default_free_user_diamonds_count});
  // A borrowed pointer; database_ keeps the ownership.
  game_.gameDatabase = database_.get();
  database_->Init();
  database_->LoadGameData();
  database_->LoadUserTotalCells();
  game_.Init();
}

platform::Routine GameStartFromHere::LoadingBar() {
  double timer = 0;
  while (true) {
    timer += platform::Engine::Current().time().deltaTime;
    // After 1 s the share is 1 / 4 = 0.25 and the bar stands at 0.8 + 0.2 * 0.25 = 0.85. The clamp
    // keeps a long last frame from pushing it past 1.
    const float share = static_cast<float>(std::clamp(timer / kLoadingBarSeconds, 0.0, 1.0));
    if (GameLoadingProgressView* bar = fakeLoadingScreen.get()) bar->sliderProgress(kLoadingBarStart + (1 - kLoadingBarStart) * share);
    if (timer > kLoadingBarSeconds) break;
    co_await platform::NextFrame();
  }
}

platform::Routine GameStartFromHere::WaitForPresentation() {
  // A reference, so a callback assigned or cleared during the wait is noticed. An empty one means
  // there is nothing to wait for.
  const std::function<bool()>& ready = game_.presentation.isInitialized;
  double waited = 0;
  // Tested before the first frame passes, so a presentation that is already ready costs no wait.
  // At 0.5 s a frame, one that never is gives up after ten frames.
  while (ready && !ready()) {
    if (waited >= kPresentationWaitSeconds) {
      platform::Log::Warning(kModule, "the model presentation was not ready after " +
                                          std::to_string(static_cast<int>(kPresentationWaitSeconds)) +
                                          " s; the game goes on with the models in the app");
      break;
    }
    co_await platform::NextFrame();
    // Unscaled, unlike the loading bar's timer, so the limit still runs out when game time is
    // slowed or stopped.
    waited += platform::Engine::Current().time().unscaledDeltaTime;
  }
}

// All in one frame: the player never sees the gameplay screen half set up.
void GameStartFromHere::ShowGame() {
  if (gameLoaded_) {
    Step("gameplay screen", [] {
      GamePlayView* gameplay = UIManager::GetScreen<GamePlayView>();
      UIManagerExtension::Display(gameplay);
      if (gameplay != nullptr) gameplay->Init();
    });
    Step("body", [this] {
      if (platform::GameObject* body = game_.presentation.bodyMashParent.get()) body->SetActive(true);
    });
    Step("production", [this] { game_.CalCulateCellGenerationPerSecond(); });
    // Set outside any Step, so it becomes true even if one of the three steps above failed; only
    // the database load decides.
    game_.isGameInitialized = true;
  }
  // LoadingView goes up before the first loading view is destroyed, so the screen stays covered
  // during the change.
  Step("loading view", [] { UIManagerExtension::Display(UIManager::GetScreen<LoadingView>()); });
  if (GameLoadingProgressView* bar = fakeLoadingScreen.get()) platform::Destroy(bar->gameObject());
  if (gameLoaded_) Step("tutorial", [this] { StartTutorial(); });
}

// Every body's touch source, down, hold and up, reaches the gameplay
// screen's drag handlers, which turn the body; a scene without a body has
// none to connect.
void GameStartFromHere::ConnectBodyTouch() {
  const platform::Ref<GamePlayView> screen = UIManager::GetScreen<GamePlayView>();
  if (!screen) return;
  for (DragAndDrop3D* touch : gameObject().world().FindObjectsOfType<DragAndDrop3D>(true)) {
    // Makes a listener from a GamePlayView member function. The listener holds a Ref, so a touch
    // after the screen is gone, or from a source without a target, is ignored.
    auto handler = [screen](void (GamePlayView::*handle)(platform::GameObject&)) {
      return [screen, handle](DragAndDrop3D& source) {
        if (screen && source.targetTranform) (screen.get()->*handle)(*source.targetTranform);
      };
    };
    // Listeners are keyed by the screen. Removing before adding leaves one per event, even if this
    // method runs twice for the same screen.
    touch->onTouchDown.Remove(screen.get());
    touch->onTouchHold.Remove(screen.get());
    touch->onTouchUp.Remove(screen.get());
    touch->onTouchDown.Add(screen.get(), handler(&GamePlayView::OnTouchdownOverHumanBody));
    touch->onTouchHold.Add(screen.get(), handler(&GamePlayView::OnTouchOverHumanBody));
    touch->onTouchUp.Add(screen.get(), handler(&GamePlayView::OnTouchUpOverHumanBody));
  }
}

// A scene without a tutorial raises what a finished one does, the
// tutorial-completed event (the gameplay screen's extra buttons, the level
// bar and the bonus bubbles).
void GameStartFromHere::StartTutorial() {
  if (TutorialManager* tutorial = tutorialManager.get()) {
    tutorial->Init();
  } else {
    TutorialManager::ThrowTutorialCompleteEvent();
  }
}

// The absence is the one the game manager noted as it initialised: from
// then on every write of the store records the moment last seen.
void GameStartFromHere::WelcomeBackCheck() {
  if (!gameLoaded_) return;
  const ScreenSeams& screens = game_.screens;
  // A callback that is not set counts as an unfinished tutorial, so nothing is shown.
  if (!screens.isTutorialCompleted || !screens.isTutorialCompleted()) return;
  if (!game_.ShouldINeedToDisplayOfflineCellGeneration() || !game_.IsOfflineCellGenerationUnlocked()) return;
  if (screens.showWelcomeBack) screens.showWelcomeBack(game_.OfflineAbsenceSeconds());
}
