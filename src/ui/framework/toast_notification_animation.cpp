/*
 * Plays a toast as two tweens of equal length, a rise and a fade; the fade's completion calls
 * OnDone.
 */
#include "ui/framework/toast_notification_animation.h"

#include "platform/scene/game_object.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_runner.h"

void ToastNotificationAnimation::StartAimation() {
  platform::GameObject& toast = gameObject();
  platform::TweenRunner& tweens = platform::Tweens();
  // Stops an earlier run first, so its completion cannot end the new one.
  tweens.Cancel(toast);
  running_ = true;
  platform::RectTransform& rect = toast.EnsureRectTransform();
  rect.anchoredPosition = startPos;
  ValueUpdate(1);
  // With the defaults, y goes from -815 to -815 + 200 = -615.
  tweens.MoveAnchored(rect, platform::Axis::Y, startPos.y + targetPos, time);
  const platform::Ref<ToastNotificationAnimation> self = this;
  tweens.Value(&toast, 1.0F, 0.0F, time)
      .OnUpdate([self](float value) {
        if (self) self->ValueUpdate(value);
      })
      .OnComplete([self] {
        if (self) self->OnDone();
      });
}

// Without a group the toast does not fade, but it still rises and ends on time.
void ToastNotificationAnimation::ValueUpdate(float value) {
  if (groupAlpha) groupAlpha->alpha = value;
}

void ToastNotificationAnimation::OnDone() {
  platform::GameObject& toast = gameObject();
  // Drops whatever tween is left, so a toast kept for reuse is not moved after its end.
  platform::Tweens().Cancel(toast);
  running_ = false;
  toast.SetActive(false);
  if (!keepWhenDone) platform::Destroy(toast);
}
