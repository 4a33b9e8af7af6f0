/*
 * Checks the tween runner that the engine steps once a frame: what each kind of tween writes, when
 * it starts and ends, and what stops it early. Tests start tweens through Tweens(), step frames,
 * then read the target or what the callbacks recorded. The returned handle only names a tween, so
 * dropping it leaves the tween running. A tween ends by completing, by being cancelled, by losing
 * its target or by a callback that throws, and only the first of these runs its completion.
 */
#include "platform/tween/tween_runner.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "support/case_name.h"
#include "support/engine_harness.h"
#include "support/log_capture.h"
#include "support/recorder.h"

namespace platform {
namespace {

using testing::ElementsAre;

// Ten frames a second: a one-second tween takes ten steps.
class TweenTest : public testsupport::EngineTest {
 protected:
  TweenTest() : EngineTest(10) {}

  // Made with a rect transform, because the anchored cases dereference rectTransform() without a
  // check.
  GameObject& Ui(const char* name) { return GameObject::Create(name, nullptr, TransformKind::Rect); }

  testsupport::Journal journal;
};

// A tween of one kind from its start to its end over one second, and how to
// read what it moves (one float per axis it moves).
struct KindCase {
  const char* name;
  // Puts the object in its starting state, where that matters, and then starts the tween.
  std::function<Tween(GameObject&)> start;
  std::function<Vec3(GameObject&)> read;
  // What read should return after half a second; unused axes are 0.
  Vec3 half;
  Vec3 end;
  friend std::ostream& operator<<(std::ostream& os, const KindCase& c) { return os << c.name; }
};

// Takes the frame rate and helpers from TweenTest and adds the parameter, which is why it uses
// WithParamInterface and not TestWithParam.
class TweenKindTest : public TweenTest, public testing::WithParamInterface<KindCase> {};

TEST_P(TweenKindTest, MovesItsTargetFromStartToEnd) {
  GameObject& object = Ui("Target");
  const KindCase& kind = GetParam();
  int completions = 0;
  // The handle is a temporary that is gone after this line, yet the tween runs on.
  kind.start(object).OnComplete([&] { ++completions; });
  StepSeconds(0.5);
  const Vec3 half = kind.read(object);
  EXPECT_NEAR(half.x, kind.half.x, 1e-4f);
  EXPECT_NEAR(half.y, kind.half.y, 1e-4f);
  EXPECT_NEAR(half.z, kind.half.z, 1e-4f);
  EXPECT_EQ(completions, 0);
  StepSeconds(0.5);
  // Exact, unlike the half-way check: the final step must write the end value itself, not an
  // interpolation that rounds close to it.
  EXPECT_EQ(kind.read(object), kind.end) << "the last step lands exactly on the end";
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tweens().IsTweening(object));
  // Another second shows that the completion does not repeat.
  StepSeconds(1);
  EXPECT_EQ(completions, 1);
}

// The single-axis cases start with odd values on the other axes, such as 7 and 1 around a height
// going from -5 to 0, to show that those stay untouched. The text case uses SetFrom, so it runs
// from 0 to 0.5 whatever alpha the text had. The value tweens write nothing themselves; their
// OnUpdate moves the object so that read has something to look at.
INSTANTIATE_TEST_SUITE_P(Kinds, TweenKindTest, testing::Values(
    KindCase{"scale",
             [](GameObject& o) {
               o.transform().localScale = Vec3::All(0.01f);
               return Tweens().Scale(o, Vec3::All(1), 1);
             },
             [](GameObject& o) { return o.transform().localScale; }, Vec3::All(0.505f), Vec3::All(1)},
    KindCase{"local position", [](GameObject& o) { return Tweens().MoveLocal(o, {2, -4, 6}, 1); },
             [](GameObject& o) { return o.transform().localPosition; }, {1, -2, 3}, {2, -4, 6}},
    KindCase{"local height",
             [](GameObject& o) {
               o.transform().localPosition = {7, -5, 1};
               return Tweens().MoveLocal(o, Axis::Y, 0, 1);
             },
             [](GameObject& o) { return o.transform().localPosition; }, {7, -2.5f, 1}, {7, 0, 1}},
    KindCase{"anchored position", [](GameObject& o) { return Tweens().MoveAnchored(*o.rectTransform(), {100, 40}, 1); },
             [](GameObject& o) { return Vec3{o.rectTransform()->anchoredPosition.x, o.rectTransform()->anchoredPosition.y, 0}; },
             {50, 20, 0}, {100, 40, 0}},
    KindCase{"anchored x",
             [](GameObject& o) {
               o.rectTransform()->anchoredPosition = {-300, 9};
               return Tweens().MoveAnchored(*o.rectTransform(), Axis::X, 0, 1);
             },
             [](GameObject& o) { return Vec3{o.rectTransform()->anchoredPosition.x, o.rectTransform()->anchoredPosition.y, 0}; },
             {-150, 9, 0}, {0, 9, 0}},
    KindCase{"image alpha", [](GameObject& o) { return Tweens().Alpha(o.AddComponent<Image>(), 0, 1); },
             [](GameObject& o) { return Vec3{o.GetComponent<Image>()->color.a, 0, 0}; }, {0.5f, 0, 0}, {0, 0, 0}},
    KindCase{"text alpha", [](GameObject& o) { return Tweens().Alpha(o.AddComponent<Text>(), 0.5f, 1).SetFrom(0.0f); },
             [](GameObject& o) { return Vec3{o.GetComponent<Text>()->alpha(), 0, 0}; }, {0.25f, 0, 0}, {0.5f, 0, 0}},
    KindCase{"group alpha", [](GameObject& o) { return Tweens().Alpha(o.AddComponent<CanvasGroup>(), 0, 1); },
             [](GameObject& o) { return Vec3{o.GetComponent<CanvasGroup>()->alpha, 0, 0}; }, {0.5f, 0, 0}, {0, 0, 0}},
    KindCase{"float value",
             [](GameObject& o) {
               return Tweens().Value(&o, 10, 20, 1).OnUpdate([&o](float v) { o.transform().localPosition.x = v; });
             },
             [](GameObject& o) { return Vec3{o.transform().localPosition.x, 0, 0}; }, {15, 0, 0}, {20, 0, 0}},
    KindCase{"vector value",
             [](GameObject& o) {
               return Tweens().Value(&o, Vec3{}, Vec3{2, 4, 8}, 1).OnUpdate([&o](Vec3 v) { o.transform().localPosition = v; });
             },
             [](GameObject& o) { return o.transform().localPosition; }, {1, 2, 4}, {2, 4, 8}}),
                         testsupport::CaseNames());

TEST_F(TweenTest, EasesShapeTheWay) {
  std::vector<float> eased;
  std::vector<float> authored;
  // A null target means that no object's lifetime bounds the tween.
  Tweens().Value(nullptr, 0, 100, 1).SetEase(EaseType::easeOutQuad).OnUpdate([&](float v) { eased.push_back(v); });
  Tweens().Value(nullptr, 0, 100, 1).SetEase(AnimationCurve::EaseInOut(0, 0, 1, 1)).OnUpdate([&](float v) {
    authored.push_back(v);
  });
  StepSeconds(1);
  // One update for each of the ten frames: the start value 0 is not reported, so index 4 is the
  // state at 0.5 s.
  ASSERT_EQ(eased.size(), 10u);
  EXPECT_NEAR(eased[4], 75, 1e-3f);   // half the time, three quarters of the way
  EXPECT_NEAR(authored[4], 50, 1e-3f);
  EXPECT_NEAR(authored[1], 10.4f, 1e-3f);  // 3s² − 2s³ at s = 0.2
  EXPECT_EQ(eased.back(), 100);
}

TEST_F(TweenTest, GameTimeStopsWithTheTimeScaleUnscaledTimeGoesOn) {
  float game = 0;
  float unscaled = 0;
  Tweens().Value(nullptr, 0, 1, 1).OnUpdate([&](float v) { game = v; });
  Tweens().Value(nullptr, 0, 1, 1).SetUnscaledTime().OnUpdate([&](float v) { unscaled = v; });
  // Set after both tweens were made, so the scale is seen to act on a running tween and not just
  // at its creation.
  engine().time().timeScale = 0;
  StepSeconds(0.5);
  EXPECT_EQ(game, 0);
  EXPECT_NEAR(unscaled, 0.5f, 1e-5f);
}

TEST_F(TweenTest, ADelayWaitsAndTheStartIsReadWhenItStarts) {
  GameObject& object = Ui("Panel");
  Tweens().Scale(object, Vec3::All(2), 1).SetDelay(0.5);
  StepSeconds(0.3);
  EXPECT_EQ(object.transform().localScale, Vec3::One()) << "still waiting";
  object.transform().localScale = Vec3::All(0);
  // One second in all, so 0.5 s into a tween from 0 to 2, which gives 1. Had the start been read
  // at creation, when the scale was 1, this would be 1.5.
  StepSeconds(0.7);  // started at 0.5, half way now
  EXPECT_NEAR(object.transform().localScale.x, 1, 1e-4f);
}

TEST_F(TweenTest, DelayedCallsCountFromTheFrameAfterTheyAreMade) {
  std::vector<std::int64_t> calledAt;
  auto note = [&] { calledAt.push_back(engine().time().frameCount); };
  Tweens().DelayedCall(nullptr, 0.3, note);
  auto& maker = GameObject::Create("Maker").AddComponent<testsupport::Recorder>(journal, "maker");
  // Made in frame 2's update, before its tween step: its time runs from frame 3 on.
  maker.onUpdate = [&] {
    if (engine().time().frameCount == 2) Tweens().DelayedCall(nullptr, 0.1, note);
  };
  StepFrames(4);
  // The first call is made before frame 1 and its 0.3 s end in frame 3. The second waits one frame
  // of 0.1 s; if the frame that made it counted, it would come in frame 2.
  EXPECT_THAT(calledAt, ElementsAre(3, 3));
}

TEST_F(TweenTest, CancelledTweensStopWithoutCompleting) {
  GameObject& a = Ui("A");
  GameObject& b = Ui("B");
  int completions = 0;
  const Tween byId = Tweens().MoveLocal(a, {10, 0, 0}, 1).OnComplete([&] { ++completions; });
  Tweens().Scale(b, Vec3::All(3), 1).OnComplete([&] { ++completions; });
  Tweens().Value(&b, 0, 1, 1).OnComplete([&] { ++completions; });
  Tweens().Value(&a, 0, 1, 1).OnComplete([&] { ++completions; });
  StepSeconds(0.5);
  // Cancel is called on a copy, because byId is const. Both name the same tween, so byId reports
  // it stopped as well.
  Tween(byId).Cancel();
  // Cancels by object, which ends both the scale and the value tween of b.
  Tweens().Cancel(b);
  EXPECT_FALSE(byId.IsRunning());
  EXPECT_FALSE(Tweens().IsTweening(b));
  EXPECT_TRUE(Tweens().IsTweening(a)) << "its value tween goes on";
  StepSeconds(1);
  // Only a's value tween is left to complete. The others stay where half a second took them: 5 of
  // 10 for the position, and 2 between 1 and 3 for the scale.
  EXPECT_EQ(completions, 1);
  EXPECT_NEAR(a.transform().localPosition.x, 5, 1e-4f);
  EXPECT_NEAR(b.transform().localScale.x, 2, 1e-4f);
}

TEST_F(TweenTest, AStaleIdNamesNoLaterTween) {
  Tween first = Tweens().DelayedCall(nullptr, 0, [] {});
  StepFrame();
  int calls = 0;
  Tween second = Tweens().DelayedCall(nullptr, 1, [&] { ++calls; });  // may reuse the first one's slot
  // Must do nothing to the second tween, even if that one now occupies the same slot.
  first.Cancel();
  // If the old handle reached the second tween, this callback would replace or join its completion
  // and fail the test when it ends.
  first.OnComplete([] { FAIL() << "set on an ended tween"; });
  EXPECT_TRUE(second.IsRunning());
  StepSeconds(1);
  EXPECT_EQ(calls, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetGoesEndsSilently) {
  GameObject& panel = Ui("Panel");
  CanvasGroup& group = panel.AddComponent<CanvasGroup>();
  GameObject& other = Ui("Other");
  int calls = 0;
  // Updates and completions share one counter, so an ending that was not silent would show as an
  // extra call.
  Tweens().Scale(panel, Vec3::All(2), 1).OnUpdate([&](Vec3) { ++calls; }).OnComplete([&] { ++calls; });
  Tweens().Alpha(group, 0, 1).OnUpdate([&](float) { ++calls; }).OnComplete([&] { ++calls; });
  Tweens().Value(&other, 0, 1, 1).OnUpdate([&](float) { ++calls; }).OnComplete([&] { ++calls; });
  StepFrame();
  EXPECT_EQ(calls, 3);
  DestroyImmediate(group);  // the component it writes
  Destroy(other);           // at the end of this frame: it still steps now
  StepFrame();
  // Two more calls, from the scale and value tweens. The alpha tween ended with its component
  // although the panel still exists.
  EXPECT_EQ(calls, 5);
  DestroyImmediate(panel);
  StepSeconds(2);
  EXPECT_EQ(calls, 5);
  // The tweens of destroyed targets are also removed from the runner, not merely muted.
  EXPECT_EQ(Tweens().runningCount(), 0u);
}

TEST_F(TweenTest, AFailingCallbackIsLoggedWithItsObjectAndEndsOnlyItsTween) {
  testsupport::LogCapture log;
  GameObject& parent = Ui("Canvas");
  GameObject& child = GameObject::Create("Toast", &parent);
  int completions = 0;
  // Throws on its first update and ends there. Its completion is not run, so the count below comes
  // from the third tween alone.
  Tweens().Value(&child, 0, 1, 1).OnUpdate([](float) { throw std::runtime_error("bad step"); }).OnComplete([&] {
    ++completions;
  });
  Tweens().DelayedCall(&child, 0.1, [] { throw std::runtime_error("bad end"); });
  Tweens().Value(nullptr, 0, 1, 1).OnComplete([&] { ++completions; });
  StepSeconds(1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Has(LogLevel::Error, "tween update of Canvas/Toast failed: bad step"));
  EXPECT_TRUE(log.Has(LogLevel::Error, "tween completion of Canvas/Toast failed: bad end"));
  // One error per failing tween: a tween that went on after throwing would log again in later
  // frames.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST_F(TweenTest, CallbacksMayStartAndCancelTweens) {
  GameObject& object = Ui("Button");
  std::vector<float> scales;
  // Declared ahead of the tween so that its own update can capture it. It is assigned before any
  // frame runs, so the callback finds a valid handle.
  Tween self;
  // A click pop: grow, then shrink back from the completion.
  Tweens().Scale(object, Vec3::All(1.1f), 0.2).OnComplete([&] {
    Tweens().Scale(object, Vec3::One(), 0.2).OnUpdate([&](Vec3 s) { scales.push_back(s.x); });
  });
  // Steps give 0.1, 0.2, 0.3, so the tween cancels itself during its third update.
  self = Tweens().Value(nullptr, 0, 1, 1).OnUpdate([&](float v) {
    if (v > 0.25f) self.Cancel();
  });
  StepSeconds(1);
  // The second tween starts from the 1.1 reached by the first and takes two frames, to 1.05 and
  // then 1. There is no entry for the frame in which the completion started it.
  EXPECT_THAT(scales, ElementsAre(testing::FloatNear(1.05f, 1e-4f), 1.0f));
  EXPECT_FALSE(self.IsRunning());
  EXPECT_EQ(Tweens().runningCount(), 0u);
}

}  // namespace
}  // namespace platform
