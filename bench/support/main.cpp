// The benchmark program: Google Benchmark's console output, then one line per
// headline figure.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <vector>

#include "support/figures.h"

namespace benchsupport {
namespace {

std::vector<Figure>& Figures() {
  static std::vector<Figure> figures;
  return figures;
}

// The reported value of every run, by benchmark name: medians of repeated
// runs win over the single runs they summarise.
struct Result {
  double realNs = 0;
  std::map<std::string, double> counters;
  bool median = false;
};

std::map<std::string, Result>& Results() {
  static std::map<std::string, Result> results;
  return results;
}

// The registered name with its arguments, without the repetition and time
// decorations that Google Benchmark appends.
std::string BaseName(const benchmark::BenchmarkName& name) {
  return name.args.empty() ? name.function_name : name.function_name + "/" + name.args;
}

class FigureReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      Result& result = Results()[BaseName(run.run_name)];
      if (result.median && !median) continue;
      result.median = median;
      result.realNs = run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
      for (const auto& [name, counter] : run.counters) result.counters[name] = counter.value;
    }
  }
};

double FromNs(double ns, const std::string& unit) {
  if (unit == "s") return ns / 1e9;
  if (unit == "ms") return ns / 1e6;
  if (unit == "us") return ns / 1e3;
  return ns;
}

}  // namespace

int RegisterFigure(Figure figure) {
  Figures().push_back(std::move(figure));
  return 0;
}

void PrintFigures() {
  for (const Figure& figure : Figures()) {
    auto found = Results().find(figure.benchmark);
    if (found == Results().end()) continue;
    double value = 0;
    if (figure.counter.empty()) {
      value = FromNs(found->second.realNs, figure.unit);
    } else {
      auto counter = found->second.counters.find(figure.counter);
      if (counter == found->second.counters.end()) continue;
      value = counter->second;
    }
    std::printf("figure %s %.4g %s\n", figure.name.c_str(), value, figure.unit.c_str());
  }
}

}  // namespace benchsupport

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchsupport::FigureReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  std::fflush(stdout);
  benchsupport::PrintFigures();
  return 0;
}
