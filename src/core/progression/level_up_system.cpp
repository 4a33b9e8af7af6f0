/*
 * Fills the level bar frame by frame and turns a full bar into a new level and cells.
 * StartProgressIncrease sets the rate and registers the step; Fill then reads the saved progress,
 * adds to it and writes it back until it reaches 1, after which it calls onProgressFull instead.
 * Claim raises the level, empties the bar and pays the amount its caller passes, without testing
 * that the bar is full.
 */
#include "core/progression/level_up_system.h"

#include <algorithm>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/numbers/float_text.h"
#include "platform/engine/engine.h"
#include "platform/log/my_debug.h"
#include "services/analytics/analytics_manager.h"

namespace {

float Clamp01(float value) { return std::clamp(value, 0.0F, 1.0F); }

// Saved text and display text of an amount, as the trace writes them.
std::string BothForms(MyCurrency::IdleCurrency value) {
  return MyCurrency::IdleCurrency::GetAsStringToSave(value) + " : " + value.ToStringInCurrency();
}

}  // namespace

// The registered step captures `this`, so it has to leave the list before the object goes.
LevelUpSystem::~LevelUpSystem() { StopProgressIncrease(); }

std::int32_t LevelUpSystem::currentLevel() const { return DataManager::Get(SavedKeys::userLevel, 1, kMaxLevel); }
void LevelUpSystem::currentLevel(std::int32_t level) { DataManager::Set(SavedKeys::userLevel, level); }
float LevelUpSystem::currentProgress() const {
  return DataManager::Get(SavedKeys::userLevelProgress, 0.0F, 1.0F, DataManager::OutOfRange::Clamp);
}
void LevelUpSystem::currentProgress(float progress) {
  DataManager::Set(SavedKeys::userLevelProgress, Clamp01(progress));
}

void LevelUpSystem::StartProgressIncrease(std::int32_t /*level*/, float progress) {
  if (levelUpProgress) levelUpProgress(progress);
  // Until this is set the rate is 0 and the bar stands still. A time of 35 seconds gives about
  // 0.0286 per second.
  rate = 1.0F / host_.gameConfig.levelUpMechanismConfig.level_progression_time;
  host_.customLateUpdate.Remove(this);
  host_.customLateUpdate.Add(this, [this] { CustomLateUpdate(); });
}

void LevelUpSystem::StopProgressIncrease() { host_.customLateUpdate.Remove(this); }

void LevelUpSystem::CustomLateUpdate() { Fill(static_cast<float>(platform::Engine::Current().time().deltaTime)); }

void LevelUpSystem::Fill(float seconds) {
  float progress = currentProgress();
  // The frame that reaches 1 only stores and reports it; onProgressFull comes with the next one
  // and repeats until the step is removed.
  if (progress < 1.0F) {
    progress = Filled(progress, seconds);
    currentProgress(progress);
    if (levelUpProgress) levelUpProgress(progress);
  } else if (onProgressFull) {
    onProgressFull();
  }
}

void LevelUpSystem::OnLevelUpBtnClicked() {
  if (onLevelUpClicked) onLevelUpClicked();
}

std::int32_t LevelUpSystem::DoLevelUp() {
  const std::int32_t level = std::min(currentLevel() + 1, kMaxLevel);
  currentLevel(level);
  currentProgress(0.0F);
  // Reports the level just finished: a rise from 4 to 5 logs 4.
  AnalyticsManager::LogCustomEvent("level_achieved", {{"level", std::to_string(level - 1)}});
  return level;
}

LevelUpSystem::Reward LevelUpSystem::CalculateReward() const {
  const LevelUpMechanismConfig& config = host_.gameConfig.levelUpMechanismConfig;
  const GameDatabase& database = host_.gameDatabase;
  const MyCurrency::IdleCurrency total = database.totalUserCells;
  Reward result;
  // With 200 cells per second, a level_reward of 30 and an advert factor of 3, the rewards are
  // 6000 and 18000.
  result.reward = database.cellPerSecond * config.level_reward;
  result.adReward = result.reward * config.level_reward_ad_mul;
  if (!platform::MyDebug::IsDebugOn()) return result;  // the trace costs more than the reward
  platform::MyDebug::Log("level_reward : " + MyCurrency::ShortestFloatText(config.level_reward) +
                         "\nlevel_reward_ad_mul : " + MyCurrency::ShortestFloatText(config.level_reward_ad_mul) +
                         "\nUser's Total cell : " + BothForms(total) +
                         "\ncellPerSecond : " + BothForms(database.cellPerSecond) +
                         "\nReward without ad : " + result.reward.ToStringInCurrency() +
                         "\nTotal cell without ad : " + BothForms(total + result.reward) +
                         "\nReward With ad : " + result.adReward.ToStringInCurrency() +
                         "\nTotal cell with ad : " + BothForms(total + result.adReward));
  return result;
}

std::int32_t LevelUpSystem::Claim(MyCurrency::IdleCurrency amount) {
  const std::int32_t level = DoLevelUp();
  host_.gameDatabase.AddIntoTotalUserCoin(amount);
  return level;
}
