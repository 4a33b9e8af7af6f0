// Exact decimals as the save and the balance tables write them, and the
// doubles they are made from.
#include <cstring>
#include <stdexcept>

#include "core/numbers/currency_converter.h"
#include "core/numbers/decimal.h"
#include "fuzz_targets.h"

namespace fuzz {

void DecimalText(Input input) {
  BeginInput();
  using MyCurrency::Decimal;
  try {
    const Decimal value = Decimal::Parse(Text(input));
    (void)Decimal::Parse(value.ToString());
    (void)value.ToDouble();
    (void)MyCurrency::CurrencyConverter::ToCurrencyFormat(value);
    (void)(value * value);
    (void)(value + value);
  } catch (const std::exception&) {
  }
  // The first eight bytes as a double, as a data file's number arrives.
  if (input.size() >= sizeof(double)) {
    double number = 0;
    std::memcpy(&number, input.data(), sizeof number);
    try {
      const Decimal value = Decimal::FromDouble(number);
      (void)value.ToString();
      (void)value.ToDouble();
    } catch (const std::exception&) {
    }
  }
}

}  // namespace fuzz
