#pragma once
// Cells sold for diamonds in the store, in display order.

#include <cstdint>
#include <string>
#include <vector>

#include "core/numbers/idle_currency.h"
#include "platform/json/json_record.h"

struct CellShopByDiamondsSetting {
  struct Data {
    std::string cellAmount;  // saved form of an amount: mantissa "-" exponent
    std::int32_t diamondsPrice = 0;

    // The amount; 1 × 10^2 when cellAmount is empty, holds no "-" or does not
    // read as an amount.
    MyCurrency::IdleCurrency GetCurrency() const;
  };
  std::vector<Data> dataArray;

  // The built-in offers. Their amounts are written with "," and so read as
  // the fallback; the store shows its own amounts for a list of six.
  static CellShopByDiamondsSetting GetDefault();
};
QUILLORY_JSON_RECORD(CellShopByDiamondsSetting::Data, cellAmount, diamondsPrice)
QUILLORY_JSON_RECORD(CellShopByDiamondsSetting, dataArray)
