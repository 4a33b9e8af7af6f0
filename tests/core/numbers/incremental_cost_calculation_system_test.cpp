/*
 * Checks cost curves that turn a start amount, a level and a coefficient into a price. Curves are
 * obtained by name from MakeCostCurve, or built directly for the extreme cases. The linear curve
 * adds level times coefficient to the start, while the exponential one raises the start to a power
 * and multiplies by the coefficient. Both have an IdleCurrency and a float overload of
 * GetNextValueCoin, and the exponential overloads use different powers.
 */
#include "core/numbers/incremental_cost_calculation_system.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string_view>

#include "support/case_name.h"
#include "support/idle_currency_print.h"

namespace CostIncrementSystem {
namespace {

using MyCurrency::IdleCurrency;

// Both names contain "System" twice, so Shape must search from the right: the text after the last
// one is just "Linear" or "Exponential".
constexpr const char* kLinear = "CostIncrementSystem.IncrementalCostCalculationSystemLinear";
constexpr const char* kExponential = "CostIncrementSystem.IncrementalCostCalculationSystemExponential";

// "Linear" or "Exponential", for case names.
std::string_view Shape(std::string_view curve) { return curve.substr(curve.rfind("System") + 6); }

struct AmountCase {
  const char* curve;
  IdleCurrency start;
  int level;
  float coefficient;
  double expected;
  friend std::ostream& operator<<(std::ostream& os, const AmountCase& c) {
    return os << Shape(c.curve) << " from " << c.start.RealValue() << " level " << c.level << " by " << c.coefficient;
  }
};

class AmountCurveTest : public testing::TestWithParam<AmountCase> {};

TEST_P(AmountCurveTest, Prices) {
  const AmountCase& c = GetParam();
  const auto curve = MakeCostCurve(c.curve);
  // A fatal assertion, because the next line dereferences the pointer.
  ASSERT_NE(curve, nullptr);
  curve->Init();
  const IdleCurrency price = curve->GetNextValueCoin(c.start, c.level, c.coefficient);
  EXPECT_DOUBLE_EQ(price.RealValue(), c.expected) << price;
}

// Linear: 100 + 40 * 2.5 = 200. Exponential: the power is the level itself, so 2^10 * 3 = 3072,
// level 0 leaves just the coefficient, and a zero coefficient makes the price 0.
INSTANTIATE_TEST_SUITE_P(Curves, AmountCurveTest,
                         testing::Values(AmountCase{kLinear, IdleCurrency(100), 0, 2.5f, 100},
                                         AmountCase{kLinear, IdleCurrency(100), 40, 2.5f, 200},
                                         AmountCase{kLinear, IdleCurrency(100), 40, -2.5f,
                                                    100},  // a negative step adds nothing
                                         AmountCase{kExponential, IdleCurrency(2), 10, 3, 3072},
                                         AmountCase{kExponential, IdleCurrency(2), 0, 3, 3},
                                         AmountCase{kExponential, IdleCurrency(1.5), 2, 4, 9},
                                         AmountCase{kExponential, IdleCurrency(2), 10, 0, 0}),
                         testsupport::CaseNames());

struct FloatCase {
  const char* curve;
  float start;
  int level;
  float coefficient;
  float expected;
  friend std::ostream& operator<<(std::ostream& os, const FloatCase& c) {
    return os << Shape(c.curve) << " from " << c.start << " level " << c.level << " by " << c.coefficient;
  }
};

class FloatCurveTest : public testing::TestWithParam<FloatCase> {};

TEST_P(FloatCurveTest, Values) {
  const FloatCase& c = GetParam();
  EXPECT_FLOAT_EQ(MakeCostCurve(c.curve)->GetNextValueCoin(c.start, c.level, c.coefficient), c.expected);
}

// For floats the exponential power is one less than the level: 2^9 * 3 = 1536, level 1 gives the
// bare coefficient 3, and level 0 gives 3 / 2 = 1.5. 10^59 is beyond the float range and becomes
// infinity.
INSTANTIATE_TEST_SUITE_P(Curves, FloatCurveTest,
                         testing::Values(FloatCase{kLinear, 5, 3, 0.5f, 6.5f}, FloatCase{kExponential, 2, 10, 3, 1536},
                                         FloatCase{kExponential, 2, 1, 3, 3}, FloatCase{kExponential, 2, 0, 3, 1.5f},
                                         FloatCase{kExponential, 10, 60, 1, std::numeric_limits<float>::infinity()}),
                         testsupport::CaseNames());

// Powers past the double range keep growing instead of failing or stopping.
TEST(ExponentialCurve, BeyondTheDoubleRange) {
  const IncrementalCostCalculationSystemExponential curve;
  // The value is held as a fraction below 1 with a power of ten, so 10^400 reads as 0.1 * 10^401.
  const IdleCurrency tenTo400 = curve.GetNextValueCoin(IdleCurrency(10), 400, 1);
  EXPECT_EQ(tenTo400.Exp(), 401);
  EXPECT_NEAR(tenTo400.Value(), 0.1, 1e-12);

  const IdleCurrency tenTo400Times3 = curve.GetNextValueCoin(IdleCurrency(10), 400, 3);
  EXPECT_EQ(tenTo400Times3.Exp(), 401);
  EXPECT_NEAR(tenTo400Times3.Value(), 0.3, 1e-12);
  EXPECT_GT(curve.GetNextValueCoin(IdleCurrency(10), 401, 1), tenTo400);

  // A start amount that is itself no double.
  const IdleCurrency squared = curve.GetNextValueCoin(IdleCurrency(0.5, 400), 2, 1);
  // (0.5 * 10^400)^2 = 0.25 * 10^800; the fraction is still at least 0.1, so the exponent stays
  // 800.
  EXPECT_EQ(squared.Exp(), 800);
  EXPECT_NEAR(squared.Value(), 0.25, 1e-12);

  // The exponent would be near 400 * 2,000,000,000, far past 32 bits; it must stop at the largest
  // int32 rather than wrap to a negative one.
  const IdleCurrency endless = curve.GetNextValueCoin(IdleCurrency(0.5, 400), 2000000000, 1);
  EXPECT_EQ(endless.Exp(), std::numeric_limits<std::int32_t>::max());
  EXPECT_GT(endless, squared);

  // A negative level gives about 4 * 10^-800, which has to compare equal to Zero.
  EXPECT_EQ(curve.GetNextValueCoin(IdleCurrency(0.5, 400), -2, 1), IdleCurrency::Zero);
}

TEST(MakeCostCurve, ByTableName) {
  EXPECT_NE(dynamic_cast<IncrementalCostCalculationSystemLinear*>(MakeCostCurve(kLinear).get()), nullptr);
  EXPECT_NE(dynamic_cast<IncrementalCostCalculationSystemExponential*>(MakeCostCurve(kExponential).get()), nullptr);
  // Names match exactly: a missing namespace, other letter case or a missing curve suffix gives a
  // null pointer, not a default curve.
  for (const char* name :
       {"", "IncrementalCostCalculationSystemLinear", "costincrementsystem.incrementalcostcalculationsystemlinear",
        "CostIncrementSystem.IncrementalCostCalculationSystem"}) {
    EXPECT_EQ(MakeCostCurve(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace CostIncrementSystem
