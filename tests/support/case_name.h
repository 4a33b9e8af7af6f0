#pragma once
// Names for the cases of a parameterised suite, made from how the case
// prints (its operator<< or PrintTo), so a result line says what was tried
// instead of an index: "minimise and restore" → MinimiseAndRestore,
// "2.5" → 2_5, "-1500" → Minus1500, "" → Empty, " 2-15" → Space2Minus15.

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace testsupport {

// Letters, digits and '_' kept, words joined in CamelCase; signs spelled as
// words (+ Plus, - Minus, % Percent, # Hash, : Colon …); a point between
// digits '_'; a comma, point or colon before a space only ends a word.
std::string CaseName(std::string_view description);

// The name generator for INSTANTIATE_TEST_SUITE_P.
struct CaseNames {
  template <typename Param>
  std::string operator()(const testing::TestParamInfo<Param>& info) const {
    return CaseName(testing::PrintToString(info.param));
  }
};

}  // namespace testsupport
