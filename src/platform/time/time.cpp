#include "platform/time/time.h"

#include <algorithm>

namespace platform {

void Time::BeginFrame(double now, double previous, double start) {
  // A clock set backwards (only a test clock can be) moves nothing.
  const double raw = std::max(0.0, now - previous);
  unscaledDeltaTime = raw;
  unscaledTime += raw;
  deltaTime = std::min(raw, kMaximumDeltaTime) * std::max(0.0, timeScale);
  time += deltaTime;
  realtimeSinceStartup = std::max(0.0, now - start);
  ++frameCount;
}

}  // namespace platform
