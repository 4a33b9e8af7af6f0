/*
 * Exercises the Event callback list: registration by owner, changes made by handlers while the
 * list runs, nested invocation, owners destroyed by the world, and handlers that throw. Handlers
 * append to a local vector or counter, so the tests can check both which ones ran and in what
 * order.
 */
#include "platform/scene/event.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/scene/world.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"

namespace platform {
namespace {

using testing::ElementsAre;

// Registers itself as the owner, so Remove(&a) finds its entry. The callback captures this, so the
// listener must stay at its address for as long as the event may call it.
struct Listener {
  std::vector<std::string>* heard;
  std::string name;
  void Subscribe(Event<int>& event) {
    event.Add(this, [this](int value) { heard->push_back(name + std::to_string(value)); });
  }
};

TEST(EventTest, RemoveThenAddRegistersOnce) {
  Event<int> event;
  std::vector<std::string> heard;
  Listener a{&heard, "a"};
  for (int i = 0; i < 3; ++i) {
    event.Remove(&a);
    a.Subscribe(event);
  }
  event.Invoke(1);
  EXPECT_THAT(heard, ElementsAre("a1"));

  a.Subscribe(event);
  EXPECT_EQ(event.Count(), 2u) << "a plain add appends, as a callback list does";
  event.Remove(&a);
  EXPECT_TRUE(event.Empty());
  EXPECT_FALSE(event.Invoke(2)) << "an empty event invokes nothing";
}

TEST(EventTest, HandlersMayChangeTheListWhileItRuns) {
  Event<> event;
  std::vector<std::string> heard;
  // Only the addresses matter; they serve as three distinct owners.
  int owners[3] = {};
  event.Add(&owners[0], [&] {
    heard.push_back("first");
    event.Remove(&owners[1]);                              // not yet called: skipped
    event.Add(&owners[2], [&] { heard.push_back("late"); });  // waits for the next invocation
    event.Remove(&owners[0]);                              // itself: finishes safely
  });
  event.Add(&owners[1], [&] { heard.push_back("second"); });
  // The first handler removes the second before its turn, adds a late one and removes itself. One
  // line is heard now, and only the late handler is left for the next round.
  event.Invoke();
  EXPECT_THAT(heard, ElementsAre("first"));

  heard.clear();
  event.Invoke();
  EXPECT_THAT(heard, ElementsAre("late"));
}

TEST(EventTest, NestedInvocationsSeeTheSameList) {
  Event<int> event;
  std::vector<int> heard;
  event.Add([&](int depth) {
    heard.push_back(depth);
    // Invoke(0) calls Invoke(1), which calls Invoke(2), where the recursion ends. The handler has
    // to stay callable while its own outer calls are unfinished.
    if (depth < 2) event.Invoke(depth + 1);
  });
  event.Invoke(0);
  EXPECT_THAT(heard, ElementsAre(0, 1, 2));
}

class Subscriber : public Component {};

class EventOwnerTest : public testsupport::EngineTest {};

TEST_F(EventOwnerTest, DropsCallbacksOfDestroyedOwners) {
  Event<> event;
  int calls = 0;
  Subscriber& subscriber = GameObject::Create("Counter").AddComponent<Subscriber>();
  event.Add(&subscriber, [&] { ++calls; });
  event.Invoke();
  DestroyImmediate(subscriber.gameObject());
  // False means that no callback ran. The entry is also gone afterwards, although nobody called
  // Remove for the subscriber.
  EXPECT_FALSE(event.Invoke());
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(event.Empty());
}

TEST(EventTest, IsolatedInvocationLogsAFaultyHandlerAndGoesOn) {
  testsupport::LogCapture log;
  Event<> event;
  bool reached = false;
  event.Add([] { throw std::runtime_error("listener broke"); });
  event.Add([&] { reached = true; });
  // The text passed here becomes the start of the logged message, ahead of "failed:" and the
  // exception's own text.
  event.InvokeIsolated("wallet listener");
  EXPECT_TRUE(reached);
  EXPECT_TRUE(log.Has(LogLevel::Error, "wallet listener failed: listener broke"));
  EXPECT_THROW(event.Invoke(), std::runtime_error) << "a plain invocation lets the caller see it";
}

}  // namespace
}  // namespace platform
