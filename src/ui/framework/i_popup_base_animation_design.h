#pragma once
// IPopupBaseAnimationDesign: how a popup is shown and hidden. The popup
// builds its animation once (Init with itself as the listener), then each
// Display prepares and runs the in-animation and each Hide the out-animation;
// the animation raises the listener's four notifications and then calls
// `done` (which may be empty).

#include <functional>

class AbstractPopup;
class IBaseAnimationListner;

class IPopupBaseAnimationDesign {
 public:
  virtual ~IPopupBaseAnimationDesign() = default;

  virtual void Init(IBaseAnimationListner& listener) = 0;
  virtual bool IsScreenTransitionRunning(const AbstractPopup& popup) const = 0;
  virtual void PrepareForInAnimation(AbstractPopup& popup) = 0;
  virtual void PrepareForOutAnimation(AbstractPopup& popup) = 0;
  virtual void RunScreenInAnimation(AbstractPopup& popup, std::function<void()> done) = 0;
  virtual void RunScreenOutAnimation(AbstractPopup& popup, std::function<void()> done) = 0;

 protected:
  IPopupBaseAnimationDesign() = default;
  IPopupBaseAnimationDesign(const IPopupBaseAnimationDesign&) = default;
  IPopupBaseAnimationDesign& operator=(const IPopupBaseAnimationDesign&) = default;
};
