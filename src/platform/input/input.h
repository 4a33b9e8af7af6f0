#pragma once
// Input: the pointer, the back key and the accelerometer, as the app (or a
// test) feeds them and game code reads them.
//
// [Pointer]  Mouse and touch are one model: each finger is a pointer with
//            its id, the mouse is pointer 0 while a button is held (hovering
//            is not fed: the game is played by touch).
// [Feeding]  The app calls PointerDown/Move/Up, Wheel, KeyDown/KeyUp and
//            SetAcceleration as its events arrive, between frames. Nothing
//            changes until the frame loop's input step (BeginFrame), which
//            turns them into this frame's state and then hands the pointer
//            samples, in the order they came, to onPointer (the event system).
// [Touches]  One per pointer that is down, or came up since the last frame,
//            in the order they went down: Began in the frame after the down,
//            Moved when it moved since the last frame, else Stationary,
//            Ended (or Canceled) in the frame after it came up, then gone. A
//            pointer that goes down and up between two frames still reads
//            Began for one frame and Ended in the next.
// [Keys]     GetKeyDown is true in the one frame after the key went down,
//            GetKeyUp in the one after it came up; GetKey while it is held.
// [Tilt]     The device's acceleration in g; zero on a desktop.

#include <array>
#include <cstddef>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/event.h"

namespace platform {

enum class PointerPhase { Began, Moved, Stationary, Ended, Canceled };

// One change of one pointer, in screen pixels (y down).
struct PointerSample {
  int id = 0;
  Vec2 position;
  PointerPhase phase = PointerPhase::Began;
};

struct Touch {
  int fingerId = 0;
  Vec2 position;       // screen pixels, y down
  Vec2 deltaPosition;  // moved since the last frame
  PointerPhase phase = PointerPhase::Began;
};

// Escape on a desktop keyboard.
enum class Key { Back };

class Input {
 public:
  // ---- fed by the app or a test ----
  void PointerDown(int id, Vec2 screen);
  void PointerMove(int id, Vec2 screen);
  void PointerUp(int id, Vec2 screen);
  // The system took the pointer away (a call, a gesture of the OS): no click.
  void PointerCancel(int id);
  // Wheel steps at a screen point: positive y scrolls the content down.
  void Wheel(Vec2 screen, Vec2 steps);
  void KeyDown(Key key);
  void KeyUp(Key key);
  void SetAcceleration(Vec3 g) { fedAcceleration_ = g; }

  // ---- read by game code during a frame ----
  std::size_t touchCount() const { return states_.size(); }
  // Throws std::out_of_range past touchCount().
  const Touch& GetTouch(std::size_t index) const;
  bool GetKeyDown(Key key) const;
  bool GetKey(Key key) const;
  bool GetKeyUp(Key key) const;
  Vec3 acceleration() const { return acceleration_; }

  // Every pointer sample and wheel step of the frame, in order; the event
  // system listens.
  Event<const PointerSample&> onPointer;
  Event<Vec2, Vec2> onWheel;

  // The frame loop's input step.
  void BeginFrame();

 private:
  struct Queued {
    enum class Kind { Pointer, Wheel, KeyDown, KeyUp } kind = Kind::Pointer;
    PointerSample sample;
    Vec2 steps;
  };
  struct TouchState {
    Touch touch;
    bool pendingEnd = false;  // came up in the frame it went down: ends next frame
    PointerPhase endPhase = PointerPhase::Ended;
    Vec2 endPosition;
  };
  struct KeyState {
    bool held = false;
    bool down = false;  // went down since the last frame (a tap between frames counts)
    bool up = false;
  };

  void Queue(Queued::Kind kind, PointerSample sample, Vec2 steps = {});
  void Apply(const PointerSample& sample);
  void Apply(Queued::Kind kind, KeyState& key);
  TouchState* Find(int id);
  KeyState& StateOf(Key key) { return keys_[static_cast<std::size_t>(key)]; }
  const KeyState& StateOf(Key key) const { return keys_[static_cast<std::size_t>(key)]; }

  std::vector<Queued> queued_;
  std::vector<Queued> dispatching_;
  std::vector<TouchState> states_;  // in the order the pointers went down
  std::array<KeyState, 1> keys_;
  Vec3 acceleration_;
  Vec3 fedAcceleration_;
};

}  // namespace platform
