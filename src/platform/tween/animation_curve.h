#pragma once
// AnimationCurve: an authored curve through keyframes, as a level editor
// saves them. Between two keys the curve is a cubic Hermite segment shaped
// by the first key's out-tangent and the second key's in-tangent (slopes,
// value per unit of time); before the first key and after the last it holds
// that key's value. Tweens use one in place of a named ease.

#include <vector>

namespace platform {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys in any order; they are kept sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line from (t0, v0) to (t1, v1).
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends: starts and stops gently.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  // 0 for a curve without keys.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }

 private:
  std::vector<Keyframe> keys_;
};

}  // namespace platform
