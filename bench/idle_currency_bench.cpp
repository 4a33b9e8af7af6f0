// IdleCurrency: arithmetic, comparison, conversion in, text, saved text, and
// the two cost curves, on seeded amounts spread over 60 orders of magnitude.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

#include "core/numbers/idle_currency.h"
#include "core/numbers/incremental_cost_calculation_system.h"
#include "support/figures.h"
#include "support/idle_currency_workload.h"

namespace {

using MyCurrency::IdleCurrency;

constexpr std::size_t kCount = 4096;  // a power of two: the index wraps with a mask

// Made on the first call and then shared by the benchmarks. Callers fetch the list before their
// timed loop, so making it is not part of any figure.
const std::vector<double>& Amounts() {
  static const std::vector<double> amounts = benchsupport::IdleCurrencyAmounts(kCount);
  return amounts;
}

// Built from Amounts(), so the arithmetic runs on the same quantities as the conversion from
// double, already converted.
const std::vector<IdleCurrency>& Values() {
  static const std::vector<IdleCurrency> values = benchsupport::IdleCurrencyValues(Amounts());
  return values;
}

// Runs an operation on each value and its neighbour. Op is a template parameter and not a
// std::function, so the compiler can inline the lambda and the time is that of the operation and
// not of an indirect call.
template <class Op>
void PairBenchmark(benchmark::State& state, Op op) {
  const std::vector<IdleCurrency>& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    // The mask stands in for a remainder, whose division could weigh on operations this short. At
    // i = 4095 the neighbour is 4096 & 4095 = 0, so the last value pairs with the first.
    benchmark::DoNotOptimize(op(values[i], values[(i + 1) & (kCount - 1)]));
    i = (i + 1) & (kCount - 1);
  }
}

void BM_IdleCurrencyAdd(benchmark::State& state) {
  PairBenchmark(state, [](IdleCurrency a, IdleCurrency b) { return a + b; });
}
void BM_IdleCurrencySubtract(benchmark::State& state) {
  PairBenchmark(state, [](IdleCurrency a, IdleCurrency b) { return a - b; });
}
void BM_IdleCurrencyMultiply(benchmark::State& state) {
  PairBenchmark(state, [](IdleCurrency a, IdleCurrency b) { return a * b; });
}
void BM_IdleCurrencyDivide(benchmark::State& state) {
  PairBenchmark(state, [](IdleCurrency a, IdleCurrency b) { return a / b; });
}
// Yields a comparison result and not an amount; PairBenchmark takes either, since it only passes
// the result to DoNotOptimize.
void BM_IdleCurrencyCompare(benchmark::State& state) {
  PairBenchmark(state, [](IdleCurrency a, IdleCurrency b) { return IdleCurrency::Compare(a, b); });
}

// Takes the raw doubles, because the conversion itself is what is timed; the other operations
// start from Values(), where it is already done.
void BM_IdleCurrencyFromDouble(benchmark::State& state) {
  const std::vector<double>& amounts = Amounts();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IdleCurrency(amounts[i]));
    i = (i + 1) & (kCount - 1);
  }
}

void BM_IdleCurrencyShortText(benchmark::State& state) {
  const std::vector<IdleCurrency>& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(values[i].ToStringInCurrency());
    i = (i + 1) & (kCount - 1);
  }
}

void BM_IdleCurrencySaveText(benchmark::State& state) {
  const std::vector<IdleCurrency>& values = Values();
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IdleCurrency::GetAsStringToSave(values[i]));
    i = (i + 1) & (kCount - 1);
  }
}

// The counterpart of BM_IdleCurrencySaveText: the texts come from the same GetAsStringToSave, so
// it reads exactly the form that one writes.
void BM_IdleCurrencyReadText(benchmark::State& state) {
  std::vector<std::string> texts;
  // Written before the loop, so that only the reading is timed. There is one text per value,
  // kCount in all, which the mask below relies on.
  for (IdleCurrency value : Values()) texts.push_back(IdleCurrency::GetAsStringToSave(value));
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(IdleCurrency::FromString(texts[i], IdleCurrency::Zero));
    i = (i + 1) & (kCount - 1);
  }
}

// Both forms of a curve: on amounts (prices) and on floats (the DNA power).
template <class Curve, class Amount>
void CurveBenchmark(benchmark::State& state, Amount start) {
  const Curve curve;
  int level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(curve.GetNextValueCoin(start, level, 1.07f));
    // Levels run from 0 to 1023 and start again, so the figure is a mean over low and high levels
    // and not the cost of one.
    level = (level + 1) & 1023;
  }
}

using CostIncrementSystem::IncrementalCostCalculationSystemExponential;
using CostIncrementSystem::IncrementalCostCalculationSystemLinear;

void BM_CostCurveLinear(benchmark::State& state) {
  CurveBenchmark<IncrementalCostCalculationSystemLinear>(state, IdleCurrency(100));
}
void BM_CostCurveExponential(benchmark::State& state) {
  CurveBenchmark<IncrementalCostCalculationSystemExponential>(state, IdleCurrency(100));
}
void BM_CostCurveLinearFloat(benchmark::State& state) {
  CurveBenchmark<IncrementalCostCalculationSystemLinear>(state, 100.0f);
}
// Starts from 1.07 where the linear float run starts from 100, so the two float figures differ in
// input as well as in curve.
void BM_CostCurveExponentialFloat(benchmark::State& state) {
  CurveBenchmark<IncrementalCostCalculationSystemExponential>(state, 1.07f);
}

// Registers a benchmark and its figure together. #function turns the name into the very text under
// which BENCHMARK registers it, so the two cannot drift apart; the argument must therefore be the
// plain function name. It expands to two declarations and leaves the last semicolon to the caller,
// so it belongs at namespace scope.
#define IDLE_BENCHMARK(function, figure)                           \
  BENCHMARK(function)->Repetitions(5)->ReportAggregatesOnly(true); \
  QUILLORY_FIGURE({.name = figure, .benchmark = #function, .unit = "ns", .counter = ""})

// The figure names are written by hand and end in _ns, in line with the unit the macro fixes. A
// new benchmark needs a line here, or it is neither run nor recorded.
IDLE_BENCHMARK(BM_IdleCurrencyAdd, "idle_currency_add_ns");
IDLE_BENCHMARK(BM_IdleCurrencySubtract, "idle_currency_subtract_ns");
IDLE_BENCHMARK(BM_IdleCurrencyMultiply, "idle_currency_multiply_ns");
IDLE_BENCHMARK(BM_IdleCurrencyDivide, "idle_currency_divide_ns");
IDLE_BENCHMARK(BM_IdleCurrencyCompare, "idle_currency_compare_ns");
IDLE_BENCHMARK(BM_IdleCurrencyFromDouble, "idle_currency_from_double_ns");
IDLE_BENCHMARK(BM_IdleCurrencyShortText, "idle_currency_short_text_ns");
IDLE_BENCHMARK(BM_IdleCurrencySaveText, "idle_currency_save_text_ns");
IDLE_BENCHMARK(BM_IdleCurrencyReadText, "idle_currency_read_text_ns");
IDLE_BENCHMARK(BM_CostCurveLinear, "cost_curve_linear_ns");
IDLE_BENCHMARK(BM_CostCurveExponential, "cost_curve_exponential_ns");
IDLE_BENCHMARK(BM_CostCurveLinearFloat, "cost_curve_linear_float_ns");
IDLE_BENCHMARK(BM_CostCurveExponentialFloat, "cost_curve_exponential_float_ns");

}  // namespace
