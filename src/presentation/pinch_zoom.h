#pragma once
// PinchZoom: the two-finger gesture. Each frame it reads the engine's
// touches: finger 1 and 2 remember where they went down; with two fingers
// down a gesture starts (onPinchZoomStarEvent), reports every frame either
// finger moved (onPinchZoomEvent) and ends when either finger lifts or is
// cancelled, or fewer than two remain (onPinchZoomEndEvent).
//
// A gesture whose fingers went down within kSmallestSpread pixels of each
// other, or at a position that is not a finite number, never starts: its
// distance ratios would divide by nothing.

#include "platform/input/input.h"
#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"

class PinchZoom final : public platform::Component {
 public:
  // Passed by value: where the fingers went down and where they are now.
  struct PinchZoomData {
    platform::Vec2 initialPosition1;
    platform::Vec2 initialPosition2;
    platform::Vec2 currentPosition1;
    platform::Vec2 currentPosition2;
    platform::Touch t1;
    platform::Touch t2;
  };

  static constexpr float kSmallestSpread = 8;  // pixels between the fingers at the start

  platform::Vec2 pos1;
  platform::Vec2 pos2;
  platform::Touch t1;
  platform::Touch t2;
  bool InitialEvent = false;  // a gesture is under way

  platform::Event<PinchZoomData> onPinchZoomStarEvent;
  platform::Event<PinchZoomData> onPinchZoomEvent;
  platform::Event<PinchZoomData> onPinchZoomEndEvent;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  PinchZoomData Data() const { return {pos1, pos2, t1.position, t2.position, t1, t2}; }
  void End();
};
