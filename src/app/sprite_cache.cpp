#include "app/sprite_cache.h"

#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/texture_upload.h"
#include "platform/log/log.h"

namespace app {

SpriteCache::SpriteCache(SDL_Renderer* renderer, std::filesystem::path artDir)
    : renderer_(renderer), artDir_(std::move(artDir)) {
  std::ifstream file(artDir_ / "sprites.json");
  if (!file) {
    return;
  }
  try {
    auto json = nlohmann::json::parse(file);
    for (auto& [name, entry] : json.items()) {
      if (entry.contains("border")) {
        auto b = entry.at("border").get<std::vector<float>>();
        if (b.size() == 4) {
          borders_[name] = {b[0], b[1], b[2], b[3]};
        }
      }
    }
  } catch (const std::exception& error) {
    platform::Log::Error("APP", "art/sprites.json is not readable (" + std::string(error.what()) +
                                    "); art is drawn without nine-slice borders");
  }
}

SpriteCache::~SpriteCache() {
  for (auto& [name, sprite] : sprites_) {
    if (sprite.texture != nullptr) {
      SDL_DestroyTexture(sprite.texture);
    }
  }
}

const Sprite* SpriteCache::Get(std::string_view name) {
  if (name.empty()) {
    return nullptr;
  }
  auto found = sprites_.find(name);
  if (found != sprites_.end()) {
    return found->second.texture != nullptr ? &found->second : nullptr;
  }
  Sprite sprite;
  SDL_Surface* surface = nullptr;
  for (const char* extension : {".png", ".svg"}) {
    std::filesystem::path file = artDir_ / (std::string(name) + extension);
    if (std::filesystem::exists(file)) {
      surface = IMG_Load(file.string().c_str());
      break;
    }
  }
  if (surface == nullptr) {
    platform::Log::Error("APP", "no art '" + std::string(name) + "' (.png or .svg) in " + artDir_.string() +
                                    "; drawn as a plain colour");
  } else {
    sprite.width = surface->w;
    sprite.height = surface->h;
    sprite.texture = UploadTexture(renderer_, surface);
    auto border = borders_.find(name);
    if (border != borders_.end()) {
      sprite.border = border->second;
    }
  }
  auto& stored = sprites_.emplace(std::string(name), sprite).first->second;
  return stored.texture != nullptr ? &stored : nullptr;
}

}  // namespace app
