/*
 * Taps an object of a headless game by looking it up by path, taking its screen centre and
 * stepping frames around a pointer press and release.
 */
#include "support/headless_press.h"

#include <gtest/gtest.h>

#include "headless/headless_game.h"
#include "platform/scene/game_object.h"
#include "platform/ui/event_system.h"
#include "platform/ui/ui_layout.h"

namespace testsupport {

void PressObject(HeadlessGame& game, std::string_view path, int after) {
  platform::EventSystem::current()->Refresh();
  platform::GameObject* object = platform::GameObject::FindInScene(path);
  // A failed assertion returns from this function only, so the calling test carries on after it.
  ASSERT_NE(object, nullptr) << path;
  const platform::Vec2 centre = platform::ScreenCenter(*object->rectTransform());
  game.engine().input().PointerDown(0, centre);
  game.StepFrames(1);
  game.engine().input().PointerUp(0, centre);
  game.StepFrames(after);
}

}  // namespace testsupport
