/*
 * Turns an offer's text into its amount through ReadAmountText and lists the built-in offers from
 * the cheapest to the dearest.
 */
#include "config/cell_shop_by_diamonds_setting.h"

#include "config/amount_text.h"

MyCurrency::IdleCurrency CellShopByDiamondsSetting::Data::GetCurrency() const {
  return ReadAmountText(cellAmount, MyCurrency::IdleCurrency(1.0, 2));
}

CellShopByDiamondsSetting CellShopByDiamondsSetting::GetDefault() {
  return {{
      {"1,8", 50},
      {"1,9", 150},
      {"1,12", 500},
      {"5,12", 750},
      {"7,12", 1000},
      {"9,12", 1250},
  }};
}
