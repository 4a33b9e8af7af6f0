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

// One level of the DNA track at `track` (cap, regeneration, power, offline)
// bought with cells, then the recalculation, the levels and the cells paid
// set in the store together, and the DNA listeners.
// The levels bought; 0 when refused.
int BuyDnaLevel(GameManager& game, std::size_t track);

// The level bar fills from where it stands (when the configuration has it
// on) and stops when full, waiting for a claim.
void StartLevelBar(GameManager& game);

// The plain level reward, when the bar is on and full: paid, the level raised
// and the bar restarted. The reward; nothing otherwise.
std::optional<MyCurrency::IdleCurrency> ClaimLevelReward(GameManager& game);
