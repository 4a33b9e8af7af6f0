#pragma once
// The wallet snapshot the production tick sends to every wallet listener.

#include <cstdint>
#include <string>

#include "core/numbers/idle_currency.h"

struct UserData {
  MyCurrency::IdleCurrency totalCoin;  // the player's cells
  std::string totalCoinInText;         // short text
  MyCurrency::IdleCurrency cellPerSecond;  // production per second, boosts left out
  std::string cellPerSecondInText;         // short text + "/" + the word for second
  std::int32_t diamonds = 0;
  std::string diamondsInText;
};
