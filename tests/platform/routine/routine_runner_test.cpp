/*
 * Runs coroutines on components and steps the engine frame by frame to see when they resume, stop
 * and fail. Small routines write to counters, a journal or a flag through pointers, and the tests
 * compare these after a known number of frames. StartRoutine runs a routine to its first
 * suspension, and the engine then resumes it between Update and LateUpdate. A routine ends by
 * finishing, by its handle, with its owner or through an exception.
 */
#include "platform/routine/routine_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"

namespace platform {
namespace {

using testing::ElementsAre;

class Owner : public Component {
 public:
  // Null by default, so owners in the other tests leave no entries.
  std::vector<std::string>* journal = nullptr;

 protected:
  void Update() override {
    if (journal != nullptr) journal->push_back("Update");
  }
  void LateUpdate() override {
    if (journal != nullptr) journal->push_back("LateUpdate");
  }
};

// Sets its flag when the routine's frame is freed.
struct FrameGuard {
  bool* freed;
  ~FrameGuard() { *freed = true; }
};

// Taking the awaitable by value keeps it in the routine's own frame for the whole wait.
template <class Awaitable>
Routine ResumeAfter(Awaitable awaitable, const Time* time, std::int64_t* resumedAt) {
  co_await awaitable;
  *resumedAt = time->frameCount;
}

// Counts once at the start and once per frame after that. The loop does not end, so the guard sets
// its flag only when the suspended frame is destroyed from outside.
Routine Forever(int* steps, bool* freed) {
  FrameGuard guard{freed};
  for (;;) {
    ++*steps;
    co_await NextFrame();
  }
}

class RoutineTest : public testsupport::EngineTest {
 protected:
  // Ten frames per second, so a frame lasts 0.1 seconds and waits in seconds can be counted in
  // frames.
  RoutineTest() : EngineTest(10) {}

  Owner& MakeOwner(std::string name = "Owner") { return GameObject::Create(std::move(name)).AddComponent<Owner>(); }
  // Members, not locals: routines still running at the end go with the
  // engine in TearDown and may write here until then.
  std::vector<std::string> journal;
  int steps = 0;
  bool freed = false;
};

struct WaitCase {
  const char* name;
  double timeScale;
  std::function<Routine(const Time*, std::int64_t*)> routine;
  std::int64_t resumesInFrame;  // at ten frames per second
};

std::ostream& operator<<(std::ostream& out, const WaitCase& c) { return out << c.name; }

class RoutineWaitTest : public RoutineTest, public testing::WithParamInterface<WaitCase> {};

TEST_P(RoutineWaitTest, ResumesInTheFrameItsWaitEnds) {
  engine().time().timeScale = GetParam().timeScale;
  // Frame 0 is a real result, as WaitFrames(0) shows, so -1 stands for not resumed.
  std::int64_t resumedAt = -1;
  MakeOwner().StartRoutine(GetParam().routine(&engine().time(), &resumedAt));
  // More than the longest wait of nine frames, so a late resumption gives a wrong number instead
  // of none.
  StepFrames(20);
  EXPECT_EQ(resumedAt, GetParam().resumesInFrame);
}

// A wait ends in the first frame that reaches its time: 0.45 seconds is passed in frame 5. At half
// speed a frame counts 0.05, so 0.42 is not reached by the 0.40 of frame 8 but by the 0.45 of
// frame 9. Real time goes on at a time scale of 0. WaitFrames(0) resumes at once, while
// WaitSeconds(0) still takes a frame.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineWaitTest,
    testing::Values(
        WaitCase{"NextFrame", 1, [](const Time* t, std::int64_t* at) { return ResumeAfter(NextFrame(), t, at); }, 1},
        WaitCase{"WaitFrames", 1, [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitFrames(3), t, at); }, 3},
        WaitCase{"WaitFramesZero", 1,
                 [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitFrames(0), t, at); }, 0},
        WaitCase{"WaitSeconds", 1,
                 [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitSeconds(0.45), t, at); }, 5},
        WaitCase{"WaitSecondsAtHalfSpeed", 0.5,
                 [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitSeconds(0.42), t, at); }, 9},
        WaitCase{"WaitSecondsZeroWaitsAFrame", 1,
                 [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitSeconds(0), t, at); }, 1},
        WaitCase{"WaitSecondsRealtimeWhilePaused", 0,
                 [](const Time* t, std::int64_t* at) { return ResumeAfter(WaitSecondsRealtime(0.45), t, at); }, 5},
        WaitCase{"WaitUntil", 1,
                 [](const Time* t, std::int64_t* at) {
                   return ResumeAfter(WaitUntil([t] { return t->frameCount >= 4; }), t, at);
                 },
                 4}),
    [](const testing::TestParamInfo<WaitCase>& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, FirstStepRunsAtOnceAndAHandleStopsIt) {
  RoutineHandle handle = MakeOwner().StartRoutine(Forever(&steps, &freed));
  EXPECT_EQ(steps, 1);
  StepFrames(2);
  // One step when started plus one in each of the two frames.
  EXPECT_EQ(steps, 3);
  EXPECT_TRUE(handle.IsRunning());

  handle.Stop();
  EXPECT_TRUE(freed) << "a stopped routine's frame and locals go at once";
  EXPECT_FALSE(handle.IsRunning());
  StepFrames(2);
  EXPECT_EQ(steps, 3);
}

TEST_F(RoutineTest, StopsWhenItsOwnerIsDestroyed) {
  Owner& owner = MakeOwner();
  RoutineHandle handle = owner.StartRoutine(Forever(&steps, &freed));
  Destroy(owner.gameObject());
  StepFrame();
  EXPECT_EQ(steps, 2) << "a deferred destroy lets the routine run to the end of the frame";
  EXPECT_TRUE(freed);
  EXPECT_FALSE(handle.IsRunning());
  StepFrame();
  EXPECT_EQ(steps, 2);
}

// The owner pointer dangles after DestroyImmediate, so nothing may use it from there on. The
// second increment is not reached, because the routine is dropped at the suspension before it.
Routine DestroysItsOwner(Owner* owner, int* after, bool* freed) {
  FrameGuard guard{freed};
  co_await NextFrame();
  DestroyImmediate(owner->gameObject());
  ++*after;  // runs on to its next suspension
  co_await NextFrame();
  ++*after;
}

TEST_F(RoutineTest, MayDestroyItsOwnOwner) {
  int after = 0;
  Owner& owner = MakeOwner();
  owner.StartRoutine(DestroysItsOwner(&owner, &after, &freed));
  StepFrames(3);
  EXPECT_EQ(after, 1);
  EXPECT_TRUE(freed);
}

// The name is taken by value: a reference to the caller's temporary would dangle after the first
// suspension.
Routine Step(std::vector<std::string>* journal, std::string name, int frames) {
  journal->push_back(name + " begins");
  co_await WaitFrames(frames);
  journal->push_back(name + " ends");
}

// Waits in two ways: on the handle of a routine started separately on the owner, and on a routine
// awaited directly, which runs as part of this one.
Routine Waiter(Owner* owner, std::vector<std::string>* journal) {
  RoutineHandle inner = owner->StartRoutine(Step(journal, "inner", 2));
  co_await inner;
  journal->push_back("waiter goes on");
  co_await Step(journal, "inline", 1);
  journal->push_back("waiter ends");
}

TEST_F(RoutineTest, WaitsForOtherRoutinesStartedOrInline) {
  Owner& owner = MakeOwner();
  owner.StartRoutine(Waiter(&owner, &journal));
  EXPECT_THAT(journal, ElementsAre("inner begins"));
  // Inner waits two frames and ends in frame 2, where the waiter goes on and begins the inline
  // step. That step waits one frame, so everything ends in frame 3.
  StepFrame();
  StepFrame();
  EXPECT_THAT(journal, ElementsAre("inner begins", "inner ends", "waiter goes on", "inline begins"))
      << "the waiter goes on in the frame the inner routine ends";
  StepFrame();
  EXPECT_EQ(journal.back(), "waiter ends");
  EXPECT_EQ(engine().routines().runningCount(), 0u);
}

// Throws after a suspension, so the exception comes up while the engine is stepping and not inside
// StartRoutine.
Routine Fails() {
  co_await NextFrame();
  throw std::runtime_error("download broke");
}

// An exception from a routine awaited inline comes out of the co_await, so an ordinary try block
// catches it.
Routine CatchesInline(std::vector<std::string>* journal) {
  try {
    co_await Fails();
  } catch (const std::runtime_error& error) {
    journal->push_back(std::string("caught: ") + error.what());
  }
}

TEST_F(RoutineTest, AnEscapingExceptionIsLoggedWithTheOwnersPath) {
  testsupport::LogCapture log;
  MakeOwner("Loader").StartRoutine(Fails());
  MakeOwner("Catcher").StartRoutine(CatchesInline(&journal));
  // Started after the failing routine, it shows that one failure does not keep the others from
  // running: one step at the start and two frames make 3.
  MakeOwner("Ticker").StartRoutine(Forever(&steps, &freed));
  StepFrames(2);
  EXPECT_TRUE(log.Has(LogLevel::Error, "routine of Loader (platform::(anonymous namespace)::Owner) failed: download "
                                       "broke"));
  EXPECT_EQ(log.Count(LogLevel::Error), 1) << "an exception caught inside the routine is not an error";
  EXPECT_THAT(journal, ElementsAre("caught: download broke"));
  EXPECT_EQ(steps, 3);
}

// Suspends before its first entry, so starting it writes nothing and the journal holds one frame's
// entries only.
Routine Note(std::vector<std::string>* journal) {
  for (;;) {
    co_await NextFrame();
    journal->push_back("routine");
  }
}

TEST_F(RoutineTest, ResumeBetweenUpdateAndLateUpdate) {
  Owner& owner = MakeOwner();
  owner.journal = &journal;
  owner.StartRoutine(Note(&journal));
  StepFrame();
  EXPECT_THAT(journal, ElementsAre("Update", "routine", "LateUpdate"));
}

}  // namespace
}  // namespace platform
