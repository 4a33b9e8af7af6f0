/*
 * Exercises showing, hiding and destroying screens through UIManagerExtension, and closing them
 * with the back key. The first fixture registers one sliding screen and steps time past or into
 * its animation to see when the hooks run and whether the copy survives. The second registers
 * three screens without naming an animation, where the order in which copies are first fetched
 * decides how far the back key's walk gets.
 */
#include "ui/framework/ui_manager_extension.h"

#include <gtest/gtest.h>

#include "platform/scene/ref.h"
#include "support/test_screens.h"
#include "ui/framework/slide_screen_animation.h"
#include "ui/framework/ui_input_switch.h"

namespace {

using platform::Ref;
using testsupport::BetaView;

class UIManagerExtensionTest : public testsupport::ScreenManagerTest {
 protected:
  UIManagerExtensionTest() { AddRow<BetaView, SlideScreenAnimation>("BetaView"); }
};

TEST_F(UIManagerExtensionTest, DisplayAndHideRunTheHooksAndLeaveInputAlone) {
  BetaView* beta = UIManager::GetScreen<BetaView>();
  UIManagerExtension::Display(beta);
  EXPECT_EQ(beta->hooks.preparedIn, 1);
  EXPECT_FALSE(beta->hooks.bundleGiven);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<BetaView>());
  EXPECT_EQ(UIManagerExtension::GetScreenIfActive<BetaView>(), beta);
  // The prepare hook ran inside Display, but the after hook waits for the slide, so time must pass
  // before it is checked.
  StepSeconds(0.3);
  EXPECT_EQ(beta->hooks.afterIn, 1);

  UIManagerExtension::Hide(beta);
  EXPECT_EQ(beta->hooks.preparedOut, 1);
  EXPECT_TRUE(UIInputSwitch::IsInputActive());
  StepSeconds(0.3);
  EXPECT_EQ(beta->hooks.afterOut, 1);
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<BetaView>());
  EXPECT_EQ(UIManagerExtension::GetScreenIfActive<BetaView>(), nullptr);
  EXPECT_TRUE(UIManager::HasInstance<BetaView>()) << "hiding keeps the screen";
}

TEST_F(UIManagerExtensionTest, HideAndDestroyGivesAFreshCopyNextTime) {
  // Held as a Ref because the copy is destroyed during the test and a plain pointer could not
  // tell.
  Ref<BetaView> first = UIManager::GetScreen<BetaView>();
  UIManagerExtension::Display(first.get());
  StepSeconds(0.3);
  UIManagerExtension::HideAndDestroy(first.get());
  StepSeconds(0.3);

  EXPECT_FALSE(UIManagerExtension::IsScreenActive<BetaView>());
  EXPECT_FALSE(first);
  BetaView* next = UIManager::GetScreen<BetaView>();
  ASSERT_NE(next, nullptr);
  // The counters live in the screen object, and the first copy had already counted one show, so 0
  // means a new object.
  EXPECT_EQ(next->hooks.preparedIn, 0) << "state kept in the old copy's fields is gone";
}

TEST_F(UIManagerExtensionTest, OpeningAgainWhileItClosesKeepsTheScreen) {
  Ref<BetaView> beta = UIManager::GetScreen<BetaView>();
  UIManagerExtension::Display(beta.get());
  StepSeconds(0.3);
  UIManagerExtension::HideAndDestroy(beta.get());
  // Four frames are too few for the slide to finish, so the next Display arrives in the middle of
  // the close.
  StepFrames(4);
  UIManagerExtension::Display(beta.get());
  StepSeconds(0.5);

  ASSERT_TRUE(beta) << "the cut-short close destroyed the screen shown again";
  EXPECT_EQ(UIManager::GetScreen<BetaView>(), beta.get());
  EXPECT_TRUE(beta->IsScreenActive());
}

TEST_F(UIManagerExtensionTest, NoneIsIgnored) {
  UIManagerExtension::Display(nullptr);
  UIManagerExtension::Hide(nullptr);
  UIManagerExtension::HideAndDestroy(nullptr);
  EXPECT_FALSE(UIManagerExtension::IsScreenActive<BetaView>());
}

}  // namespace

// Alpha stands for the gameplay screen, Gamma for the welcome-back screen.
class BackKeyScreensTest : public testsupport::ScreenManagerTest {
 protected:
  BackKeyScreensTest() {
    AddRow<testsupport::AlphaView>("AlphaView");
    AddRow<BetaView>("BetaView");
    AddRow<testsupport::GammaView>("GammaView");
  }
  // The first call for a type also makes its copy, so the order of these calls in a test sets the
  // registry order.
  template <class T>
  Ref<T> Show() {
    T* screen = UIManager::GetScreen<T>();
    UIManagerExtension::Display(screen);
    StepFrame();
    return screen;
  }
  // Names AlphaView as the main screen and GammaView as the one where the walk stops; the result
  // is true when the key has been used up.
  bool Back() {
    return UIManagerExtension::CloseScreensOnBackKey(typeid(testsupport::AlphaView), typeid(testsupport::GammaView));
  }
};

TEST_F(BackKeyScreensTest, OnlyTheMainScreenLeavesTheBackKeyToTheQuitQuestion) {
  EXPECT_FALSE(Back()) << "no screen at all";
  Show<testsupport::AlphaView>();
  EXPECT_FALSE(Back());
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());
}

TEST_F(BackKeyScreensTest, ScreensBeforeTheStopCloseAndTheStopAndLaterOnesStay) {
  // Alpha is made before Beta here, yet the key closes Beta and leaves Alpha, since the main
  // screen is passed over.
  Show<testsupport::AlphaView>();
  Ref<BetaView> beta = Show<BetaView>();
  EXPECT_TRUE(Back());
  StepSeconds(0.1);
  EXPECT_FALSE(beta) << "closed and destroyed";
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<testsupport::AlphaView>());

  // Registry order is creation order: the welcome-back screen made first stops the walk.
  Show<testsupport::GammaView>();
  beta = Show<BetaView>();
  // The registry now holds Alpha, Gamma, Beta. The walk stops at Gamma and never gets to Beta, yet
  // the key still counts as used.
  EXPECT_TRUE(Back());
  StepSeconds(0.1);
  EXPECT_TRUE(beta) << "after the stop: stays";
  EXPECT_TRUE(UIManagerExtension::IsScreenActive<testsupport::GammaView>());
}
