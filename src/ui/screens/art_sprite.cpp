/*
 * Cuts a catalogue path down to a sprite name and looks that up in the current sprite source.
 */
#include "ui/screens/art_sprite.h"

#include "platform/ui/sprite_source.h"

namespace ui {

std::string ArtSpriteName(std::string_view artPath) {
  if (artPath.starts_with("art/")) artPath.remove_prefix(4);
  // A dot starts an extension only when no slash follows it, so "art/v1.2/heart" becomes
  // "v1.2/heart".
  if (const std::size_t dot = artPath.rfind('.'); dot != std::string_view::npos && artPath.find('/', dot) == std::string_view::npos) {
    artPath = artPath.substr(0, dot);
  }
  return std::string(artPath);
}

platform::Sprite ArtSprite(std::string_view artPath) {
  return platform::SpriteSource::Current().Find(ArtSpriteName(artPath));
}

}  // namespace ui
