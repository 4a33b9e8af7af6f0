#pragma once
// The time-travel popups: the offers (TimeTravelView: four paid jumps for
// diamonds, or the tutorial's one free jump while it has not been taken) and
// the jump itself (TimeTraveledView: a 3-second spin, then what the jump
// brought and an OK button).
//
// A jump is paid and granted by the core the moment it is taken; the jump
// popup only shows it, so closing the game during the spin loses nothing.
// The back key never closes the jump popup: it goes with its OK button,
// which appears once the spin has ended.

#include <functional>
#include <vector>

#include "core/game/exchanges.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/tween/animation_curve.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/framework/abstract_popup.h"

// Turns its object about the screen's axis at `speed` degrees a second, on
// unscaled time (as the popups animate).
class SpinningImage final : public platform::Component {
 public:
  static constexpr double kSettleSeconds = 0.25;

  float speed = 0;

  // Stops, turning on to upright over kSettleSeconds (an hourglass left
  // upside down would read as a jump still running).
  void Settle();

 protected:
  void Update() override;
};

// One offer of the offers popup.
struct TimeTravelItem {
  platform::Ref<platform::GameObject> root;  // hidden when the configuration has no such offer
  platform::Ref<platform::Image> image;
  platform::Ref<platform::Text> text;
  platform::Ref<platform::Button> button;
  platform::Ref<platform::Text> priceText;
};

class TimeTravelView final : public AbstractPopup {
 public:
  platform::Ref<platform::Button> closedButtonView;
  TimeTravelItem freeTimeTravelForTutorial;
  std::vector<TimeTravelItem> timeTravelItems;  // in configuration order
  std::vector<platform::Sprite> sprites;        // one per offer position
  platform::Ref<platform::GameObject> freeTimeTravel;
  platform::Ref<platform::GameObject> paidTimeTravel;

  // Fills the offers and shows the free group or the paid one.
  void InitScreen();
  // Paid offer i: the jump, or the not-enough-diamonds question that leads
  // to the store.
  void OnTimeTravelButtonClicked(int i);
  void FreeTimeTravelForTutorial();
  void ClosedPopup();
  void ReleaseResources();

  // For the tutorial: the free jump to point at, the close button to hide.
  platform::Button* FreeJumpButton() const { return freeTimeTravelForTutorial.button.get(); }
  platform::Button* CloseButton() const { return closedButtonView.get(); }

  // "Time jump for\n<size=45>1000</size>sec".
  static std::string OfferText(int seconds);

 protected:
  void OnDisplayAnimationStart() override;
  void OnHideAnimationStart() override;

 private:
  // Shows the jump just taken and closes the offers.
  void Travelled(const Exchange& jump);
};

class TimeTraveledView final : public AbstractPopup {
 public:
  platform::Ref<platform::Button> okButtonView;
  std::function<void()> onPopupClosed;  // what OK does after its click
  platform::Ref<platform::Text> cellText;
  platform::Ref<platform::Text> dnaText;
  platform::Ref<platform::Text> messageText;
  platform::Ref<platform::GameObject> buttonParent;     // holds OK, shown after the spin
  platform::Ref<platform::GameObject> animationParent;  // shown during the spin
  std::vector<platform::Sprite> sprites;
  std::vector<platform::Ref<platform::Image>> images;
  int animationIndex = 0;
  platform::Ref<SpinningImage> constantRotation;
  float animationTime1 = 3;
  platform::AnimationCurve curve;  // the spin's speed over the spin's share of time

  // "You have travelled for\n1000 sec".
  void SetMessageTextTime(int second);
  void StartAnimation();
  void OkButtonClicked();
  // The spin has ended and OK shows.
  bool IsSpinDone() const { return spinDone_; }

 protected:
  void OnDisplayAnimationStart() override;
  void OnHideAnimationStart() override;

 private:
  bool spinDone_ = false;
};

struct TutorialTargets;

namespace ui {

// The tutorial's reach into the time-travel popup: whether exactly one is
// open, its free jump, and hiding its close button.
void PointTutorialAtTimeTravel(TutorialTargets& targets);

// The jump popup for a jump the core has taken: its cells and DNA in the
// short form, its seconds and icon; OK hides it with the cell-collection
// effect. Nothing for a jump that was not done.
TimeTraveledView* ShowTimeJump(const Exchange& jump);

}  // namespace ui
