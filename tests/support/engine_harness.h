#pragma once
// A fresh engine per test, on a manual frame clock and a settable wall clock,
// with a temporary data folder. Frames are stepped explicitly, so nothing in
// a test depends on how fast the machine runs.
//
//   class MyTest : public testsupport::EngineTest {};
//   TEST_F(MyTest, ...) { StepSeconds(2); EXPECT_... }

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string_view>

#include "platform/engine/engine.h"
#include "support/temp_dir.h"

namespace testsupport {

class EngineHarness {
 public:
  explicit EngineHarness(double framesPerSecond = 60);
  ~EngineHarness();
  EngineHarness(const EngineHarness&) = delete;
  EngineHarness& operator=(const EngineHarness&) = delete;

  platform::Engine& engine() { return *engine_; }
  platform::World& world() { return engine_->world(); }
  platform::ManualClock& clock() { return *clock_; }
  platform::ManualWallClock& wallClock() { return *wallClock_; }
  const std::filesystem::path& dataDir() const { return dataDir_.path(); }
  double frameSeconds() const { return frameSeconds_; }

  // One frame of `seconds` (one frame at the frame rate by default); the
  // wall clock moves along.
  void StepFrame();
  void StepFrame(double seconds);
  void StepFrames(int count);
  // Frames at the frame rate until `seconds` have passed.
  void StepSeconds(double seconds);
  // Steps until `done` holds, at most `maxFrames` frames; whether it held.
  template <class Done>
  bool StepUntil(Done done, int maxFrames = 600) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      StepFrame();
    }
    return done();
  }

  // The back key down, a frame, up, a frame: game code sees GetKeyDown in
  // the first of the two.
  void PressBackKey();

  // An object active in the scene, by path from its root; fails the test
  // when absent.
  platform::GameObject& Object(std::string_view path);

  // Destroys the scene (OnDisable, OnDestroy) and the engine now.
  void ShutDown() { engine_.reset(); }

 private:
  TempDir dataDir_;
  double frameSeconds_;
  platform::ManualClock* clock_;
  platform::ManualWallClock* wallClock_;
  std::unique_ptr<platform::Engine> engine_;
};

// The engine goes in TearDown, while the test fixture's own members (journals,
// counters the components write to) are still alive.
class EngineTest : public ::testing::Test, public EngineHarness {
 protected:
  explicit EngineTest(double framesPerSecond = 60) : EngineHarness(framesPerSecond) {}

  void TearDown() override { ShutDown(); }
};

}  // namespace testsupport
