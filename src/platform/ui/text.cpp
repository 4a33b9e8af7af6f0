/*
 * Turns a string into styled runs, has them laid out, and keeps the last lines and the last
 * preferred size. The fields are public and change without notice, so each query compares them
 * with the Look stored beside its result and lays out again only on a difference.
 */
#include "platform/ui/text.h"

#include "platform/scene/transform.h"

namespace platform {

std::vector<TextRun> Text::Runs() const {
  if (richText) return ParseRichText(text, color, fontSize);
  if (text.empty()) return {};
  return {TextRun{text, color, fontSize}};
}

bool Text::Looks(const Look& look, bool byColor) const {
  // Metrics are compared by address, so installing another object makes both kept results stale.
  return look.text == text && look.fontSize == fontSize && (!byColor || look.color == color) &&
         look.alignment == alignment &&
         look.wrap == wrap && look.richText == richText && look.lineSpacing == lineSpacing &&
         look.metrics == &TextMetrics::Current();
}

void Text::Remember(Look& look) const {
  look.text = text;  // reuses the kept text's storage
  look.fontSize = fontSize;
  look.color = color;
  look.alignment = alignment;
  look.wrap = wrap;
  look.richText = richText;
  look.lineSpacing = lineSpacing;
  look.metrics = &TextMetrics::Current();
}

// The reference leads to the kept result, which a later call overwrites after a change.
const TextLines& Text::Lines() const {
  const RectTransform* rt = rectTransform();
  const Rect rect = rt != nullptr ? rt->rect : Rect{};
  if (!linesKept_ || linesRect_ != rect || !Looks(linesLook_, true)) {
    const std::vector<TextRun> runs = Runs();
    lines_ = LayoutText(runs, {.rect = rect, .alignment = alignment, .wrap = wrap, .lineSpacing = lineSpacing});
    Remember(linesLook_);
    linesRect_ = rect;
    linesKept_ = true;
  }
  return lines_;
}

Vec2 Text::PreferredSize(float width) const {
  if (sizeKept_ && sizeWidth_ == width && Looks(sizeLook_, false)) return size_;
  const std::vector<TextRun> runs = Runs();
  const Vec2 unwrapped = LayoutText(runs, {.wrap = false, .lineSpacing = lineSpacing}).extent;
  // A text 500 wide asked at width 200 still reports x = 500; only y comes from the second,
  // wrapped layout.
  size_ = !wrap || unwrapped.x <= width
              ? unwrapped
              : Vec2{unwrapped.x, LayoutText(runs, {.rect = {0, 0, width, 0}, .lineSpacing = lineSpacing}).extent.y};
  Remember(sizeLook_);
  sizeWidth_ = width;
  sizeKept_ = true;
  return size_;
}

}  // namespace platform
