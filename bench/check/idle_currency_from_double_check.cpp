// Building an amount from a double against the step-by-step normalisation
// it replaced, bit for bit, over 10^7 seeded doubles of every kind:
//   quillory_check_from_double [COUNT] [SEED]
// Prints the count checked and the first differences; exits 1 on any.

#include <bit>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/numbers/idle_currency.h"
#include "support/double_sample.h"

int main(int argc, char** argv) {
  const std::uint64_t count = argc > 1 ? std::strtoull(argv[1], nullptr, 10) : 10'000'000;
  std::uint64_t state = argc > 2 ? std::strtoull(argv[2], nullptr, 10) : 20240611;
  std::uint64_t differences = 0;
  for (std::uint64_t i = 0; i < count; ++i) {
    const double value = benchsupport::SampleDouble(state, i);
    const MyCurrency::IdleCurrency got(value);
    const MyCurrency::detail::DividedDownResult expected =
        value >= 1 ? MyCurrency::detail::DividedDownStepwise(value) : MyCurrency::detail::DividedDownResult{value, 0};
    if (std::bit_cast<std::uint64_t>(got.Value()) != std::bit_cast<std::uint64_t>(expected.mantissa) ||
        got.Exp() != expected.exponent) {
      if (++differences <= 10) {
        std::printf("differs: %a gives %a e%d, step by step %a e%d\n", value, got.Value(), got.Exp(),
                    expected.mantissa, expected.exponent);
      }
    }
  }
  std::printf("from double: %llu doubles checked, %llu differ from the step-by-step normalisation\n",
              static_cast<unsigned long long>(count), static_cast<unsigned long long>(differences));
  return differences == 0 ? 0 : 1;
}
