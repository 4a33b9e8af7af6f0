#pragma once
// Text: a string drawn in its rectangle, in lines broken at spaces when it
// wraps, aligned by one of nine anchors. With rich text on, <color=…> and
// <size=…> markup changes colour and size within it (rich_text.h).

#include <string>
#include <vector>

#include "platform/ui/graphic.h"
#include "platform/ui/line_layout.h"
#include "platform/ui/rich_text.h"
#include "platform/ui/text_layout.h"

namespace platform {

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // empty: the game's default font
  float fontSize = 40;
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  bool richText = true;
  float lineSpacing = 1;

  // The markup read into runs of colour and size (one run without markup).
  std::vector<TextRun> Runs() const;
  // The lines in the text's own rectangle, as the renderer draws them.
  // Kept until the text, its look or its rectangle change.
  const TextLines& Lines() const;
  // The size the text takes: its widest line unwrapped, and its height when
  // wrapped at `width`.
  Vec2 PreferredSize(float width) const;

 private:
  struct Key {
    std::string text;
    float fontSize = 0;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    float lineSpacing = 0;
    Rect rect;
    const TextMetrics* metrics = nullptr;
    friend bool operator==(const Key&, const Key&) = default;
  };
  Key KeyFor(const Rect& rect) const;

  mutable Key cachedKey_;
  mutable TextLines cachedLines_;
  mutable bool cached_ = false;
};

}  // namespace platform
