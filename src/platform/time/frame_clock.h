#pragma once
// The monotonic clock that frames are timed by: the real one in the app, a
// manual one in tests (so no test ever depends on how fast the machine is).

#include <chrono>

namespace platform {

class FrameClock {
 public:
  virtual ~FrameClock() = default;
  // Seconds since an arbitrary origin; never goes backwards on its own.
  virtual double Now() const = 0;
};

class RealClock final : public FrameClock {
 public:
  double Now() const override {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
};

class ManualClock final : public FrameClock {
 public:
  double Now() const override { return now_; }
  void Advance(double seconds) { now_ += seconds; }
  void Set(double seconds) { now_ = seconds; }

 private:
  double now_ = 0;
};

}  // namespace platform
