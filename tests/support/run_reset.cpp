// Every test starts and ends with a fresh run state, so no test depends on
// what another left behind, in whatever order they run in one process.

#include <gtest/gtest.h>

#include "platform/engine/run_context.h"

namespace {

class RunResetListener final : public testing::EmptyTestEventListener {
  // Before the fixture is made, and after it is gone.
  void OnTestStart(const testing::TestInfo&) override { platform::RunContext::Reset(); }
  void OnTestEnd(const testing::TestInfo&) override { platform::RunContext::Reset(); }
};

[[maybe_unused]] const bool kInstalled = [] {
  testing::UnitTest::GetInstance()->listeners().Append(new RunResetListener);
  return true;
}();

}  // namespace
