#pragma once
// ScreenTemplateInfo: one row of the screen manager's template table, as the
// editor sets it — a screen class by name, the template whose copy holds the
// screen, and the parent the copy is made under.

#include <string>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"

struct ScreenTemplateInfo {
  // The screen's class as registered with platform::KindRegistry ("StoreView").
  std::string screenType;
  // `template` in the game's own words; the trailing _ because it is a C++ keyword.
  platform::Template template_;
  // Where copies are made; the scene's root when empty.
  platform::Ref<platform::GameObject> uiParent;
};
