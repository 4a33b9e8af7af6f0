/*
 * Runs the game with no real-time pacing, on a game clock and a wall clock that move only when
 * this code moves them. The constructor and Restart both build a run with MakeRun and then step it
 * through loading with StartUp. From then on StepFrames carries time forward, and a restart the
 * game asks for is picked up there after the frame that raised it. The run owns both clocks; the
 * pointers kept here are valid only as long as that run.
 */
#include "headless/headless_game.h"

#include <chrono>
#include <cmath>
#include <stdexcept>
#include <thread>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "ui/screens/tutorial_manager.h"

namespace {

// The system's local time to the whole second: saved moments keep whole
// seconds, so absences measured from them come out exact.
platform::ManualWallClock* StartingClock(const std::optional<platform::DateTime>& start) {
  if (start) return new platform::ManualWallClock(*start);
  const platform::SystemWallClock system;
  const platform::DateTime local = system.Now();
  auto* clock = new platform::ManualWallClock(local.AddSeconds(-local.millisecond() / 1000.0));
  // The two clock reads happen moments apart, so a two-hour offset may come out as 7199.9998;
  // rounding makes it 7200.
  clock->SetUtcOffset(std::round(local.SecondsSince(system.UtcNow())));
  return clock;
}

}  // namespace

HeadlessGame::HeadlessGame(HeadlessOptions options) : options_(std::move(options)) {
  // Local time starts at the system's and moves with game time.
  MakeRun(std::unique_ptr<platform::ManualWallClock>(StartingClock(options_.wallClockStart)), std::nullopt);
  StartUp();
}

void HeadlessGame::MakeRun(std::unique_ptr<platform::ManualWallClock> wallClock, std::optional<SavedState> startOn) {
  auto clock = std::make_unique<platform::ManualClock>();
  // The raw pointers are taken before the moves below hand the clocks to the run.
  clock_ = clock.get();
  wallClock_ = wallClock.get();
  frame_ = 0;
  ++runs_;
  run_ = std::make_unique<GameRun>(GameRunOptions{.contentDir = options_.contentDir,
                                                  .dataDir = options_.dataDir,
                                                  .settings = options_.settings,
                                                  .clock = std::move(clock),
                                                  .wallClock = std::move(wallClock),
                                                  .deviceSeams = {},
                                                  .audio = nullptr,
                                                  .notify = options_.notify,
                                                  .startOn = std::move(startOn)});
  // Only a save with no tutorial state is marked as finished, so stored progress is kept.
  if (options_.pastTutorial && !DataManager::HasKey(std::string(SavedKeys::tutorialState.name))) {
    TutorialManager::SetTutorialState(TutorialState::END);
  }
}

void HeadlessGame::StartUp() {
  for (long long frames = 0; frames < kMaxLoadingFrames && !run_->startUpEnded();) {
    StepFrames(1);
    if (options_.onStartingFrame) options_.onStartingFrame(*run_);
    // Frames spent waiting on a request don't count towards the limit, so a slow answer can't use
    // it up.
    if (run_->net().web().RunningCount() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the network answers in real time
    } else {
      ++frames;
    }
  }
  if (!run_->startUpEnded()) throw std::runtime_error("the loading scene did not hand over to the game scene");
  if (!run_->started()) throw std::runtime_error("the game's start-up ended without the game up; see the log");
}

void HeadlessGame::Restart(GameRestart restart) {
  // The wall clock goes on: a restart is no absence.
  const platform::DateTime now = wallClock_->Now();
  const double offset = now.SecondsSince(wallClock_->UtcNow());
  // Destroys the old wall clock too, so its time and offset are read first.
  run_.reset();
  auto wallClock = std::make_unique<platform::ManualWallClock>(now);
  wallClock->SetUtcOffset(offset);
  MakeRun(std::move(wallClock), std::move(restart.startOn));
  StartUp();
}

void HeadlessGame::StepFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    ++frame_;
    // Set, not advanced: frame n begins at exactly n/60 s.
    clock_->Set(static_cast<double>(frame_) / kFramesPerSecond);
    wallClock_->Advance(1.0 / kFramesPerSecond);
    run_->engine().Step();
    if (std::optional<GameRestart> restart = run_->TakeRestart()) {
      Restart(std::move(*restart));
      // The frames left over are dropped: the new run has already gone through its own start-up
      // and counts from frame 0.
      return;
    }
  }
}

void HeadlessGame::Away(double seconds) {
  run_->engine().Post(platform::AppEvent::Background);
  // The game handles the leaving at the old time, before the clock jumps.
  StepFrames(1);
  MoveWallClock(seconds);
  run_->engine().Post(platform::AppEvent::Foreground);
  StepFrames(1);
}

// Applies one second's tick directly: no frame runs and neither clock moves.
void HeadlessGame::AdvanceSecond() {
  GameManager& game = run_->game();
  game.LoopPerSecond();
  if (game.Config().levelUpMechanismConfig.enable) game.levelUpSystem->Fill(1.0F);
}

bool HeadlessGame::Save() {
  // Must come first, so that the prefs written next hold the current state; the result is that of
  // the write alone.
  run_->game().SaveAllData();
  return run_->prefs().Save();
}
