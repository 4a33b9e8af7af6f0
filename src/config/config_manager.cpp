/*
 * Fetches the registry from the current run's context, not a global.
 */
#include "config/config_manager.h"

#include "platform/engine/run_context.h"

ConfigManager& ConfigManager::Instance() { return platform::RunContext::Get<ConfigManager>(); }
