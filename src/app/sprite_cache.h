#pragma once
// UI art by name, loaded once from the art folder and shared by every image
// that shows it. "ui/panel" is art/ui/panel.png or art/ui/panel.svg; the
// nine-slice borders of stretchable art are listed in art/sprites.json as
// { "ui/panel": { "border": [left, bottom, right, top] } } in image pixels.
//
// It is the UI's sprite source: a sprite found by name carries the handle
// the renderer draws it by.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/frame_cache.h"
#include "app/texture_upload.h"
#include "platform/ui/sprite_source.h"

namespace app {

struct SpriteTexture {
  Picture picture;
  int width = 0;
  int height = 0;
  platform::SliceBorder border{};
  SDL_Surface* pixels = nullptr;  // ARGB, kept for tinted copies
  // The colour of a sliced sprite's centre when every pixel there is that
  // one opaque colour (a panel's face): the renderer fills it instead of
  // stretching it.
  std::optional<SDL_Color> solidCentre{};
};

class SpriteCache final : public platform::SpriteSource {
 public:
  // target: SDL's renderer, the GPU, or pixels (the game's own rasteriser).
  SpriteCache(PictureTarget target, std::filesystem::path artDir);
  ~SpriteCache() override;
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // Loads the art on first use. Art that cannot be loaded is logged once and
  // gives a sprite with its name only (drawn as a plain colour).
  platform::Sprite Find(std::string_view name) const override;

  // What a sprite draws with: by its handle, else by its name; nullptr for
  // none or for art that could not be loaded.
  const SpriteTexture* Get(const platform::Sprite& sprite) const;

  // The sprite's picture multiplied by an opaque colour. SDL's software
  // renderer tints while it copies several times slower than it copies, so
  // tinted copies are made once and kept while frames use them.
  Picture Tinted(const SpriteTexture& sprite, SDL_Color colour);
  void EndFrame() { tinted_.EndFrame(); }

 private:
  // The index in textures_ (loading it first), or -1 for no art.
  int Load(std::string_view name) const;

  PictureTarget target_;
  std::filesystem::path artDir_;
  std::map<std::string, platform::SliceBorder, std::less<>> borders_;
  // Handles are index + 1; loading on first use happens behind const lookups.
  mutable std::vector<SpriteTexture> textures_;
  mutable std::map<std::string, int, std::less<>> indexOf_;
  FrameCache<Picture> tinted_;
};

}  // namespace app
