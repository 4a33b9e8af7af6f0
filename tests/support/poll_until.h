#pragma once
// Steps an asynchronous service until a condition holds, a bounded number of
// times, with a short sleep between steps so a local server can answer.
// Returns whether the condition came true; nothing here measures durations.

#include <chrono>
#include <thread>

namespace testsupport {

template <class Poll, class Condition>
bool PollUntil(Poll&& poll, Condition&& condition, int maxSteps = 3000) {
  for (int step = 0; step < maxSteps; ++step) {
    poll();
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

}  // namespace testsupport
