#pragma once
// The player's moves with what the screens do after each, in one place for
// every front end: the gameplay screen, the headless console and the balance
// simulator call these, never the steps one by one.

#include <cstddef>
#include <optional>
#include <vector>

#include "core/data/body_part.h"
#include "core/data/element_type.h"
#include "core/data/model_type.h"
#include "core/numbers/idle_currency.h"
#include "core/progression/level_up_system.h"

class GameManager;

struct TapResult {
  int cells = 0;                           // added by the tap; 0 when it was refused
  bool completed = false;                  // the tap completed the element
  std::vector<ElementType> unlocked;       // elements the tap opened
  std::vector<ModelType> modelsCompleted;  // models the tap completed
};

// One tap on the element's fill button: the fill, the list's refresh (the
// elements it opens) and, when the element completes, the models completed.
TapResult TapElement(GameManager& game, BodyPart& element);

// One tap on the free-cell button: the configured free cells join the cells
// held, and the wallet's listeners hear of it at once (the counters do not
// wait for the next second). The cells given.
MyCurrency::IdleCurrency TakeFreeCells(GameManager& game);

// One level of the DNA track at `track` (cap, regeneration, power, offline)
// bought with cells, then the recalculation, the levels and the cells paid
// set in the store together, and the DNA listeners.
// The levels bought; 0 when refused.
int BuyDnaLevel(GameManager& game, std::size_t track);

// The level bar fills from where it stands (when the configuration has it
// on) and stops when full, waiting for a claim.
void StartLevelBar(GameManager& game);

// What a full bar offers now, when the bar is on and full (computed with its
// diagnostic trace); nothing otherwise. A popup shows this when it opens and
// pays it, however production moves while it stays open.
std::optional<LevelUpSystem::Reward> LevelRewardOnOffer(GameManager& game);

// The plain level reward, when the bar is on and full: paid, the level raised
// and the bar restarted. The reward (the offer's, when given, else what the bar
// offers now); nothing otherwise.
std::optional<MyCurrency::IdleCurrency> ClaimLevelReward(GameManager& game,
                                                         const std::optional<LevelUpSystem::Reward>& offer = {});
// The same for the advert's reward (level_reward_ad_mul times the plain one),
// once an advert has been watched; reported as a rewarded view "level_up".
std::optional<MyCurrency::IdleCurrency> ClaimLevelRewardForAdvert(
    GameManager& game, const std::optional<LevelUpSystem::Reward>& offer = {});

// The speed bonus a bubble offered, after its advert: the next bubble's wait
// lengthened, bonuses_speed_time seconds of doubled production added, the
// production recomputed; reported as a rewarded view "bonus_speed".
void ClaimSpeedBonus(GameManager& game);
// The bubble's offer refused: only the next bubble's wait is lengthened.
void DeclineSpeedBonus(GameManager& game);
