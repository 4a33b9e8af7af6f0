#pragma once
// PopupScaleAnimation: the default popup animation, on unscaled time (a
// paused or slowed game does not hold a dialog back). With d the popup's
// animation time:
//   in   the panel grows from 0.01 of its rest scale to the rest scale over
//        d (easeOutBack) while the tint fades in to its colour over d / 2;
//        display-end when the panel is at rest;
//   out  the panel shrinks from where it is to 0.01 of the rest scale over d
//        (easeInBack) while the tint fades out over d / 2; then the root is
//        hidden and hide-end raised.
// The rest scale and the tint's colour are taken once, when the popup is
// built, so a popup shown again after closing (or mid-way through a hide)
// grows back to its real size and colour. Starting one animation stops the
// other where it is.

#include "platform/math/vector.h"
#include "platform/tween/tween.h"
#include "platform/ui/color.h"
#include "ui/framework/i_popup_base_animation.h"

class PopupScaleAnimation : public IPopupBaseAnimation {
 public:
  static constexpr float kHiddenScale = 0.01f;

  platform::Color entryColor;  // the tint's colour at rest

  void Init(IBaseAnimationListner& listener) override;
  void RunScreenInAnimation(AbstractPopup& popup, std::function<void()> done) override;
  void RunScreenOutAnimation(AbstractPopup& popup, std::function<void()> done) override;

  platform::Vec3 restScale() const { return restScale_; }

 private:
  void Capture(const AbstractPopup& popup);
  void StopRunning();
  // The in-animation, or the out-animation.
  void Run(AbstractPopup& popup, bool in, std::function<void()> done);
  // The tween whose end ends the animation: the panel's scale, or a plain
  // wait on the popup's object when it has no panel.
  platform::Tween Drive(AbstractPopup& popup, platform::Vec3 to, double seconds);

  bool captured_ = false;
  platform::Vec3 restScale_ = platform::Vec3::One();
  platform::TweenId scaleTween_;
  platform::TweenId tintTween_;
};
