/*
 * Keeps the subscriptions that Notify walks, in the order they were added.
 */
#include "platform/sdk/ad_mediation.h"

#include <algorithm>

namespace platform {

// Null and repeated listeners are ignored, so one event does not reach a listener twice.
void AdMediationSdk::AddListener(RewardedVideoListener* listener) {
  if (listener != nullptr && !IsSubscribed(listener)) listeners_.push_back(listener);
}

// May be called from a handler, because Notify walks a copy.
void AdMediationSdk::RemoveListener(RewardedVideoListener* listener) { std::erase(listeners_, listener); }

bool AdMediationSdk::IsSubscribed(const RewardedVideoListener* listener) const {
  return std::find(listeners_.begin(), listeners_.end(), listener) != listeners_.end();
}

}  // namespace platform
