/*
 * Checks how runs of text are broken into lines, aligned in a rectangle and measured. Markup is
 * parsed into runs of base size 20, laid out with a flow, and the resulting pieces are compared by
 * text, rectangle, baseline or overall extent. Without installed metrics, widths come from an
 * estimate, which makes the expected numbers easy to work out by hand. The metrics are global to
 * the process, so a test that installs its own must put the estimate back.
 */
#include "platform/ui/text_layout.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/rect_near.h"

namespace platform {
namespace {

// With the estimate, a code point of size 20 is 10 wide and a line 24 high.
struct Expected {
  std::string text;
  // Y grows upwards, so the first line of a flow 100 high starts at 100 - 24 = 76. The height is
  // that of the whole line, even for a piece with a smaller font.
  Rect rect;
};

struct FlowCase {
  const char* name;
  const char* markup;
  TextFlow flow;
  std::vector<Expected> pieces;
  friend std::ostream& operator<<(std::ostream& os, const FlowCase& c) { return os << c.name; }
};

class LayoutTextTest : public testing::TestWithParam<FlowCase> {};

TEST_P(LayoutTextTest, BreaksAndAlignsLines) {
  const FlowCase& c = GetParam();
  const std::vector<TextRun> runs = ParseRichText(c.markup, Color::White(), 20);
  const TextLines lines = LayoutText(runs, c.flow);
  // Stops here on a mismatch, because the loop indexes both lists.
  ASSERT_EQ(lines.pieces.size(), c.pieces.size());
  for (std::size_t i = 0; i < c.pieces.size(); ++i) {
    EXPECT_EQ(lines.pieces[i].text, c.pieces[i].text);
    EXPECT_TRUE(testsupport::RectNear(lines.pieces[i].rect, c.pieces[i].rect)) << lines.pieces[i].text;
  }
}

INSTANTIATE_TEST_SUITE_P(Texts, LayoutTextTest, testing::Values(
    FlowCase{"one line", "hello world", {.rect = {0, 0, 1000, 100}}, {{"hello world", {0, 76, 110, 24}}}},
    FlowCase{"wraps at the space", "hello world", {.rect = {0, 0, 80, 100}},
             {{"hello", {0, 76, 50, 24}}, {"world", {0, 52, 50, 24}}}},
    FlowCase{"no wrap overflows", "hello world", {.rect = {0, 0, 80, 100}, .wrap = false},
             {{"hello world", {0, 76, 110, 24}}}},
    FlowCase{"a long word overflows its own line", "a abcdefghij", {.rect = {0, 0, 50, 100}},
             {{"a", {0, 76, 10, 24}}, {"abcdefghij", {0, 52, 100, 24}}}},
    FlowCase{"line breaks and leading spaces", "a\n  b", {.rect = {0, 0, 500, 100}},
             {{"a", {0, 76, 10, 24}}, {"  b", {0, 52, 30, 24}}}},
    FlowCase{"middle centre", "ab", {.rect = {0, 0, 100, 100}, .alignment = TextAnchor::MiddleCenter},
             {{"ab", {40, 38, 20, 24}}}},
    FlowCase{"lower right", "ab", {.rect = {-50, -50, 100, 100}, .alignment = TextAnchor::LowerRight},
             {{"ab", {30, -50, 20, 24}}}},
    FlowCase{"a larger run makes its line higher", "Time jump for\n<size=45>3600</size>sec",
             {.rect = {0, 0, 500, 200}},
             {{"Time jump for", {0, 176, 130, 24}}, {"3600", {0, 122, 90, 54}}, {"sec", {90, 122, 30, 54}}}},
    FlowCase{"a word across runs stays whole", "ab<color=red>cd</color> ef", {.rect = {0, 0, 50, 100}},
             {{"ab", {0, 76, 20, 24}}, {"cd", {20, 76, 20, 24}}, {"ef", {0, 52, 20, 24}}}},
    FlowCase{"line spacing", "a\nb", {.rect = {0, 0, 100, 100}, .lineSpacing = 2},
             {{"a", {0, 52, 10, 48}}, {"b", {0, 4, 10, 48}}}},
    FlowCase{"a script without spaces breaks between characters", "细胞细胞", {.rect = {0, 0, 25, 100}},
             {{"细胞", {0, 76, 20, 24}}, {"细胞", {0, 52, 20, 24}}}},
    FlowCase{"mixed scripts", "ab 细胞", {.rect = {0, 0, 45, 100}},
             {{"ab 细", {0, 76, 40, 24}}, {"胞", {0, 52, 10, 24}}}}),
                         testsupport::CaseNames());

// Runs of different sizes stand on one baseline below the line's top by the
// largest ascent (0.95 of 40), with extra spacing shared above and below.
TEST(LayoutTextTest, PiecesOfALineShareItsBaseline) {
  const std::vector<TextRun> runs = ParseRichText("a<size=40>b</size>", Color::White(), 20);
  // The line is 40 * 1.2 = 48 high. Spacing 2 adds another 48, of which 24 goes above, so the
  // baseline falls from 62 to 38.
  const struct {
    float lineSpacing;
    float baseline;
  } cases[] = {{1, 100 - 38}, {2, 100 - 24 - 38}};
  for (const auto& c : cases) {
    const TextLines lines = LayoutText(runs, {.rect = {0, 0, 100, 100}, .lineSpacing = c.lineSpacing});
    ASSERT_EQ(lines.pieces.size(), 2u);
    for (const TextPiece& piece : lines.pieces) {
      EXPECT_FLOAT_EQ(piece.baseline, c.baseline) << piece.text << " at spacing " << c.lineSpacing;
    }
  }
}

TEST(LayoutTextTest, ExtentIsTheWidestLineAndAllLines) {
  const std::vector<TextRun> runs = ParseRichText("hello world\nab", Color::White(), 20);
  // A width of 80 breaks the text into "hello", "world" and "ab": the widest is 50 and three lines
  // make 72. The rectangle's height of 0 doesn't cut anything off.
  EXPECT_EQ(LayoutText(runs, {.rect = {0, 0, 80, 0}}).extent, (Vec2{50, 72}));
  EXPECT_EQ(LayoutText({}, {.rect = {0, 0, 80, 0}}).extent, (Vec2{0, 0}));
}

TEST(LayoutTextTest, InstalledMetricsDecideTheBreaks) {
  struct Wide : TextMetrics {
    // A byte is as wide as the font size, twice the estimate for ASCII. "hello world" becomes 220
    // wide and has to break at 150, where the estimate's 110 fits on one line.
    float Width(std::string_view utf8, float size) const override { return static_cast<float>(utf8.size()) * size; }
  };
  TextMetrics::Install(std::make_shared<Wide>());
  const std::vector<TextRun> runs = ParseRichText("hello world", Color::White(), 20);
  const std::size_t pieces = LayoutText(runs, {.rect = {0, 0, 150, 100}}).pieces.size();
  // Brings the estimate back. Without this, later tests in the same process would measure with
  // Wide. The last check shows that the reset took effect.
  TextMetrics::Install(nullptr);
  EXPECT_EQ(pieces, 2u);
  EXPECT_EQ(LayoutText(runs, {.rect = {0, 0, 150, 100}}).pieces.size(), 1u);
}

}  // namespace
}  // namespace platform
