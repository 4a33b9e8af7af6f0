/*
 * Checks the parser that cuts marked-up text into runs of one colour and size, and the function
 * that strips the markup. Table rows are parsed with a white base colour and size 40, and the
 * resulting runs must match exactly in text, colour and size. Markup the parser can't use has to
 * come through as plain text.
 */
#include "platform/ui/rich_text.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform {
namespace {

// The merging row relies on this being the same colour as the tag value "white".
constexpr Color kBase = Color::White();
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kRed{1, 0, 0, 1};

struct RichCase {
  const char* name;
  const char* text;
  std::vector<TextRun> runs;
  friend std::ostream& operator<<(std::ostream& os, const RichCase& c) { return os << c.name; }
};

class RichTextTest : public testing::TestWithParam<RichCase> {};

TEST_P(RichTextTest, SplitsIntoRuns) {
  EXPECT_EQ(ParseRichText(GetParam().text, kBase, 40), GetParam().runs);
}

// A closing tag ends the latest open tag of its own kind: after <size=10><color=red>a</size> the
// size returns to 40 while red goes on. A percentage scales the size, 150% of 40 being 60.
// Neighbouring runs that end up with equal style are joined, and empty text gives no run at all.
INSTANTIATE_TEST_SUITE_P(Markup, RichTextTest, testing::Values(
    RichCase{"plain", "Time jump", {{"Time jump", kBase, 40}}},
    RichCase{"empty", "", {}},
    RichCase{"quoted colour", "Max amount: <color='#00FF00'>1.5K</color>",
             {{"Max amount: ", kBase, 40}, {"1.5K", kGreen, 40}}},
    RichCase{"size in the middle", "Time jump for\n<size=45>3600</size>sec",
             {{"Time jump for\n", kBase, 40}, {"3600", kBase, 45}, {"sec", kBase, 40}}},
    RichCase{"nested", "<color=red>a<size=150%>b</size>c</color>d",
             {{"a", kRed, 40}, {"b", kRed, 60}, {"c", kRed, 40}, {"d", kBase, 40}}},
    RichCase{"closing out of order closes its own kind", "<size=10><color=red>a</size>b</color>",
             {{"a", kRed, 10}, {"b", kRed, 40}}},
    RichCase{"left open runs to the end", "a<color=\"#F00\">b", {{"a", kBase, 40}, {"b", kRed, 40}}},
    RichCase{"alpha in hex", "<color=#FF000080>x</color>", {{"x", Color{1, 0, 0, 128.0f / 255.0f}, 40}}},
    RichCase{"tags that change nothing merge", "a<color=white>b</color>c", {{"abc", kBase, 40}}},
    RichCase{"unknown tag is text", "<b>bold</b>", {{"<b>bold</b>", kBase, 40}}},
    RichCase{"unreadable value is text", "<color=#GG0000>x</color>", {{"<color=#GG0000>x</color>", kBase, 40}}},
    RichCase{"negative size is text", "<size=-3>x", {{"<size=-3>x", kBase, 40}}},
    RichCase{"stray closing tag is text", "a</color>b", {{"a</color>b", kBase, 40}}},
    RichCase{"unterminated tag is text", "1 < 2 <size=3", {{"1 < 2 <size=3", kBase, 40}}}),
                         testsupport::CaseNames());

TEST(RichTextTest, StripKeepsOnlyTheText) {
  // The unknown <i> stays, since stripping follows the same rule as parsing: an unrecognised tag
  // is text.
  EXPECT_EQ(StripRichText("Offline rate: <color='#00FF00'>12/sec</color> <i>"), "Offline rate: 12/sec <i>");
}

}  // namespace
}  // namespace platform
