// Case names are what a result line shows: they must stay readable and
// tell apart texts that differ only in signs and blanks.

#include "support/case_name.h"

#include <gtest/gtest.h>

namespace {

TEST(CaseNameTest, SpellsSignsAndKeepsCasesOfOneSuiteApart) {
  const struct {
    const char* printed;
    const char* name;
  } kCases[] = {
      {"minimise and restore", "MinimiseAndRestore"},
      {"down, hold, move, up", "DownHoldMoveUp"},
      {"2.5", "2_5"},
      {"-1500", "Minus1500"},
      {"1.0 vs 1.00", "1_0Vs1_00"},
      {"\"2-15\"", "2Minus15"},
      {"\" 2-15\"", "Space2Minus15"},
      {"\"2:15\"", "2Colon15"},
      {"\"1,5-3\"", "1Comma5Minus3"},
      {"\".\"", "Dot"},
      {"\"\"", "Empty"},
      {"\"  \"", "Blank"},
      {"50%", "50Percent"},
  };
  for (const auto& c : kCases) EXPECT_EQ(testsupport::CaseName(c.printed), c.name) << c.printed;
}

}  // namespace
