#pragma once
// ConstantBodyRotation: the body's steady spin. Every frame the body turns
// by rotationVector × frame time × speed (degrees, about its own axes), and
// the spin about y eases back towards BODY_ROTATION_SPEED in its own
// direction, so a swipe's fast spin settles into the slow one.
//
// speed is shared by every body: the game manager sets it each frame from
// the saved rotation-speed setting (through PresentationSeams).
//
// A finger turns the body (the gameplay screen's drag): a swipe across the
// whole screen width turns it once, and its release sets the spin to
// ReleaseSpin, from kSlowestSpin for a tap to kFastestSpin for a whole
// screen width, against the swipe's direction.

#include "platform/math/vector.h"
#include "platform/scene/component.h"

class ConstantBodyRotation final : public platform::Component {
 public:
  static constexpr float BODY_ROTATION_SPEED = 30;  // degrees per second
  static constexpr float kDegreesPerScreenWidth = -360;
  static constexpr float kSlowestSpin = 5;    // degrees per second, after a tap
  static constexpr float kFastestSpin = 500;  // after a swipe of a whole screen width

  platform::Vec3 rotationVector{0, BODY_ROTATION_SPEED, 0};
  float rate = 0.5f;

  // The shared factor (the run's state); the saved setting's default, 0.5,
  // until the game manager sets it.
  static float& speed();

  void ResetRotation();

  // The spin about y after a swipe between two shares of the screen width:
  // ∓Lerp(kSlowestSpin, kFastestSpin, share swiped, at most 1), negative for
  // a swipe to the right.
  static float ReleaseSpin(float fromShare, float toShare);
  // The spin about y from now, held within ±kFastestSpin; a value that is
  // not a finite number leaves the spin as it is.
  void Spin(float degreesPerSecond);

 protected:
  void Update() override;
};
