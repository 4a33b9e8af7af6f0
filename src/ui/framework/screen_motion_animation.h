#pragma once
// ScreenMotionAnimation: what the animated screen kinds share — their eases
// and times as the editor sets them, and one transition at a time. A new
// show or hide cancels the one still running, completion included, so a
// screen opened again while it slides out is not hidden (or destroyed) by
// the old hide's end, and one closed while it opens never runs its
// after-show hook. Screens animate on unscaled time, as menus do.

#include <functional>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/ease.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"
#include "ui/framework/u_screen_base_animation.h"

namespace platform {
class RectTransform;
}

class ScreenMotionAnimation : public UScreenBaseAnimation {
 public:
  platform::EaseType inEaseType = platform::EaseType::easeOutBack;
  platform::EaseType outEaseType = platform::EaseType::easeInBack;
  float inTime = 0.2f;
  float outTime = 0.2f;
  float minAlpha = 0;
  float maxAlpha = 0.5f;
  float inTimeForAlpha = 0.2f;
  float outTimeForAlpha = 0.2f;

  void RunScreenInAnimation(UScreen& screen, const DataBundle* /*bundle*/, std::function<void()> done) final {
    Run(screen, true, std::move(done));
  }
  void RunScreenOutAnimation(UScreen& screen, const DataBundle* /*bundle*/, std::function<void()> done) final {
    Run(screen, false, std::move(done));
  }

 protected:
  // A show (in) or a hide of the kind, ending with `done`.
  virtual void Run(UScreen& screen, bool in, std::function<void()> done) = 0;

  // Cancels the running transition, a tween outlasting its end included
  // (its completion never runs), and starts a new one: the context object is
  // shown for a show.
  void BeginTransition(bool in);
  // A tween of the current transition, on unscaled time.
  platform::Tween& Track(platform::Tween& tween);
  // The end of a transition: after a hide the context object is hidden;
  // then `finish` (if any), the screen's after hook, and `done`.
  std::function<void()> Completion(UScreen& screen, bool in, std::function<void()> done,
                                   std::function<void()> finish = {});

  // The tint fades between minAlpha and maxAlpha (no tint, no fade).
  void FadeTint(const platform::Ref<platform::Image>& tint, bool in);

  // Slides: the target enters from and leaves to distance × direction on x,
  // the distance being its width, the enclosing root canvas's width and 100.
  platform::Tween Slide(platform::RectTransform& target, float direction, bool in);

  // The target field, or std::logic_error naming the screen object.
  platform::GameObject& Required(const platform::Ref<platform::GameObject>& target) const;
  platform::RectTransform& RequiredRect(const platform::Ref<platform::GameObject>& target) const;

 private:
  float SlideDistance(platform::RectTransform& target) const;

  std::vector<platform::TweenId> running_;
};
