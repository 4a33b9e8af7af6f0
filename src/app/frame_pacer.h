#pragma once
// Caps the frame rate: after each frame the loop sleeps until the next frame's
// deadline, so an idle screen costs little even where vsync is unavailable.
// A loop that falls behind by more than a frame starts a fresh schedule rather
// than rushing frames to catch up.

#include <chrono>

namespace app {

class FramePacer {
 public:
  using Clock = std::chrono::steady_clock;

  explicit FramePacer(int framesPerSecond = 60);

  // How long to sleep after a frame that ended at `now`; moves the deadline on.
  Clock::duration NextDelay(Clock::time_point now);

  // Sleeps for NextDelay(Clock::now()).
  void Wait();

  Clock::duration period() const { return period_; }

 private:
  Clock::duration period_;
  Clock::time_point next_{};
  bool started_ = false;
};

}  // namespace app
