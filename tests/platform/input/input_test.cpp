/*
 * Feeds raw pointer, key, wheel and accelerometer input and checks what a frame then reads.
 * Feeding only queues; BeginFrame is the step that turns the queue into the state returned by the
 * getters and calls the listeners. A test therefore always feeds first, begins the frame and then
 * reads. Touches are polled as one phase per finger and frame, while listeners hear each sample.
 */
#include "platform/input/input.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "support/case_name.h"

namespace platform {
namespace {

using testing::ElementsAre;
using Phase = PointerPhase;

// What the app fed before each frame, and the touches that frame reads
// (finger id and phase, in the order the fingers went down).
struct Frame {
  // May be left empty for a frame without input. Calling an empty std::function throws, which is
  // why the test checks it first.
  std::function<void(Input&)> feed;
  std::vector<std::pair<int, Phase>> touches;
};

struct TouchCase {
  const char* name;
  std::vector<Frame> frames;
  friend std::ostream& operator<<(std::ostream& os, const TouchCase& c) { return os << c.name; }
};

class TouchPhaseTest : public testing::TestWithParam<TouchCase> {};

TEST_P(TouchPhaseTest, EachFrameReadsThePointersAsTheyStand) {
  // One Input lives through all frames of a case, so each expected list also depends on the frames
  // before it.
  Input input;
  int frame = 0;
  for (const Frame& step : GetParam().frames) {
    ++frame;
    if (step.feed) step.feed(input);
    input.BeginFrame();
    std::vector<std::pair<int, Phase>> seen;
    // The index follows the order in which the fingers went down, not their ids, so the comparison
    // covers that order too.
    for (std::size_t i = 0; i < input.touchCount(); ++i) seen.emplace_back(input.GetTouch(i).fingerId, input.GetTouch(i).phase);
    EXPECT_EQ(seen, step.touches) << "frame " << frame;
  }
}

INSTANTIATE_TEST_SUITE_P(Sequences, TouchPhaseTest, testing::Values(
    TouchCase{"down, hold, move, up",
              {{[](Input& in) { in.PointerDown(0, {10, 10}); }, {{0, Phase::Began}}},
               {{}, {{0, Phase::Stationary}}},
               {[](Input& in) { in.PointerMove(0, {30, 10}); }, {{0, Phase::Moved}}},
               {[](Input& in) { in.PointerUp(0, {30, 10}); }, {{0, Phase::Ended}}},
               {{}, {}}}},
    TouchCase{"a tap between two frames still begins and ends",
              {{[](Input& in) {
                  // Both samples arrive before the same frame, but a touch shows one phase per
                  // frame. Began is read first, Ended is held over to the second frame, and the
                  // third has no touch left.
                  in.PointerDown(0, {10, 10});
                  in.PointerUp(0, {10, 10});
                }, {{0, Phase::Began}}},
               {{}, {{0, Phase::Ended}}},
               {{}, {}}}},
    TouchCase{"two fingers keep the order they went down in",
              {{[](Input& in) {
                  // Finger 4 goes down before finger 2 and so stays at index 0, although its id is
                  // higher.
                  in.PointerDown(4, {10, 10});
                  in.PointerDown(2, {90, 10});
                }, {{4, Phase::Began}, {2, Phase::Began}}},
               {[](Input& in) {
                  // The lifted finger keeps its place in the frame that reads its end. One frame
                  // later it is gone, and finger 2 has moved up to index 0.
                  in.PointerUp(4, {10, 10});
                  in.PointerMove(2, {80, 10});
                }, {{4, Phase::Ended}, {2, Phase::Moved}}},
               {{}, {{2, Phase::Stationary}}}}},
    TouchCase{"a cancelled pointer ends as cancelled",
              {{[](Input& in) { in.PointerDown(0, {10, 10}); }, {{0, Phase::Began}}},
               {[](Input& in) { in.PointerCancel(0); }, {{0, Phase::Canceled}}},
               {{}, {}}}},
    TouchCase{"moves and ups of unknown pointers are ignored",
              {{[](Input& in) {
                  // Pointer 7 never went down, so neither sample may create a touch.
                  in.PointerMove(7, {1, 1});
                  in.PointerUp(7, {1, 1});
                }, {}}}},
    TouchCase{"a second down without an up starts the pointer afresh",
              {{[](Input& in) { in.PointerDown(0, {10, 10}); }, {{0, Phase::Began}}},
               {[](Input& in) { in.PointerDown(0, {50, 50}); }, {{0, Phase::Began}}}}}),
                         testsupport::CaseNames());

TEST(InputTest, MovesAddUpToTheFramesDelta) {
  Input input;
  input.PointerDown(0, {10, 10});
  input.BeginFrame();
  input.PointerMove(0, {15, 12});
  input.PointerMove(0, {25, 20});
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).position, (Vec2{25, 20}));
  // Measured from the position of the last frame: 25 − 10 = 15 and 20 − 10 = 10. Counting from the
  // last move at (15, 12) would give (10, 8).
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{15, 10}));
  // Nothing was fed, so the finger stays where it is and its delta falls back to zero.
  input.BeginFrame();
  EXPECT_EQ(input.GetTouch(0).deltaPosition, (Vec2{}));
  // One finger is down, so index 1 is just past the end.
  EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

TEST(InputTest, TheBackKeyGoesDownAndUpOnceEach) {
  Input input;
  input.KeyDown(Key::Back);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Back));
  EXPECT_TRUE(input.GetKey(Key::Back));
  input.KeyDown(Key::Back);  // a repeat while held is no new press
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Back));
  EXPECT_TRUE(input.GetKey(Key::Back));
  input.KeyUp(Key::Back);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyUp(Key::Back));
  EXPECT_FALSE(input.GetKey(Key::Back));
  // Pressed and released between two frames: still one press.
  input.KeyDown(Key::Back);
  // Unlike a touch, whose end waits a frame, a key reports its press and its release in the same
  // frame.
  input.KeyUp(Key::Back);
  input.BeginFrame();
  EXPECT_TRUE(input.GetKeyDown(Key::Back));
  EXPECT_TRUE(input.GetKeyUp(Key::Back));
  input.BeginFrame();
  EXPECT_FALSE(input.GetKeyDown(Key::Back));
}

// Listeners are given the whole sequence: the move is heard although down, move and up all arrive
// before a single frame, where polling would show just one phase.
TEST(InputTest, SamplesReachListenersInTheOrderFedAtTheInputStep) {
  Input input;
  std::vector<Phase> heard;
  std::vector<float> wheel;
  input.onPointer.Add([&](const PointerSample& sample) { heard.push_back(sample.phase); });
  input.onWheel.Add([&](Vec2, Vec2 steps) { wheel.push_back(steps.y); });
  input.PointerDown(0, {1, 1});
  input.PointerMove(0, {2, 2});
  input.Wheel({1, 1}, {0, -2});
  input.PointerUp(0, {2, 2});
  EXPECT_TRUE(heard.empty()) << "nothing is handed on before the frame";
  input.BeginFrame();
  EXPECT_THAT(heard, ElementsAre(Phase::Began, Phase::Moved, Phase::Ended));
  EXPECT_THAT(wheel, ElementsAre(-2));
  // The samples were used up by the first frame, so a second one must not hand them on again.
  input.BeginFrame();
  EXPECT_EQ(heard.size(), 3u);
}

TEST(InputTest, TheAccelerometerReadsZeroUntilFed) {
  Input input;
  EXPECT_EQ(input.acceleration(), (Vec3{}));
  input.SetAcceleration({0, -1, 0});
  // The reading is held back like other input, so it cannot change in the middle of a frame.
  EXPECT_EQ(input.acceleration(), (Vec3{})) << "until the next frame";
  input.BeginFrame();
  EXPECT_EQ(input.acceleration(), (Vec3{0, -1, 0}));
}

}  // namespace
}  // namespace platform
