#pragma once
// PerlinShake: a camera's short shake. PlayShake starts it (again from the
// top when already shaking): for `duration` seconds the object is pushed off
// its place by smooth noise, `frequency` swings a second, `amplitude` at
// the start and fading to nothing; then it stands where it was. The push is
// added after every frame's updates and taken back before the next, so it
// leaves whatever else moves the object alone.

#include <cstdint>

#include "platform/math/vector.h"
#include "platform/scene/component.h"

class PerlinShake final : public platform::Component {
 public:
  float duration = 0.35f;  // seconds
  float amplitude = 0.25f;
  float frequency = 22;  // swings a second
  std::uint32_t seed = 7;

  void PlayShake();
  bool shaking() const { return left_ > 0; }

 protected:
  void Update() override;
  void LateUpdate() override;

 private:
  // Smooth noise in [−1, 1] along t, one lattice value a whole t.
  float Noise(float t, std::uint32_t channel) const;

  float left_ = 0;
  float time_ = 0;
  platform::Vec3 applied_;
};
