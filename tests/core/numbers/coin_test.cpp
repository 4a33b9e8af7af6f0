/*
 * Checks the amount type Coin: the changing methods, the operators, comparison and texts. Add,
 * Subtract and Multiply change the coin in place and return it. When an operand cannot be
 * converted or the result does not fit, they set the coin to MAX_LIMIT instead of throwing. The
 * plain operators throw on overflow. CoinChangeTest runs one change for each case, with ordinary
 * results under Operations and saturating ones under Failures.
 */
#include "core/numbers/coin.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <string>

namespace MyCurrency {
namespace {

// 10^27, the same number as Coin::MAX_LIMIT, which DoubleConstructorSaturates confirms.
constexpr const char* kLimit = "1000000000000000000000000000";

Coin C(const char* text) { return Coin(Decimal::Parse(text)); }

struct ChangeCase {
  const char* name;
  const char* start;
  // Returns whatever reference the changing method returns, so the test can check the coin and the
  // returned value together.
  std::function<Coin&(Coin&)> change;
  const char* expected;  // compared as numbers
  friend std::ostream& operator<<(std::ostream& os, const ChangeCase& c) { return os << c.name; }
};

class CoinChangeTest : public testing::TestWithParam<ChangeCase> {};

TEST_P(CoinChangeTest, ChangesTheCoinOrSaturates) {
  const ChangeCase& c = GetParam();
  Coin coin = C(c.start);
  const Coin returned = c.change(coin);
  EXPECT_EQ(coin.Value(), Decimal::Parse(c.expected)) << coin;
  // Shows equal values only. That the methods return the coin itself is shown by
  // ChainedChangesApplyToTheSameCoin.
  EXPECT_EQ(returned, coin);
}

// At namespace scope, so the captureless lambdas below can use it.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const float kInfinity = std::numeric_limits<float>::infinity();

// A float is read to seven digits, so 0.1f counts as exactly 0.1 and 1.5 + 0.1f is 1.6. Negative
// results are allowed. MAX_LIMIT is what a failure yields and no upper bound: adding 1 to it gives
// one more.
INSTANTIATE_TEST_SUITE_P(Operations, CoinChangeTest, testing::Values(
    ChangeCase{"AddFloatSevenDigits", "1.5", [](Coin& c) -> Coin& { return c.Add(0.1f); }, "1.6"},
    ChangeCase{"AddDouble", "1.5", [](Coin& c) -> Coin& { return c.Add(0.1); }, "1.6"},
    ChangeCase{"AddInt", "1.5", [](Coin& c) -> Coin& { return c.Add(2); }, "3.5"},
    ChangeCase{"AddLong", "0", [](Coin& c) -> Coin& { return c.Add(std::int64_t{9'000'000'000}); }, "9000000000"},
    ChangeCase{"AddDecimal", "1", [](Coin& c) -> Coin& { return c.Add(Decimal::Parse("0.25")); }, "1.25"},
    ChangeCase{"SubtractFloat", "10", [](Coin& c) -> Coin& { return c.Subtract(2.5f); }, "7.5"},
    ChangeCase{"SubtractBelowZero", "0", [](Coin& c) -> Coin& { return c.Subtract(1); }, "-1"},
    ChangeCase{"SubtractCoin", "5", [](Coin& c) -> Coin& { return c.Subtract(C("0.5")); }, "4.5"},
    ChangeCase{"MultiplyFloat", "2", [](Coin& c) -> Coin& { return c.Multiply(1.5f); }, "3"},
    ChangeCase{"MultiplyLong", "2.5", [](Coin& c) -> Coin& { return c.Multiply(std::int64_t{4}); }, "10"},
    ChangeCase{"MultiplyDecimal", "3", [](Coin& c) -> Coin& { return c.Multiply(Decimal::Parse("0.5")); }, "1.5"},
    ChangeCase{"MultiplyCoin", "3", [](Coin& c) -> Coin& { return c.Multiply(C("-2")); }, "-6"},
    ChangeCase{"MaxLimitIsNoCeiling", kLimit, [](Coin& c) -> Coin& { return c.Add(1); },
               "1000000000000000000000000001"}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

// 7 × 10^28 + 10^28 is above the largest decimal, about 7.92 × 10^28, so the coin drops to 10^27,
// less than it held before. The limit is positive even when the overflow is negative. An operand
// that does not convert fails before the arithmetic, so 0 × 1e30f gives the limit and not 0.
INSTANTIATE_TEST_SUITE_P(Failures, CoinChangeTest, testing::Values(
    ChangeCase{"AddOverflows", "70000000000000000000000000000",
               [](Coin& c) -> Coin& { return c.Add(C("10000000000000000000000000000")); }, kLimit},
    ChangeCase{"MultiplyOverflows", "10000000000000000000000000000",
               [](Coin& c) -> Coin& { return c.Multiply(10); }, kLimit},
    ChangeCase{"NegativeOverflowAlsoGivesTheLimit", "-70000000000000000000000000000",
               [](Coin& c) -> Coin& { return c.Subtract(C("10000000000000000000000000000")); }, kLimit},
    ChangeCase{"AddNaN", "5", [](Coin& c) -> Coin& { return c.Add(kNaN); }, kLimit},
    ChangeCase{"AddInfiniteFloat", "5", [](Coin& c) -> Coin& { return c.Add(kInfinity); }, kLimit},
    ChangeCase{"SubtractDoubleOutOfRange", "5", [](Coin& c) -> Coin& { return c.Subtract(1e30); }, kLimit},
    ChangeCase{"MultiplyByFloatOutOfRange", "0", [](Coin& c) -> Coin& { return c.Multiply(1e30f); }, kLimit}),
    [](const testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });

TEST(CoinTest, ChainedChangesApplyToTheSameCoin) {
  Coin coin(1);
  // (1 + 1) × 10 - 5 = 15. If Add() returned a copy, the coin would stay at 2.
  coin.Add(1).Multiply(10).Subtract(5);
  EXPECT_EQ(coin.Value(), Decimal(15));
}

TEST(CoinTest, DoubleConstructorSaturates) {
  EXPECT_EQ(Coin(0.1).ToString(), "0.1");
  EXPECT_EQ(Coin(1e30).Value(), Coin::MAX_LIMIT);
  EXPECT_EQ(Coin(kNaN).Value(), Coin::MAX_LIMIT);
  // An integer is taken over exactly. Through a double limited to fifteen digits the last digits
  // would be lost.
  EXPECT_EQ(Coin(std::numeric_limits<std::int64_t>::min()).ToString(), "-9223372036854775808");
  EXPECT_EQ(Coin::MAX_LIMIT.ToString(), kLimit);
}

TEST(CoinTest, OperatorsAreNotProtected) {
  EXPECT_EQ((C("1.5") + Coin(2)).ToString(), "3.5");
  EXPECT_EQ((C("1.5") - Coin(2)).ToString(), "-0.5");
  // The same sum that saturates in Add(), so code using the operators has to expect the exception.
  EXPECT_THROW(C("70000000000000000000000000000") + C("10000000000000000000000000000"), std::overflow_error);
  EXPECT_THROW(C("-70000000000000000000000000000") - C("10000000000000000000000000000"), std::overflow_error);
}

TEST(CoinTest, ComparesNumerically) {
  EXPECT_TRUE(C("1.0") == Coin(1));
  EXPECT_TRUE(C("1.0").Equals(C("1.00")));
  // Equal coins must hash alike even when written with different numbers of decimals, or a hash
  // table could hold both.
  EXPECT_EQ(C("1.0").GetHashCode(), C("1.00").GetHashCode());
  EXPECT_TRUE(C("1.5") < Coin(2));
  EXPECT_TRUE(Coin(-3) <= Coin(-3));
  EXPECT_TRUE(Coin(2) != Coin(3));
  EXPECT_EQ(Coin(2).CompareTo(Coin(3)), -1);
  EXPECT_EQ(Coin(3).CompareTo(C("3.000")), 0);
  EXPECT_EQ(Coin(4).CompareTo(Coin(3)), 1);
}

TEST(CoinTest, CompareToAnObjectNeedsACoin) {
  EXPECT_EQ(Coin(4).CompareTo(std::any(Coin(3))), 1);
  // The object must hold a Coin exactly. An int, a Decimal or an empty object is refused, although
  // a Coin can be built from the first two.
  EXPECT_THROW(Coin(4).CompareTo(std::any(3)), std::bad_any_cast);
  EXPECT_THROW(Coin(4).CompareTo(std::any(Decimal(3))), std::bad_any_cast);
  EXPECT_THROW(Coin(4).CompareTo(std::any()), std::bad_any_cast);
}

TEST(CoinTest, Texts) {
  EXPECT_EQ(C("1.50").ToString(), "1.50");
  // 12345 / 1000 is 12.345, shown with two decimals and the half rounded up. ToString() above
  // keeps the decimals as written, and ToPercentage() below adds the sign without multiplying by
  // 100.
  EXPECT_EQ(Coin(12345).ToStringInCurrency(), "12.35k");
  EXPECT_EQ(C("12.5").ToPercentage(), "12.5%");
  EXPECT_EQ(C("0.125").ToPercentage(), "0.13%");
  Coin coin(7);
  coin.ResetValue();
  EXPECT_EQ(coin.ToString(), "0");
}

}  // namespace
}  // namespace MyCurrency
