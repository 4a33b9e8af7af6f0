#pragma once
// SlideScreenAnimation: the screen slides in along x from distance ×
// direction to 0 over its tint, and back out (the distance is the target's
// width, the root canvas's width and 100, so it starts and ends wholly off
// screen). Shows end with the after-show hook, hides with the context object
// hidden and the after-hide hook.

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "ui/framework/screen_motion_animation.h"

class SlideScreenAnimation : public ScreenMotionAnimation {
 public:
  // 1 enters from and leaves to the right, -1 the left.
  int direction = 1;
  platform::Ref<platform::Image> tintImage;
  // The rectangle moved.
  platform::Ref<platform::GameObject> target;

  bool IsScreenTransitionRunning(const UScreen& screen) const override;

 protected:
  void Run(UScreen& screen, bool in, std::function<void()> done) override;
};
