#pragma once
// Every tunable value of the game, one record per concern. The loading
// sequence fills it from the configuration sections; afterwards the game only
// reads it. Fields in this order; all hold their record defaults when the
// record is made, except modelUrlConfig, which is set by its section.

#include <optional>

#include "config/balance_records.h"
#include "config/cell_shop_by_diamonds_setting.h"
#include "config/model_records.h"

struct GameConfig {
  LevelUpMechanismConfig levelUpMechanismConfig;
  BonusSystemConfig bonusSystemConfig;
  Speed2xConfig speed2XConfig;
  CellShopByDiamondsSetting cellUsingDiamonds;
  ModelSortingOrder modelSoringOrder;
  GameSettings gameSettings;
  GameDefaultSettings gameDefaultSettings;
  TimeTravelConfig timeTravelConfig;
  WelcomeScreenConfig welcomeScreenConfig;
  DNASettings dNASettings;
  ModelUnlockPriceData modelUnlockPriceData;
  AssetInfoForModelWrapper contentPackData;
  std::optional<ModelUrlConfig> modelUrlConfig;
};
