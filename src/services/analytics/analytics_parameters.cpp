/*
 * Copies the pairs one by one into the SDK's list, keeping their order and repeated names.
 */
#include "services/analytics/analytics_parameters.h"

platform::AnalyticsParameters ToSdkParameters(const AnalyticsEventParams& parameters) {
  platform::AnalyticsParameters converted;
  converted.reserve(parameters.size());
  for (const auto& [name, value] : parameters) converted.push_back({name, value});
  return converted;
}
