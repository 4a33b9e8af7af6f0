#include "core/game/player_moves.h"

#include "core/game/game_manager.h"

TapResult TapElement(GameManager& game, BodyPart& element) {
  TapResult result;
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
  if (result.completed) result.modelsCompleted = game.MarkCompletedModels();
  return result;
}

int BuyDnaLevel(GameManager& game, std::size_t track) {
  DnaViewDataBinding& controller = *game.dnaUpgradeSystem->binding.at(track);
  controller.UpdateCalculation();
  const int levels = controller.BuyWithCells();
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
  bar.onProgressFull = [&bar] { bar.StopProgressIncrease(); };
  bar.StartProgressIncrease(bar.currentLevel(), bar.currentProgress());
}

std::optional<MyCurrency::IdleCurrency> ClaimLevelReward(GameManager& game) {
  LevelUpSystem& bar = *game.levelUpSystem;
  if (!game.Config().levelUpMechanismConfig.enable || bar.currentProgress() < 1.0F) return std::nullopt;
  const MyCurrency::IdleCurrency reward = bar.CalculateReward().reward;
  bar.Claim(reward);
  StartLevelBar(game);
  return reward;
}
