#pragma once
// WelcomeView: the welcome-back screen. After an absence of at least
// Constants::MIN_TIME_REQUIRED_FOR_OFFLINE_IN_SECOND it shows how long the
// player was gone (every hour of it: "26 h", then minutes and seconds) and
// what the body made meanwhile, with three claims: the plain amount (the
// close button, shown kCloseButtonDelaySeconds after the screen is up), more
// for an advert, more for diamonds.
//
// The amounts and the claims are the core's (WelcomeBackOfferOnShow and the
// claims of core/game/exchanges.h): the screen shows an offer and forwards
// the taps. The first claim that pays unbinds all three buttons, so a second
// tap during the button's pop pays nothing; then the screen goes. Too few
// diamonds asks whether to visit the store; the store opened from here is
// watched, and when it stops showing (its close button, the back key) this
// screen comes back with the same offer. The back key's walk stops at this
// screen: it is never closed unclaimed.

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "platform/routine/routine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "ui/framework/base_screen.h"
#include "ui/framework/u_screen.h"

class GameManager;
class WelcomeBackOffer;
struct Exchange;

class WelcomeView final : public BaseScreen {
 public:
  static constexpr double kCloseButtonDelaySeconds = 2;
  // The foreground check waits this many frames after the return, then this
  // long before the next return may start another.
  static constexpr int kCheckDelayFrames = 15;
  static constexpr double kCheckPauseSeconds = 3;

  // [editor fields] ----------------------------------------------------------

  std::array<platform::Ref<platform::Text>, 3> offlineTimeTextView;  // hours, minutes, seconds
  platform::Ref<platform::Button> closePopupButtonView;
  platform::Ref<platform::Button> watchAdAndGetMoreCellsView;
  platform::Ref<platform::Button> spendDiamondAdAndGetMoreCellsView;
  platform::Ref<platform::Text> adButtonTextView1;  // "CLAIM MORE"
  platform::Ref<platform::Text> adButtonTextView2;  // "+50%"
  platform::Ref<platform::Text> diamondButtonTextView1;
  platform::Ref<platform::Text> diamondButtonTextView2;
  platform::Ref<platform::Text> diamondCountTextView;
  platform::Ref<platform::Text> offlineDNAGeneration;
  platform::Ref<platform::Text> offlineCellGeneration;
  platform::Ref<platform::Text> dnaWasted;
  // The screen the not-enough-diamonds question sends the player to.
  std::string storeScreen = "StoreView";
  // Invoked when the screen starts to hide, whatever the cause.
  std::function<void()> onClosed;

  // [run time] ---------------------------------------------------------------

  // The offer shown; kept across the trip to the store.
  std::shared_ptr<WelcomeBackOffer> offer;

  // The offer's texts: the absence, the cells and DNA, the wasted DNA, the
  // two bonus percentages and the diamond price.
  void CalculateData(std::shared_ptr<WelcomeBackOffer> shown);
  // The screen is up, or waits for the store it sent the player to.
  bool IsOnShow() const;

  void OnAcceptClicked();
  void OnAdButtonClicked();
  void OnDiamondSpendButtonClicked();
  // The store opened from here has closed: the same offer again.
  void OnStoreClosedCallBack();

  void PrepareForInAnimation(const DataBundle* bundle) override;
  void AfterScreenInAnimationCompleted() override;
  void PrepareForOutAnimation(const DataBundle* bundle) override;

 protected:
  void Update() override;

 private:
  void BindButtons(bool bind);
  // A claim answered: when it paid, the buttons go, the button pops and the
  // screen goes with the cells' particles.
  void Claimed(const Exchange& exchange, const platform::Ref<platform::Button>& button);
  void GoToStore();
  platform::Routine WaitForStore(platform::Ref<UScreen> store);

  bool claimed_ = false;       // a claim of this screen paid; it is on its way out
  bool awayInStore_ = false;   // hidden while the store it opened shows
  int shows_ = 0;              // showings so far: a delayed call knows its own
  platform::Ref<platform::GameObject> storeQuestion_;
};

// The screen for the offer on show, when there is one and it is not already
// up; the start-up's welcome-back step and the foreground check use it.
void ShowWelcomeBack(GameManager& game);
// The check after a return to the foreground: kCheckDelayFrames frames on,
// the screen when the absence earns it, it is not up and the tutorial is
// done; then kCheckPauseSeconds before the check counts as ended.
platform::Routine WelcomeBackCheck(platform::Ref<GameManager> game);
