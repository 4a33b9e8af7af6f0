#pragma once
// The game run without a window, on an engine whose clock advances by exactly
// 1/60 s per frame (60 frames are one second of game time), with a local
// clock that moves with the frames, so waiting an hour is an hour's absence.
// It steps the loading scene to its end and the game scene's start-up to its
// end (some 250 frames, the loading bar's four seconds among them).
//
// A restart the game asks for (a new theme, a reset, an imported save) is
// taken after the frame that asked: the run is destroyed, a new one is made
// on the same folders with the wall clock going on from where it was, and
// its start-up is stepped to its end before StepFrames returns.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data/game_database.h"
#include "core/game/game_manager.h"
#include "platform/settings/settings.h"
#include "platform/time/frame_clock.h"
#include "platform/time/wall_clock.h"
#include "run/game_run.h"

struct HeadlessOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  platform::Settings settings;
  // What the game tells the player (the no-advert notice); empty: the engine log.
  std::function<void(const std::string&)> notify;
  // The local time the game starts at, in UTC's zone; empty: the system's.
  std::optional<platform::DateTime> wallClockStart;
  // A player with no tutorial saved starts past it (its state saved as the
  // end), for front ends with no hand to follow (the console, the
  // simulator); the tutorial's free time jump stays on offer.
  bool pastTutorial = false;
  // Called after every frame stepped until the game has started (a test
  // watching the start-up, or changing the run before it reaches a step).
  std::function<void(GameRun&)> onStartingFrame = {};
};

class HeadlessGame {
 public:
  static constexpr int kFramesPerSecond = 60;

  // Frames the loading scene may take before the game counts as stuck;
  // frames spent waiting for a transfer do not count (the transfer's own
  // time-outs end it).
  static constexpr long long kMaxLoadingFrames = 60LL * 60 * 10;

  // std::runtime_error when the loading scene does not reach the game, or
  // the start-up ends without the game up.
  explicit HeadlessGame(HeadlessOptions options);

  GameManager& game() { return run_->game(); }
  GameDatabase& database() { return run_->database(); }
  platform::Engine& engine() { return run_->engine(); }
  GameRun& run() { return *run_; }
  // Runs made so far: 1, and one more for each restart.
  int runs() const { return runs_; }

  // Frames after a restart are not stepped: the new run's start-up took
  // their place.
  void StepFrames(long long frames);
  // The player leaves and comes back: the game goes to the background (a
  // frame), the wall clock moves by `seconds` (back, when negative), and it
  // returns to the foreground (a frame). Game time does not pass meanwhile.
  void Away(double seconds);
  // Only the wall clock moves, as while the game is closed.
  void MoveWallClock(double seconds) { wallClock_->Advance(seconds); }
  // One second of game time without drawing frames: the production tick and
  // the level bar's fill, as 60 frames would do them (frame-driven extras,
  // the bonus bubbles, wait). For the balance simulator, which needs speed.
  void AdvanceSecond();
  // Saves everything to disk, as quitting does; false (logged) when the save
  // could not be written.
  bool Save();

 private:
  // A run on new clocks, the wall clock starting at `now`.
  void MakeRun(std::unique_ptr<platform::ManualWallClock> wallClock, std::optional<SavedState> startOn);
  void StartUp();
  void Restart(GameRestart restart);

  HeadlessOptions options_;
  platform::ManualClock* clock_ = nullptr;
  platform::ManualWallClock* wallClock_ = nullptr;
  std::unique_ptr<GameRun> run_;
  long long frame_ = 0;
  int runs_ = 0;
};
