/*
 * Opens each face once at a small probe size to learn which characters it has, and opens sized
 * fonts on demand. FaceFor picks a face for a character, and Get turns that index and a pixel size
 * into a font. Both keep what they find in maps.
 */
#include "app/font_cache.h"

#include <algorithm>

#include "platform/log/log.h"

namespace app {

namespace {
constexpr int kProbeSize = 16;
}

FontCache::FontCache(std::vector<std::filesystem::path> faces) {
  for (auto& file : faces) {
    TTF_Font* probe = TTF_OpenFont(file.string().c_str(), kProbeSize);
    if (probe == nullptr) {
      platform::Log::Error("APP", "cannot open the font '" + file.string() + "' (" + TTF_GetError() +
                                      "); set another with --font or --cjk-font");
      continue;
    }
    faces_.push_back({std::move(file), probe});
  }
}

FontCache::~FontCache() {
  for (auto& [key, font] : sized_) {
    TTF_CloseFont(font);
  }
  for (auto& face : faces_) {
    TTF_CloseFont(face.probe);
  }
}

int FontCache::FaceFor(char32_t character) {
  // ASCII goes to face 0 without a glyph check; with fewer than two faces, 0 is the only answer.
  if (character < 0x80 || faces_.size() < 2) {
    return 0;
  }
  auto found = faceOf_.find(character);
  if (found != faceOf_.end()) {
    return found->second;
  }
  int face = 0;
  for (size_t i = 0; i < faces_.size(); ++i) {
    if (TTF_GlyphIsProvided32(faces_[i].probe, character) != 0) {
      face = static_cast<int>(i);
      break;
    }
  }
  faceOf_.emplace(character, face);
  return face;
}

TTF_Font* FontCache::Get(int face, int pixelSize) {
  if (faces_.empty()) {
    return nullptr;
  }
  // Needs the empty check above, or the upper bound would be -1.
  face = std::clamp(face, 0, faceCount() - 1);
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(face, pixelSize);
  auto found = sized_.find(key);
  if (found != sized_.end()) {
    return found->second;
  }
  // SDL_ttf measures point sizes at 72 dpi, so points are pixels here.
  TTF_Font* font = TTF_OpenFont(faces_[face].file.string().c_str(), pixelSize);
  // The probe stands in at its own size and stays out of sized_, or the destructor would close it
  // twice.
  if (font == nullptr) {
    return faces_[face].probe;
  }
  sized_.emplace(key, font);
  return font;
}

}  // namespace app
