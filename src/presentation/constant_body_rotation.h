#pragma once
// ConstantBodyRotation: the body's steady spin. Every frame the body turns
// by rotationVector × frame time × speed (degrees, about its own axes), and
// the spin about y eases back towards BODY_ROTATION_SPEED in its own
// direction, so a swipe's fast spin settles into the slow one.
//
// speed is shared by every body: the game manager sets it each frame from
// the saved rotation-speed setting (through PresentationSeams).

#include "platform/math/vector.h"
#include "platform/scene/component.h"

class ConstantBodyRotation final : public platform::Component {
 public:
  static constexpr float BODY_ROTATION_SPEED = 30;  // degrees per second

  platform::Vec3 rotationVector{0, BODY_ROTATION_SPEED, 0};
  float rate = 0.5f;

  // The shared factor (the run's state); the saved setting's default, 0.5,
  // until the game manager sets it.
  static float& speed();

  void ResetRotation();

 protected:
  void Update() override;
};
