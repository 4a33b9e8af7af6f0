#pragma once
// An engine on a manual clock, stepped 1/60 s a frame: the frame loop as
// benchmarks drive it, with nothing but the engine's own work in a frame.

#include <memory>

#include "platform/engine/engine.h"

namespace benchsupport {

class BenchEngine {
 public:
  BenchEngine() {
    auto clock = std::make_unique<platform::ManualClock>();
    clock_ = clock.get();
    engine_ = std::make_unique<platform::Engine>(std::move(clock), std::make_unique<platform::ManualWallClock>());
  }

  platform::Engine& engine() { return *engine_; }
  void Frame() {
    clock_->Advance(1.0 / 60);
    engine_->Step();
  }

 private:
  platform::ManualClock* clock_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
};

}  // namespace benchsupport
