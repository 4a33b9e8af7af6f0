/*
 * Building blocks from which the animated screens assemble a transition. BeginTransition must come
 * first, because it cancels and forgets the tweens recorded so far; FadeTint and Slide then start
 * new ones through Track, which records their ids for the next cancel. Completion builds the
 * callback that ends the transition.
 */
#include "ui/framework/screen_motion_animation.h"

#include <stdexcept>
#include <string>

#include "platform/scene/transform.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/canvas.h"
#include "ui/framework/u_screen.h"

using platform::Ref;
using platform::Tweens;

void ScreenMotionAnimation::BeginTransition(bool in) {
  for (const platform::TweenId id : running_) Tweens().Cancel(id);
  running_.clear();
  if (in) gameObject().SetActive(true);
}

platform::Tween& ScreenMotionAnimation::Track(platform::Tween& tween) {
  tween.SetUnscaledTime();
  running_.push_back(tween.id());
  return tween;
}

// The callback captures Refs because the screen or this component may be destroyed before or
// during it. The order matters: a hidden object is deactivated first, `finish` restores any
// temporary state, and only then do the screen's hook and `done` run. `done` runs even if the
// screen is gone.
std::function<void()> ScreenMotionAnimation::Completion(UScreen& screen, bool in, std::function<void()> done,
                                                        std::function<void()> finish) {
  return [self = Ref<ScreenMotionAnimation>(this), screen = Ref<UScreen>(screen), in, done = std::move(done),
          finish = std::move(finish)] {
    if (self && !in) self->gameObject().SetActive(false);
    if (finish) finish();
    if (screen) {
      if (in) {
        screen->AfterScreenInAnimationCompleted();
      } else {
        screen->AfterScreenOutAnimationCompleted();
      }
    }
    if (done) done();
  };
}

void ScreenMotionAnimation::FadeTint(const Ref<platform::Image>& tint, bool in) {
  if (!tint) return;
  const float from = in ? minAlpha : maxAlpha;
  // Applied at once, so the tint does not show its old alpha until the tween's first step.
  tint->SetAlpha(from);
  platform::Tween fade = Tweens().Alpha(*tint, in ? maxAlpha : minAlpha, in ? inTimeForAlpha : outTimeForAlpha);
  Track(fade.SetFrom(from));
}

// For a target and a root canvas both 1080 wide this gives 1080 + 1080 + 100 = 2260. Without a
// root canvas it is the target's width plus 100. The target's width is read after the loop, so it
// follows the Layout call.
float ScreenMotionAnimation::SlideDistance(platform::RectTransform& target) const {
  float rootWidth = 0;
  for (platform::Canvas* canvas : target.gameObject().GetComponentsInParent<platform::Canvas>(true)) {
    if (!canvas->isRoot()) continue;
    canvas->Layout();  // a copy made this frame has no rectangle yet
    rootWidth = canvas->rectTransform()->rect.width;
  }
  return target.rect.width + rootWidth + 100;
}

platform::Tween ScreenMotionAnimation::Slide(platform::RectTransform& target, float direction, bool in) {
  const float away = SlideDistance(target) * direction;
  // Only a show sets a starting place; a hide leaves from where the target stands, even halfway
  // through a show.
  if (in) target.anchoredPosition.x = away;
  platform::Tween slide = Tweens().MoveAnchored(target, platform::Axis::X, in ? 0 : away, in ? inTime : outTime);
  return Track(slide.SetEase(in ? inEaseType : outEaseType));
}

platform::GameObject& ScreenMotionAnimation::Required(const Ref<platform::GameObject>& target) const {
  if (!target) {
    throw std::logic_error("screen animation on " + gameObject().path() + " has no target; set the object it moves");
  }
  return *target;
}

platform::RectTransform& ScreenMotionAnimation::RequiredRect(const Ref<platform::GameObject>& target) const {
  platform::RectTransform* rect = Required(target).rectTransform();
  if (rect == nullptr) {
    throw std::logic_error("screen animation on " + gameObject().path() + " slides " + target->path() +
                           ", which is not a UI rectangle");
  }
  return *rect;
}
