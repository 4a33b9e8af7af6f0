/*
 * Checks which markup colour texts ParseColor accepts, with or without alpha and in either letter
 * case, and that malformed ones give an empty optional.
 */
#include "platform/ui/color.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

namespace platform {
namespace {

struct ColorCase {
  const char* text;
  std::optional<Color> expected;
  friend std::ostream& operator<<(std::ostream& os, const ColorCase& c) { return os << '"' << c.text << '"'; }
};

class ParseColorTest : public testing::TestWithParam<ColorCase> {};

TEST_P(ParseColorTest, ReadsMarkupColours) {
  EXPECT_EQ(ParseColor(GetParam().text), GetParam().expected);
}

// Short forms double each digit, so the 8 in "#F008" reads as 0x88. Without alpha digits a colour
// is opaque. Five digits, or a name with extra letters, are rejected whole.
INSTANTIATE_TEST_SUITE_P(Texts, ParseColorTest, testing::Values(
    ColorCase{"#00FF00", Color{0, 1, 0, 1}},
    ColorCase{"#00ff0000", Color{0, 1, 0, 0}},
    ColorCase{"#F00", Color{1, 0, 0, 1}},
    ColorCase{"#F008", Color{1, 0, 0, 0x88 / 255.0f}},
    ColorCase{"Red", Color{1, 0, 0, 1}},
    ColorCase{"#00FF0", std::nullopt},
    ColorCase{"#00FFZZ", std::nullopt},
    ColorCase{"reddish", std::nullopt},
    ColorCase{"", std::nullopt}),
                         testsupport::CaseNames());

}  // namespace
}  // namespace platform
