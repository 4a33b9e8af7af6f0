#pragma once
// The registry of the active GameConfig. The loading sequence adds a fresh
// record each time it runs; the game scene reads the one in force.

#include <memory>

#include "config/game_config.h"

class ConfigManager {
 public:
  static ConfigManager& Instance();

  // Makes this the active record, replacing any earlier one.
  void AddConfig(std::shared_ptr<GameConfig> config) { config_ = std::move(config); }
  // The active record; nullptr before the first AddConfig.
  const std::shared_ptr<GameConfig>& GetConfig() const { return config_; }

 private:
  ConfigManager() = default;
  std::shared_ptr<GameConfig> config_;
};
