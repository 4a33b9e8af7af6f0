// Our side of the idle-currency peer comparison.
//   quillory_peer_idle_currency write FILE   the seeded amounts, one per line
//   quillory_peer_idle_currency run FILE     times the workload on them
// The node side (peer.js) reads the same file and runs the same workload:
// over every pair (a[i], a[i+1]), the last one paired with the first, an
// add, a multiply, a divide, a comparison, the short text of a[i], and the
// saved text of a[i] written and read back, each side in its own saved form.
// Each pass folds its results into a checksum both sides can reach: the
// exponents of sums, products, quotients and read-back values written with a
// mantissa in [1, 10), the sum of the comparisons, the length of the short
// texts and the leading digit of the saved texts.
// The same comparison loop on plain doubles is printed as the baseline line
// "double compare ..." (the cost of the loop around one comparison).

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
void Time(const char* name, int passes, std::size_t count, Pass pass, const char* side = "ours") {
  double best = 1e300;
  std::int64_t checksum = 0;
  for (int round = 0; round < kRounds; ++round) {
    checksum = 0;
    const auto start = Clock::now();
    for (int p = 0; p < passes; ++p) checksum += pass();
    const std::chrono::duration<double, std::nano> elapsed = Clock::now() - start;
    best = std::min(best, elapsed.count() / (static_cast<double>(passes) * static_cast<double>(count)));
  }
  std::printf("%s %s %.3f ns/op checksum %lld\n", side, name, best, static_cast<long long>(checksum));
}

int Run(const char* path) {
  std::vector<double> amounts = Read(path);
  std::vector<IdleCurrency> values = benchsupport::IdleCurrencyValues(amounts);
  const std::size_t n = values.size();
  if (n < 2) return 1;
  values.push_back(values.front());  // pairs (a[i], a[i + 1]) with no wrap in the loop
  amounts.push_back(amounts.front());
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
  Time("divide", 1000, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += (values[i] / values[i + 1]).Exp();
    return sum - n64;
  });
  Time("compare", 1000, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += IdleCurrency::Compare(values[i], values[i + 1]);
    return sum;
  });
  Time(
      "compare", 1000, n,
      [&] {
        std::int64_t sum = 0;
        for (std::size_t i = 0; i < n; ++i) {
          sum += static_cast<int>(amounts[i] > amounts[i + 1]) - static_cast<int>(amounts[i] < amounts[i + 1]);
        }
        return sum;
      },
      "double");
  Time("short_text", 50, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += static_cast<std::int64_t>(values[i].ToStringInCurrency().size());
    return sum;
  });
  // The saved text is "0.d1d2…-exponent": the leading digit is its third character.
  Time("save_write", 50, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += IdleCurrency::GetAsStringToSave(values[i])[2] - '0';
    return sum;
  });
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < n; ++i) texts.push_back(IdleCurrency::GetAsStringToSave(values[i]));
  Time("save_read", 50, n, [&] {
    std::int64_t sum = 0;
    for (std::size_t i = 0; i < n; ++i) sum += IdleCurrency::FromString(texts[i], IdleCurrency::Zero).Exp();
    return sum - n64;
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
