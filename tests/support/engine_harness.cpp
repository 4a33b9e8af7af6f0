/*
 * Runs an engine on hand-moved clocks. The engine owns both clocks and the harness keeps plain
 * pointers to them, valid until ShutDown. Each step advances the clocks before the engine, so the
 * frame sees the new time.
 */
#include "support/engine_harness.h"

#include <cmath>
#include <string>

namespace testsupport {

EngineHarness::EngineHarness(double framesPerSecond) : frameSeconds_(1.0 / framesPerSecond) {
  auto clock = std::make_unique<platform::ManualClock>();
  auto wallClock = std::make_unique<platform::ManualWallClock>();
  clock_ = clock.get();
  wallClock_ = wallClock.get();
  engine_ = std::make_unique<platform::Engine>(std::move(clock), std::move(wallClock));
}

EngineHarness::~EngineHarness() = default;

void EngineHarness::StepFrame() { StepFrame(frameSeconds_); }

void EngineHarness::StepFrame(double seconds) {
  clock_->Advance(seconds);
  wallClock_->Advance(seconds);
  engine_->Step();
}

void EngineHarness::StepFrames(int count) {
  for (int i = 0; i < count; ++i) StepFrame();
}

void EngineHarness::StepSeconds(double seconds) {
  // Rounds up to whole frames, then shares the time evenly: 0.04 s at 60 a second is 2.4, so three
  // frames of 0.0133 s. The 1e-9 stops a rounding error from adding a frame.
  const int frames = static_cast<int>(std::ceil(seconds / frameSeconds_ - 1e-9));
  for (int i = 0; i < frames; ++i) StepFrame(seconds / frames);
}

void EngineHarness::PressBackKey() {
  engine_->input().KeyDown(platform::Key::Back);
  StepFrame();
  engine_->input().KeyUp(platform::Key::Back);
  StepFrame();
}

platform::GameObject& EngineHarness::Object(std::string_view path) {
  platform::GameObject* found = engine_->world().Find(path);
  if (found == nullptr) throw std::runtime_error("no active object at '" + std::string(path) + "'");
  return *found;
}

}  // namespace testsupport
