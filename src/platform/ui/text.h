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
  // What lines and sizes depend on, kept beside each cached result. A hit
  // is a field-by-field comparison that copies nothing, so a text laid out
  // every frame allocates nothing while it stays the same.
  struct Look {
    std::string text;
    float fontSize = 0;
    Color color;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = false;
    bool richText = false;
    float lineSpacing = 0;
    const TextMetrics* metrics = nullptr;
  };
  // Sizes do not depend on the colour (a fading text keeps its size).
  bool Looks(const Look& look, bool byColor) const;
  void Remember(Look& look) const;

  mutable Look linesLook_;
  mutable Rect linesRect_;
  mutable TextLines lines_;
  mutable bool linesKept_ = false;
  mutable Look sizeLook_;
  mutable float sizeWidth_ = 0;
  mutable Vec2 size_;
  mutable bool sizeKept_ = false;
};

}  // namespace platform
