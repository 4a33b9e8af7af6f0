#pragma once
// The recurring events, each built in one place so their names and
// parameters never drift apart between call sites.

#include <string>

#include "core/data/model_type.h"

class BaseValidation;

class AnalyticsManagerExtension {
 public:
  // "ad_rewarded_shown" with "placement".
  static void TriggerEventForRewardVideo(const std::string& placement);
  // "diamonds_spent" with "sink".
  static void TriggerEventForDiamondsSpent(const std::string& placement);
  // "male_unlock", "alien_unlock" …
  static void TriggerEventForModelUnlock(ModelType modelType);
  // "complete_male" …
  static void TriggerEventForModelCompleted(ModelType modelType);
  // "new_element_unlocked" with "element" = the formatted fixed name.
  static void TriggerEventForElementUnlock(const BaseValidation& record);
  static void TriggerEventCustom(const std::string& eventName, const std::string& key, const std::string& value);
};
