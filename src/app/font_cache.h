#pragma once
// Fonts by face and pixel size, opened once and kept. Faces form a fallback
// chain: a character is drawn with the first face that has its glyph (DejaVu
// Sans for Latin text, then WenQuanYi Micro Hei for Chinese), so one text can
// mix both glyph by glyph.

#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/ui/utf8.h"

namespace app {

class FontCache {
 public:
  // A face that cannot be opened is logged once and left out of the chain.
  explicit FontCache(std::vector<std::filesystem::path> faces);
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // No face could be opened: texts are not drawn.
  bool empty() const { return faces_.empty(); }
  int faceCount() const { return static_cast<int>(faces_.size()); }

  // The first face that has a glyph for the character; face 0 when none has.
  int FaceFor(char32_t character);

  // Calls f(face, part) for each stretch of the text that one face draws.
  template <class F>
  void ForEachFaceRun(std::string_view text, F&& f) {
    size_t start = 0;
    int runFace = -1;
    for (size_t i = 0; i < text.size();) {
      size_t at = i;
      int face = FaceFor(platform::NextCodePoint(text, i));
      if (face != runFace && runFace >= 0) {
        f(runFace, text.substr(start, at - start));
        start = at;
      }
      runFace = face;
    }
    if (runFace >= 0) {
      f(runFace, text.substr(start));
    }
  }

  // The face at this size in pixels (clamped to 1..512); nullptr when empty().
  TTF_Font* Get(int face, int pixelSize);

 private:
  struct Face {
    std::filesystem::path file;
    TTF_Font* probe = nullptr;  // any size: answers glyph questions
  };
  std::vector<Face> faces_;
  std::map<std::pair<int, int>, TTF_Font*> sized_;
  std::map<char32_t, int> faceOf_;
};

}  // namespace app
