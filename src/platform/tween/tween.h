#pragma once
// A tween's handle and the ease it runs with. Tweens are made by the
// engine's TweenRunner (platform/tween/tween_runner.h); the handle sets them
// up in a chain and reads empty once the tween has ended:
//
//   Tweens().Scale(panel, Vec3::One(), 0.3f)
//       .SetEase(EaseType::easeOutBack)
//       .SetUnscaledTime()
//       .OnComplete([this] { OnShown(); });

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/math/vector.h"
#include "platform/tween/animation_curve.h"
#include "platform/tween/ease.h"

namespace platform {

class TweenRunner;

// A named ease or an authored curve (read at the share of time gone, 0..1).
class Easing {
 public:
  Easing(EaseType type = EaseType::linear) : type_(type) {}  // NOLINT: an ease name reads as an Easing
  Easing(AnimationCurve curve)                                // NOLINT: so does a curve
      : curve_(std::make_shared<const AnimationCurve>(std::move(curve))) {}

  float operator()(float t) const { return curve_ ? curve_->Evaluate(t) : Ease(type_, t); }

 private:
  EaseType type_ = EaseType::linear;
  std::shared_ptr<const AnimationCurve> curve_;  // shared: copying an Easing never copies keys
};

// Names one tween. A slot's generation moves on when its tween ends, so an
// id kept after that never names a later tween.
struct TweenId {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0: no tween

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(TweenId, TweenId) = default;
};

class Tween {
 public:
  Tween() = default;

  // Every setter does nothing once the tween has ended.
  Tween& SetEase(Easing ease);
  // Waits this long (on the tween's own clock) before it starts; the start
  // value of a scale, move or alpha tween is read when it starts.
  Tween& SetDelay(double seconds);
  // Runs on unscaled time: a paused or slowed game does not hold it back.
  Tween& SetUnscaledTime(bool unscaled = true);
  // Starts from this value instead of the target's value at the start.
  Tween& SetFrom(float value);
  Tween& SetFrom(Vec3 value);
  // Called each step with the value just applied: the float form for value,
  // alpha and single-axis tweens, the vector form for the others.
  Tween& OnUpdate(std::function<void(float)> onUpdate);
  Tween& OnUpdate(std::function<void(Vec3)> onUpdate);
  // Called once, after the last step; never for a cancelled tween or one
  // whose target was destroyed.
  Tween& OnComplete(std::function<void()> onComplete);

  TweenId id() const { return id_; }
  bool IsRunning() const;
  // Ends it where it is, without completing.
  void Cancel();

 private:
  friend class TweenRunner;
  Tween(TweenRunner* runner, TweenId id) : runner_(runner), id_(id) {}
  // Applies f to the tween's slot while it runs.
  template <class F>
  Tween& With(F&& f);

  TweenRunner* runner_ = nullptr;
  TweenId id_;
};

}  // namespace platform
