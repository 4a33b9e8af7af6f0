/*
 * Plays the click pop with a ClickPop component kept on the target, which remembers the rest
 * scale, the running tween and the action still owed. A new pop cancels the tween, takes over the
 * component and then runs the action of the pop it cut short.
 */
#include "ui/framework/effects_util.h"

#include <utility>

#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween_runner.h"

namespace {

// Kept on a popped target: its scale at rest and the pop under way.
class ClickPop final : public platform::Component {
 public:
  explicit ClickPop(platform::Vec3 rest) : rest(rest) {}

  void Finish() {
    transform().localScale = rest;
    // Emptied before the call, so an action that pops the same target again can store its own
    // without losing it.
    std::function<void()> done = std::exchange(onDone, nullptr);
    if (done) done();
  }

  platform::Vec3 rest;
  platform::Tween running;
  std::function<void()> onDone;
};

}  // namespace

void EffectsUtil::ButtonClickEffect(platform::GameObject& target, std::function<void()> onAnimationDone,
                                    double duration) {
  ButtonClickEffect(target, kDefaultPop, std::move(onAnimationDone), duration);
}

void EffectsUtil::ButtonClickEffect(platform::GameObject& target, float scale, std::function<void()> onAnimationDone,
                                    double duration) {
  auto* pop = target.GetComponent<ClickPop>();
  if (pop == nullptr) pop = &target.AddComponent<ClickPop>(target.transform().localScale);
  pop->running.Cancel();
  std::function<void()> cutShort = std::exchange(pop->onDone, std::move(onAnimationDone));
  target.transform().localScale = pop->rest * scale;
  pop->running = platform::Tweens()
                     .Scale(target, pop->rest, duration)
                     .SetEase(platform::EaseType::easeInOutBack)
                     .SetUnscaledTime()
                     .OnComplete([pop = platform::Ref<ClickPop>(pop)] {
                       // A target destroyed in mid-pop leaves this reference empty, and its action
                       // is then not run.
                       if (pop) pop->Finish();
                     });
  // Run last, when the new pop is fully set up, since the action may itself start another pop or
  // destroy the target.
  if (cutShort) cutShort();
}
