/*
 * Scales a screen's target between two sizes, with the tint fading alongside and the completion
 * attached to the scale tween.
 */
#include "ui/framework/pop_up_screen_animation.h"

#include "platform/tween/tween_runner.h"

namespace {
platform::Vec3 Uniform(float scale) { return {scale, scale, scale}; }
}  // namespace

void PopUpScreenAnimation::Run(UScreen& screen, bool in, std::function<void()> done) {
  platform::GameObject& scaled = Required(target);
  BeginTransition(in);
  // The start scale is set outright, so with the defaults a show runs from 0.1 to 1 and a hide
  // from 1 to 0.1, whatever scale an interrupted run left.
  scaled.transform().localScale = Uniform(in ? minScale : maxScale);
  FadeTint(tintImage, in);
  platform::Tween scale = platform::Tweens().Scale(scaled, Uniform(in ? maxScale : minScale), in ? inTime : outTime);
  Track(scale.SetEase(in ? inEaseType : outEaseType)).OnComplete(Completion(screen, in, std::move(done)));
}

bool PopUpScreenAnimation::IsScreenTransitionRunning(const UScreen& /*screen*/) const {
  return target && platform::Tweens().IsTweening(*target);
}
