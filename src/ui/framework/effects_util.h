#pragma once
// EffectsUtil: the click pop of a button. The target jumps to its rest
// scale × 1.1 (or × the given scale) and eases back (easeInOutBack) over the
// duration, ending at the rest scale exactly; then onAnimationDone runs.
//
// The rest scale is the target's scale at its first pop, kept on the target
// from then on. A pop while one runs cancels it and starts again from the
// rest scale, so rapid taps never leave a button larger; the cut-short pop's
// onAnimationDone runs at that moment, so every tap keeps its action.
// Pops run on unscaled time: a slowed or paused game never holds back a
// button's action.

#include <functional>

#include "platform/scene/game_object.h"

class EffectsUtil {
 public:
  static constexpr float kDefaultPop = 1.1F;
  static constexpr double kDefaultDuration = 0.2;

  static void ButtonClickEffect(platform::GameObject& target, std::function<void()> onAnimationDone,
                                double duration = kDefaultDuration);
  static void ButtonClickEffect(platform::GameObject& target, float scale, std::function<void()> onAnimationDone,
                                double duration = kDefaultDuration);
};
