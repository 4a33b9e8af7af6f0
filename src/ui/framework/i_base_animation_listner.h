#pragma once
// IBaseAnimationListner: what a popup's animation tells the popup, in this
// order over one display and one hide: the display starts, it ends, the hide
// starts, it ends. Every popup listens to its own animation.

class IBaseAnimationListner {
 public:
  virtual ~IBaseAnimationListner() = default;

  virtual void InternalOnDisplayAnimationStart() = 0;
  virtual void InternalOnDisplayAnimationEnd() = 0;
  virtual void InternalOnHideAnimationStart() = 0;
  virtual void InternalOnHideAnimationEnd() = 0;

 protected:
  IBaseAnimationListner() = default;
  IBaseAnimationListner(const IBaseAnimationListner&) = default;
  IBaseAnimationListner& operator=(const IBaseAnimationListner&) = default;
};
