#include "app/frame_pacer.h"

#include <thread>

namespace app {

FramePacer::FramePacer(int framesPerSecond)
    : period_(std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / framesPerSecond))) {}

FramePacer::Clock::duration FramePacer::NextDelay(Clock::time_point now) {
  // next_ held the start of the frame that just ran; the following one starts a period later.
  next_ = started_ ? next_ + period_ : now + period_;
  started_ = true;
  if (now > next_ + period_) {
    next_ = now;
  }
  return next_ > now ? next_ - now : Clock::duration::zero();
}

void FramePacer::Wait() {
  Clock::duration delay = NextDelay(Clock::now());
  if (delay > Clock::duration::zero()) {
    std::this_thread::sleep_for(delay);
  }
}

}  // namespace app
