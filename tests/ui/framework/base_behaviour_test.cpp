/*
 * Checks a component that raises loopEvent at a fixed period on the game clock. The fixture's
 * listener stores the game time of each raise, so tests can check the count and the spacing after
 * stepping frames.
 */
#include "ui/framework/base_behaviour.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "support/engine_harness.h"

namespace {

class BaseBehaviourTest : public testsupport::EngineTest {
 protected:
  BaseBehaviour& Timer(double rate) {
    BaseBehaviour& timer = platform::GameObject::Create("Timer").AddComponent<BaseBehaviour>(rate);
    timer.loopEvent.Add(this, [this] { raisedAt.push_back(engine().time().time); });
    return timer;
  }
  std::vector<double> raisedAt;
};

TEST_F(BaseBehaviourTest, RaisesOneFrameAfterItStartsThenEveryPeriod) {
  Timer(1);
  StepFrame();
  EXPECT_TRUE(raisedAt.empty());
  StepFrame();
  ASSERT_EQ(raisedAt.size(), 1U);
  StepSeconds(3);
  EXPECT_EQ(raisedAt.size(), 4U);
}

// Frames of 1/60 s never land on whole seconds: a timer that waits a period
// from the frame that reached the last raise loses part of a frame each time.
TEST_F(BaseBehaviourTest, KeepsToTheGameClockOverManyPeriods) {
  Timer(1);
  StepFrames(2);
  StepSeconds(600);
  // The first raise comes in the second frame, and the 600 seconds after it add 600 more.
  EXPECT_EQ(raisedAt.size(), 601U);
  const double first = raisedAt.front();
  for (std::size_t i = 0; i < raisedAt.size(); ++i) {
    // A raise may come up to one frame after its due time, but that lateness must not add up:
    // raise 600 is held to the same bound as raise 1.
    EXPECT_NEAR(raisedAt[i] - first, static_cast<double>(i), 1.0 / 60 + 1e-9);
  }
}

TEST_F(BaseBehaviourTest, ALongFrameRaisesEveryPeriodItSpans) {
  Timer(0.1);
  StepFrames(2);
  raisedAt.clear();
  StepFrame(0.3);
  // 0.3 s spans three periods of 0.1 s.
  EXPECT_EQ(raisedAt.size(), 3U);
}

TEST_F(BaseBehaviourTest, StopsWhenDestroyedAndNamesItselfByItsRate) {
  BaseBehaviour& timer = Timer(0.1);
  EXPECT_EQ(timer.id, "0.1");
  StepFrames(2);
  platform::Destroy(timer.gameObject());
  StepFrame();
  const std::size_t raised = raisedAt.size();
  StepSeconds(1);
  EXPECT_EQ(raisedAt.size(), raised);
}

}  // namespace
