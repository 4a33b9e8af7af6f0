#pragma once
// The models a player can choose, unlock and switch to, in one place for
// every front end: the model selection popup, the unlock popup and the
// headless console call these, never the steps one by one.
//
// An unlock sets both its sides in the store before it returns (the price
// paid and the model's unlock status), so the store's next write, whenever
// it comes, holds both or neither: a kill never gives a model for free.

#include <optional>
#include <string>
#include <vector>

#include "config/model_records.h"
#include "core/data/character_selection_data.h"
#include "core/data/model_status.h"
#include "core/data/model_type.h"

class GameManager;

// "45.68%": the share × 100 with at most two decimals, rounded half away
// from zero; a share that is not a finite number shows "0%".
std::string ProgressPercentText(float progress);

// The model selection's records, in the configured order (ties in database
// order): every unlocked model, and each locked one the price list names
// (one it does not name is logged "Data not found <model>" and left out).
std::vector<CharacterSelectionData> SelectableModels(GameManager& game);

bool IsModelUnlocked(GameManager& game, ModelType model);

// The unlock buttons: cells strictly more than the price (equal is not
// enough), diamonds at least the price.
bool CanUnlockWithCells(GameManager& game, const ModelUnlockPrice& price);
bool CanUnlockWithDiamonds(GameManager& game, const ModelUnlockPrice& price);

enum class ModelUnlock {
  Done,
  AlreadyUnlocked,
  NoPrice,  // the price list does not name the model
  NotEnoughCells,
  NotEnoughDiamonds,
};

// Pays the model's price in cells or diamonds and unlocks it: the payment
// and the status set in the store together, then the analytics events (the
// unlock; for diamonds also "<model>_purchase_<price>" spent).
ModelUnlock UnlockModel(GameManager& game, ModelType model, ModelUnlockType paidWith);
