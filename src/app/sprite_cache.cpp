/*
 * Loads art by name on first use and keeps, for each piece, a drawable picture and an ARGB copy of
 * its pixels. Find and Get both go through Load, which records successes and failures alike in
 * indexOf_, so a name touches the disk once. Tinted builds recoloured pictures from the ARGB copy
 * and keeps them in a frame cache, which EndFrame has to be told about. Borders are read once, at
 * construction, and must be there before the first Load.
 */
#include "app/sprite_cache.h"

#include <SDL_image.h>

#include <cmath>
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
  // Whole path parts are compared: "ui/../panel" is refused even though it would stay inside,
  // while "ui/a..b" passes.
  for (const auto& part : path) {
    if (part == "..") {
      return false;
    }
  }
  return true;
}
// Expects ARGB8888 pixels. The borders are rounded up, so partly covered pixels stay out of the
// centre: a 32-pixel width with borders 8.5 and 8 checks columns 9 to 23.
std::optional<SDL_Color> SolidCentre(SDL_Surface* pixels, const platform::SliceBorder& border) {
  const int x0 = static_cast<int>(std::ceil(border.left));
  const int x1 = pixels->w - static_cast<int>(std::ceil(border.right));
  const int y0 = static_cast<int>(std::ceil(border.top));  // surface rows run downwards
  const int y1 = pixels->h - static_cast<int>(std::ceil(border.bottom));
  // All four borders must be positive and leave at least one pixel between them, otherwise there
  // is no centre to judge.
  if (border.left <= 0 || border.right <= 0 || border.top <= 0 || border.bottom <= 0 || x0 >= x1 || y0 >= y1) {
    return std::nullopt;
  }
  auto at = [&](int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(pixels->pixels) + y * pixels->pitch)[x];
  };
  const Uint32 first = at(x0, y0);
  // The top byte is alpha; a translucent centre cannot be replaced by an opaque fill.
  if ((first >> 24) != 0xFF) {
    return std::nullopt;
  }
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      if (at(x, y) != first) {
        return std::nullopt;
      }
    }
  }
  return SDL_Color{static_cast<Uint8>(first >> 16), static_cast<Uint8>(first >> 8), static_cast<Uint8>(first), 255};
}

}  // namespace

// A missing sprites.json is accepted quietly and leaves every sprite without borders. If an entry
// throws while being read, the borders stored before it stay in use.
SpriteCache::SpriteCache(PictureTarget target, std::filesystem::path artDir)
    : target_(target), artDir_(std::move(artDir)), tinted_([](Picture& picture) { FreePicture(picture); }) {
  std::ifstream file(artDir_ / "sprites.json");
  if (!file) {
    return;
  }
  try {
    auto json = nlohmann::json::parse(file);
    for (auto& [name, entry] : json.items()) {
      if (entry.contains("border")) {
        auto b = entry.at("border").get<std::vector<float>>();
        // A list of any other length is skipped, and that sprite simply has no border.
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

// The cache owns each picture and its ARGB surface; SpriteTexture itself frees nothing, so copies
// of it must not outlive the cache.
SpriteCache::~SpriteCache() {
  tinted_.Clear();
  for (auto& sprite : textures_) {
    FreePicture(sprite.picture);
    SDL_FreeSurface(sprite.pixels);
  }
}

int SpriteCache::Load(std::string_view name) const {
  if (name.empty()) {
    return -1;
  }
  // A stored -1 is returned too, which keeps missing art from being searched for and logged again.
  if (auto found = indexOf_.find(name); found != indexOf_.end()) {
    return found->second;
  }
  SDL_Surface* surface = nullptr;
  if (!InsideArtFolder(name)) {
    platform::Log::Error("APP", "art name '" + std::string(name) + "' leaves the art folder; not loaded");
    indexOf_.emplace(std::string(name), -1);
    return -1;
  }
  // The .png wins over the .svg, and the first file that exists decides: if it fails to decode,
  // the other is not tried.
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
    SpriteTexture sprite{.picture = {}, .width = surface->w, .height = surface->h};
    sprite.pixels = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    sprite.picture = MakePicture(target_, surface);
    if (auto border = borders_.find(name); border != borders_.end()) {
      sprite.border = border->second;
      if (sprite.pixels != nullptr) {
        sprite.solidCentre = SolidCentre(sprite.pixels, sprite.border);
      }
    }
    // Both the picture and the pixels are needed, since Tinted works from the pixels. If either is
    // missing, the other is released and the name is recorded as having no art.
    if (!sprite.picture.empty() && sprite.pixels != nullptr) {
      index = static_cast<int>(textures_.size());
      textures_.push_back(sprite);
    } else {
      FreePicture(sprite.picture);
      SDL_FreeSurface(sprite.pixels);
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
    // Handles start at 1, so the first texture, index 0, gets handle 1 and zero can mean no art.
    sprite.handle = index + 1;
    sprite.size = {static_cast<float>(texture.width), static_cast<float>(texture.height)};
    sprite.border = texture.border;
  }
  return sprite;
}

// The result points into textures_, which may move when Load adds art, so use it before looking up
// another name.
const SpriteTexture* SpriteCache::Get(const platform::Sprite& sprite) const {
  const int index = sprite.handle > 0 ? sprite.handle - 1 : Load(sprite.name);
  return index >= 0 && index < static_cast<int>(textures_.size()) ? &textures_[static_cast<size_t>(index)] : nullptr;
}

// The colour's alpha is ignored here and is not part of the key.
Picture SpriteCache::Tinted(const SpriteTexture& sprite, SDL_Color colour) {
  if (colour.r == 255 && colour.g == 255 && colour.b == 255) {
    return sprite.picture;
  }
  std::string& key = tinted_.key();
  // The address of the ARGB surface identifies the sprite; it stays unique because those surfaces
  // live as long as the cache.
  key.append(reinterpret_cast<const char*>(&sprite.pixels), sizeof(sprite.pixels));
  key.append({static_cast<char>(colour.r), static_cast<char>(colour.g), static_cast<char>(colour.b)});
  if (const Picture* cached = tinted_.Find()) {
    // An empty entry records a failed upload, so the untinted picture is used without another try.
    return cached->empty() ? sprite.picture : *cached;
  }
  SDL_Surface* copy = SDL_DuplicateSurface(sprite.pixels);
  if (copy == nullptr) {
    return sprite.picture;
  }
  SDL_LockSurface(copy);
  for (int y = 0; y < copy->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(copy->pixels) + y * copy->pitch);
    for (int x = 0; x < copy->w; ++x) {
      const Uint32 p = row[x];
      // Each channel is scaled by colour / 255 and rounded down: 200 tinted by 128 gives 25600 /
      // 255 = 100. Alpha is carried over unchanged.
      const Uint32 r = ((p >> 16) & 0xFF) * colour.r / 255;
      const Uint32 g = ((p >> 8) & 0xFF) * colour.g / 255;
      const Uint32 b = (p & 0xFF) * colour.b / 255;
      row[x] = (p & 0xFF000000u) | (r << 16) | (g << 8) | b;
    }
  }
  SDL_UnlockSurface(copy);
  const Picture tinted = tinted_.Insert(MakePicture(target_, copy));
  return tinted.empty() ? sprite.picture : tinted;
}

}  // namespace app
