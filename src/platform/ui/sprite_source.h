#pragma once
// Where images get their sprites by art name ("ui/panel"). The app installs
// its art loader, which answers with the renderer's handle, the art's size in
// pixels and its slice border; until then (headless runs, tests) a sprite is
// its name alone and draws as its image's plain colour.

#include <memory>
#include <string_view>

#include "platform/ui/sprite.h"

namespace platform {

class SpriteSource {
 public:
  virtual ~SpriteSource() = default;
  virtual Sprite Find(std::string_view name) const;

  // The source every image uses; nullptr puts back the name-only one.
  static void Install(std::shared_ptr<const SpriteSource> source);
  static const SpriteSource& Current();
};

}  // namespace platform
