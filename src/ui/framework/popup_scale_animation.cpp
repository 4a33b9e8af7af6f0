/*
 * Plays both directions through Run, which stops the running tweens, raises the start
 * notification, then starts the panel and tint tweens. The panel tween, or a wait of equal length
 * when there is no panel, decides when the animation ends: its completion raises the end
 * notification and then calls done. The tint runs on its own shorter tween and has no say in the
 * end.
 */
#include "ui/framework/popup_scale_animation.h"

#include "platform/tween/tween_runner.h"
#include "ui/framework/abstract_popup.h"

using platform::Vec3;

void PopupScaleAnimation::Init(IBaseAnimationListner& listener) {
  IPopupBaseAnimation::Init(listener);
  if (const auto* popup = dynamic_cast<const AbstractPopup*>(&listener)) Capture(*popup);
}

void PopupScaleAnimation::Capture(const AbstractPopup& popup) {
  // Captured once only: taken again half-way through a hide, the shrunken scale would become the
  // rest scale. Init captures when the listener is a popup, and Run covers the case where it was
  // not.
  if (captured_) return;
  captured_ = true;
  if (const platform::RectTransform* panel = popup.GetTargetTransform()) restScale_ = panel->localScale;
  if (const platform::Image* tint = popup.GetTint()) entryColor = tint->color;
}

void PopupScaleAnimation::StopRunning() {
  platform::TweenRunner& tweens = platform::Tweens();
  tweens.Cancel(scaleTween_);
  tweens.Cancel(tintTween_);
  scaleTween_ = {};
  tintTween_ = {};
}

platform::Tween PopupScaleAnimation::Drive(AbstractPopup& popup, Vec3 to, double seconds) {
  if (platform::RectTransform* panel = popup.GetTargetTransform())
    return platform::Tweens().Scale(panel->gameObject(), to, seconds);
  return platform::Tweens().DelayedCall(&popup.gameObject(), seconds, {});
}

void PopupScaleAnimation::RunScreenInAnimation(AbstractPopup& popup, std::function<void()> done) {
  Run(popup, true, std::move(done));
}

void PopupScaleAnimation::RunScreenOutAnimation(AbstractPopup& popup, std::function<void()> done) {
  Run(popup, false, std::move(done));
}

void PopupScaleAnimation::Run(AbstractPopup& popup, bool in, std::function<void()> done) {
  Capture(popup);
  StopRunning();
  const platform::Ref<PopupScaleAnimation> self(this);
  const platform::Ref<AbstractPopup> moved(popup);
  if (IBaseAnimationListner* listener = Listener()) {
    in ? listener->InternalOnDisplayAnimationStart() : listener->InternalOnHideAnimationStart();
  }
  if (!self || !moved) return;  // destroyed by its own notification

  const double seconds = popup.GetAnimationTime();
  if (in) {
    // A show restarts from the hidden size even when it interrupts a hide: a rest scale of 1 gives
    // 0.01. It is set before the root is activated, so the panel does not appear at full size
    // first.
    if (platform::RectTransform* panel = popup.GetTargetTransform()) panel->localScale = restScale_ * kHiddenScale;
    if (platform::GameObject* root = popup.GetRootTransform()) root->SetActive(true);
  }
  platform::Tween drive = Drive(popup, in ? restScale_ : restScale_ * kHiddenScale, seconds);
  drive.SetEase(in ? platform::EaseType::easeOutBack : platform::EaseType::easeInBack).SetUnscaledTime();
  drive.OnComplete([self, moved, in, done = std::move(done)] {
    if (!self || !moved) return;
    self->scaleTween_ = {};
    if (platform::GameObject* root = moved->GetRootTransform(); root != nullptr && !in) root->SetActive(false);
    if (IBaseAnimationListner* listener = self->Listener()) {
      in ? listener->InternalOnDisplayAnimationEnd() : listener->InternalOnHideAnimationEnd();
    }
    if (done) done();
  });
  scaleTween_ = drive.id();
  if (platform::Image* tint = popup.GetTint()) {
    if (in) tint->color = entryColor.WithAlpha(0);
    // With an animation time of 0.4 s the tint is done after 0.2 s.
    tintTween_ = platform::Tweens().Alpha(*tint, in ? entryColor.a : 0, seconds * 0.5).SetUnscaledTime().id();
  }
}
