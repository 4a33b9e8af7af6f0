/*
 * Keeps one shared sprite source for the process, starting with the base class, whose Find fills
 * in only the name.
 */
#include "platform/ui/sprite_source.h"

#include <string>

namespace platform {
namespace {

std::shared_ptr<const SpriteSource>& Installed() {
  static std::shared_ptr<const SpriteSource> source = std::make_shared<SpriteSource>();
  return source;
}

}  // namespace

Sprite SpriteSource::Find(std::string_view name) const {
  Sprite sprite;
  sprite.name = name;
  return sprite;
}

void SpriteSource::Install(std::shared_ptr<const SpriteSource> source) {
  // Null is replaced here, so Current can dereference without a check.
  Installed() = source ? std::move(source) : std::make_shared<SpriteSource>();
}

const SpriteSource& SpriteSource::Current() { return *Installed(); }

}  // namespace platform
