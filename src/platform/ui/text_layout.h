#pragma once
// Lines of a text: markup runs broken into lines (at spaces when wrapping,
// always at '\n'), aligned inside the text's rectangle. Layout groups size a
// text by it and the renderer draws its pieces, so both agree on where every
// line breaks.
//
// Widths come from TextMetrics: the app installs the font back end's; until
// then (and in tests) a fixed estimate serves — every code point 0.5 of the
// font size wide, lines 1.2 of the largest size on them high, glyphs rising
// 0.95 of their size above the baseline.
//
// Lines break at spaces, and before and after each character of a script
// written without spaces (Chinese), so such text wraps too.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/color.h"
#include "platform/ui/geometry.h"
#include "platform/ui/line_layout.h"
#include "platform/ui/rich_text.h"

namespace platform {

class TextMetrics {
 public:
  virtual ~TextMetrics() = default;
  // Canvas units a piece of UTF-8 text takes at this font size.
  virtual float Width(std::string_view utf8, float fontSize) const;
  virtual float LineHeight(float fontSize) const;
  // How far glyphs of this size rise above the baseline.
  virtual float Ascent(float fontSize) const;

  // The metrics every text uses; nullptr puts back the estimate.
  static void Install(std::shared_ptr<const TextMetrics> metrics);
  static const TextMetrics& Current();
};

struct TextPiece {
  std::string text;
  Color color;
  float size = 0;
  Rect rect;          // in the text's own space: its advance and its line's height
  float baseline = 0;  // where the glyphs stand (y in the text's own space), shared by the line
};

struct TextLines {
  std::vector<TextPiece> pieces;
  Vec2 extent;  // widest line, all lines' height
};

struct TextFlow {
  Rect rect{};                                 // the text's own rectangle
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;                            // break lines at spaces to fit the width
  float lineSpacing = 1;                       // factor on every line's height
};

TextLines LayoutText(std::span<const TextRun> runs, const TextFlow& flow,
                     const TextMetrics& metrics = TextMetrics::Current());

}  // namespace platform
