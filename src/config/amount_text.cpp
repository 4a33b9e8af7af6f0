#include "config/amount_text.h"

#include <stdexcept>

MyCurrency::IdleCurrency ReadAmountText(std::string_view text, MyCurrency::IdleCurrency fallback) {
  try {
    return MyCurrency::IdleCurrency::FromString(text, fallback);
  } catch (const std::exception&) {
    return fallback;
  }
}
