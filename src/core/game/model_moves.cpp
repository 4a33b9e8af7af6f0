/*
 * Turns the player's model choices into checks and changes on the game database and the price
 * list. SelectableModels gathers and orders what can be offered, the two CanUnlock functions
 * compare the player's balance with a price, and UnlockModel repeats the matching check itself
 * before it takes a payment. A refused unlock returns its reason and leaves the balances and the
 * status as they were.
 */
#include "core/game/model_moves.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/data/game_database.h"
#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "services/analytics/analytics_manager_extension.h"

namespace {

using MyCurrency::IdleCurrency;

std::string LowerName(ModelType model) {
  std::string name(ToString(model));
  // The cast to unsigned char matters: tolower on a negative char value is undefined.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

}  // namespace

// Rounds to hundredths of a percent, then trims the text. 0.45678 becomes 4568 hundredths and
// "45.68%"; 0.5 prints as "50.00", loses its zeros and then the bare point, and shows "50%". The
// point always stops the trimming, so the zero of "50" stays.
std::string ProgressPercentText(float progress) {
  const double percent = static_cast<double>(progress) * 100;
  if (!std::isfinite(percent)) return "0%";
  const double hundredths = std::round(percent * 100);
  char text[64];
  std::snprintf(text, sizeof text, "%.2f", hundredths / 100);
  std::string shown = text;
  shown.erase(shown.find_last_not_of('0') + 1);
  if (shown.back() == '.') shown.pop_back();
  // A tiny negative share rounds to minus zero and would otherwise show its sign: -0.00001 prints
  // as "-0.00" and is trimmed to "-0".
  if (shown == "-0") shown = "0";
  return shown + "%";
}

bool IsModelUnlocked(GameManager& game, ModelType model) {
  return game.Database().gameData.getStatusForModel(model).modelUnlockStatus == LockStatus::Unlocked;
}

std::vector<CharacterSelectionData> SelectableModels(GameManager& game) {
  std::vector<CharacterSelectionData> records;
  for (const std::shared_ptr<GameDatabase::ModelInfo>& definition : game.Database().modelsDataArray) {
    CharacterSelectionData record = game.GetCharacterSelectionData(definition->modelType);
    // The price list matters only for a locked model; an unlocked one is kept even when no price
    // names it.
    if (record.modelStatedata->modelUnlockStatus == LockStatus::Unlocked ||
        game.Config().modelUnlockPriceData.Find(record.modelType) != nullptr) {
      records.push_back(std::move(record));
    } else {
      platform::Log::Error("MODELS", "Data not found " + std::string(ToString(record.modelType)));
    }
  }
  std::stable_sort(records.begin(), records.end(),
                   [](const CharacterSelectionData& a, const CharacterSelectionData& b) {
                     return a.sortingData < b.sortingData;
                   });
  return records;
}

bool CanUnlockWithCells(GameManager& game, const ModelUnlockPrice& price) {
  return game.Database().totalUserCells > price.cellPrice();
}

bool CanUnlockWithDiamonds(GameManager& game, const ModelUnlockPrice& price) {
  return game.Database().gameData.userDiamonds() >= price.diamondsPrice;
}

ModelUnlock UnlockModel(GameManager& game, ModelType model, ModelUnlockType paidWith) {
  // Checked before the price, so a second call for the same model cannot charge the player again.
  if (IsModelUnlocked(game, model)) return ModelUnlock::AlreadyUnlocked;
  const ModelUnlockPrice* price = game.Config().modelUnlockPriceData.Find(model);
  if (price == nullptr) return ModelUnlock::NoPrice;
  GameDatabase& database = game.Database();
  GameData& data = database.gameData;
  // Any payment type other than Cell is taken as diamonds. Each branch checks the balance before
  // it subtracts: with a price of 50, a player holding 50 diamonds is left with 0, and one holding
  // 49 is refused.
  if (paidWith == ModelUnlockType::Cell) {
    if (!CanUnlockWithCells(game, *price)) return ModelUnlock::NotEnoughCells;
    database.SubtractFromTotalUserCoin(price->cellPrice());
  } else {
    if (!CanUnlockWithDiamonds(game, *price)) return ModelUnlock::NotEnoughDiamonds;
    data.userDiamonds(data.userDiamonds() - price->diamondsPrice);
  }
  data.getStatusForModel(model).modelUnlockStatus = LockStatus::Unlocked;
  // Both sides into the store before either can be written alone.
  database.SaveUserTotalCells();
  database.SaveGameData();
  // Sent only after the payment and the status are in the store, so refused attempts produce no
  // event.
  AnalyticsManagerExtension::TriggerEventForModelUnlock(model);
  if (paidWith == ModelUnlockType::Diamond) {
    AnalyticsManagerExtension::TriggerEventForDiamondsSpent(LowerName(model) + "_purchase_" +
                                                            std::to_string(price->diamondsPrice));
  }
  return ModelUnlock::Done;
}
