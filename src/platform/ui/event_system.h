#pragma once
// EventSystem: routes the pointer to the UI. Its enabled flag is the one
// switch for all UI input: while it is off no press, drag or wheel reaches
// any widget, and a press in progress is dropped without a click.
//
// [Press]  A pointer going down lays the canvases out, builds the draw list
//          and takes its topmost raycast target under the pointer. Looking up
//          from that graphic's object, the first handler that takes presses
//          gets the press — or refuses it (a non-interactable button), and
//          then nothing below gets it either. A click needs the pointer to
//          come up over the same handler.
// [Drag]   The first handler above the graphic that takes drags (a scroll
//          view) takes over once the pointer has moved dragThreshold canvas
//          units from where it went down; the press then clicks nothing.
//          A slider follows the pointer from the start.
// [Wheel]  Goes to the first handler under the pointer that takes scrolls.
// [3D]     Where no raycast target of the UI lies under the pointer, the ray
//          of the current camera through it picks the nearest live collider,
//          and the handlers on its object and above take the press, drag or
//          wheel as a graphic's would: UI over the body takes it first.
// [Touch]  The first pointer down owns the UI until it comes up; other
//          fingers meanwhile are ignored.
// [Text]   The focused input field receives the keyboard's text.
// [Holds]  Whoever takes UI input away for a while (a popup animating, a
//          screen switch, the start-up) holds it under its own object and
//          releases it when done. Input reaches the UI only while no hold
//          remains, so overlapping owners never switch it on for each other;
//          a hold ends with its owner's destruction. The first hold drops a
//          press in progress without a click.
//
// While enabled it listens to the engine's Input: pointer samples and wheel
// steps arrive in the order fed, in the frame loop's input step, before any
// Update.

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/input/input.h"
#include "platform/math/vector.h"
#include "platform/render3d/camera.h"
#include "platform/scene/component.h"
#include "platform/scene/object.h"
#include "platform/scene/ref.h"
#include "platform/ui/draw_list.h"
#include "platform/ui/pointer_handler.h"

namespace platform {

class InputField;

class EventSystem : public Component {
 public:
  // The event system enabled last (nullptr while none is enabled).
  static EventSystem* current();

  float dragThreshold = 20;  // canvas units

  // A pointer sample or wheel step, handled at once (Input calls these).
  void Handle(const PointerSample& sample);
  void HandleWheel(Vec2 position, Vec2 steps);

  // Keyboard input for the focused input field.
  void TypeText(std::string_view utf8);
  void Backspace();
  void Submit();
  InputField* selected() const { return selected_.get(); }
  void SetSelected(InputField* field);

  // One hold per owner: holding twice, then releasing once, releases.
  void Hold(const Object& owner);
  void Release(const Object& owner);
  bool inputHeld() const;

  // True when a raycast target of the UI lies under the screen point (the
  // body below should not turn then).
  bool IsPointerOverUi(Vec2 screen);
  // The handler a press at the screen point would go to now: the first that
  // takes presses above the topmost raycast target there; nullptr while
  // input is held or nothing there takes presses.
  PointerHandler* PressTargetAt(Vec2 screen);
  // The first live handler on the object or above it that takes presses.
  static PointerHandler* PressHandlerOf(const GameObject& object);
  // True while a press is held (by the pointer that owns the UI).
  bool isPressing() const { return press_.active; }

  // Lays out every root canvas and builds the draw list: what the renderer
  // draws and what presses hit.
  const DrawList& Refresh();
  const DrawList& drawList() const { return drawList_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  struct Press {
    bool active = false;
    int pointerId = 0;
    Vec2 pressPosition;
    Vec2 lastPosition;
    float thresholdPixels = 0;
    Ref<PointerHandler> pressTarget;  // took the press (empty when refused or none)
    Ref<PointerHandler> dragTarget;
    Ref<Camera> camera;  // whose ray met a collider
    bool dragging = false;
    bool clickEligible = true;
  };

  // Handlers above the topmost graphic under the point.
  struct Targets {
    PointerHandler* press = nullptr;  // the first that takes presses
    PointerHandler* drag = nullptr;
    PointerHandler* scroll = nullptr;
    bool hitAnything = false;
    float canvasScale = 1;
    Camera* camera = nullptr;  // set when a collider was hit, not the UI
  };
  Targets TargetsAt(Vec2 screen);
  static void CollectHandlers(const GameObject& hit, Targets& targets);

  void Down(const PointerSample& sample);
  void Move(const PointerSample& sample);
  void Up(const PointerSample& sample, bool canceled);
  void Cancel();
  PointerEvent EventAt(Vec2 position) const;
  // Runs a handler's callback; an exception is logged and input goes on.
  template <class F>
  void Call(PointerHandler* handler, const char* what, F&& f);

  DrawList drawList_;
  Press press_;
  std::vector<ObjectKey> holds_;
  Ref<InputField> selected_;
};

}  // namespace platform
