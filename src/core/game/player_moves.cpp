/*
 * Runs each player move as one fixed sequence on the systems GameManager holds: change the state,
 * refresh what depends on it, then tell listeners or analytics. A refused purchase or claim
 * returns zero or an empty optional before the later steps. The level-bar moves share one test for
 * a full bar, and both claims go through one helper that pays and restarts it.
 */
#include "core/game/player_moves.h"

#include "core/game/game_manager.h"
#include "services/analytics/analytics_manager_extension.h"

namespace {

// Progress is a fraction, so 1.0 is a full bar; a switched-off bar does not count as full whatever
// it holds.
bool LevelBarFull(GameManager& game) {
  return game.Config().levelUpMechanismConfig.enable && game.levelUpSystem->currentProgress() >= 1.0F;
}

// One kind of the level reward, paid only while the bar is on and full, so a
// full bar pays once however many buttons or adverts answer it.
std::optional<MyCurrency::IdleCurrency> ClaimLevel(GameManager& game, const std::optional<LevelUpSystem::Reward>& offer,
                                                   MyCurrency::IdleCurrency LevelUpSystem::Reward::*kind) {
  if (!LevelBarFull(game)) return std::nullopt;
  // `kind` picks the plain or the advert field, from the offer when there is one and otherwise
  // from a fresh calculation.
  const MyCurrency::IdleCurrency amount = (offer ? *offer : game.levelUpSystem->CalculateReward()).*kind;
  // Claim comes before the restart, because StartLevelBar reads the level and progress the bar
  // then has.
  game.levelUpSystem->Claim(amount);
  StartLevelBar(game);
  return amount;
}

}  // namespace

namespace {

bool ModelCompleted(GameManager& game, ModelType model) {
  return game.Database().gameData.getStatusForModel(model).modelBodyCompletedStatus == CompletedStatus::Completed;
}

}  // namespace

TapResult TapElement(GameManager& game, BodyPart& element) {
  TapResult result;
  // The models still to complete: a listener of the completion (the gameplay
  // screen) may mark the ones this tap completes before the tap is over.
  std::vector<ModelType> open;
  for (const auto& model : game.Database().modelsDataArray) {
    if (!ModelCompleted(game, model->modelType)) open.push_back(model->modelType);
  }
  // The listeners are swapped for wrappers that record into `result` and pass the call on. The
  // wrappers refer to locals, so the saved listeners must be put back before returning, or a later
  // completion would write to a dead `result`.
  const auto completedAnnounce = game.onElementCompleted;
  const auto unlockedAnnounce = game.onNewElementUnlocked;
  game.onElementCompleted = [&](BodyPart& part) {
    result.completed = true;
    if (completedAnnounce) completedAnnounce(part);
  };
  game.onNewElementUnlocked = [&](BodyPart& part) {
    result.unlocked.push_back(part.elementType);
    if (unlockedAnnounce) unlockedAnnounce(part);
  };
  result.cells = game.FillElementByTap(element);
  game.onElementCompleted = completedAnnounce;
  game.onNewElementUnlocked = unlockedAnnounce;
  if (result.completed) {
    // Models are marked first, so the check below sees their new status; one completed before the
    // tap is not in `open` and is not reported again.
    game.MarkCompletedModels();
    for (ModelType model : open) {
      if (ModelCompleted(game, model)) result.modelsCompleted.push_back(model);
    }
  }
  return result;
}

MyCurrency::IdleCurrency TakeFreeCells(GameManager& game) {
  const MyCurrency::IdleCurrency cells(game.Config().gameDefaultSettings.default_cell_production_on_free_cell);
  // Total and text are both set before Invoke, so listeners get a matching pair; the other fields
  // keep their last values.
  game.lastUpdatedData.totalCoin = game.Database().AddIntoTotalUserCoin(cells);
  game.lastUpdatedData.totalCoinInText = game.lastUpdatedData.totalCoin.ToStringInCurrency();
  GameManager::onUserVirtualCurrencyUpdate().Invoke(game.lastUpdatedData);
  return cells;
}

int BuyDnaLevel(GameManager& game, std::size_t track) {
  DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding.at(track);
  controller.UpdateCalculation();
  const int levels = controller.BuyWithCells();
  // A refusal leaves before anything is saved or announced.
  if (levels == 0) return 0;
  game.dnaUpgradeSystem->UpdateCalculation();
  // Both sides: the levels and the DNA, and the cells they cost.
  game.Database().SaveDNA();
  game.Database().SaveUserTotalCells();
  game.ThrowDNAChanged();
  return levels;
}

void StartLevelBar(GameManager& game) {
  if (!game.Config().levelUpMechanismConfig.enable) return;
  LevelUpSystem& bar = *game.levelUpSystem;
  // The handler is stored in the bar it refers to, and set before the start so that it is in place
  // when the bar fills.
  bar.onProgressFull = [&bar] { bar.StopProgressIncrease(); };
  bar.StartProgressIncrease(bar.currentLevel(), bar.currentProgress());
}

std::optional<LevelUpSystem::Reward> LevelRewardOnOffer(GameManager& game) {
  if (!LevelBarFull(game)) return std::nullopt;
  return game.levelUpSystem->CalculateReward();
}

std::optional<MyCurrency::IdleCurrency> ClaimLevelReward(GameManager& game,
                                                         const std::optional<LevelUpSystem::Reward>& offer) {
  return ClaimLevel(game, offer, &LevelUpSystem::Reward::reward);
}

std::optional<MyCurrency::IdleCurrency> ClaimLevelRewardForAdvert(GameManager& game,
                                                                  const std::optional<LevelUpSystem::Reward>& offer) {
  std::optional<MyCurrency::IdleCurrency> paid = ClaimLevel(game, offer, &LevelUpSystem::Reward::adReward);
  // Reported only when paid, so an advert on a bar already claimed leaves no event.
  if (paid) AnalyticsManagerExtension::TriggerEventForRewardVideo("level_up");
  return paid;
}

void ClaimSpeedBonus(GameManager& game) {
  CircleBonusSystem& bonus = *game.circleBonusSystem;
  bonus.IncreaseTimeForDisplay();
  bonus.GiveSpeedBonusToUser();
  game.CalCulateCellGenerationPerSecond();
  AnalyticsManagerExtension::TriggerEventForRewardVideo("bonus_speed");
}

void DeclineSpeedBonus(GameManager& game) { game.circleBonusSystem->IncreaseTimeForDisplay(); }
