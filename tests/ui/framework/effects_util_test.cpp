/*
 * Checks the click effect, which enlarges a button at once, animates it back to its rest scale and
 * then runs an action. Each case runs with the default pop and with a pop of 1.3, first for a
 * single tap and then for taps that interrupt one another. The taps' numbers collect in
 * `finished`, which shows both that the actions ran and in which order.
 */
#include "ui/framework/effects_util.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "support/case_name.h"
#include "support/engine_harness.h"

namespace {

using platform::Vec3;

struct PopCase {
  const char* name;
  float scale;  // 0: the default pop
  friend std::ostream& operator<<(std::ostream& os, const PopCase& c) { return os << c.name; }
};

class ClickPopTest : public testsupport::EngineTest, public testing::WithParamInterface<PopCase> {
 protected:
  void Pop(platform::GameObject& target, int tap) {
    auto done = [this, tap] { finished.push_back(tap); };
    if (GetParam().scale == 0) {
      EffectsUtil::ButtonClickEffect(target, done);
    } else {
      EffectsUtil::ButtonClickEffect(target, GetParam().scale, done);
    }
  }
  float PopScale() const { return GetParam().scale == 0 ? EffectsUtil::kDefaultPop : GetParam().scale; }

  // Not the unit scale, so a pop that ended at 1 instead of the button's own scale would fail.
  // With a pop of 1.3 the jump goes to (2.6, 2.6, 1.3).
  const Vec3 rest{2, 2, 1};
  std::vector<int> finished;
};

TEST_P(ClickPopTest, JumpsThenEndsAtTheRestScaleExactly) {
  platform::GameObject& button = platform::GameObject::Create("Button");
  button.transform().localScale = rest;
  Pop(button, 1);
  EXPECT_EQ(button.transform().localScale, rest * PopScale());
  StepSeconds(EffectsUtil::kDefaultDuration);
  StepFrames(2);
  EXPECT_EQ(button.transform().localScale, rest);
  EXPECT_EQ(finished, std::vector<int>{1});
}

// A pop that started from a scale caught mid-pop would end there: taps in a
// quick row would leave the button larger each time.
TEST_P(ClickPopTest, RapidPopsNeverRatchet) {
  platform::GameObject& button = platform::GameObject::Create("Button");
  button.transform().localScale = rest;
  for (int tap = 1; tap <= 10; ++tap) {
    Pop(button, tap);
    // Three frames are shorter than the pop, so the next tap catches the button still enlarged.
    StepFrames(3);
    EXPECT_NE(button.transform().localScale, rest) << "tap " << tap << " is mid-pop";
  }
  StepSeconds(EffectsUtil::kDefaultDuration);
  StepFrames(2);
  EXPECT_EQ(button.transform().localScale, rest);
  EXPECT_EQ(finished, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10})) << "every tap keeps its action, in order";
}

INSTANTIATE_TEST_SUITE_P(Pops, ClickPopTest, testing::Values(PopCase{"default pop", 0}, PopCase{"pop of 1.3", 1.3F}),
                         testsupport::CaseNames());

}  // namespace
