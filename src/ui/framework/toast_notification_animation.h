#pragma once
// ToastNotificationAnimation: the view of a short toast message. StartAimation
// places it at startPos (anchored), raises it by targetPos over `time`
// seconds while its group alpha falls from 1 to 0, then OnDone ends it:
// deactivated, and destroyed unless it is kept for reuse (UIEffects keeps
// the toasts it makes from its templates). Starting again while it runs
// starts the rise and the fade afresh.

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/text.h"

class ToastNotificationAnimation : public platform::Component {
 public:
  float targetPos = 200;  // the vertical travel
  float time = 2;         // seconds
  platform::Ref<platform::CanvasGroup> groupAlpha;  // optional
  platform::Ref<platform::Text> text;
  platform::Vec2 startPos{0, -815};
  // Deactivated, not destroyed, when done.
  bool keepWhenDone = false;

  void StartAimation();
  void ValueUpdate(float value);
  void OnDone();
  // Started and not yet done.
  bool isRunning() const { return running_; }

 private:
  bool running_ = false;
};
