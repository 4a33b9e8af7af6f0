/*
 * Exercises an AtomicEvent's callback list: concurrent subscription from several threads, removal
 * and re-adding of one owner, subscribing from inside a running handler, and skipping an owner
 * that has been destroyed. The last test needs the engine fixture because its owner is a real
 * GameObject in a world.
 */
#include "platform/scene/atomic_event.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "platform/scene/game_object.h"
#include "support/engine_harness.h"

namespace {

TEST(AtomicEventTest, SubscriptionFromManyThreadsLosesNoCallback) {
  platform::AtomicEvent<int> event;
  constexpr int kThreads = 8;
  constexpr int kEach = 200;
  // Thread t uses elements t * 200 + i, so thread 3 has 600 to 799. Distinct addresses keep one
  // thread's Remove from touching another's entry.
  std::vector<int> owners(kThreads * kEach);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        const void* owner = &owners[static_cast<std::size_t>(t * kEach + i)];
        event.Add(owner, [](int) {});
        // Odd values of i remove their own entry, so 100 of 200 remain per thread and 800 in
        // total.
        if (i % 2 == 1) event.Remove(owner);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(event.Count(), static_cast<std::size_t>(kThreads * kEach / 2));
}

TEST(AtomicEventTest, RemoveThenAddRegistersOnceAndHandlersMaySubscribeWhileRunning) {
  platform::AtomicEvent<int> event;
  int owner = 0;
  std::vector<int> heard;
  EXPECT_FALSE(event.Invoke(1)) << "an empty event calls nothing";
  for (int i = 0; i < 3; ++i) {
    event.Remove(&owner);
    event.Add(&owner, [&](int value) {
      heard.push_back(value);
      event.Add(&heard, [&](int later) { heard.push_back(-later); });  // counts from the next invocation
    });
  }
  EXPECT_TRUE(event.Invoke(1));
  EXPECT_EQ(heard, std::vector<int>{1});
  event.Clear();
  EXPECT_TRUE(event.Empty());
}

class AtomicEventOwnerTest : public testsupport::EngineTest {};

TEST_F(AtomicEventOwnerTest, ADestroyedOwnersCallbacksAreSkipped) {
  platform::AtomicEvent<> event;
  platform::GameObject& owner = platform::GameObject::Create("Listener");
  int calls = 0;
  event.Add(&owner, [&] { ++calls; });
  world().DestroyImmediate(owner);
  EXPECT_FALSE(event.Invoke());
  EXPECT_EQ(calls, 0);
}

}  // namespace
