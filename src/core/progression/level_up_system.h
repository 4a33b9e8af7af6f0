#pragma once
// The player's level and the level bar's fill. The bar fills steadily with
// game time (full after level_progression_time seconds); once full, the
// player claims a reward worth level_reward seconds of production (or
// level_reward_ad_mul times that for an advert), the level rises by one and
// the bar starts again from empty. The level and the fill are saved values,
// read and written on every access, so the fill survives restarts.
//
// The gameplay screen wires the callbacks to its bar and popup.

#include <cstdint>
#include <functional>

#include "core/numbers/idle_currency.h"

#include "core/progression/progression_host.h"

class LevelUpSystem {
 public:
  // The highest level: a claim every 35 s for eleven years. A saved level
  // outside 1 … this reads as 1 (logged, kept aside).
  static constexpr std::int32_t kMaxLevel = 10'000'000;

  explicit LevelUpSystem(ProgressionHost host) : host_(host) {}
  LevelUpSystem(const LevelUpSystem&) = delete;
  LevelUpSystem& operator=(const LevelUpSystem&) = delete;
  ~LevelUpSystem();

  std::function<void()> onLevelUpClicked;
  std::function<void()> onProgressFull;
  std::function<void(float)> levelUpProgress;
  float rate = 0;  // fill per second

  // "user_level"; absent reads as 1.
  std::int32_t currentLevel() const;
  void currentLevel(std::int32_t level);
  // "user_level_progress", kept within 0…1 both ways.
  float currentProgress() const;
  void currentProgress(float progress);

  // Shows `progress`, sets the rate and registers the fill step with the
  // game manager's end-of-frame list (once, however often it is called).
  void StartProgressIncrease(std::int32_t level, float progress);
  void StopProgressIncrease();
  // One frame of filling; once full, onProgressFull (which is expected to
  // stop the filling, so it fires once).
  void CustomLateUpdate();
  // `seconds` of filling: what a frame of that length does.
  void Fill(float seconds);
  // The fill `seconds` of filling make of `progress` (stored kept within 0…1).
  float Filled(float progress, float seconds) const { return progress + seconds * rate; }
  void OnLevelUpBtnClicked();
  // Next level, empty bar; returns the new level.
  std::int32_t DoLevelUp();

  // What claiming pays now: production per second × level_reward, and that
  // times level_reward_ad_mul for an advert. Writes the diagnostic trace of
  // both.
  struct Reward {
    MyCurrency::IdleCurrency reward;
    MyCurrency::IdleCurrency adReward;
  };
  Reward CalculateReward() const;
  // Pays `amount` into the player's cells and raises the level; the new level.
  std::int32_t Claim(MyCurrency::IdleCurrency amount);

 private:
  ProgressionHost host_;
};
