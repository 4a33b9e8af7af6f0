/*
 * Answers layout and glyph requests from two caches and does the work only on a miss. Both lookups
 * go the same way: the cache's key buffer is filled with the bytes the result depends on, Find is
 * tried, and Insert stores a new result under that key. A layout supplies the pieces that are then
 * passed to Texture one by one.
 */
#include "app/text_cache.h"

#include "app/texture_upload.h"

namespace app {

namespace {

template <class T>
void AppendBytes(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, FontCache& fonts)
    : renderer_(renderer),
      fonts_(fonts),
      glyphs_([](GlyphTexture& glyph) {
        if (glyph.texture != nullptr) {
          SDL_DestroyTexture(glyph.texture);
        }
      }) {}

const TextLayout& TextCache::Layout(const std::vector<TextRun>& runs, const TextBox& box, float pixelScale) {
  std::string& key = layouts_.key();
  for (const auto& run : runs) {
    // The length goes before the text, so bytes of the text cannot be read as the colour or size
    // that follow.
    AppendBytes(key, run.text.size());
    key += run.text;
    AppendBytes(key, run.colour);
    AppendBytes(key, run.size);
  }
  AppendBytes(key, box.width);
  AppendBytes(key, box.height);
  AppendBytes(key, box.alignX);
  AppendBytes(key, box.alignY);
  AppendBytes(key, box.wrap);
  AppendBytes(key, box.lineSpacing);
  AppendBytes(key, pixelScale);
  if (const TextLayout* cached = layouts_.Find()) {
    return *cached;
  }
  return layouts_.Insert(LayOutText(fonts_, runs, box, pixelScale));
}

const GlyphTexture* TextCache::Texture(const TextPiece& piece) {
  std::string& key = glyphs_.key();
  // No colour in this key: the glyphs are white, so pieces of different colours share one texture.
  AppendBytes(key, piece.face);
  AppendBytes(key, piece.pixelSize);
  key += piece.text;
  if (const GlyphTexture* cached = glyphs_.Find()) {
    // An entry without a texture is a remembered failure, answered with nullptr without trying
    // again.
    return cached->texture != nullptr ? cached : nullptr;
  }
  GlyphTexture glyph;
  TTF_Font* font = fonts_.Get(piece.face, piece.pixelSize);
  SDL_Surface* surface =
      font != nullptr ? TTF_RenderUTF8_Blended(font, piece.text.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
  if (surface != nullptr) {
    glyph.width = surface->w;
    glyph.height = surface->h;
    glyph.texture = UploadTexture(renderer_, surface);
  }
  ++rasterised_;
  const GlyphTexture& stored = glyphs_.Insert(glyph);
  return stored.texture != nullptr ? &stored : nullptr;
}

void TextCache::EndFrame() {
  layouts_.EndFrame();
  glyphs_.EndFrame();
}

}  // namespace app
