/*
 * Turns text into pictures through SDL_ttf and remembers them under a key built from face, size,
 * colour and text. Texture fills the cache's key, looks it up, and on a miss rasterises and
 * inserts under that same key.
 */
#include "app/glyph_cache.h"

#include "app/texture_upload.h"

namespace app {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

GlyphCache::GlyphCache(PictureTarget target, FontCache& fonts)
    : target_(target), fonts_(fonts), glyphs_([](GlyphTexture& glyph) { FreePicture(glyph.picture); }) {}

const GlyphTexture* GlyphCache::Texture(int face, int pixelSize, SDL_Color colour, std::string_view utf8) {
  colour.a = 255;
  std::string& key = glyphs_.key();
  AppendBytes(key, face);
  AppendBytes(key, pixelSize);
  // The three values take a fixed number of bytes ahead of the text, so different requests cannot
  // run together into one key.
  AppendBytes(key, colour);
  key += utf8;
  if (const GlyphTexture* cached = glyphs_.Find()) {
    return cached->picture.empty() ? nullptr : cached;
  }
  GlyphTexture glyph;
  TTF_Font* font = fonts_.Get(face, pixelSize);
  text_.assign(utf8);
  SDL_Surface* surface =
      font != nullptr ? TTF_RenderUTF8_Blended(font, text_.c_str(), colour) : nullptr;
  if (surface != nullptr) {
    glyph.width = surface->w;
    glyph.height = surface->h;
    glyph.picture = MakePicture(target_, surface);
  }
  ++rasterised_;
  // An empty result is stored too, so text that failed is not tried again while its entry lasts.
  const GlyphTexture& stored = glyphs_.Insert(glyph);
  return stored.picture.empty() ? nullptr : &stored;
}

void GlyphCache::EndFrame() { glyphs_.EndFrame(); }

}  // namespace app
