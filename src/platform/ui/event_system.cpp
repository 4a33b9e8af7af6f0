/*
 * Turns pointer samples and wheel steps into callbacks on handlers. Handle sends a sample to Down,
 * Move or Up by its phase; Down finds the targets and stores them in press_, and Move and Up work
 * from that record until Up clears it. TargetsAt does the finding: it refreshes the layout and the
 * draw list, hit tests, then climbs the parents for handlers. Holds and the enabled state are
 * tested on entry, in Handle and HandleWheel, while Cancel goes straight to Up.
 */
#include "platform/ui/event_system.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/render3d/collider.h"
#include "platform/scene/callback_guard.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

EventSystem*& Current() {
  static EventSystem* current = nullptr;
  return current;
}

bool Live(const PointerHandler& handler) { return handler.isActiveAndEnabled(); }

}  // namespace

EventSystem* EventSystem::current() { return Current(); }

void EventSystem::OnEnable() {
  Current() = this;
  Input& input = gameObject().world().engine().input();
  input.onPointer.Add(this, [this](const PointerSample& sample) { Handle(sample); });
  input.onWheel.Add(this, [this](Vec2 position, Vec2 steps) { HandleWheel(position, steps); });
}

void EventSystem::OnDisable() {
  Input& input = gameObject().world().engine().input();
  input.onPointer.Remove(this);
  input.onWheel.Remove(this);
  // Ends a press in progress, so its handlers still get their end drag and pointer up.
  Cancel();
  // Another event system enabled later may have taken the place; it must keep it.
  if (Current() == this) Current() = nullptr;
}

// Layout has to come before Build, which copies the rectangles and screen transforms it finds. Hit
// tests made through here therefore see the scene as it is now, at the cost of a full layout and
// walk each time.
const DrawList& EventSystem::Refresh() {
  World& world = gameObject().world();
  for (Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
    if (canvas->isActiveAndEnabled()) canvas->Layout();
  }
  drawList_.Build(world);
  return drawList_;
}

EventSystem::Targets EventSystem::TargetsAt(Vec2 screen) {
  Targets targets;
  if (const DrawItem* hit = Refresh().Hit(screen); hit != nullptr) {
    targets.hitAnything = true;
    const GameObject& hitObject = hit->graphic->gameObject();
    if (const Canvas* canvas = RootCanvas(hitObject)) targets.canvasScale = canvas->scaleFactor();
    // A graphic that was hit ends the search even if no handler is found above it, so the 3D scene
    // behind stays out of reach.
    CollectHandlers(hitObject, targets);
    return targets;
  }
  Camera* camera = Camera::Current(gameObject().world());
  RaycastHit hit;
  if (camera == nullptr || !Physics::Raycast(gameObject().world(), camera->ScreenPointToRay(screen), hit)) {
    return targets;
  }
  // canvasScale keeps its default of 1 here, so over a collider the drag threshold counts in
  // pixels.
  targets.hitAnything = true;
  targets.camera = camera;
  CollectHandlers(hit.collider->gameObject(), targets);
  return targets;
}

// The three slots fill independently, each with the nearest live handler that wants it. For a
// button inside a scroll view, press may be the button while drag and scroll are the view.
void EventSystem::CollectHandlers(const GameObject& hitObject, Targets& targets) {
  for (const GameObject* at = &hitObject; at != nullptr; at = at->parent()) {
    for (PointerHandler* handler : at->GetComponents<PointerHandler>()) {
      if (!Live(*handler)) continue;
      if (targets.press == nullptr && handler->TakesPress()) targets.press = handler;
      if (targets.drag == nullptr && handler->TakesDrag()) targets.drag = handler;
      if (targets.scroll == nullptr && handler->TakesScroll()) targets.scroll = handler;
    }
  }
}

PointerHandler* EventSystem::PressHandlerOf(const GameObject& object) {
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    for (PointerHandler* handler : at->GetComponents<PointerHandler>()) {
      if (Live(*handler) && handler->TakesPress()) return handler;
    }
  }
  return nullptr;
}

PointerHandler* EventSystem::PressTargetAt(Vec2 screen) {
  if (inputHeld()) return nullptr;
  return TargetsAt(screen).press;
}

template <class F>
void EventSystem::Call(PointerHandler* handler, const char* what, F&& f) {
  // Lets callers pass an empty target without a test of their own.
  if (handler == nullptr) return;
  Guarded(what, handler, [&] { f(*handler); });
}

// Reads press_, so it must run before lastPosition moves on and before press_ is cleared;
// otherwise the delta or the whole press is lost.
PointerEvent EventSystem::EventAt(Vec2 position) const {
  return {press_.pointerId, position, press_.pressPosition, position - press_.lastPosition, {}, press_.camera.get()};
}

void EventSystem::Hold(const Object& owner) {
  // Dead holds go first; a leftover one would make the count below 2 and the press in progress
  // would not be canceled.
  std::erase_if(holds_, [](const ObjectKey& hold) { return !hold.Alive(); });
  const ObjectKey key(owner);
  if (std::ranges::find(holds_, key) != holds_.end()) return;
  holds_.push_back(key);
  // The hold is already stored, so inputHeld() is true for the handlers that Cancel calls.
  if (holds_.size() == 1) Cancel();
}

void EventSystem::Release(const Object& owner) {
  const ObjectKey key(owner);
  // Releasing an owner that holds nothing is harmless: only matching and dead entries are removed.
  std::erase_if(holds_, [&key](const ObjectKey& hold) { return hold == key || !hold.Alive(); });
}

bool EventSystem::inputHeld() const {
  return std::ranges::any_of(holds_, [](const ObjectKey& hold) { return hold.Alive(); });
}

void EventSystem::Handle(const PointerSample& sample) {
  if (!isActiveAndEnabled() || inputHeld()) return;
  switch (sample.phase) {
    case PointerPhase::Began: Down(sample); break;
    case PointerPhase::Moved: Move(sample); break;
    case PointerPhase::Stationary: break;
    case PointerPhase::Ended: Up(sample, false); break;
    case PointerPhase::Canceled: Up(sample, true); break;
  }
}

void EventSystem::Down(const PointerSample& sample) {
  if (press_.active) return;  // another finger owns the UI
  const Targets targets = TargetsAt(sample.position);
  press_ = {};
  press_.active = true;
  press_.pointerId = sample.id;
  press_.pressPosition = press_.lastPosition = sample.position;
  press_.dragTarget = targets.drag;
  press_.camera = targets.camera;
  // With a threshold of 20 units and a canvas scale of 1.5, the pointer must travel 30 pixels.
  press_.thresholdPixels = dragThreshold * targets.canvasScale;
  // A refused press leaves pressTarget empty, but the drag target stays, so a scroll view can
  // still be dragged from a button that refuses.
  if (targets.press != nullptr && targets.press->AcceptsPress()) press_.pressTarget = targets.press;

  // A press anywhere but on the focused field ends its edit.
  if (InputField* field = selected_.get(); field != nullptr && field != targets.press) field->DeactivateInputField();

  const PointerEvent e = EventAt(sample.position);
  Call(press_.pressTarget.get(), "pointer down", [&](PointerHandler& h) { h.OnPointerDown(e); });
}

void EventSystem::Move(const PointerSample& sample) {
  if (!press_.active || sample.id != press_.pointerId) return;
  const PointerEvent e = EventAt(sample.position);
  // Updated below the threshold too, so the first drag event carries the delta of its own sample,
  // not the whole way from the press.
  press_.lastPosition = sample.position;
  PointerHandler* drag = press_.dragTarget.get();
  if (drag == nullptr) return;
  if (!press_.dragging) {
    const Vec2 moved = sample.position - press_.pressPosition;
    const float threshold = drag->DragsAtOnce() ? 0.0f : press_.thresholdPixels;
    // The second test matters when the threshold is 0: a sample that has not moved must not begin
    // a drag.
    if (Length(moved) < threshold || (moved.x == 0 && moved.y == 0)) return;
    press_.dragging = true;
    // A handler that takes both press and drag keeps its click; a press that another handler drags
    // away loses it.
    if (drag != press_.pressTarget.get()) press_.clickEligible = false;
    Call(drag, "begin drag", [&](PointerHandler& h) { h.OnBeginDrag(e); });
  }
  // Fetched again because OnBeginDrag may have ended the press, for example by taking a hold,
  // which leaves dragTarget empty.
  Call(press_.dragTarget.get(), "drag", [&](PointerHandler& h) { h.OnDrag(e); });
}

void EventSystem::Up(const PointerSample& sample, bool canceled) {
  if (!press_.active || sample.id != press_.pointerId) return;
  const PointerEvent e = EventAt(sample.position);
  Press press = press_;
  // Cleared before any callback, so a handler that takes a hold or disables this component finds
  // no active press and Up does not run twice.
  press_ = {};
  if (press.dragging) Call(press.dragTarget.get(), "end drag", [&](PointerHandler& h) { h.OnEndDrag(e); });
  PointerHandler* target = press.pressTarget.get();
  if (target == nullptr) return;
  Call(target, "pointer up", [&](PointerHandler& h) { h.OnPointerUp(e); });
  if (canceled || !press.clickEligible || !Live(*target)) return;
  // Hit tests afresh after the callbacks, so whatever now covers the handler takes the click away.
  if (TargetsAt(sample.position).press != target) return;  // came up somewhere else
  Call(target, "click", [&](PointerHandler& h) { h.OnPointerClick(e); });
}

void EventSystem::Cancel() {
  if (!press_.active) return;
  // Uses the stored id and last position, so Up accepts the sample and reports a delta of zero.
  Up({press_.pointerId, press_.lastPosition, PointerPhase::Canceled}, true);
}

void EventSystem::HandleWheel(Vec2 position, Vec2 steps) {
  if (!isActiveAndEnabled() || inputHeld() || (steps.x == 0 && steps.y == 0)) return;
  const Targets targets = TargetsAt(position);
  // Wheel events stand apart from press_, so scrolling works during a press; the pointer id is 0
  // and the delta empty.
  PointerEvent e{0, position, position, {}, steps, targets.camera};
  Call(targets.scroll, "scroll", [&](PointerHandler& h) { h.OnScroll(e); });
}

bool EventSystem::IsPointerOverUi(Vec2 screen) { return Refresh().Hit(screen) != nullptr; }

void EventSystem::SetSelected(InputField* field) {
  InputField* previous = selected_.get();
  // Replaced before the old field is deactivated, so selected() already returns the new one during
  // that call. Passing nullptr just ends the current edit.
  selected_ = field;
  if (previous != nullptr && previous != field) previous->DeactivateInputField();
}

void EventSystem::TypeText(std::string_view utf8) {
  if (InputField* field = selected_.get(); field != nullptr && isActiveAndEnabled()) field->Type(utf8);
}

void EventSystem::Backspace() {
  if (InputField* field = selected_.get(); field != nullptr && isActiveAndEnabled()) field->Backspace();
}

void EventSystem::Submit() {
  if (InputField* field = selected_.get(); field != nullptr && isActiveAndEnabled()) field->DeactivateInputField();
}

}  // namespace platform
