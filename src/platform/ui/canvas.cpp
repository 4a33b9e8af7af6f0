/*
 * Measures a canvas against the shared screen size and, while enabled, lays out its tree at the
 * end of each frame.
 */
#include "platform/ui/canvas.h"

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/scene/transform.h"
#include "platform/ui/ui_layout.h"

namespace platform {

void Canvas::SetScreenSize(Vec2 pixels) { Screen::SetSize(pixels); }
Vec2 Canvas::ScreenSize() { return Screen::Size(); }

float Canvas::scaleFactor() const { return ScaleFactor(scaler, Screen::Size()); }

Vec2 Canvas::size() const { return Screen::Size() / scaleFactor(); }

Affine2 Canvas::toScreen() const { return CanvasToScreen(scaleFactor(), Screen::Size()); }

bool Canvas::isRoot() const {
  // The search starts at the parent, so the object's own canvas does not count.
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
  // Lays out at once as well, without waiting for the frame's end.
  Layout();
}

void Canvas::OnDisable() {
  // The engine may already be gone here, hence the lookup that can give null.
  if (Engine* engine = Engine::CurrentOrNull()) engine->onEndOfFrame.Remove(this);
}

}  // namespace platform
