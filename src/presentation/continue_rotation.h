#pragma once
// ContinueRotation: a decoration's endless turn, speed degrees a second
// about its own axes. With randomInStart (when it starts) or randomOnEnable
// (each time it is shown) it first turns once by speed times a random
// factor in [−10, 10], so copies side by side do not turn in step. The
// random numbers come from one generator a run, seeded the same every run.

#include "platform/math/vector.h"
#include "platform/scene/component.h"

class ContinueRotation final : public platform::Component {
 public:
  platform::Vec3 speed{1, 1, 1};
  bool randomInStart = false;
  bool randomOnEnable = false;

 protected:
  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void TurnAtRandom();
};
