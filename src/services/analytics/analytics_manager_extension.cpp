/*
 * Builds the recurring events and sends them through AnalyticsManager::LogCustomEvent, so one
 * raised before analytics are ready is dropped. Model and element names pass through FormatText
 * first, while placements and custom names, keys and values go out exactly as given.
 */
#include "services/analytics/analytics_manager_extension.h"

#include "core/data/base_validation.h"
#include "services/analytics/analytics_manager.h"

namespace {

// Makes a model name fit to be part of an event name: "Male" becomes "male", which the callers
// join into "male_unlock" or "complete_male".
std::string LowerName(ModelType modelType) { return AnalyticsManager::FormatText(std::string(ToString(modelType))); }

}  // namespace

void AnalyticsManagerExtension::TriggerEventForRewardVideo(const std::string& placement) {
  AnalyticsManager::LogCustomEvent("ad_rewarded_shown", {{"placement", placement}});
}

void AnalyticsManagerExtension::TriggerEventForDiamondsSpent(const std::string& placement) {
  AnalyticsManager::LogCustomEvent("diamonds_spent", {{"sink", placement}});
}

void AnalyticsManagerExtension::TriggerEventForModelUnlock(ModelType modelType) {
  AnalyticsManager::LogCustomEvent(LowerName(modelType) + "_unlock");
}

void AnalyticsManagerExtension::TriggerEventForModelCompleted(ModelType modelType) {
  AnalyticsManager::LogCustomEvent("complete_" + LowerName(modelType));
}

void AnalyticsManagerExtension::TriggerEventForElementUnlock(const BaseValidation& record) {
  AnalyticsManager::LogCustomEvent("new_element_unlocked",
                                   {{"element", AnalyticsManager::FormatText(record.elementnName())}});
}

void AnalyticsManagerExtension::TriggerEventCustom(const std::string& eventName, const std::string& key,
                                                   const std::string& value) {
  AnalyticsManager::LogCustomEvent(eventName, {{key, value}});
}
