#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

Vec2& Screen() {
  static Vec2 size{1080, 1920};
  return size;
}

}  // namespace

void Canvas::SetScreenSize(Vec2 pixels) { Screen() = pixels; }
Vec2 Canvas::ScreenSize() { return Screen(); }

float Canvas::scaleFactor() const { return ScaleFactor(scaler, Screen()); }

Vec2 Canvas::size() const { return Screen() / scaleFactor(); }

Affine2 Canvas::toScreen() const { return CanvasToScreen(scaleFactor(), Screen()); }

bool Canvas::isRoot() const {
  for (const GameObject* at = gameObject().parent(); at != nullptr; at = at->parent()) {
    if (at->GetComponent<Canvas>() != nullptr) return false;
  }
  return true;
}

void Canvas::Layout() {
  if (isRoot()) LayoutTree(*this);
}

void Canvas::Awake() { gameObject().EnsureRectTransform(); }

void Canvas::OnEnable() {
  Engine::Current().onEndOfFrame.Add(this, [this] { Layout(); });
  Layout();
}

void Canvas::OnDisable() {
  if (Engine* engine = Engine::CurrentOrNull()) engine->onEndOfFrame.Remove(this);
}

}  // namespace platform
