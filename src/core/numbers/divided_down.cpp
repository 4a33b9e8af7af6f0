#include "core/numbers/divided_down.h"

#include <array>
#include <bit>
#include <cstddef>

namespace MyCurrency::detail {
namespace {

// The steps in integers. A double x = M · 2^E with 2^52 <= M < 2^53, and
// x / 10 = (c · M / 5) · 2^(E - 1 - log2 c) with c = 8 when M < 1.25 · 2^52,
// else 4, which keeps the quotient in [2^52, 2^53). c · M / 5 is never a tie
// (its fraction is a fifth), so the rounded quotient is floor(X / 5) with
// X = c · M + 2. The state between steps is that X, in [5 · 2^52, 10 · 2^52).
//
// j steps at once: with X = 5^j · A + B (B < 5^j), every quotient on the way
// is a multiple of A plus a part that depends on B alone, so the state after
// j steps is C · A + T(B), where C is the product of the j factors c that
// follow. Those factors depend only on where X lies between a few break
// points. T depends on B only through floor(B / 5), and a multiply by
// 2^(q + 61) / 5^j (on Z = 8 · X, which fits 64 bits) gives A in the high
// bits and, in the q bits below them, a bucket that holds one B at most:
// T is looked up by that bucket.
__extension__ typedef unsigned __int128 Wide;

constexpr std::uint64_t kThreshold = std::uint64_t{5} << 50;  // below: c = 8
constexpr std::uint64_t kStateLow = (std::uint64_t{5} << 52) + 2;
constexpr std::uint64_t kStateHigh = std::uint64_t{10} << 52;
constexpr int kMaxRows = 5;

constexpr std::uint64_t Factor(std::uint64_t quotient) { return quotient < kThreshold ? 8 : 4; }
constexpr std::uint64_t Next(std::uint64_t state) {
  const std::uint64_t quotient = state / 5;
  return Factor(quotient) * quotient + 2;
}
// The factor of the step after `steps` steps from `state`.
constexpr std::uint64_t FactorAfter(std::uint64_t state, int steps) {
  for (int i = 0; i < steps; ++i) state = Next(state);
  return Factor(state / 5);
}

template <int J>
struct Block {
  static constexpr int kBits = J == 4 ? 10 : 2 * J + 2;  // bucket bits: 2^kBits > 5^J with room
  static constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
  std::uint64_t multiplier = 0;
  std::array<std::uint64_t, kMaxRows - 1> breaks{};  // in Z units; unused ones at the top
  std::array<int, kMaxRows> shift{};                  // Z' = (high & ~kMask) << shift + T
  std::array<int, kMaxRows> drop{};                   // the exponent falls by this much
  std::array<std::array<std::uint16_t, std::size_t{1} << kBits>, kMaxRows> table{};
};

template <int J>
constexpr Block<J> MakeBlock() {
  Block<J> block;
  std::uint64_t power = 1;
  for (int i = 0; i < J; ++i) power *= 5;
  block.multiplier = static_cast<std::uint64_t>((Wide{1} << (61 + Block<J>::kBits)) / power) + 1;
  // Break points: within a piece where the first i factors are fixed, the
  // (i + 1)-th quotient grows with X, so its factor changes once at most.
  std::array<std::uint64_t, kMaxRows + 1> pieces{kStateLow, kStateHigh};
  int count = 2;
  for (int i = 0; i < J; ++i) {
    std::array<std::uint64_t, kMaxRows + 1> next{};
    int nextCount = 0;
    for (int p = 0; p + 1 < count; ++p) {
      next[nextCount++] = pieces[p];
      std::uint64_t low = pieces[p];
      std::uint64_t high = pieces[p + 1] - 1;
      if (FactorAfter(low, i) == 8 && FactorAfter(high, i) == 4) {
        while (high - low > 1) {
          const std::uint64_t middle = low + (high - low) / 2;
          (FactorAfter(middle, i) == 8 ? low : high) = middle;
        }
        if (nextCount == kMaxRows) throw "more rows than the tables hold";
        next[nextCount++] = high;
      } else if (FactorAfter(low, i) != FactorAfter(high, i)) {
        throw "a factor that does not change once";
      }
    }
    next[nextCount++] = kStateHigh;
    pieces = next;
    count = nextCount;
  }
  const int rows = count - 1;
  for (int r = 0; r + 1 < kMaxRows; ++r) block.breaks[r] = r + 1 < rows ? 8 * pieces[r + 1] : ~std::uint64_t{0};
  for (int r = 0; r < rows; ++r) {
    std::array<int, J> logs{};
    int total = 0;
    for (int i = 0; i < J; ++i) {
      logs[i] = FactorAfter(pieces[r], i) == 8 ? 3 : 2;
      if (FactorAfter(pieces[r + 1] - 1, i) != FactorAfter(pieces[r], i)) throw "a row whose factors change";
      total += logs[i];
    }
    block.shift[r] = 3 + total - Block<J>::kBits;
    block.drop[r] = J + total;
    if (block.shift[r] < 0) throw "a negative shift";
    for (std::uint64_t b = 0; b < power; ++b) {
      std::uint64_t part = b / 5;  // the first quotient is 5^(J-1) · A + part
      for (int i = 0; i + 1 < J; ++i) part = ((std::uint64_t{1} << logs[i]) * part + 2) / 5;
      const std::uint64_t value = 8 * ((std::uint64_t{1} << logs[J - 1]) * part + 2);
      if (value > 0xFFFF) throw "a table entry beyond 16 bits";
      // The bucket of B is floor(2^kBits · B / 5^J + e) with 0 <= e < 1/16.
      const std::uint64_t scaled = b << Block<J>::kBits;
      block.table[r][scaled / power] = static_cast<std::uint16_t>(value);
      block.table[r][(16 * scaled + power) / (16 * power)] = static_cast<std::uint16_t>(value);
    }
  }
  return block;
}

constexpr Block<1> kBlock1 = MakeBlock<1>();
constexpr Block<2> kBlock2 = MakeBlock<2>();
constexpr Block<3> kBlock3 = MakeBlock<3>();
constexpr Block<4> kBlock4 = MakeBlock<4>();

template <int J>
inline void Advance(const Block<J>& block, std::uint64_t& z, int& exponent) {
  const int row = (static_cast<int>(z >= block.breaks[0]) + static_cast<int>(z >= block.breaks[1])) +
                  (static_cast<int>(z >= block.breaks[2]) + static_cast<int>(z >= block.breaks[3]));
  const auto high = static_cast<std::uint64_t>((Wide{z} * block.multiplier) >> 64);
  z = ((high & ~Block<J>::kMask) << block.shift[row]) + block.table[static_cast<std::size_t>(row)][high & Block<J>::kMask];
  exponent -= block.drop[row];
}

constexpr std::uint64_t kImplicitBit = std::uint64_t{1} << 52;

DividedDownResult Assemble(std::uint64_t m, int exponent, int count) {
  return {std::bit_cast<double>((static_cast<std::uint64_t>(exponent + 1075) << 52) | (m - kImplicitBit)), count};
}

// Powers of ten by repeated multiplication (within 2^-44 of the true ones),
// and around each decade the values whose step count is certain: more than
// 2^-40 away from both ends, where the few roundings cannot move a quotient
// across 1.
struct Decade {
  double power;
  double low;
  double high;
};
constexpr std::array<Decade, 311> kDecades = [] {
  std::array<Decade, 311> decades{};
  constexpr double kInfinity = std::numeric_limits<double>::infinity();
  double power = 1;
  for (std::size_t n = 0; n < decades.size(); ++n) {
    const double next = n < 308 ? power * 10 : kInfinity;
    decades[n] = {n <= 308 ? power : kInfinity, n <= 308 ? power * (1 + 0x1p-40) : kInfinity,
                  n < 308 ? next * (1 - 0x1p-40) : kInfinity};
    power = next;
  }
  return decades;
}();

}  // namespace

DividedDownResult DividedDown(double value) {
  if (value > std::numeric_limits<double>::max()) value = std::numeric_limits<double>::max();
  const auto bits = std::bit_cast<std::uint64_t>(value);
  const int biased = static_cast<int>(bits >> 52);
  std::uint64_t m = (bits & (kImplicitBit - 1)) | kImplicitBit;
  int exponent = biased - 1075;
  // floor(log10 value) from the binary exponent (log10 2 ≈ 78913 / 2^18), one low at most.
  int decade = ((biased - 1023) * 78913) >> 18;
  decade += static_cast<int>(value >= kDecades[static_cast<std::size_t>(decade) + 1].power);
  const Decade& d = kDecades[static_cast<std::size_t>(decade)];
  if (!(value >= d.low && value < d.high)) {
    // Next to a power of ten: step until below 1.
    int count = 0;
    while (exponent >= -52) {
      const std::uint64_t c = Factor(m);
      m = (c * m + 2) / 5;
      exponent -= c == 8 ? 4 : 3;
      ++count;
    }
    return Assemble(m, exponent, count);
  }
  const int count = decade + 1;
  const std::uint64_t c = Factor(m);
  std::uint64_t z = 8 * (c * m + 2);
  exponent -= c == 8 ? 4 : 3;  // the exponent of the next quotient
  // count - 1 steps from state to state, then the last quotient.
  for (int blocks = (count - 1) >> 2; blocks > 0; --blocks) Advance(kBlock4, z, exponent);
  switch ((count - 1) & 3) {
    case 1:
      Advance(kBlock1, z, exponent);
      break;
    case 2:
      Advance(kBlock2, z, exponent);
      break;
    case 3:
      Advance(kBlock3, z, exponent);
      break;
    default:
      break;
  }
  return Assemble((z >> 3) / 5, exponent, count);
}

}  // namespace MyCurrency::detail
