/*
 * The default popup animation, without motion: it switches the popup's root on or off at once,
 * between the start and end notifications to the listener given to Init, and then calls `done`.
 * Everything happens within the one call.
 */
#include "ui/framework/i_popup_base_animation.h"

#include "ui/framework/abstract_popup.h"

void IPopupBaseAnimation::Init(IBaseAnimationListner& listener) {
  baseAnimationListner = &listener;
  // Only a listener that is a platform object can be tracked by key; any other must outlive this
  // animation.
  const auto* object = dynamic_cast<const platform::Object*>(&listener);
  listenerIsObject_ = object != nullptr;
  listenerKey_ = object != nullptr ? platform::ObjectKey(*object) : platform::ObjectKey();
}

IBaseAnimationListner* IPopupBaseAnimation::Listener() const {
  if (listenerIsObject_ && !listenerKey_.Alive()) return nullptr;
  return baseAnimationListner;
}

bool IPopupBaseAnimation::IsScreenTransitionRunning(const AbstractPopup& popup) const {
  return popup.IsScreenTransitionRunning();
}

void IPopupBaseAnimation::RunScreenInAnimation(AbstractPopup& popup, std::function<void()> done) {
  if (IBaseAnimationListner* listener = Listener()) listener->InternalOnDisplayAnimationStart();
  if (platform::GameObject* root = popup.GetRootTransform()) root->SetActive(true);
  // Looked up again, because the start notification or the root's activation may have destroyed
  // the listener.
  if (IBaseAnimationListner* listener = Listener()) listener->InternalOnDisplayAnimationEnd();
  if (done) done();
}

void IPopupBaseAnimation::RunScreenOutAnimation(AbstractPopup& popup, std::function<void()> done) {
  if (IBaseAnimationListner* listener = Listener()) listener->InternalOnHideAnimationStart();
  if (platform::GameObject* root = popup.GetRootTransform()) root->SetActive(false);
  if (IBaseAnimationListner* listener = Listener()) listener->InternalOnHideAnimationEnd();
  if (done) done();
}
