#pragma once
// MyPopUP: the general message box, a localized message with an OK button or
// a Yes/No pair, used for every plain notice and question of the game.
//
//   box->Display(text, [box = platform::Ref<MyPopUP>(box)] { box->Hide(); });            // OK
//   box->Display(text, [box] { ...; box->Hide(); }, [box] { box->Hide(); });              // Yes / No
//
// Display shows the form's buttons only, raises onDisplay, shows the box
// with its panel at half size, lets the layout settle to the new text for
// two frames, then scales the panel to full size (0.2 s, easeOutBack, on
// unscaled time) and raises onDisplayed. A button runs its action (after the
// click sound) and leaves closing to the action. Hide raises onHide, scales
// the panel back to half (0.2 s, easeInBack), then hides the box, raises
// onHidden and clears all four event lists.
//
// A button acts once per display, and not at all while the box hides, so a
// second tap never runs an action twice. Display acts only on a hidden box,
// Hide only on a showing or shown one; a Hide during the settling frames
// cancels them, so the panel stays hidden. The box leaves UI input alone.

#include <array>
#include <functional>
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/rect_ref.h"
#include "platform/ui/text.h"

enum class MessageBoxState { Hidden, Showing, Shown, Hiding };

class MyPopUP : public platform::Component {
 public:
  static constexpr float kHiddenScale = 0.5f;
  static constexpr double kScaleSeconds = 0.2;
  enum Slot { kOk = 0, kYes = 1, kNo = 2 };

  // [editor fields]
  platform::RectRef okBtnRT;
  platform::RectRef yBtnRT;
  platform::RectRef nBtnRT;
  platform::RectRef target;  // the panel that scales
  platform::Ref<platform::Text> mesagText;
  platform::Event<> onDisplay;
  platform::Event<> onDisplayed;
  platform::Event<> onHide;
  platform::Event<> onHidden;

  // [run time] OK, Yes, No.
  std::array<std::function<void()>, 3> actions;

  void Display(const std::string& message, std::function<void()> action);
  void Display(const std::string& message, std::function<void()> action1, std::function<void()> action2);
  void Hide();
  // The click sound (when a game manager is live), then the action if any.
  void OnClick(const std::function<void()>& action);
  void ClearAllRegisteredEvents();

  MessageBoxState state() const { return state_; }
  // The factory's last step, run after onHidden and the clearing of the
  // events, so no listener a caller removes or adds can drop it.
  void SetAfterHidden(std::function<void()> step) { afterHidden_ = std::move(step); }

 private:
  void Show(const std::string& message, std::array<std::function<void()>, 3> form, bool question);
  void Bind(const platform::RectRef& button, Slot slot, bool shown);
  void Press(Slot slot);
  platform::Routine Settle();
  void StopMotion();

  MessageBoxState state_ = MessageBoxState::Hidden;
  bool acted_ = false;  // a button ran its action in this display
  platform::RoutineHandle settle_;
  platform::TweenId scaleTween_;
  std::function<void()> afterHidden_;
};
