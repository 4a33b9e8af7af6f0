// Our side of the idle-currency peer comparison.
//   quillory_peer_idle_currency write FILE   the seeded amounts, one per line
//   quillory_peer_idle_currency run FILE     times the workload on them
// The node side (peer.js) reads the same file and runs the same workload:
// over every pair (a[i], a[i+1]), the last one paired with the first, an
// add, a multiply, a comparison and the short text of a[i]. Each pass folds
// its results into a checksum both sides can reach: the exponents of sums and
// products written with a mantissa in [1, 10), the sum of the comparisons and
// the length of the texts.

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "core/numbers/idle_currency.h"
#include "support/idle_currency_workload.h"

namespace {

using MyCurrency::IdleCurrency;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kCount = 4096;
constexpr int kRounds = 7;

int Write(const char* path) {
  std::ofstream out(path);
  for (double amount : benchsupport::IdleCurrencyAmounts(kCount)) {
    char buffer[32];
    *std::to_chars(buffer, buffer + sizeof buffer - 1, amount).ptr = '\0';
    out << buffer << '\n';
  }
  return out ? 0 : 1;
}

std::vector<double> Read(const char* path) {
  std::ifstream in(path);
  std::vector<double> amounts;
  for (std::string line; std::getline(in, line);) {
    double amount = 0;
    std::from_chars(line.data(), line.data() + line.size(), amount);
    amounts.push_back(amount);
  }
  return amounts;
}

// Best time per operation over several rounds of `passes` passes each.
template <class Pass>
void Time(const char* name, int passes, std::size_t count, Pass pass) {
  double best = 1e300;
  std::int64_t checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    checksum = 0;
    const auto start = Clock::now();
    for (int p = 0; p < passes; ++p) checksum += pass();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    best = std::min(best, elapsed.count() / (static_cast<double>(passes) * static_cast<double>(count)));
  }
  std::printf("ours %s %.3f ns/op checksum %lld\n", name, best, static_cast<long long>(checksum));
}

int Run(const char* path) {
  std::vector<IdleCurrency> values = benchsupport::IdleCurrencyValues(Read(path));
  const std::size_t n = values.size();
  if (n < 2) return 1;
  values.push_back(values.front());  // pairs (a[i], a[i + 1]) with no wrap in the loop
  const auto n64 = static_cast<std::int64_t>(n);

  // Our exponent is one more than that of a mantissa in [1, 10).
  Time("add", 1000, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (values[i] + values[i + 1]).Exp();
    return sum - n64;
  });
  Time("multiply", 1000, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (values[i] * values[i + 1]).Exp();
    return sum - n64;
  });
  Time("compare", 1000, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += IdleCurrency::Compare(values[i], values[i + 1]);
    return sum;
  });
  Time("short_text", 50, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<std::int64_t>(values[i].ToStringInCurrency().size());
    return sum;
  });
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc == 3 ? argv[1] : "";
  if (mode == "write") return Write(argv[2]);
  if (mode == "run") return Run(argv[2]);
  std::fprintf(stderr, "usage: %s write|run FILE\n", argv[0]);
  return 2;
}
