#pragma once
// Art named in the catalogue ("art/elements/male/heart.svg") as the sprite
// of the built-in art ("elements/male/heart").

#include <string>
#include <string_view>

#include "platform/ui/sprite.h"

namespace ui {

std::string ArtSpriteName(std::string_view artPath);
// The sprite, or none when the art is not there.
platform::Sprite ArtSprite(std::string_view artPath);

}  // namespace ui
