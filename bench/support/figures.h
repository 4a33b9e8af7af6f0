#pragma once
// Headline figures: a benchmark file names which of its results are figures,
// and the benchmark program prints them at the end as
//   figure <name> <value> <unit>
// Time figures read the median of the benchmark's repetitions (or its single
// run), counter figures the median of one of its user counters.

#include <string>

namespace benchsupport {

struct Figure {
  std::string name;       // engine_frame_ms
  std::string benchmark;  // the benchmark's registered name, arguments included
  std::string unit;       // ms, us, ns, count, x
  std::string counter;    // empty: real time per iteration; else this user counter
};

// Returns a dummy so a file can register at namespace scope.
int RegisterFigure(Figure figure);

// Prints the figures found in the reported runs; a figure whose benchmark did
// not run (filtered out) is left out.
void PrintFigures();

}  // namespace benchsupport

#define QUILLORY_FIGURE_CONCAT_(a, b) a##b
#define QUILLORY_FIGURE_CONCAT(a, b) QUILLORY_FIGURE_CONCAT_(a, b)
#define QUILLORY_FIGURE(...) \
  static const int QUILLORY_FIGURE_CONCAT(quillory_figure_, __LINE__) = ::benchsupport::RegisterFigure(__VA_ARGS__)
