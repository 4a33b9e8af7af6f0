/*
 * Lays out texts with loaded fonts and checks the pieces that come back: where lines break, which
 * face each piece uses and where it sits. Box and font sizes are given in layout units, and the
 * scale turns them into the pixels that pieces are measured in. The cases go from wrapping and
 * newlines through alignment to the fallback face and mixed sizes.
 */
#include "app/text_layout.h"

#include <gtest/gtest.h>

#include <set>

#include "support/sdl_context.h"

namespace app {
namespace {

class TextLayoutTest : public testing::Test {
 protected:
  TextLayout Lay(std::vector<TextRun> runs, TextBox box, float scale = 1.0f) {
    return LayOutText(sdl_.fonts(), runs, box, scale);
  }
  testsupport::SdlContext sdl_;
};

TEST_F(TextLayoutTest, WrapsAtSpacesInsideTheBox) {
  TextBox box{.width = 200, .height = 400};
  TextLayout layout = Lay({{"one two three four five six seven", {}, 36}}, box);
  // The text has one face and one size, so pieces on the same line share a top, and the number of
  // different tops is the number of lines.
  std::set<int> lineTops;
  for (const auto& piece : layout.pieces) {
    lineTops.insert(piece.y);
    EXPECT_LE(piece.x + piece.width, 200) << piece.text;
    EXPECT_NE(piece.text.front(), ' ') << "a wrapped line starts with a space: '" << piece.text << "'";
  }
  EXPECT_GE(lineTops.size(), 3u);
  EXPECT_LE(layout.width, 200);
}

TEST_F(TextLayoutTest, KeepsOneLineWhenNotWrapping) {
  TextLayout layout = Lay({{"one two three four five six seven", {}, 36}}, {.width = 200, .height = 400, .wrap = false});
  ASSERT_EQ(layout.pieces.size(), 1u);
  // The line runs past the box: without wrapping it is neither broken nor cut to 200.
  EXPECT_GT(layout.width, 200);
}

TEST_F(TextLayoutTest, BreaksLinesAtNewlines) {
  TextLayout layout = Lay({{"first\nsecond", {}, 36}}, {.width = 1000, .height = 400});
  ASSERT_EQ(layout.pieces.size(), 2u);
  EXPECT_EQ(layout.pieces[0].text, "first");
  EXPECT_EQ(layout.pieces[1].text, "second");
  EXPECT_GT(layout.pieces[1].y, layout.pieces[0].y);
}

struct AlignCase {
  float x;  // share of the spare room before the text
  float y;
};

std::ostream& operator<<(std::ostream& os, const AlignCase& c) { return os << "x" << c.x << " y" << c.y; }

class TextAlignTest : public TextLayoutTest, public testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignTest, PlacesTheTextByItsAlignment) {
  const AlignCase& c = GetParam();
  // With x = 1 all the spare width goes before the text: a piece 50 pixels wide would start at 250
  // - 50 = 200. The checks allow one pixel for rounding.
  TextLayout layout = Lay({{"Abc", {}, 40}}, {.width = 500, .height = 300, .alignX = c.x, .alignY = c.y}, 0.5f);
  ASSERT_EQ(layout.pieces.size(), 1u);
  const TextPiece& piece = layout.pieces[0];
  // The box is 250 x 150 pixels at half scale.
  EXPECT_NEAR(piece.x, c.x * (250 - piece.width), 1);
  EXPECT_NEAR(piece.y, c.y * (150 - layout.height), 1);
}

INSTANTIATE_TEST_SUITE_P(Cases, TextAlignTest,
                         testing::Values(AlignCase{0, 0}, AlignCase{0.5f, 0.5f}, AlignCase{1, 1}, AlignCase{1, 0}));

TEST_F(TextLayoutTest, FallsBackToTheChineseFaceCharacterByCharacter) {
  // Without a second face the Chinese could not become a piece of its own, so a missing font is
  // reported here first.
  ASSERT_GE(sdl_.fonts().faceCount(), 2);
  TextLayout layout = Lay({{"Cells 细胞 ok", {}, 36}}, {.width = 1000, .height = 100});
  ASSERT_EQ(layout.pieces.size(), 3u);
  EXPECT_EQ(layout.pieces[0].face, 0);
  EXPECT_EQ(layout.pieces[1].face, 1);
  EXPECT_EQ(layout.pieces[1].text, "细胞");
  EXPECT_EQ(layout.pieces[2].face, 0);
  EXPECT_GT(layout.pieces[1].x, layout.pieces[0].x + layout.pieces[0].width - 1);
}

// The text has no spaces, so these breaks can only fall between characters.
TEST_F(TextLayoutTest, WrapsChineseBetweenCharacters) {
  TextLayout layout = Lay({{"细胞细胞细胞细胞细胞细胞细胞细胞", {}, 40}}, {.width = 200, .height = 1000});
  EXPECT_GE(layout.pieces.size(), 3u);
  EXPECT_LE(layout.width, 200);
}

TEST_F(TextLayoutTest, StyledRunsShareOneBaseline) {
  SDL_Color red{255, 0, 0, 255};
  TextLayout layout = Lay({{"DNA ", {}, 36}, {"120", red, 60}}, {.width = 1000, .height = 100});
  ASSERT_EQ(layout.pieces.size(), 2u);
  EXPECT_EQ(layout.pieces[1].colour.r, 255);
  EXPECT_EQ(layout.pieces[1].colour.g, 0);
  EXPECT_GT(layout.pieces[1].pixelSize, layout.pieces[0].pixelSize);
  // The fonts are fetched at the pieces' own pixel sizes, so that the ascents are those of the
  // sizes the layout chose.
  TTF_Font* small = sdl_.fonts().Get(0, layout.pieces[0].pixelSize);
  TTF_Font* large = sdl_.fonts().Get(0, layout.pieces[1].pixelSize);
  // A piece's y is its top, and the top plus the font's ascent is the baseline. With ascents of 30
  // and 50, for instance, the larger piece has to start 20 pixels higher.
  EXPECT_EQ(layout.pieces[0].y + TTF_FontAscent(small), layout.pieces[1].y + TTF_FontAscent(large));
}

}  // namespace
}  // namespace app
