#include "app/sprite_cache.h"

#include <SDL_image.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/texture_upload.h"
#include "platform/log/log.h"

namespace app {

namespace {
// Art names may come from downloaded content: they stay inside the art folder.
bool InsideArtFolder(std::string_view name) {
  const std::filesystem::path path(name);
  if (path.is_absolute() || path.has_root_name()) {
    return false;
  }
  for (const auto& part : path) {
    if (part == "..") {
      return false;
    }
  }
  return true;
}
}  // namespace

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
  for (auto& sprite : textures_) {
    if (sprite.texture != nullptr) {
      SDL_DestroyTexture(sprite.texture);
    }
  }
}

int SpriteCache::Load(std::string_view name) const {
  if (name.empty()) {
    return -1;
  }
  if (auto found = indexOf_.find(name); found != indexOf_.end()) {
    return found->second;
  }
  SDL_Surface* surface = nullptr;
  if (!InsideArtFolder(name)) {
    platform::Log::Error("APP", "art name '" + std::string(name) + "' leaves the art folder; not loaded");
    indexOf_.emplace(std::string(name), -1);
    return -1;
  }
  for (const char* extension : {".png", ".svg"}) {
    std::filesystem::path file = artDir_ / (std::string(name) + extension);
    if (std::filesystem::exists(file)) {
      surface = IMG_Load(file.string().c_str());
      break;
    }
  }
  int index = -1;
  if (surface == nullptr) {
    platform::Log::Error("APP", "no art '" + std::string(name) + "' (.png or .svg) in " + artDir_.string() +
                                    "; drawn as a plain colour");
  } else {
    SpriteTexture sprite{.width = surface->w, .height = surface->h};
    sprite.texture = UploadTexture(renderer_, surface);
    if (auto border = borders_.find(name); border != borders_.end()) {
      sprite.border = border->second;
    }
    if (sprite.texture != nullptr) {
      index = static_cast<int>(textures_.size());
      textures_.push_back(sprite);
    }
  }
  indexOf_.emplace(std::string(name), index);
  return index;
}

platform::Sprite SpriteCache::Find(std::string_view name) const {
  platform::Sprite sprite;
  sprite.name = name;
  const int index = Load(name);
  if (index >= 0) {
    const SpriteTexture& texture = textures_[static_cast<size_t>(index)];
    sprite.handle = index + 1;
    sprite.size = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
    sprite.border = texture.border;
  }
  return sprite;
}

const SpriteTexture* SpriteCache::Get(const platform::Sprite& sprite) const {
  const int index = sprite.handle > 0 ? sprite.handle - 1 : Load(sprite.name);
  return index >= 0 && index < static_cast<int>(textures_.size()) ? &textures_[static_cast<size_t>(index)] : nullptr;
}

}  // namespace app
