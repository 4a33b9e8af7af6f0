/*
 * Times Decimal arithmetic, Coin arithmetic and the conversions between numbers and currency text,
 * one benchmark function per operation. Where the operands vary, an index walks a small table and
 * wraps by remainder, so one timing averages over scales instead of showing a single easy case.
 * The functions share nothing but the constant table, so they can run in any order or alone. Each
 * result goes through DoNotOptimize, without which the compiler could drop the work being timed.
 */
#include <benchmark/benchmark.h>

#include <cstdint>

#include "core/numbers/coin.h"
#include "core/numbers/currency_converter.h"
#include "core/numbers/decimal.h"

namespace {

using MyCurrency::Coin;
using MyCurrency::CurrencyConverter;
using MyCurrency::Decimal;

// Amounts of different scales and sizes, as balance data holds them.
const Decimal kAmounts[] = {Decimal::Parse("1.5"), Decimal::Parse("1234.25"), Decimal::Parse("0.001"),
                            Decimal::Parse("98765432109876.5"), Decimal(7)};
// Derived from the array, so an amount added to the table is picked up by the loops below.
constexpr std::size_t kAmountCount = sizeof kAmounts / sizeof kAmounts[0];

void BM_DecimalAdd(benchmark::State& state) {
  Decimal sum;
  std::size_t i = 0;
  for (auto _ : state) {
    // Each amount meets its neighbour, and the last wraps to the first: at i = 4 the sum is 7 +
    // 1.5.
    sum = kAmounts[i] + kAmounts[(i + 1) % kAmountCount];
    benchmark::DoNotOptimize(sum);
    i = (i + 1) % kAmountCount;
  }
}
BENCHMARK(BM_DecimalAdd);

void BM_DecimalMultiply(benchmark::State& state) {
  Decimal product;
  std::size_t i = 0;
  for (auto _ : state) {
    // A step of two gives other pairs than the addition: at i = 3 it is 98765432109876.5 × 1.5.
    product = kAmounts[i] * kAmounts[(i + 2) % kAmountCount];
    benchmark::DoNotOptimize(product);
    i = (i + 1) % kAmountCount;
  }
}
BENCHMARK(BM_DecimalMultiply);

// Products past 29 digits, so every one is rounded.
void BM_DecimalMultiplyRounded(benchmark::State& state) {
  const Decimal a = Decimal::Parse("1234567890.12345678");
  const Decimal b = Decimal::Parse("9876543210.98765432");
  for (auto _ : state) benchmark::DoNotOptimize(a * b);
}
BENCHMARK(BM_DecimalMultiplyRounded);

void BM_CoinAdd(benchmark::State& state) {
  Coin coin;
  std::int64_t step = 1;
  for (auto _ : state) {
    coin.Add(step);
    benchmark::DoNotOptimize(coin);
    // Stays between 1 and 1000002: 3 and 1000003 share no factor, so the remainder is never 0 and
    // each pass adds something.
    step = step * 3 % 1000003;
  }
}
BENCHMARK(BM_CoinAdd);

void BM_CoinMultiply(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    // Rebuilt on each pass so that the factor does not compound; the time therefore includes
    // making the Coin.
    Coin coin(kAmounts[i]);
    coin.Multiply(1.5f);
    benchmark::DoNotOptimize(coin);
    i = (i + 1) % kAmountCount;
  }
}
BENCHMARK(BM_CoinMultiply);

// Saturation goes through an exception; this is its price.
void BM_CoinMultiplySaturating(benchmark::State& state) {
  for (auto _ : state) {
    // Put back at the limit each time, so that each multiplication overflows it.
    Coin coin(Coin::MAX_LIMIT);
    coin.Multiply(1000);
    benchmark::DoNotOptimize(coin);
  }
}
BENCHMARK(BM_CoinMultiplySaturating);

void BM_FormatNumberCurrency(benchmark::State& state) {
  const Decimal values[] = {Decimal(999), Decimal(12345), Decimal::Parse("123456789.5"),
                            Decimal::Parse("500000000000000000000000000")};
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(CurrencyConverter::FormatNumberCurrency(values[i]));
    // The 4 is the length of values, written by hand: it must change with the list, or entries are
    // left out or read past the end.
    i = (i + 1) % 4;
  }
}
BENCHMARK(BM_FormatNumberCurrency);

void BM_GetParseValue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(CurrencyConverter::GetParseValue("2.5M"));
}
BENCHMARK(BM_GetParseValue);

}  // namespace
