#include "config/config_manager.h"

ConfigManager& ConfigManager::Instance() {
  static ConfigManager instance;
  return instance;
}
