// Saved amounts ("0.15-4", "1.5:7") and the short texts the player reads,
// and the amounts of the data files ("43277k").
#include <stdexcept>

#include "core/numbers/currency_converter.h"
#include "core/numbers/idle_currency.h"
#include "core/numbers/idle_currency_formatters.h"
#include "fuzz_targets.h"

namespace fuzz {

void AmountText(Input input) {
  BeginInput();
  const std::string_view text = Text(input);
  using MyCurrency::IdleCurrency;
  try {
    const IdleCurrency value = IdleCurrency::FromString(text, IdleCurrency::Zero);
    // Every text form of what was read, and the saved form read back.
    (void)MyCurrency::IdleCurrencyToShortString{}.ToReadbleString(value);
    (void)MyCurrency::IdleCurrencyToLongString{}.ToReadbleString(value);
    (void)MyCurrency::IdleCurrencyToExponentForm{}.ToReadbleString(value);
    (void)IdleCurrency::FromString(IdleCurrency::GetAsStringToSave(value), IdleCurrency::Zero);
    (void)(value + value);
    (void)(value * value);
  } catch (const std::exception&) {
    // An unreadable text is refused with an exception the caller handles.
  }
  try {
    (void)MyCurrency::CurrencyConverter::GetParseValue(text);
  } catch (const std::exception&) {
  }
}

}  // namespace fuzz
