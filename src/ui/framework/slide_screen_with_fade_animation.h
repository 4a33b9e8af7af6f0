#pragma once
// SlideScreenWithFadeAnimation: slides like SlideScreenAnimation, always from
// and to the right, and instead of a tint fades the whole screen through a
// canvas group on the context object between minAlpha and maxAlpha (times the
// group's own alpha). A group it had to add is removed when a show or hide
// ends (the screen is then fully opaque); a group the screen has of its own
// stays, with its own alpha back.

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/canvas_group.h"
#include "ui/framework/screen_motion_animation.h"

class SlideScreenWithFadeAnimation : public ScreenMotionAnimation {
 public:
  // The rectangle moved.
  platform::Ref<platform::GameObject> target;

  bool IsScreenTransitionRunning(const UScreen& screen) const override;

 protected:
  void Run(UScreen& screen, bool in, std::function<void()> done) override;

 private:
  // The group faded: the screen's own, or one added; kept across a
  // transition that another cuts short.
  platform::CanvasGroup& BeginFade();
  void EndFade();

  platform::Ref<platform::CanvasGroup> group_;  // set while a fade is under way
  bool addedGroup_ = false;
  float ownAlpha_ = 1;
  platform::TweenId fade_;
};
