/*
 * Turns styled runs into positioned pieces in three passes. Tokenise cuts the runs into words,
 * spaces and newlines and measures them, BreakLines deals the tokens out to lines, and LayOutText
 * stacks and aligns the lines and joins neighbouring segments of equal style. Segments are moved
 * from one stage to the next, so a stage's input is spent once the next has run.
 */
#include "app/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string_view>

namespace app {

namespace {

// Scripts written without spaces: a line may break before and after each character.
bool BreaksAnywhere(char32_t c) {
  // CJK radicals, kana and ideographs, then Hangul syllables, compatibility ideographs, full-width
  // forms and the supplementary ideographic planes.
  return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
         (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Text of one token in one run and one face. The width stays 0 until Tokenise has gathered the
// whole text.
struct Segment {
  int run = 0;
  int face = 0;
  int pixelSize = 0;
  std::string text;
  int width = 0;
};

enum class TokenKind { Word, Space, Newline };

struct Token {
  TokenKind kind = TokenKind::Word;
  std::vector<Segment> segments;
  int width = 0;
};

struct Line {
  std::vector<Segment> segments;
  int width = 0;         // without trailing spaces
  int runForHeight = 0;  // the run whose size an empty line takes
};

// At least one pixel: size 36 at scale 0.01 gives 0.36, rounds to 0 and becomes 1.
int PixelSize(float size, float scale) { return std::max(1, static_cast<int>(std::lround(size * scale))); }

std::vector<Token> Tokenise(FontCache& fonts, const std::vector<TextRun>& runs, float scale) {
  std::vector<Token> tokens;
  bool inWord = false;
  for (int r = 0; r < static_cast<int>(runs.size()); ++r) {
    std::string_view text = runs[r].text;
    int pixelSize = PixelSize(runs[r].size, scale);
    for (size_t i = 0; i < text.size();) {
      size_t start = i;
      char32_t c = NextCharacter(text, i);
      TokenKind kind = c == '\n' ? TokenKind::Newline : (c == ' ' || c == '\t') ? TokenKind::Space : TokenKind::Word;
      bool alone = kind != TokenKind::Word || BreaksAnywhere(c);
      // inWord outlives the end of a run, so a word whose colour changes halfway stays one token
      // and is not broken there.
      if (alone || !inWord) {
        tokens.push_back({kind, {}, 0});
      }
      inWord = !alone;
      if (kind == TokenKind::Newline) {
        // A newline has no text but remembers its run, from which an empty line gets its height.
        tokens.back().segments.push_back({r, 0, pixelSize, {}, 0});
        continue;
      }
      int face = fonts.FaceFor(c);
      auto& segments = tokens.back().segments;
      if (segments.empty() || segments.back().run != r || segments.back().face != face) {
        segments.push_back({r, face, pixelSize, {}, 0});
      }
      segments.back().text.append(text.substr(start, i - start));
    }
  }
  for (auto& token : tokens) {
    for (auto& segment : token.segments) {
      if (!segment.text.empty()) {
        TTF_SizeUTF8(fonts.Get(segment.face, segment.pixelSize), segment.text.c_str(), &segment.width, nullptr);
      }
      token.width += segment.width;
    }
  }
  return tokens;
}

// Fills lines greedily. With maxWidth 100, a word of 60, a space of 10 and a word of 40 reach 110,
// so the second word starts a new line and the first line keeps width 60.
std::vector<Line> BreakLines(std::vector<Token>& tokens, int maxWidth, bool wrap) {
  std::vector<Line> lines(1);
  int x = 0;  // pen position, trailing spaces included
  for (auto& token : tokens) {
    Line* line = &lines.back();
    if (token.kind == TokenKind::Newline) {
      line->runForHeight = token.segments.front().run;
      lines.emplace_back();
      lines.back().runForHeight = token.segments.front().run;
      x = 0;
      continue;
    }
    // A word wider than the box stays on a line that has no word yet and sticks out; without the
    // width test it would leave an empty line above it.
    if (token.kind == TokenKind::Word && wrap && line->width > 0 && x + token.width > maxWidth) {
      lines.emplace_back();
      line = &lines.back();
      x = 0;
    }
    if (token.kind == TokenKind::Space && x == 0 && lines.size() > 1 && line->segments.empty()) {
      continue;  // a wrapped line does not start with the space it broke at
    }
    if (line->segments.empty() && !token.segments.empty()) {
      line->runForHeight = token.segments.front().run;
    }
    for (auto& segment : token.segments) {
      line->segments.push_back(std::move(segment));
    }
    x += token.width;
    // Only words extend the width, so trailing spaces do not shift a centred or right-aligned
    // line.
    if (token.kind == TokenKind::Word) {
      line->width = x;
    }
  }
  return lines;
}

}  // namespace

TextLayout LayOutText(FontCache& fonts, const std::vector<TextRun>& runs, const TextBox& box, float pixelScale) {
  TextLayout layout;
  if (fonts.empty() || runs.empty()) {
    return layout;
  }
  std::vector<Token> tokens = Tokenise(fonts, runs, pixelScale);
  int boxWidth = static_cast<int>(std::lround(box.width * pixelScale));
  int boxHeight = static_cast<int>(std::lround(box.height * pixelScale));
  std::vector<Line> lines = BreakLines(tokens, boxWidth, box.wrap);

  struct Placed {
    int top = 0;
    int ascent = 0;
    int height = 0;
  };
  std::vector<Placed> placed(lines.size());
  int y = 0;
  for (size_t l = 0; l < lines.size(); ++l) {
    int ascent = 0;
    int skip = 0;
    auto measure = [&](int face, int pixelSize) {
      TTF_Font* font = fonts.Get(face, pixelSize);
      ascent = std::max(ascent, TTF_FontAscent(font));
      skip = std::max(skip, TTF_FontLineSkip(font));
    };
    for (const auto& segment : lines[l].segments) {
      measure(segment.face, segment.pixelSize);
    }
    // An empty line has no segment to measure, so it takes face 0 at the size of its remembered
    // run.
    if (lines[l].segments.empty()) {
      measure(0, PixelSize(runs[lines[l].runForHeight].size, pixelScale));
    }
    int height = static_cast<int>(std::lround(skip * box.lineSpacing));
    placed[l] = {y, ascent, height};
    y += height;
    layout.width = std::max(layout.width, lines[l].width);
  }
  layout.height = y;

  // Room may be negative when the text exceeds the box: centred with room -20 it starts at -10 and
  // sticks out equally on both sides. With room 100 it starts at 50.
  auto share = [](float align, int room) { return static_cast<int>(std::lround(align * static_cast<float>(room))); };
  int top = share(box.alignY, boxHeight - layout.height);
  for (size_t l = 0; l < lines.size(); ++l) {
    int x = share(box.alignX, boxWidth - lines[l].width);
    // Marks the line's first piece, so that nothing is joined to a piece of the line above.
    size_t lineStart = layout.pieces.size();
    for (auto& segment : lines[l].segments) {
      const TextRun& run = runs[segment.run];
      TextPiece* open = layout.pieces.size() > lineStart ? &layout.pieces.back() : nullptr;
      bool joins = open != nullptr && open->face == segment.face && open->pixelSize == segment.pixelSize &&
                   std::memcmp(&open->colour, &run.colour, sizeof(SDL_Color)) == 0;
      if (joins) {
        open->text += segment.text;
      } else {
        TTF_Font* font = fonts.Get(segment.face, segment.pixelSize);
        // Puts all fonts of a line on one baseline: with a line ascent of 40, a font whose ascent
        // is 30 starts 10 pixels lower. The width of 0 is filled in at the end.
        layout.pieces.push_back({segment.face, segment.pixelSize, std::move(segment.text), run.colour, x,
                                 top + placed[l].top + placed[l].ascent - TTF_FontAscent(font), 0,
                                 TTF_FontHeight(font)});
      }
      x += segment.width;
    }
  }
  // Pieces that end in spaces or were joined are measured once more as drawn.
  std::erase_if(layout.pieces, [](const TextPiece& piece) {
    // Spaces alone draw nothing. The other pieces already have their x, so removing these moves
    // none of them.
    return piece.text.find_first_not_of(" \t") == std::string::npos;
  });
  for (auto& piece : layout.pieces) {
    TTF_SizeUTF8(fonts.Get(piece.face, piece.pixelSize), piece.text.c_str(), &piece.width, nullptr);
  }
  return layout;
}

}  // namespace app
