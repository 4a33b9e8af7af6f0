/*
 * Runs a slide and a canvas group fade side by side, with the slide's end closing both. BeginFade
 * finds or adds the group and remembers its own alpha; EndFade, passed to Completion as `finish`,
 * undoes that before the screen's after hook runs. A transition cut short never reaches EndFade,
 * so the next one picks up the same group.
 */
#include "ui/framework/slide_screen_with_fade_animation.h"

#include "platform/scene/world.h"
#include "platform/tween/tween_runner.h"

using platform::CanvasGroup;
using platform::Ref;

bool SlideScreenWithFadeAnimation::IsScreenTransitionRunning(const UScreen& /*screen*/) const {
  return platform::Tweens().IsTweening(gameObject());
}

void SlideScreenWithFadeAnimation::Run(UScreen& screen, bool in, std::function<void()> done) {
  platform::RectTransform& moved = RequiredRect(target);
  BeginTransition(in);
  CanvasGroup& group = BeginFade();
  const float from = in ? minAlpha : maxAlpha;
  // With an own alpha of 0.8 and maxAlpha 0.5, a hide starts at 0.4.
  group.alpha = from * ownAlpha_;
  platform::Tween fade =
      platform::Tweens().Value(&gameObject(), from, in ? maxAlpha : minAlpha, in ? inTimeForAlpha : outTimeForAlpha);
  fade_ = Track(fade)
              .OnUpdate([group = Ref<CanvasGroup>(group), own = ownAlpha_](float alpha) {
                if (group) group->alpha = alpha * own;
              })
              .id();
  Slide(moved, 1, in)
      .OnComplete(Completion(screen, in, std::move(done), [self = Ref<SlideScreenWithFadeAnimation>(this)] {
        if (self) self->EndFade();
      }));
}

CanvasGroup& SlideScreenWithFadeAnimation::BeginFade() {
  // A group still held comes from an interrupted fade. Its alpha is then a mid-fade value, so
  // ownAlpha_ must not be read from it again.
  if (!group_) {
    CanvasGroup* own = GetComponent<CanvasGroup>();
    addedGroup_ = own == nullptr;
    group_ = own != nullptr ? own : &gameObject().AddComponent<CanvasGroup>();
    ownAlpha_ = addedGroup_ ? 1 : own->alpha;
  }
  return *group_;
}

void SlideScreenWithFadeAnimation::EndFade() {
  platform::Tweens().Cancel(fade_);  // a fade longer than the slide would write on
  if (!group_) return;
  if (addedGroup_) {
    // At once, so a show started in the same frame finds no group to keep.
    platform::DestroyImmediate(*group_);
  } else {
    group_->alpha = ownAlpha_;
  }
  // Makes the next BeginFade look up the group and its own alpha afresh.
  group_.reset();
}
