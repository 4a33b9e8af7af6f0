/*
 * Measures text with fonts of whole pixel sizes and scales the results back to the fractional font
 * size. Width adds up the runs of each face and remembers the total by size and text. With no font
 * open, the base class answers instead.
 */
#include "app/font_metrics.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {
// Enough for every text of a few screens; past it the cache starts over.
constexpr size_t kMaxWidths = 8192;

int PixelSize(float fontSize) { return std::clamp(static_cast<int>(std::lround(fontSize)), 1, 512); }
}  // namespace

// Size 20.4 gives the 20 pixel font and a toUnits of 1.02.
TTF_Font* FontMetrics::Face(float fontSize, float& toUnits) const {
  const int pixels = PixelSize(fontSize);
  toUnits = fontSize / static_cast<float>(pixels);
  return fonts_.Get(0, pixels);
}

float FontMetrics::Width(std::string_view utf8, float fontSize) const {
  if (fonts_.empty() || utf8.empty()) {
    return fonts_.empty() ? TextMetrics::Width(utf8, fontSize) : 0.0f;
  }
  // The size's raw bytes have a fixed length, so size and text cannot blur into each other in the
  // key.
  key_.assign(reinterpret_cast<const char*>(&fontSize), sizeof(fontSize));
  key_ += utf8;
  if (auto found = widths_.find(key_); found != widths_.end()) {
    return found->second;
  }
  const int pixels = PixelSize(fontSize);
  int total = 0;
  std::string part;
  fonts_.ForEachFaceRun(utf8, [&](int face, std::string_view run) {
    // SDL_ttf reads up to a terminator, which a view into the text lacks.
    part.assign(run);
    int w = 0;
    TTF_SizeUTF8(fonts_.Get(face, pixels), part.c_str(), &w, nullptr);
    total += w;
  });
  // At size 20.4, 100 pixels measured at 20 become 102 units.
  const float width = static_cast<float>(total) * fontSize / static_cast<float>(pixels);
  if (widths_.size() >= kMaxWidths) {
    widths_.clear();
  }
  widths_.emplace(key_, width);
  return width;
}

float FontMetrics::LineHeight(float fontSize) const {
  float toUnits = 1;
  TTF_Font* face = fonts_.empty() ? nullptr : Face(fontSize, toUnits);
  return face != nullptr ? static_cast<float>(TTF_FontLineSkip(face)) * toUnits : TextMetrics::LineHeight(fontSize);
}

float FontMetrics::Ascent(float fontSize) const {
  float toUnits = 1;
  TTF_Font* face = fonts_.empty() ? nullptr : Face(fontSize, toUnits);
  return face != nullptr ? static_cast<float>(TTF_FontAscent(face)) * toUnits : TextMetrics::Ascent(fontSize);
}

}  // namespace app
