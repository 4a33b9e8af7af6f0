#pragma once
// UI art by name, loaded once from the art folder and shared by every image
// that shows it. "ui/panel" is art/ui/panel.png or art/ui/panel.svg; the
// nine-slice borders of stretchable art are listed in art/sprites.json as
// { "ui/panel": { "border": [left, bottom, right, top] } } in image pixels.

#include <SDL.h>

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace app {

struct SpriteBorder {
  float left = 0.0f;
  float bottom = 0.0f;
  float right = 0.0f;
  float top = 0.0f;

  bool empty() const { return left <= 0 && bottom <= 0 && right <= 0 && top <= 0; }
};

struct Sprite {
  SDL_Texture* texture = nullptr;
  int width = 0;
  int height = 0;
  SpriteBorder border;
};

class SpriteCache {
 public:
  SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir);
  ~SpriteCache();
  SpriteCache(const SpriteCache&) = delete;
  SpriteCache& operator=(const SpriteCache&) = delete;

  // nullptr for an empty name; art that cannot be loaded is logged once and
  // reads nullptr from then on.
  const Sprite* Get(std::string_view name);

 private:
  SDL_Renderer* renderer_;
  std::filesystem::path artDir_;
  std::map<std::string, SpriteBorder, std::less<>> borders_;
  std::map<std::string, Sprite, std::less<>> sprites_;
};

}  // namespace app
