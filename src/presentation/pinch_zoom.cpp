/*
 * Turns the first two touches into start, move and end events that all carry the same Data()
 * snapshot, with InitialEvent as the state that pairs each start with one end.
 */
#include "presentation/pinch_zoom.h"

#include <cmath>

#include "platform/engine/engine.h"

namespace {

using platform::PointerPhase;

bool Finite(platform::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
bool Over(const platform::Touch& touch) {
  return touch.phase == PointerPhase::Ended || touch.phase == PointerPhase::Canceled;
}

}  // namespace

void PinchZoom::Update() {
  const platform::Input& input = platform::Engine::Current().input();
  const std::size_t touches = input.touchCount();
  if (touches >= 1) {
    t1 = input.GetTouch(0);
    if (t1.phase == PointerPhase::Began) pos1 = t1.position;
  }
  if (touches < 2) {
    // The second finger's touch is gone without an end being seen.
    End();
    return;
  }
  t2 = input.GetTouch(1);
  if (t2.phase == PointerPhase::Began) pos2 = t2.position;
  const bool over = Over(t1) || Over(t2);
  if (!InitialEvent) {
    // Tested again every frame, but pos1 and pos2 change only when a finger goes down, so a pair 5
    // pixels apart stays refused however far it spreads.
    const bool sound = Finite(pos1) && Finite(pos2) && Finite(t1.position) && Finite(t2.position) &&
                       Length(pos1 - pos2) >= kSmallestSpread;
    if (over || !sound) return;
    InitialEvent = true;
    onPinchZoomStarEvent.Invoke(Data());
  }
  const bool moved = t1.phase == PointerPhase::Moved || t2.phase == PointerPhase::Moved;
  if (moved && Finite(t1.position) && Finite(t2.position)) onPinchZoomEvent.Invoke(Data());
  if (over) End();
}

void PinchZoom::OnDisable() { End(); }

void PinchZoom::End() {
  // Update and OnDisable may call this at any time; the flag is cleared before the event, so a
  // call from within a listener does nothing.
  if (!InitialEvent) return;
  InitialEvent = false;
  onPinchZoomEndEvent.Invoke(Data());
}
