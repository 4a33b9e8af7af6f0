/*
 * A show or hide made of a tint fade and a slide, started together. The target is checked before
 * BeginTransition, so a missing one throws without cancelling the running transition. Only the
 * slide carries the completion.
 */
#include "ui/framework/slide_screen_animation.h"

#include "platform/tween/tween_runner.h"

void SlideScreenAnimation::Run(UScreen& screen, bool in, std::function<void()> done) {
  platform::RectTransform& moved = RequiredRect(target);
  BeginTransition(in);
  FadeTint(tintImage, in);
  Slide(moved, static_cast<float>(direction), in).OnComplete(Completion(screen, in, std::move(done)));
}

bool SlideScreenAnimation::IsScreenTransitionRunning(const UScreen& /*screen*/) const {
  return target && platform::Tweens().IsTweening(*target);
}
