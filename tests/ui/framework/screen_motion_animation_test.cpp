/*
 * Runs the pop up, slide and slide with fade animations through the same show and hide tests,
 * comparing the screen with a table of expected poses. UIManagerExtension starts a transition,
 * stepped frames carry it on, and the screen's hook counters tell whether it ended or was cut
 * short. Separate tests cover the base animation, a screen that brings its own canvas group, and a
 * screen with no animation at all.
 */
#include "ui/framework/screen_motion_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

#include "platform/scene/ref.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas_group.h"
#include "support/case_name.h"
#include "support/test_screens.h"
#include "ui/framework/pop_up_screen_animation.h"
#include "ui/framework/slide_screen_animation.h"
#include "ui/framework/slide_screen_with_fade_animation.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

using platform::CanvasGroup;
using platform::GameObject;
using testsupport::BetaView;

// The panel is 900 wide on a 1080 canvas: slides start and end 2080 away.
constexpr float kSlide = 900 + 1080 + 100;

// The defaults describe a panel at rest under a clear tint, so the table names only what differs
// from that.
struct Pose {
  float scale = 1;
  float x = 0;
  float tint = 0;
  bool faded = false;  // the context object carries a canvas group
};

struct Kind {
  std::string name;
  std::function<platform::Template()> make;
  Pose startIn;
  Pose shown;
  Pose hidden;
};

void PrintTo(const Kind& kind, std::ostream* os) { *os << kind.name; }

// Returns a maker instead of a template, so a test builds its own template when it runs and not
// while the global table is being set up. The check on configure matters because calling an empty
// std::function throws.
template <class Animation>
std::function<platform::Template()> Make(std::function<void(Animation&)> configure = {}) {
  return [configure] {
    return testsupport::ScreenTemplate<BetaView, Animation>("BetaView", [configure](BetaView& screen) {
      if (configure) configure(*screen.contextObject->GetComponent<Animation>());
    });
  };
}

// In the fade row the tint stays at 1 throughout, as the canvas group does the fading. That group
// is expected only at the start: both end poses leave faded false, so the animation has to remove
// the group it added.
const Kind kKinds[] = {
    {"pop up", Make<PopUpScreenAnimation>(), {.scale = 0.1f}, {.tint = 0.5f}, {.scale = 0.1f}},
    {"slide", Make<SlideScreenAnimation>(), {.x = kSlide}, {.tint = 0.5f}, {.x = kSlide}},
    {"slide from the left",
     Make<SlideScreenAnimation>([](SlideScreenAnimation& a) { a.direction = -1; }),
     {.x = -kSlide},
     {.tint = 0.5f},
     {.x = -kSlide}},
    {"slide with fade",
     Make<SlideScreenWithFadeAnimation>(),
     {.x = kSlide, .tint = 1, .faded = true},
     {.tint = 1},
     {.x = kSlide, .tint = 1}},
};

class ScreenMotionAnimationTest : public testsupport::UiTest, public testing::WithParamInterface<Kind> {
 protected:
  ScreenMotionAnimationTest() {
    testsupport::RegisterTestScreens();
    screen = platform::Instantiate<BetaView>(GetParam().make(), &canvas());
  }

  GameObject& context() { return *screen->contextObject; }
  GameObject& panel() { return *context().Find("Panel"); }

  void ExpectPose(const Pose& pose) {
    EXPECT_NEAR(panel().transform().localScale.x, pose.scale, 1e-4);
    EXPECT_NEAR(panel().rectTransform()->anchoredPosition.x, pose.x, 1e-2);
    EXPECT_NEAR(context().Find("Tint")->GetComponent<platform::Image>()->alpha(), pose.tint, 1e-4);
    // Compares presence both ways, so a group left behind fails just as an absent one does.
    EXPECT_EQ(context().GetComponent<CanvasGroup>() != nullptr, pose.faded);
  }

  platform::Ref<BetaView> screen;
};

TEST_P(ScreenMotionAnimationTest, ShowAndHideEndInTheirPosesWithTheirHooks) {
  UIManagerExtension::Display(screen.get());
  EXPECT_TRUE(screen->IsScreenActive());
  // No frame has run yet: Display itself must put the screen in its start pose, or the first
  // picture would show the panel at rest.
  ExpectPose(GetParam().startIn);
  StepFrames(3);
  EXPECT_TRUE(screen->IsScreenTransitionRunning());
  EXPECT_EQ(screen->hooks.afterIn, 0);
  StepSeconds(0.3);
  ExpectPose(GetParam().shown);
  EXPECT_FALSE(screen->IsScreenTransitionRunning());
  EXPECT_EQ(screen->hooks.afterIn, 1);

  UIManagerExtension::Hide(screen.get());
  StepFrames(3);
  EXPECT_TRUE(screen->IsScreenActive()) << "shown until the hide ends";
  StepSeconds(0.3);
  ExpectPose(GetParam().hidden);
  EXPECT_FALSE(screen->IsScreenActive());
  EXPECT_EQ(screen->hooks.afterOut, 1);
}

TEST_P(ScreenMotionAnimationTest, ShowingAShownScreenStartsItsShowAgain) {
  UIManagerExtension::Display(screen.get());
  StepSeconds(0.3);
  UIManagerExtension::Display(screen.get());
  // The second show jumps back to the start pose at once instead of staying at rest, and its end
  // runs the after hook a second time.
  ExpectPose(GetParam().startIn);
  StepSeconds(0.3);
  ExpectPose(GetParam().shown);
  EXPECT_EQ(screen->hooks.afterIn, 2);
}

TEST_P(ScreenMotionAnimationTest, AShowCancelsThePendingHide) {
  UIManagerExtension::Display(screen.get());
  StepSeconds(0.3);
  UIManagerExtension::Hide(screen.get());
  StepFrames(4);
  UIManagerExtension::Display(screen.get());
  // Long enough for the cancelled hide to have ended too, so a hide still pending would show up as
  // an inactive screen or a counted hook.
  StepSeconds(0.5);
  EXPECT_TRUE(screen->IsScreenActive()) << "the cut-short hide hid the screen shown again";
  EXPECT_EQ(screen->hooks.afterOut, 0);
  ExpectPose(GetParam().shown);
}

TEST_P(ScreenMotionAnimationTest, AHideCancelsThePendingShow) {
  UIManagerExtension::Display(screen.get());
  StepFrames(4);
  UIManagerExtension::Hide(screen.get());
  // The mirror case: the wait outlasts the cancelled show, whose after hook would otherwise be
  // counted.
  StepSeconds(0.5);
  EXPECT_EQ(screen->hooks.afterIn, 0) << "the cut-short show ran its after hook";
  EXPECT_FALSE(screen->IsScreenActive());
  ExpectPose(GetParam().hidden);
}

INSTANTIATE_TEST_SUITE_P(Kinds, ScreenMotionAnimationTest, testing::ValuesIn(kKinds), testsupport::CaseNames());

class ScreenAnimationTest : public testsupport::UiTest {
 protected:
  ScreenAnimationTest() { testsupport::RegisterTestScreens(); }
};

TEST_F(ScreenAnimationTest, TheBaseAnimationShowsAndHidesAtOnceWithoutHooks) {
  BetaView& screen = *platform::Instantiate<BetaView>(testsupport::ScreenTemplate<BetaView>("BetaView"), &canvas());
  int done = 0;
  // No frame is stepped in this test, so both callbacks have to run inside the calls themselves
  // for the count to reach 2.
  screen.RunScreenInAnimation(nullptr, [&] { ++done; });
  EXPECT_TRUE(screen.IsScreenActive());
  screen.RunScreenOutAnimation(nullptr, [&] { ++done; });
  EXPECT_FALSE(screen.IsScreenActive());
  EXPECT_EQ(done, 2);
  EXPECT_FALSE(screen.IsScreenTransitionRunning());
  EXPECT_EQ(screen.hooks.afterIn + screen.hooks.afterOut, 0);
}

// Also when the fade is set to outlast the slide.
TEST_F(ScreenAnimationTest, TheFadeKeepsTheScreensOwnGroupAndItsAlpha) {
  for (const float fadeSeconds : {0.2f, 0.4f}) {
    SCOPED_TRACE(fadeSeconds);
    BetaView& screen = *platform::Instantiate<BetaView>(
        testsupport::ScreenTemplate<BetaView, SlideScreenWithFadeAnimation>(
            "BetaView",
            [&](BetaView& s) {
              auto* fade = s.contextObject->GetComponent<SlideScreenWithFadeAnimation>();
              fade->inTimeForAlpha = fadeSeconds;
              fade->outTimeForAlpha = fadeSeconds;
              // The group belongs to the screen and not to the animation, so the fade may only
              // borrow it and must give its alpha of 0.8 back.
              s.contextObject->AddComponent<CanvasGroup>().alpha = 0.8f;
            }),
        &canvas());
    CanvasGroup* own = screen.contextObject->GetComponent<CanvasGroup>();

    UIManagerExtension::Display(&screen);
    StepFrames(3);
    // The fade has to scale the group's own alpha: the limit is half of 0.8, which is 0.4, plus a
    // little for rounding.
    EXPECT_LT(own->alpha, 0.5f * 0.8f + 1e-4f) << "faded within its own alpha";
    StepSeconds(0.5);
    // An ASSERT, because own would dangle if the group had been removed, and the next line reads
    // through it.
    ASSERT_EQ(screen.contextObject->GetComponent<CanvasGroup>(), own) << "the screen's own group was removed";
    EXPECT_FLOAT_EQ(own->alpha, 0.8f);

    UIManagerExtension::Hide(&screen);
    StepSeconds(0.5);
    EXPECT_EQ(screen.contextObject->GetComponent<CanvasGroup>(), own);
    EXPECT_FLOAT_EQ(own->alpha, 0.8f);
  }
}

TEST_F(ScreenAnimationTest, AScreenWithoutAnimationCannotBeShown) {
  BetaView& screen = *platform::Instantiate<BetaView>(testsupport::ScreenTemplate<BetaView>("BetaView"), &canvas());
  // Removed immediately, so the Display on the next line already finds no animation.
  platform::DestroyImmediate(*screen.contextObject->GetComponent<UScreenAnimation>());
  EXPECT_THROW(UIManagerExtension::Display(&screen), std::logic_error);
  // The failed Display must not leave the screen marked as in transition.
  EXPECT_FALSE(screen.IsScreenTransitionRunning());
}

}  // namespace
