#pragma once
// The state of one element. Saved as its integer value.

#include <cstdint>

enum class ElementStatus : std::int32_t {
  Locked = 0,                   // requirements not yet met
  Unlocked = 1,                 // cells can be added
  Completed = 2,                // every cell is active
  LockedAndNeedToActivate = 3,  // requirements met, activation price due (never entered: the price is 0)
};
