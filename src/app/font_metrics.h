#pragma once
// The UI's text metrics from the real fonts: widths follow the fallback
// chain character by character, line height and ascent come from the first
// face. Installed for every text once the fonts are open, so layout groups,
// line breaks and the renderer all measure alike.
//
// Canvas units are measured at a pixel size equal to the font size; the
// renderer rasterises at the size a text has on screen, which hinting may
// make a pixel or so wider or narrower.

#include <string>
#include <unordered_map>

#include "app/font_cache.h"
#include "platform/ui/text_layout.h"

namespace app {

class FontMetrics final : public platform::TextMetrics {
 public:
  explicit FontMetrics(FontCache& fonts) : fonts_(fonts) {}

  float Width(std::string_view utf8, float fontSize) const override;
  float LineHeight(float fontSize) const override;
  float Ascent(float fontSize) const override;

 private:
  // The first face at the font size rounded to pixels, and the factor back to canvas units.
  TTF_Font* Face(float fontSize, float& toUnits) const;

  FontCache& fonts_;
  // Layout passes measure the same words every frame.
  mutable std::unordered_map<std::string, float> widths_;
  mutable std::string key_;
};

}  // namespace app
