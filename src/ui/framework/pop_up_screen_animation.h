#pragma once
// PopUpScreenAnimation: the screen grows from minScale to maxScale as it
// shows (the tint, if any, fading in beside it) and shrinks back as it hides.
// Shows end with the screen's after-show hook, hides with the context object
// hidden and the after-hide hook.

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "ui/framework/screen_motion_animation.h"

class PopUpScreenAnimation : public ScreenMotionAnimation {
 public:
  float minScale = 0.1f;
  float maxScale = 1;
  // Optional.
  platform::Ref<platform::Image> tintImage;
  // The object scaled.
  platform::Ref<platform::GameObject> target;

  bool IsScreenTransitionRunning(const UScreen& screen) const override;

 protected:
  void Run(UScreen& screen, bool in, std::function<void()> done) override;
};
