/*
 * Checks the arithmetic that places children in a row or column, on plain sizes with no scene
 * objects. ArrangeLine is given the group's size and fills in one rectangle per child;
 * LinePreferredSize goes the other way and tells what size the children need. Rectangles are
 * measured from the group's upper left corner with y down.
 */
#include "platform/ui/line_layout.h"
#include "support/case_name.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace platform {
namespace {

// Three rows whose current size differs from their preferred size.
const std::vector<LineItem> kItems = {
    {.preferred = {300, 80}, .current = {200, 100}},
    {.preferred = {100, 40}, .current = {200, 50}},
    {.preferred = {500, 20}, .current = {200, 30}},
};

// The sides differ from top and bottom so that mixing up the axes changes the result.
const Padding kPadding{.left = 5, .right = 5, .top = 20, .bottom = 20};

struct LineCase {
  const char* name;
  LineLayout layout;
  Vec2 groupSize;
  std::vector<Rect> expected;
  friend std::ostream& operator<<(std::ostream& os, const LineCase& c) { return os << c.name; }
};

class ArrangeLineTest : public testing::TestWithParam<LineCase> {};

TEST_P(ArrangeLineTest, PlacesEveryChild) {
  const LineCase& c = GetParam();
  // The output has its full size before the call, one rectangle for each item.
  std::vector<Rect> out(kItems.size());
  ArrangeLine(c.layout, c.groupSize, kItems, out);
  EXPECT_EQ(out, c.expected);
}

// Controlled axes use the preferred size, the others the current one. In "middle centre" the
// column is 180 plus two gaps of 10, and the room is 500 - 40 = 460, so it starts at 20 + (460 -
// 200) / 2 = 150. In "force expand along" the preferred heights add up to 140, and the remaining
// 300 gives each child 100 more: 180, 140 and 120.
INSTANTIATE_TEST_SUITE_P(Groups, ArrangeLineTest, testing::Values(
    LineCase{"vertical keeps sizes", {.spacing = 10, .padding = kPadding}, {400, 500},
             {{5, 20, 200, 100}, {5, 130, 200, 50}, {5, 190, 200, 30}}},
    LineCase{"middle centre", {.spacing = 10, .padding = kPadding, .childAlignment = TextAnchor::MiddleCenter},
             {400, 500}, {{100, 150, 200, 100}, {100, 260, 200, 50}, {100, 320, 200, 30}}},
    LineCase{"lower right", {.padding = kPadding, .childAlignment = TextAnchor::LowerRight}, {400, 500},
             {{195, 300, 200, 100}, {195, 400, 200, 50}, {195, 450, 200, 30}}},
    LineCase{"control sizes, wide child limited to the room",
             {.padding = kPadding, .controlChildWidth = true, .controlChildHeight = true}, {400, 500},
             {{5, 20, 300, 80}, {5, 100, 100, 40}, {5, 140, 390, 20}}},
    LineCase{"force expand across",
             {.padding = kPadding, .controlChildWidth = true, .childForceExpandWidth = true}, {400, 500},
             {{5, 20, 390, 100}, {5, 120, 390, 50}, {5, 170, 390, 30}}},
    LineCase{"force expand along shares the rest",
             {.controlChildHeight = true, .childForceExpandHeight = true}, {200, 440},
             {{0, 0, 200, 180}, {0, 180, 200, 140}, {0, 320, 200, 120}}},
    LineCase{"horizontal", {.vertical = false, .spacing = 4, .childAlignment = TextAnchor::LowerLeft}, {700, 120},
             {{0, 20, 200, 100}, {204, 70, 200, 50}, {408, 90, 200, 30}}},
    LineCase{"overflow keeps the start at the padding", {.padding = kPadding}, {400, 100},
             {{5, 20, 200, 100}, {5, 120, 200, 50}, {5, 170, 200, 30}}}),
                         testsupport::CaseNames());

TEST(LinePreferredSizeTest, PaddingPlusTheLine) {
  // Along the line sizes and gaps add up, 180 + 20 + 40 = 240; across it the largest child counts,
  // 200 + 10 = 210. The next check uses preferred sizes, where the wide child counts with its full
  // 500.
  EXPECT_EQ(LinePreferredSize({.spacing = 10, .padding = kPadding}, kItems), (Vec2{210, 240}));
  EXPECT_EQ(LinePreferredSize({.padding = kPadding, .controlChildWidth = true, .controlChildHeight = true}, kItems),
            (Vec2{510, 180}));
  EXPECT_EQ(LinePreferredSize({.vertical = false, .spacing = 4}, kItems), (Vec2{608, 100}));
  // With no children only the padding is left.
  EXPECT_EQ(LinePreferredSize({.padding = kPadding}, {}), (Vec2{10, 40}));
}

}  // namespace
}  // namespace platform
