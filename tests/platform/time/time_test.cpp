/*
 * Checks how one clock step becomes the scaled, unscaled and real time of a frame. The table
 * drives a Time object directly; the engine test then checks that several frames add up.
 */
#include "platform/time/time.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>

#include "support/engine_harness.h"

namespace platform {
namespace {

// frameSeconds is how far the clock moved, and deltaTime is what should remain after clamping and
// scaling.
struct FrameCase {
  const char* name;
  double frameSeconds;
  double timeScale;
  double deltaTime;  // expected
};

std::ostream& operator<<(std::ostream& out, const FrameCase& c) { return out << c.name; }

class TimeFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(TimeFrameTest, ScalesAndClampsTheFrame) {
  const FrameCase& c = GetParam();
  Time time;
  time.timeScale = c.timeScale;
  // The clock goes from 10 to 10 + frameSeconds. Starting away from 0 keeps the real time distinct
  // from the summed frame times.
  time.BeginFrame(10 + c.frameSeconds, 10, 0);
  EXPECT_DOUBLE_EQ(time.deltaTime, c.deltaTime);
  // A clock set back counts as no time, but a stall is not clamped here: 5 s stay 5 s unscaled.
  const double unscaled = std::max(0.0, c.frameSeconds);
  EXPECT_DOUBLE_EQ(time.unscaledDeltaTime, unscaled);
  EXPECT_DOUBLE_EQ(time.time, c.deltaTime);
  EXPECT_DOUBLE_EQ(time.unscaledTime, unscaled);
  EXPECT_DOUBLE_EQ(time.realtimeSinceStartup, 10 + c.frameSeconds);
  EXPECT_EQ(time.frameCount, 1);
}

// The clamp comes before the scale. A 5 s stall at scale 0.5 gives 1/3 · 0.5 = 1/6, where the
// other order would give 1/3. Likewise 0.25 s at scale 2 may reach 0.5, beyond the clamp.
INSTANTIATE_TEST_SUITE_P(Frames, TimeFrameTest,
                         testing::Values(FrameCase{"Plain", 0.25, 1, 0.25}, FrameCase{"Doubled", 0.25, 2, 0.5},
                                         FrameCase{"Paused", 0.25, 0, 0},
                                         FrameCase{"StallClampedToAThird", 5, 1, 1.0 / 3.0},
                                         FrameCase{"StallClampedThenScaled", 5, 0.5, 1.0 / 6.0},
                                         FrameCase{"ClockSetBackwards", -1, 1, 0}),
                         [](const testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

class EngineTimeTest : public testsupport::EngineTest {};

TEST_F(EngineTimeTest, FramesAdvanceTimeFromTheClock) {
  StepFrame(0.1);
  StepFrame(0.2);
  engine().time().timeScale = 0.5;
  StepFrame(0.2);
  const Time& time = engine().time();
  EXPECT_EQ(time.frameCount, 3);
  // 0.1 + 0.2 + 0.2 · 0.5 = 0.4; the new scale does not touch the frames already counted.
  EXPECT_NEAR(time.time, 0.4, 1e-12);
  EXPECT_NEAR(time.unscaledTime, 0.5, 1e-12);
  EXPECT_NEAR(time.realtimeSinceStartup, 0.5, 1e-12);
  EXPECT_NEAR(time.deltaTime, 0.1, 1e-12);
}

}  // namespace
}  // namespace platform
