#include "platform/ui/text.h"

#include "platform/scene/transform.h"

namespace platform {

std::vector<TextRun> Text::Runs() const {
  if (richText) return ParseRichText(text, color, fontSize);
  if (text.empty()) return {};
  return {TextRun{text, color, fontSize}};
}

Text::Key Text::KeyFor(const Rect& rect) const {
  return {text, fontSize, color, alignment, wrap, richText, lineSpacing, rect, &TextMetrics::Current()};
}

const TextLines& Text::Lines() const {
  const RectTransform* rt = rectTransform();
  Key key = KeyFor(rt != nullptr ? rt->rect : Rect{});
  if (!cached_ || !(key == cachedKey_)) {
    const std::vector<TextRun> runs = Runs();
    cachedLines_ = LayoutText(runs, {.rect = key.rect, .alignment = alignment, .wrap = wrap, .lineSpacing = lineSpacing});
    cachedKey_ = std::move(key);
    cached_ = true;
  }
  return cachedLines_;
}

Vec2 Text::PreferredSize(float width) const {
  const std::vector<TextRun> runs = Runs();
  const Vec2 unwrapped = LayoutText(runs, {.wrap = false, .lineSpacing = lineSpacing}).extent;
  if (!wrap || unwrapped.x <= width) return unwrapped;
  return {unwrapped.x, LayoutText(runs, {.rect = {0, 0, width, 0}, .lineSpacing = lineSpacing}).extent.y};
}

}  // namespace platform
