#pragma once
// A UI world per test: a root canvas "Canvas" on a 1080 × 1920 screen (one
// pixel per canvas unit) and an event system, as the game scenes have them.
// Presses go through the event system at the widget's screen centre, as a
// player's do, so a press is refused exactly when a player's would be.
//
//   class StoreTest : public testsupport::UiTest {};
//   TEST_F(StoreTest, ...) { Press("Canvas/Store/Close"); ... }

#include <string>
#include <string_view>

#include "platform/ui/event_system.h"
#include "platform/ui/rect_layout.h"
#include "support/engine_harness.h"

namespace testsupport {

class UiTest : public EngineTest {
 public:
  UiTest();
  ~UiTest() override;

  platform::GameObject& canvas() { return *canvas_; }
  platform::EventSystem& events() { return *events_; }

  // A UI object under `parent` placed by `placement` (centred 100 × 100 by default).
  platform::GameObject& Place(platform::GameObject& parent, std::string name, const platform::RectPlacement& placement = {});

  // Down and up at the centre of the object at `path`, a frame apart.
  void Press(std::string_view path);
  void PressAt(platform::Vec2 screen);
  // Down at the object's centre, moved by `delta` screen pixels in `steps`
  // frames, then up.
  void Drag(std::string_view path, platform::Vec2 delta, int steps = 5);
  void Wheel(std::string_view path, float steps);
  // The object's centre on the screen, after laying the canvas out.
  platform::Vec2 CenterOf(std::string_view path);

  // Fed to the engine's input: the event system hears them in the next frame.
  void PointerDown(platform::Vec2 screen, int id = 0);
  void PointerMove(platform::Vec2 screen, int id = 0);
  void PointerUp(platform::Vec2 screen, int id = 0);

 private:
  platform::GameObject* canvas_ = nullptr;
  platform::EventSystem* events_ = nullptr;
};

// The same presses for a fixture built on another harness (a running game
// with a canvas of its own), through the scene's event system.
platform::Vec2 CentreOnScreen(EngineHarness& harness, std::string_view path);
void PressAt(EngineHarness& harness, platform::Vec2 screen);
inline void Press(EngineHarness& harness, std::string_view path) { PressAt(harness, CentreOnScreen(harness, path)); }

}  // namespace testsupport
