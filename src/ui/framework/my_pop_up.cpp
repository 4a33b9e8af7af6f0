/*
 * Runs the message box through the states Hidden, Showing, Shown, Hiding and back to Hidden. Both
 * Display forms feed Show, which fills in the text and buttons and starts the Settle routine; the
 * tween that Settle starts moves the state to Shown. Hide can cut in during Showing or Shown, and
 * its own completion returns the state to Hidden. The tween completions hold the box by a Ref and
 * check it first.
 */
#include "ui/framework/my_pop_up.h"

#include "core/game/game_manager.h"
#include "platform/scene/game_object.h"
#include "platform/tween/tween_runner.h"

namespace {

void ScaleTo(const platform::RectRef& rect, float scale) {
  if (platform::RectTransform* transform = rect.get()) transform->localScale = platform::Vec3::One() * scale;
}

void SetShown(const platform::RectRef& rect, bool shown) {
  if (platform::RectTransform* transform = rect.get()) transform->gameObject().SetActive(shown);
}

}  // namespace

// The action goes to index 0 (kOk) and the Yes and No entries stay empty, matching what Press
// later reads by slot.
void MyPopUP::Display(const std::string& message, std::function<void()> action) {
  Show(message, {std::move(action), nullptr, nullptr}, false);
}

void MyPopUP::Display(const std::string& message, std::function<void()> action1, std::function<void()> action2) {
  Show(message, {nullptr, std::move(action1), std::move(action2)}, true);
}

void MyPopUP::Show(const std::string& message, std::array<std::function<void()>, 3> form, bool question) {
  // A Display while the box is showing, shown or hiding is dropped together with its actions;
  // nothing is queued.
  if (state_ != MessageBoxState::Hidden) return;
  state_ = MessageBoxState::Showing;
  acted_ = false;
  actions = std::move(form);
  if (platform::Text* text = mesagText.get()) text->text = message;
  SetShown(okBtnRT, !question);
  SetShown(yBtnRT, question);
  SetShown(nBtnRT, question);
  onDisplay.InvokeIsolated("MyPopUP.onDisplay");
  Bind(okBtnRT, kOk, !question);
  Bind(yBtnRT, kYes, question);
  Bind(nBtnRT, kNo, question);
  SetShown(target, true);
  gameObject().SetActive(true);
  ScaleTo(target, kHiddenScale);
  settle_ = StartRoutine(Settle());
}

void MyPopUP::Bind(const platform::RectRef& button, Slot slot, bool shown) {
  platform::RectTransform* rect = button.get();
  platform::Button* clickable = rect != nullptr ? rect->gameObject().GetComponent<platform::Button>() : nullptr;
  if (clickable == nullptr) return;
  // Removing the earlier handler first keeps a reused button at one handler for this box: after
  // three OK displays, a tap still calls Press once.
  clickable->onClick.Remove(this);
  if (shown) clickable->onClick.Add(this, [this, slot] { Press(slot); });
}

void MyPopUP::Press(Slot slot) {
  if (acted_ || state_ == MessageBoxState::Hiding || state_ == MessageBoxState::Hidden) return;
  // Set before the action runs, so a tap arriving from within it is ignored; Show resets it for
  // the next display.
  acted_ = true;
  OnClick(actions[slot]);
}

void MyPopUP::OnClick(const std::function<void()>& action) {
  if (GameManager* game = GameManager::Instance().get()) game->PlayButtonClickSound();
  if (action) {
    const std::function<void()> run = action;  // the action may display the box anew
    run();
  }
}

// Two frames for the layout to take the new text, then the panel grows.
platform::Routine MyPopUP::Settle() {
  co_await platform::NextFrame();
  SetShown(target, false);
  co_await platform::NextFrame();
  SetShown(target, true);
  platform::RectTransform* panel = target.get();
  if (panel == nullptr) co_return;
  platform::Tween grow = platform::Tweens().Scale(panel->gameObject(), platform::Vec3::One(), kScaleSeconds);
  grow.SetEase(platform::EaseType::easeOutBack).SetUnscaledTime().OnComplete([box = platform::Ref<MyPopUP>(this)] {
    if (!box) return;
    box->scaleTween_ = {};
    box->state_ = MessageBoxState::Shown;
    box->onDisplayed.InvokeIsolated("MyPopUP.onDisplayed");
  });
  scaleTween_ = grow.id();
}

void MyPopUP::StopMotion() {
  settle_.Stop();
  platform::Tweens().Cancel(scaleTween_);
  scaleTween_ = {};
}

void MyPopUP::Hide() {
  if (state_ != MessageBoxState::Showing && state_ != MessageBoxState::Shown) return;
  state_ = MessageBoxState::Hiding;
  // The show motion must end before the shrink starts, otherwise two tweens would pull the panel's
  // scale in opposite directions and the growth's completion could set Shown during a hide.
  StopMotion();
  const platform::Ref<MyPopUP> box(this);
  onHide.InvokeIsolated("MyPopUP.onHide");
  if (!box) return;  // destroyed by a listener
  auto hidden = [box] {
    if (!box) return;
    box->scaleTween_ = {};
    box->gameObject().SetActive(false);
    SetShown(box->target, false);
    box->state_ = MessageBoxState::Hidden;
    box->onHidden.InvokeIsolated("MyPopUP.onHidden");
    box->ClearAllRegisteredEvents();
    if (box->afterHidden_) {
      // Runs from a copy, so a step that replaces afterHidden_ or destroys the box does not pull
      // away the function being run.
      const std::function<void()> step = box->afterHidden_;
      step();
    }
  };
  platform::RectTransform* panel = target.get();
  if (panel == nullptr) {
    scaleTween_ = platform::Tweens().DelayedCall(&gameObject(), kScaleSeconds, hidden).id();
    return;
  }
  scaleTween_ = platform::Tweens()
                    .Scale(panel->gameObject(), platform::Vec3::One() * kHiddenScale, kScaleSeconds)
                    .SetEase(platform::EaseType::easeInBack)
                    .SetUnscaledTime()
                    .OnComplete(hidden)
                    .id();
}

void MyPopUP::ClearAllRegisteredEvents() {
  onDisplay.Clear();
  onDisplayed.Clear();
  onHide.Clear();
  onHidden.Clear();
}
