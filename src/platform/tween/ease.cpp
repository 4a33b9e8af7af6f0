/*
 * Computes the ease curves and translates between them and their names. Ease clamps t, answers
 * linear and the two in-out curves with formulas of their own, then works out family and variant
 * from the enumerator's number. Out and InOut build the remaining variants from the family's
 * ease-in. Both tables rely on the order of EaseType, so a new member must be placed in step with
 * them.
 */
#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace platform {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// Overshoot of the back curves: about 10 % past the end.
constexpr float kBack = 1.70158f;

// Each family is given by its ease-in; out and in-out are mirrored from it,
// so the three can never drift apart.
using InCurve = float (*)(float);

float Power2(float t) { return t * t; }
float Power3(float t) { return t * t * t; }
float Power4(float t) { return Power2(t) * Power2(t); }
float Power5(float t) { return Power4(t) * t; }
float Sine(float t) { return 1 - std::cos(t * kPi / 2); }
// At 0 the power is still 2^-10, about 0.001, so 0 is returned outright to start exactly there.
float Expo(float t) { return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10); }
// The max keeps the root's argument from going below zero, which would give NaN.
float Circ(float t) { return 1 - std::sqrt(std::max(0.0f, 1 - t * t)); }
float Back(float t) { return (kBack + 1) * t * t * t - kBack * t * t; }
float Elastic(float t) {
  // The ends are returned exactly: at 0 the formula would give a small value other than 0.
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  return -std::pow(2.0f, 10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * kPi / 3));
}
float BounceOut(float t) {
  constexpr float n = 7.5625f;
  constexpr float d = 2.75f;
  // Four arcs, each a parabola n·(t − centre)² + floor.
  auto arc = [&](float centre, float floor) { return n * (t - centre) * (t - centre) + floor; };
  // Neighbouring arcs meet at height 1. Here n / d² = 1, so the first arc reaches 1 at t = 1/d,
  // about 0.364.
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return arc(1.5f / d, 0.75f);
  if (t < 2.5f / d) return arc(2.25f / d, 0.9375f);
  return arc(2.625f / d, 0.984375f);
}
float Bounce(float t) { return 1 - BounceOut(1 - t); }

// Runs the ease-in backwards and upside down: Power2 at 0.25 gives 1 - 0.75² = 0.4375.
float Out(InCurve in, float t) { return 1 - in(1 - t); }
float InOut(InCurve in, float t) { return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2; }

// The in-out back overshoots by its own, larger amount, as the standard curve does.
float BackWide(float t) {
  constexpr float s = kBack * 1.525f;
  return (s + 1) * t * t * t - s * t * t;
}
// The in-out elastic swings with a longer period than in or out alone.
float InOutElastic(float t) {
  if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
  constexpr float c = 2 * kPi / 4.5f;
  // At t = 0.5 the angle is -π/2 and the sine -1, so both halves below meet at 0.5.
  const float swing = std::sin((20 * t - 11.125f) * c);
  return t < 0.5f ? -std::pow(2.0f, 20 * t - 10) * swing / 2 : std::pow(2.0f, -20 * t + 10) * swing / 2 + 1;
}

struct Named {
  EaseType type;
  std::string_view name;
};

// Must stay in the enumeration's order, because EaseName uses the enumerator's number as the
// index.
constexpr std::array<Named, 31> kNames{{
    {EaseType::linear, "linear"},
    {EaseType::easeInQuad, "easeInQuad"},       {EaseType::easeOutQuad, "easeOutQuad"},
    {EaseType::easeInOutQuad, "easeInOutQuad"}, {EaseType::easeInCubic, "easeInCubic"},
    {EaseType::easeOutCubic, "easeOutCubic"},   {EaseType::easeInOutCubic, "easeInOutCubic"},
    {EaseType::easeInQuart, "easeInQuart"},     {EaseType::easeOutQuart, "easeOutQuart"},
    {EaseType::easeInOutQuart, "easeInOutQuart"}, {EaseType::easeInQuint, "easeInQuint"},
    {EaseType::easeOutQuint, "easeOutQuint"},   {EaseType::easeInOutQuint, "easeInOutQuint"},
    {EaseType::easeInSine, "easeInSine"},       {EaseType::easeOutSine, "easeOutSine"},
    {EaseType::easeInOutSine, "easeInOutSine"}, {EaseType::easeInExpo, "easeInExpo"},
    {EaseType::easeOutExpo, "easeOutExpo"},     {EaseType::easeInOutExpo, "easeInOutExpo"},
    {EaseType::easeInCirc, "easeInCirc"},       {EaseType::easeOutCirc, "easeOutCirc"},
    {EaseType::easeInOutCirc, "easeInOutCirc"}, {EaseType::easeInBack, "easeInBack"},
    {EaseType::easeOutBack, "easeOutBack"},     {EaseType::easeInOutBack, "easeInOutBack"},
    {EaseType::easeInElastic, "easeInElastic"}, {EaseType::easeOutElastic, "easeOutElastic"},
    {EaseType::easeInOutElastic, "easeInOutElastic"}, {EaseType::easeInBounce, "easeInBounce"},
    {EaseType::easeOutBounce, "easeOutBounce"}, {EaseType::easeInOutBounce, "easeInOutBounce"},
}};

// The families in the enumeration's order, three members each after linear.
constexpr std::array<InCurve, 10> kFamilies{Power2, Power3, Power4, Power5, Sine, Expo, Circ, Back, Elastic, Bounce};

}  // namespace

float Ease(EaseType type, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  // Linear belongs to no family; its index below would be -1, so it has to leave here.
  if (type == EaseType::linear) return t;
  if (type == EaseType::easeInOutBack) return InOut(BackWide, t);
  if (type == EaseType::easeInOutElastic) return InOutElastic(t);
  // For easeOutCubic, number 5, the index is 4: 4 / 3 = 1 picks Power3 and 4 % 3 = 1 picks Out.
  const int index = static_cast<int>(type) - 1;
  const InCurve in = kFamilies[static_cast<std::size_t>(index / 3)];
  switch (index % 3) {
    case 0: return in(t);
    case 1: return Out(in, t);
    default: return InOut(in, t);
  }
}

std::string_view EaseName(EaseType type) { return kNames[static_cast<std::size_t>(type)].name; }

std::optional<EaseType> EaseFromName(std::string_view name) {
  for (const Named& named : kNames)
    if (named.name == name) return named.type;
  return std::nullopt;
}

}  // namespace platform
