#pragma once
// Event parameters as the analytics SDKs take them: each one a text value.

#include "platform/sdk/analytics_event_file.h"
#include "services/analytics/i_analytics_service.h"

platform::AnalyticsParameters ToSdkParameters(const AnalyticsEventParams& parameters);
