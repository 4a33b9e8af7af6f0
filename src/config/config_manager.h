#pragma once
// The registry of the active GameConfig. The loading sequence adds a fresh
// record each time it runs; the game scene reads the one in force. Part of
// the run's state (platform::RunContext): a new run starts with none.

#include <memory>

#include "config/game_config.h"

class ConfigManager {
 public:
  static ConfigManager& Instance();

  // Makes this the active record, replacing any earlier one.
  void AddConfig(std::shared_ptr<GameConfig> config) { config_ = std::move(config); }
  // The active record; nullptr before the first AddConfig.
  const std::shared_ptr<GameConfig>& GetConfig() const { return config_; }

  // The visual theme (blue or brown) of this run, fixed by the loading
  // sequence from the saved flag; GameManager::currentThemeIsBlue() reads it.
  bool themeIsBlue = true;

 private:
  std::shared_ptr<GameConfig> config_;
};
