/*
 * Steps a popup's scale animation frame by frame and checks the panel's scale, the tint's alpha
 * and the popup's state just before and just after a deadline. The fixture's popup animates for
 * 0.3 s, so its tint is due at 0.15 s and its panel at 0.3 s. Display or Hide comes first and the
 * frames after it, because the step helpers measure from the start of the motion.
 */
#include "ui/framework/popup_scale_animation.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "support/ui_harness.h"
#include "ui/framework/popup_test_kit.h"

namespace {

using popuptest::kTint;
using popuptest::NoticePopup;

class PopupScaleAnimationTest : public testsupport::UiTest {
 protected:
  PopupScaleAnimationTest() : popup(popuptest::MakePopup<NoticePopup>(canvas(), "Notice")) {
    popup.animationTime = 0.3f;
    popup.Build();
  }

  float PanelScale() const { return popup.GetTargetTransform()->localScale.x; }
  float TintAlpha() const { return popup.GetTint()->color.a; }
  // Frames from the call on until a frame short of `seconds` of animation,
  // or a frame past it.
  void StepUntilJustBefore(double seconds) { StepFramesUntil(seconds - frameSeconds()); }
  void StepUntilJustAfter(double seconds) { StepFramesUntil(seconds + frameSeconds()); }
  // Takes a time from the start, not a duration, and steps only the frames still to go, so
  // successive times must not decrease. With frames of 1/60 s, 0.15 s is frame 9: "just before"
  // stops at frame 8 and "just after" steps two more, to frame 10. The 0.5 rounds to the nearest
  // frame, where the cast alone would cut 8.99 to 8.
  void StepFramesUntil(double seconds) {
    const int frame = static_cast<int>(seconds / frameSeconds() + 0.5);
    StepFrames(frame - framesStepped_);
    framesStepped_ = frame;
  }

  int framesStepped_ = 0;

  NoticePopup& popup;
};

TEST_F(PopupScaleAnimationTest, ThePanelGrowsOverTheAnimationTimeWhileTheTintFadesInWithinHalfOfIt) {
  popup.Display();
  EXPECT_FLOAT_EQ(PanelScale(), PopupScaleAnimation::kHiddenScale);
  EXPECT_FLOAT_EQ(TintAlpha(), 0);

  StepUntilJustBefore(0.15);
  EXPECT_LT(TintAlpha(), kTint.a);
  StepUntilJustAfter(0.15);
  EXPECT_FLOAT_EQ(TintAlpha(), kTint.a);
  EXPECT_EQ(popup.state(), PopupState::Showing);

  StepUntilJustBefore(0.3);
  EXPECT_NE(PanelScale(), 1);
  EXPECT_EQ(popup.state(), PopupState::Showing);
  StepUntilJustAfter(0.3);
  EXPECT_FLOAT_EQ(PanelScale(), 1);
  EXPECT_EQ(popup.state(), PopupState::Open);
}

TEST_F(PopupScaleAnimationTest, TheHideShrinksThePanelAndFadesTheTintThenHidesTheRoot) {
  popup.Display();
  StepSeconds(0.4);
  popup.Hide();
  // The StepSeconds above does not touch framesStepped_, so these times count from Hide.
  StepUntilJustBefore(0.15);
  EXPECT_GT(TintAlpha(), 0);
  StepUntilJustAfter(0.15);
  EXPECT_FLOAT_EQ(TintAlpha(), 0);
  EXPECT_TRUE(popup.root->activeSelf());
  StepUntilJustAfter(0.3);
  EXPECT_FLOAT_EQ(PanelScale(), PopupScaleAnimation::kHiddenScale);
  EXPECT_FALSE(popup.root->activeSelf());
  EXPECT_EQ(popup.state(), PopupState::Closed);
}

TEST_F(PopupScaleAnimationTest, RunsOnUnscaledTime) {
  // Scaled time stands still at 0, so an animation driven by it would stay at the hidden scale.
  platform::Engine::Current().time().timeScale = 0;
  popup.Display();
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(PanelScale(), 1);
  EXPECT_EQ(popup.state(), PopupState::Open);
}

// Shown again after a hide, the panel and the tint come back to the size and
// colour they were built with, not to those the hide left behind.
TEST_F(PopupScaleAnimationTest, ADisplayAfterAHideGrowsBackToTheBuiltScaleAndTint) {
  popup.Display();
  StepSeconds(0.4);
  popup.Hide();
  StepSeconds(0.4);
  popup.Display();
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(PanelScale(), 1);
  EXPECT_EQ(popup.GetTint()->color, kTint);
}

TEST_F(PopupScaleAnimationTest, TheRestScaleIsThePanelsScaleWhenBuilt) {
  NoticePopup& small = popuptest::MakePopup<NoticePopup>(canvas(), "Small");
  // Has to be set before Build, which is when the rest scale is taken.
  small.GetTargetTransform()->localScale = platform::Vec3::One() * 0.8f;
  small.Build();
  small.Display();
  StepSeconds(0.4);
  EXPECT_FLOAT_EQ(small.GetTargetTransform()->localScale.x, 0.8f);
}

}  // namespace
