/*
 * Holds a table of floats to the shortest decimal text that reads back as the same value: plain
 * digits for middling sizes, an E form for 1e-5 and 1.5e15, a word for infinity.
 */
#include "core/numbers/float_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

TEST(FloatTextTest, ShortestDigitsThatReadBack) {
  struct Case {
    float value;
    std::string text;
  };
  for (const Case& c : {Case{1.1F, "1.1"}, Case{3, "3"}, Case{150, "150"}, Case{0.0001F, "0.0001"},
                        Case{1e-5F, "1E-05"}, Case{1.5e15F, "1.5E+15"}, Case{123456.7F, "123456.7"},
                        Case{-2.5F, "-2.5"}, Case{0, "0"},
                        Case{std::numeric_limits<float>::infinity(), "Infinity"}}) {
    EXPECT_EQ(MyCurrency::ShortestFloatText(c.value), c.text) << c.text;
  }
}

}  // namespace
