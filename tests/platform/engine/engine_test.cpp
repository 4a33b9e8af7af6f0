/*
 * Steps an engine frame by frame on a hand-driven clock and records what runs. Within a frame,
 * posted app events come first, then the polled services, then the components' Start, Update and
 * LateUpdate, and the end-of-frame listeners last. Events and key presses are fed between frames
 * and take effect in the next one. The last test looks at how nested engines take turns being the
 * current one.
 */
#include "platform/engine/engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "support/engine_harness.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace platform {
namespace {

using testing::ElementsAre;
using testsupport::Journal;
using testsupport::Recorder;

class EngineLoopTest : public testsupport::EngineTest {
 protected:
  Journal journal;
};

TEST_F(EngineLoopTest, AFrameRunsItsStepsInOrder) {
  GameObject::Create("Actor").AddComponent<Recorder>(journal, "actor");
  engine().AddService("store", [&](const Time&) { journal.push_back("service"); });
  engine().onBackground.Add([&] { journal.push_back("background"); });
  engine().onEndOfFrame.Add([&] { journal.push_back("end of frame"); });
  engine().Post(AppEvent::Background);
  // Drops whatever the set-up wrote, so the journal holds this one frame only.
  journal.clear();
  StepFrame();
  EXPECT_THAT(journal,
              ElementsAre("background", "service", "actor:Start", "actor:Update", "actor:LateUpdate", "end of frame"));
}

TEST_F(EngineLoopTest, LifecycleEventsReachTheirListenersOnce) {
  std::vector<std::string> heard;
  engine().onForeground.Add([&] { heard.push_back("foreground"); });
  engine().onQuit.Add([&] { heard.push_back("quit"); });
  engine().Post(AppEvent::Foreground);
  engine().Post(AppEvent::Quit);
  EXPECT_TRUE(heard.empty()) << "posted events wait for the next frame";
  // The second frame would deliver the events again if the queue were not emptied by the first.
  StepFrames(2);
  EXPECT_THAT(heard, ElementsAre("foreground", "quit"));
}

TEST_F(EngineLoopTest, ServicesPollWithFrameTimeAndCanBeRemoved) {
  std::vector<double> polls;
  const auto id = engine().AddService("net", [&](const Time& time) { polls.push_back(time.realtimeSinceStartup); });
  StepFrame(0.5);
  StepFrame(0.5);
  engine().RemoveService(id);
  StepFrame(0.5);
  // The clock has already moved when services poll: the first poll reads 0.5, not 0. The third
  // frame would have added 1.5.
  EXPECT_THAT(polls, ElementsAre(0.5, 1.0));
}

TEST_F(EngineLoopTest, AFaultyServiceIsLoggedAndTheOthersStillPoll) {
  testsupport::LogCapture log;
  int polls = 0;
  // The id is known only after AddService returns, so the lambda captures this variable by
  // reference and reads it at the first poll.
  std::uint64_t self = 0;
  self = engine().AddService("archive", [&](const Time&) {
    // Removing itself and then throwing is the hard case: the engine must still know the service's
    // name for the log line and go on to the next service while its list has changed.
    engine().RemoveService(self);
    throw std::runtime_error("disk full");
  });
  engine().AddService("net", [&](const Time&) { ++polls; });
  StepFrames(2);
  EXPECT_EQ(polls, 2);
  EXPECT_EQ(log.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "poll of service 'archive' failed: disk full"));
}

// Counts the frames in which its Update saw the back key go down.
class BackKeyWatcher : public Component {
 public:
  int presses = 0;

 protected:
  void Update() override { presses += Engine::Current().input().GetKeyDown(Key::Back) ? 1 : 0; }
};

TEST_F(EngineLoopTest, UpdateSeesTheInputFedBeforeItsFrame) {
  auto& watcher = GameObject::Create("GameManager").AddComponent<BackKeyWatcher>();
  StepFrame();
  PressBackKey();
  StepFrames(3);
  // Four frames ran, one before the press and three after it. The key counts as newly down in one
  // of them only.
  EXPECT_EQ(watcher.presses, 1);
}

// A plain TEST without the engine fixture, because the first checks need a moment with no engine
// alive.
TEST(EngineCurrentTest, TheNewestEngineIsCurrentUntilItGoes) {
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
  EXPECT_THROW(Engine::Current(), std::logic_error);
  {
    Engine outer(std::make_unique<ManualClock>(), std::make_unique<ManualWallClock>());
    {
      Engine inner(std::make_unique<ManualClock>(), std::make_unique<ManualWallClock>());
      EXPECT_EQ(&Engine::Current(), &inner);
      // Create takes no engine, so the object lands in the world of whichever engine is current,
      // here the inner one.
      GameObject& object = GameObject::Create("Inner");
      EXPECT_EQ(&object.world(), &inner.world());
    }
    EXPECT_EQ(&Engine::Current(), &outer);
  }
  EXPECT_EQ(Engine::CurrentOrNull(), nullptr);
}

}  // namespace
}  // namespace platform
