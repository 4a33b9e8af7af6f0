#pragma once
// IPopupBaseAnimation: a popup's animation component, and the one without
// motion: the in-animation raises display-start, shows the popup's root and
// raises display-end at once; the out-animation raises hide-start, hides the
// root and raises hide-end. Kinds with motion derive from it.

#include <functional>

#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "ui/framework/i_base_animation_listner.h"
#include "ui/framework/i_popup_base_animation_design.h"

class IPopupBaseAnimation : public platform::Component, public IPopupBaseAnimationDesign {
 public:
  IBaseAnimationListner* baseAnimationListner = nullptr;

  void Init(IBaseAnimationListner& listener) override;
  bool IsScreenTransitionRunning(const AbstractPopup& popup) const override;
  void PrepareForInAnimation(AbstractPopup&) override {}
  void PrepareForOutAnimation(AbstractPopup&) override {}
  void RunScreenInAnimation(AbstractPopup& popup, std::function<void()> done) override;
  void RunScreenOutAnimation(AbstractPopup& popup, std::function<void()> done) override;

 protected:
  // The listener, or null once it has been destroyed (a listener that is a
  // scene object is held by its generation).
  IBaseAnimationListner* Listener() const;

 private:
  platform::ObjectKey listenerKey_;
  bool listenerIsObject_ = false;
};
