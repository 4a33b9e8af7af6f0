#pragma once
// GameStartFromHere: the game scene's start-up, once per load of the scene,
// the same in the window, the headless game and the simulator.
//
// When made (Awake) it shows the loading view of the theme at 0.8, runs a
// requested reset, and records the first launch and the version
// (RecordLaunch). Its start routine then, a step a frame, holds UI input,
// initialises the screen manager, loads the game database and initialises
// the game manager, starts the music, lets the loading bar run from 0.8 to
// 1.0 over four seconds of game time, waits for the model presentation (at
// most kPresentationWaitSeconds), shows the gameplay screen with the game
// initialised under the plain LoadingView screen, starts the tutorial, waits
// three frames, shows the welcome-back screen when the absence earns it,
// then takes the LoadingView away and gives input back.
//
// A step that throws is logged and the routine goes on, so input always
// comes back; the game counts as initialised (and the store takes it) only
// when its database loaded.
//
// It owns the game database for the life of the scene; when the scene goes,
// the database saves DNA and cells after the game manager's own save.

#include <functional>
#include <memory>
#include <string_view>

#include "config/game_loading_progress_view.h"
#include "core/data/game_database.h"
#include "core/data/model_definition.h"
#include "core/game/game_manager.h"
#include "core/game/launch_record.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

class TutorialManager;

class GameStartFromHere final : public platform::Component {
 public:
  // The loading bar runs from kLoadingBarStart to 1 over this much game time.
  static constexpr double kLoadingBarSeconds = 4;
  static constexpr float kLoadingBarStart = 0.8F;
  // The longest wait for the model presentation after the bar: a pack cache
  // that never answers must not hold the launch; the game goes on with the
  // models built into the app.
  static constexpr double kPresentationWaitSeconds = 5;

  GameStartFromHere(GameManager& game, const CharacterViseModelData& catalogue);

  // The version record of this launch (empty before the start-up made it).
  static const VersionInfo& GetVersionInfo();
  // The first launch after installation or a reset. Before this launch is
  // recorded, what recording it will find (analytics may ask that early).
  static bool IsAppOpenFirstTime();
  // The start routine has ended (also after a failing step) and input is free.
  static bool IsStartUpFinished();

  // The loading view's templates, one per theme, and where it is made.
  platform::Template templateBlue;
  platform::Template templateBrown;
  platform::Ref<platform::GameObject> loadingViewParent;
  // The tutorial, started once the gameplay screen shows; none: the scene
  // has no tutorial and every player counts as past it.
  platform::Ref<TutorialManager> tutorialManager;
  // The loading view made on creation; gone once the gameplay screen shows.
  platform::Ref<GameLoadingProgressView> fakeLoadingScreen;

 protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  platform::Routine StartRoutine();
  platform::Routine LoadingBar();
  platform::Routine WaitForPresentation();
  void LoadGame();
  void ShowGame();
  void StartTutorial();
  void WelcomeBackCheck();
  void ConnectBodyTouch();
  // Runs one step; a throw is logged with the step's name. False when it threw.
  bool Step(std::string_view name, const std::function<void()>& step);

  GameManager& game_;
  const CharacterViseModelData& catalogue_;
  std::unique_ptr<GameDatabase> database_;
  bool gameLoaded_ = false;
};
