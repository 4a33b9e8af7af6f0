#include "app/frame_pacer.h"

#include <gtest/gtest.h>

namespace app {
namespace {

using std::chrono::milliseconds;
using Clock = FramePacer::Clock;

// A frame loop's ends of frames, as offsets from a start, and the sleep the pacer asks for after each.
TEST(FramePacerTest, SleepsToTheNextFrameAndNeverRushesToCatchUp) {
  FramePacer pacer(100);  // 10 ms frames keep the numbers round
  const Clock::time_point t0{};
  struct Step {
    int endsAtMs;
    int sleepMs;
  };
  const Step steps[] = {
      {0, 10},   // first frame: a whole period
      {13, 7},   // 3 ms of work: sleep to the deadline at 20
      {20, 10},  // work took nothing
      {41, 0},   // late by 1 ms: no sleep, schedule kept
      {42, 8},   // back on the 10 ms grid
      {95, 0},   // far behind: a fresh schedule, no burst of frames
      {96, 9},
  };
  for (const Step& step : steps) {
    EXPECT_EQ(pacer.NextDelay(t0 + milliseconds(step.endsAtMs)), milliseconds(step.sleepMs))
        << "frame ending at " << step.endsAtMs << " ms";
  }
}

}  // namespace
}  // namespace app
