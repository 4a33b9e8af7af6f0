/*
 * Times formatting a double through the pattern "#.##", stepping the value by 0.01 so successive
 * passes format different numbers.
 */
#include <benchmark/benchmark.h>

#include "core/numbers/number_pattern.h"

namespace {

void BM_FormatDoublePattern(benchmark::State& state) {
  double value = 1234.5678;
  for (auto _ : state) {
    benchmark::DoNotOptimize(MyCurrency::FormatDouble(value, "#.##"));
    value += 0.01;
  }
}
BENCHMARK(BM_FormatDoublePattern)->Repetitions(5)->ReportAggregatesOnly(true);


}  // namespace
