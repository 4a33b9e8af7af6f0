#pragma once
// The standard ease curves by their usual names. Each maps the share of a
// tween's time gone (0 to 1) to the share of its way travelled: 0 at 0 and 1
// at 1; back and elastic overshoot in between, bounce touches 1 before it
// settles. Screens and effects choose them by name (`easeOutBack`).

#include <optional>
#include <string_view>

namespace platform {

// The members are spelled as the curves are named.
enum class EaseType {
  linear,
  easeInQuad, easeOutQuad, easeInOutQuad,
  easeInCubic, easeOutCubic, easeInOutCubic,
  easeInQuart, easeOutQuart, easeInOutQuart,
  easeInQuint, easeOutQuint, easeInOutQuint,
  easeInSine, easeOutSine, easeInOutSine,
  easeInExpo, easeOutExpo, easeInOutExpo,
  easeInCirc, easeOutCirc, easeInOutCirc,
  easeInBack, easeOutBack, easeInOutBack,
  easeInElastic, easeOutElastic, easeInOutElastic,
  easeInBounce, easeOutBounce, easeInOutBounce,
};

// The curve at t; t outside 0..1 is clamped.
float Ease(EaseType type, float t);

std::string_view EaseName(EaseType type);
// By name, exactly as spelled ("easeOutBack"); empty for an unknown name.
std::optional<EaseType> EaseFromName(std::string_view name);

}  // namespace platform
