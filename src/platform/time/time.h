#pragma once
// Frame time as game code reads it. The engine advances it once per frame
// from its frame clock; game code may change timeScale.

#include <cstdint>

namespace platform {

struct Time {
  // After a stall (a debugger, the app coming back from the background) one
  // frame never moves the game by more than this, as engines do.
  static constexpr double kMaximumDeltaTime = 1.0 / 3.0;

  double deltaTime = 0;            // scaled and clamped: what the game advances by
  double unscaledDeltaTime = 0;    // the real duration of the frame
  double time = 0;                 // sum of deltaTime: game time since start
  double unscaledTime = 0;         // sum of unscaledDeltaTime
  double realtimeSinceStartup = 0; // the frame clock since the engine started
  std::int64_t frameCount = 0;     // frames begun; 1 during the first frame
  double timeScale = 1;            // 0 pauses game time; unscaled time goes on

  // Begins a frame at `now` seconds of the frame clock; `start` is when the
  // engine started and `previous` when the last frame began.
  void BeginFrame(double now, double previous, double start);
};

}  // namespace platform
