/*
 * Carries one welcome-back offer from the core to the player and the player's answer back.
 * ShowWelcomeBack obtains the offer, has CalculateData write its texts, then displays the view,
 * whose in-animation hook binds the buttons. The three button handlers pass their results to
 * Claimed, which closes the screen on the first one that pays. The flags claimed_ and awayInStore_
 * tell a finished screen from one hidden behind the store, and the counter shows_ lets a delayed
 * call recognise that its showing is over.
 */
#include "ui/screens/welcome_view.h"

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>

#include "core/game/exchanges.h"
#include "core/game/game_manager.h"
#include "core/numbers/number_pattern.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_runner.h"
#include "services/ads/ads_manager.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/effects_util.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"

namespace {

constexpr std::string_view kModule = "WELCOME";

// An unset text field is skipped, so a layout without one of the texts still works.
void SetText(const platform::Ref<platform::Text>& view, std::string text) {
  if (view) view->text = std::move(text);
}

// A bonus factor as its percentage: 0.5 reads "50%".
std::string BonusPercent(float factor) { return MyCurrency::FormatFloat(100 * factor, "0.##\\%"); }

// The offer shown now, when it is still to be taken.
bool OfferOpen(const GameManager& game) {
  return game.welcomeBackOfferOnShow && game.welcomeBackOfferOnShow->open();
}

// Looks the view up without asking for one to be made; callers must handle null.
WelcomeView* ViewInScene() {
  WelcomeView* view = nullptr;
  UIManager::HasInstance(&view);
  return view;
}

}  // namespace

// [texts] -------------------------------------------------------------------------

void WelcomeView::CalculateData(std::shared_ptr<WelcomeBackOffer> shown) {
  // The offer is stored even when null, but then the texts keep their earlier content.
  offer = std::move(shown);
  if (!offer) return;
  const OfflineEarnings& earned = offer->earnings();
  SetText(offlineTimeTextView[0], std::to_string(earned.hours) + " h");
  SetText(offlineTimeTextView[1], std::to_string(earned.minutes) + " m");
  SetText(offlineTimeTextView[2], std::to_string(earned.secondsOfMinute) + " s");
  SetText(offlineCellGeneration, "+" + earned.finalCells.ToStringInCurrency());
  // What the absence made; what does not fit under the cap is said beneath.
  SetText(offlineDNAGeneration, "+" + earned.dnaMade.ToStringInCurrency());
  // The empty string matters: the view can be filled again, and an offer without waste must erase
  // the earlier amount.
  SetText(dnaWasted, earned.dnaWasted ? "Wasted\n" + earned.dnaWasted->ToStringInCurrency() : std::string());
  const WelcomeScreenConfig& config = GameManager::Live().Config().welcomeScreenConfig;
  SetText(adButtonTextView1, "CLAIM MORE");
  SetText(diamondButtonTextView1, "CLAIM MORE");
  SetText(adButtonTextView2, "+" + BonusPercent(config.get_more_offline_energy_after_watching_ad));
  SetText(diamondButtonTextView2, "+" + BonusPercent(config.get_more_offline_energy_after_spend_diamnds));
  SetText(diamondCountTextView, std::to_string(config.spend_diamond_for_offline_screen));
}

// While the player is in the store the screen is inactive, so the flag has to answer for it. A
// paid screen that is still popping out counts as gone, which lets ShowWelcomeBack put a new offer
// on it.
bool WelcomeView::IsOnShow() const { return awayInStore_ || (IsScreenActive() && !claimed_); }

// [screen hooks] ------------------------------------------------------------------

void WelcomeView::PrepareForInAnimation(const DataBundle* /*bundle*/) {
  // Runs for each showing, the return from the store included, so whatever an earlier showing
  // changed is set back here. Raising shows_ makes the delayed calls of that showing stale.
  claimed_ = false;
  ++shows_;
  BindButtons(true);
  for (const platform::Ref<platform::Button>& option : {watchAdAndGetMoreCellsView, spendDiamondAdAndGetMoreCellsView}) {
    if (option) option->gameObject().transform().localScale = {1, 1, 1};
  }
  // An advert is requested as the screen comes in, so that one may be ready by the time the player
  // taps; an advert already available is not requested again.
  if (AdsManager* ads = AdsManager::instance().get(); ads != nullptr && !ads->HasRewardAdAvailable()) {
    ads->RequestRewardAd();
  }
  // An earlier showing may have left the button active, so it is hidden again until the delay has
  // passed.
  if (closePopupButtonView) closePopupButtonView->gameObject().SetActive(false);
}

void WelcomeView::AfterScreenInAnimationCompleted() {
  // A call left from an earlier showing does nothing.
  platform::Tweens()
      .DelayedCall(&gameObject(), kCloseButtonDelaySeconds,
                   [self = platform::Ref<WelcomeView>(this), show = shows_] {
                     // For example, showing 1 starts the wait and the player visits the store and
                     // returns within two seconds: shows_ is now 2, the first call still holds 1
                     // and does nothing, and the second showing waits its own two seconds.
                     if (self && self->shows_ == show && self->closePopupButtonView) {
                       self->closePopupButtonView->gameObject().SetActive(true);
                     }
                   })
      .SetUnscaledTime();
}

void WelcomeView::PrepareForOutAnimation(const DataBundle* /*bundle*/) {
  BindButtons(false);
  if (onClosed) onClosed();
}

// An offer taken elsewhere (the headless console) takes the screen with it.
void WelcomeView::Update() {
  // A paid claim already closes the screen, and a trip to the store is settled in
  // OnStoreClosedCallBack, so both are left alone here. Setting claimed_ below keeps the next
  // frame from closing the screen twice.
  if (claimed_ || awayInStore_ || !IsScreenActive() || !offer || offer->open()) return;
  claimed_ = true;
  UIManagerExtension::HideAndDestroy(this);
}

void WelcomeView::BindButtons(bool bind) {
  const std::pair<platform::Ref<platform::Button>, void (WelcomeView::*)()> buttons[] = {
      {closePopupButtonView, &WelcomeView::OnAcceptClicked},
      {watchAdAndGetMoreCellsView, &WelcomeView::OnAdButtonClicked},
      {spendDiamondAdAndGetMoreCellsView, &WelcomeView::OnDiamondSpendButtonClicked},
  };
  // Not a structured binding: clang's C++20 cannot capture one.
  for (const auto& entry : buttons) {
    const platform::Ref<platform::Button>& button = entry.first;
    void (WelcomeView::*handler)() = entry.second;
    if (!button) continue;
    // Clearing first means that binding twice still leaves one handler per button, so a tap is
    // never answered twice. It also drops listeners added by others.
    button->onClick.Clear();
    if (bind) button->onClick.Add(this, [this, handler] { (this->*handler)(); });
  }
}

// [claims] ------------------------------------------------------------------------

void WelcomeView::OnAcceptClicked() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  // A claim that does not pay leaves the screen and its buttons as they are, because Claimed
  // ignores it.
  if (offer) Claimed(ClaimWelcomeBack(game, *offer, WelcomeClaim::Plain), closePopupButtonView);
}

// The advert's click feedback and no-advert notice come with the core's call.
void WelcomeView::OnAdButtonClicked() {
  if (!offer) return;
  // The advert's answer may arrive after the screen is destroyed, so the callback holds a
  // reference it can test instead of a bare pointer. Both the immediate and the late result go
  // through Claimed, where claimed_ lets just one of them close the screen.
  const platform::Ref<WelcomeView> self = this;
  Claimed(ClaimWelcomeBackWithAdvert(GameManager::Live(), offer,
                                     [self](const Exchange& late) {
                                       if (self) self->Claimed(late, self->watchAdAndGetMoreCellsView);
                                     }),
          watchAdAndGetMoreCellsView);
}

void WelcomeView::OnDiamondSpendButtonClicked() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  if (!offer) return;
  const Exchange claim = ClaimWelcomeBack(game, *offer, WelcomeClaim::Diamonds);
  // Just the lack of diamonds leads to the store question; Claimed sorts out the other outcomes.
  if (claim.outcome != Exchange::Outcome::NotEnoughDiamonds) {
    Claimed(claim, spendDiamondAdAndGetMoreCellsView);
    return;
  }
  // One question at a time: while the earlier one still exists, another tap does not stack a
  // second.
  if (storeQuestion_ || !game.screens.askQuestion) return;
  const platform::Ref<WelcomeView> self = this;
  storeQuestion_ = game.screens.askQuestion(
      LocalizationManager::NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE(),
      [self] {
        if (self) self->GoToStore();
      },
      nullptr);
}

void WelcomeView::Claimed(const Exchange& exchange, const platform::Ref<platform::Button>& button) {
  // An unpaid exchange returns before anything changes, so the player can try another button. The
  // flag is set before the effects start, so a late advert answer during the pop finds the claim
  // settled.
  if (!exchange.done() || claimed_) return;
  claimed_ = true;
  BindButtons(false);
  if (UIEffects* effects = platform::Engine::Current().world().FindObjectOfType<UIEffects>()) {
    effects->DoCellCollectionParticleEffect();
  }
  // Shown again meanwhile (a new absence), the screen stays.
  auto close = [self = platform::Ref<WelcomeView>(this), show = shows_] {
    if (self && self->shows_ == show) UIManagerExtension::HideAndDestroy(self.get());
  };
  // With a button, closing is handed to its click effect; without one there is nothing to animate
  // and the screen closes at once.
  if (button) {
    EffectsUtil::ButtonClickEffect(button->gameObject(), std::move(close));
  } else {
    close();
  }
}

// [the store] ---------------------------------------------------------------------

void WelcomeView::GoToStore() {
  const std::optional<std::type_index> kind = platform::KindRegistry::Find(storeScreen);
  // The store is named by a string, so its kind may be unknown, or known with neither a template
  // nor an instance. This is checked before hiding, since otherwise the player would lose the
  // offer's screen and get nothing in its place.
  if (!kind || (!UIManager::HasTemplate(*kind) && !UIManager::HasInstance(*kind))) {
    platform::Log::Warning(kModule, "this build has no screen " + storeScreen + "; the welcome-back screen stays");
    return;
  }
  UScreen* store = UIManager::GetScreen(*kind);
  if (store == nullptr) return;
  // Set before hiding, so that IsOnShow stays true throughout and the foreground check does not
  // show the offer over the store.
  awayInStore_ = true;
  UIManagerExtension::Hide(this);
  UIManagerExtension::Display(store);
  // The wait starts after Display, because a store not yet brought up would look like one already
  // closed.
  StartRoutine(WaitForStore(store));
}

// Whatever closes the store (its close button, the back key) brings the
// player back here.
platform::Routine WelcomeView::WaitForStore(platform::Ref<UScreen> store) {
  // An inactive store in the middle of a transition does not count as closed; a destroyed one
  // does, or the wait would never end.
  co_await platform::WaitUntil(
      [store] { return !store || (!store->IsScreenActive() && !store->IsScreenTransitionRunning()); });
  OnStoreClosedCallBack();
}

void WelcomeView::OnStoreClosedCallBack() {
  if (!awayInStore_) return;
  awayInStore_ = false;
  // The offer may have been taken while the store was up, which Update ignores during that time.
  // The view is hidden already, so it is removed without being shown again.
  if (!offer || !offer->open()) {
    UIManager::RemoveInstance(*this);
    return;
  }
  // The texts are written anew before the display, which then binds the buttons again through
  // PrepareForInAnimation.
  CalculateData(offer);
  UIManagerExtension::Display(this);
}

// [showing] -----------------------------------------------------------------------

void ShowWelcomeBack(GameManager& game) {
  const std::type_index kind = typeid(WelcomeView);
  if (!UIManager::HasTemplate(kind) && !UIManager::HasInstance(kind)) return;
  // Tested before an offer is fetched, so a screen already up, or waiting behind the store, keeps
  // the offer it has.
  if (const WelcomeView* up = ViewInScene(); up != nullptr && up->IsOnShow()) return;
  std::shared_ptr<WelcomeBackOffer> offer = WelcomeBackOfferOnShow(game);
  if (!offer) return;
  WelcomeView* view = UIManager::GetScreen<WelcomeView>();
  if (view == nullptr) return;
  view->CalculateData(std::move(offer));
  UIManagerExtension::Display(view);
}

platform::Routine WelcomeBackCheck(platform::Ref<GameManager> game) {
  co_await platform::WaitFrames(WelcomeView::kCheckDelayFrames);
  // The game manager may be gone after the wait, hence the reference and this test. The view is
  // also looked up only now, as it can change during those frames.
  if (game) {
    const ScreenSeams& screens = game->screens;
    const WelcomeView* up = ViewInScene();
    // An offer left unclaimed is reason enough, even when the latest absence alone would not earn
    // the screen.
    const bool due = game->ShouldINeedToDisplayOfflineCellGeneration() || OfferOpen(*game);
    // A tutorial seam that is not set counts as a tutorial not completed, so the screen stays
    // away.
    if (due && game->IsOfflineCellGenerationUnlocked() && (up == nullptr || !up->IsOnShow()) &&
        screens.isTutorialCompleted && screens.isTutorialCompleted()) {
      ShowWelcomeBack(*game);
      platform::MyDebug::Log("Offline screen displayed");
    } else {
      platform::MyDebug::Log("Offline screen display condition not matched");
    }
  }
  // The pause runs whether or not the screen was shown.
  co_await platform::WaitSeconds(WelcomeView::kCheckPauseSeconds);
}
