/*
 * Builds a small UI world of a canvas and an event system, and turns object paths into screen
 * points for simulated input. The pointer helpers only hand events to the engine's input; the
 * press, drag and wheel helpers also step the frames in which those events are handled.
 */
#include "support/ui_harness.h"

#include <stdexcept>

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_object.h"

namespace testsupport {

using platform::Vec2;

UiTest::UiTest() {
  platform::Canvas::SetScreenSize({1080, 1920});
  canvas_ = &platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
  canvas_->AddComponent<platform::Canvas>();
  events_ = &platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
}

// The screen size is static and outlives the fixture, so a size changed by a test is put back
// here.
UiTest::~UiTest() { platform::Canvas::SetScreenSize({1080, 1920}); }

platform::GameObject& UiTest::Place(platform::GameObject& parent, std::string name, const platform::RectPlacement& placement) {
  return platform::CreateUiObject(parent, std::move(name), placement);
}

Vec2 CentreOnScreen(EngineHarness& harness, std::string_view path) {
  if (platform::EventSystem* events = platform::EventSystem::current()) events->Refresh();
  const platform::RectTransform* rt = harness.Object(path).rectTransform();
  if (rt == nullptr) throw std::runtime_error("'" + std::string(path) + "' is not a UI object");
  return platform::ScreenCenter(*rt);
}

void PressAt(EngineHarness& harness, Vec2 screen) {
  // Press and release are given separate frames, so a press takes two frames in all.
  harness.engine().input().PointerDown(0, screen);
  harness.StepFrame();
  harness.engine().input().PointerUp(0, screen);
  harness.StepFrame();
}

Vec2 UiTest::CenterOf(std::string_view path) { return CentreOnScreen(*this, path); }

void UiTest::PointerDown(Vec2 screen, int id) { engine().input().PointerDown(id, screen); }
void UiTest::PointerMove(Vec2 screen, int id) { engine().input().PointerMove(id, screen); }
void UiTest::PointerUp(Vec2 screen, int id) { engine().input().PointerUp(id, screen); }

// The qualified name is needed because the member of the same name hides the free function.
void UiTest::PressAt(Vec2 screen) { testsupport::PressAt(*this, screen); }

void UiTest::Press(std::string_view path) { PressAt(CenterOf(path)); }

void UiTest::Drag(std::string_view path, Vec2 delta, int steps) {
  const Vec2 start = CenterOf(path);
  PointerDown(start);
  StepFrame();
  for (int i = 1; i <= steps; ++i) {
    // Each move is measured from the start, so rounding does not add up: a delta of 100 in 4 steps
    // visits 25, 50, 75 and 100. With the press and release frames that makes 6 frames.
    PointerMove(start + delta * (static_cast<float>(i) / static_cast<float>(steps)));
    StepFrame();
  }
  PointerUp(start + delta);
  StepFrame();
}

void UiTest::Wheel(std::string_view path, float steps) {
  engine().input().Wheel(CenterOf(path), {0, steps});
  StepFrame();
}

}  // namespace testsupport
