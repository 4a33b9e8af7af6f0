/*
 * Connects the run's bonus system to one bubble through callbacks. Starting it begins a wait; when
 * the system reports that a bonus is ready, the bubble appears with a randomly chosen bonus and
 * its ring follows the system's updates. A click goes to the system's OnClicked, and the system's
 * click callback runs Tapped, which opens the popup for a speed bonus. Either answer there applies
 * its outcome and starts the cycle again on the remembered bubble.
 */
#include "ui/screens/circle_bonus_feature.h"

#include <memory>
#include <string>

#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "core/numbers/float_text.h"
#include "platform/engine/run_context.h"
#include "platform/scene/ref.h"
#include "services/analytics/analytics_manager_extension.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/circle_bonus_components.h"
#include "ui/screens/speed_bonus_popup.h"

namespace {

// The bubble the screen started last: state of the run, gone with the bubble.
struct BubbleOnScreen {
  platform::Ref<CircleBonusComponents> bubble;
};

platform::Ref<CircleBonusComponents>& Bubble() { return platform::RunContext::Get<BubbleOnScreen>().bubble; }

CircleBonusSystem& Bonus() { return *GameManager::Live().circleBonusSystem; }

void LogBonusEvent(const std::string& event, CircleBonusSystem::BonusType type) {
  AnalyticsManagerExtension::TriggerEventCustom(event, "bonus", std::string(CircleBonusSystem::ToString(type)));
}

// The wait is over: the bubble shows and its ring empties.
void Appear() {
  CircleBonusSystem& bonus = Bonus();
  bonus.StopBonusTimer();
  bonus.Display(true);
  // The handler keeps its own Ref to the bubble that appeared, so remembering another bubble later
  // does not redirect this ring, and a destroyed bubble gets no more updates.
  const platform::Ref<CircleBonusComponents> shown = Bubble();
  bonus.onBonusActiveUpdate = [shown](float fill) {
    if (shown) shown->DisplayProgress(fill);
  };
  bonus.StartAnimation(true);
  bonus.ChooseRandomBonus();
  // Logged after ChooseRandomBonus, or the event would carry the previous bonus type.
  LogBonusEvent("bonus_spawn", bonus.bonusType);
  if (shown && shown->bonusText) shown->bonusText->text = LocalizationManager::Live().GetText("speed_bonus_t6");
}

// A tap on the bubble. A bubble that is not showing takes none, so a button
// bound twice still opens one popup.
void Tapped() {
  const CircleBonusComponents* bubble = Bubble().get();
  if (bubble == nullptr || !bubble->rootObject || !bubble->rootObject->activeSelf()) return;
  CircleBonusSystem& bonus = Bonus();
  // Hiding comes before the popup opens, so a second call for the same tap finds the bubble
  // inactive and stops at the test above.
  bonus.Display(false);
  bonus.StartAnimation(false);
  LogBonusEvent("bonus_click", bonus.bonusType);
  if (bonus.bonusType == CircleBonusSystem::BonusType::speed) DisplayCircleBonusPopupForSpeed();
}

// After the popup's answer: the bubble hidden, the next wait from now.
void RestartOnScreen() {
  Bonus().Display(false);
  if (CircleBonusComponents* bubble = Bubble().get()) StartCircleBonusSystemIfEnableInConfig(*bubble);
}

}  // namespace

void StartCircleBonusSystemIfEnableInConfig(CircleBonusComponents& bubble) {
  GameManager& game = GameManager::Live();
  Bubble() = &bubble;
  if (!game.Config().bonusSystemConfig.eanble) {
    bubble.Display(false);
    return;
  }
  CircleBonusSystem& bonus = *game.circleBonusSystem;
  const platform::Ref<CircleBonusComponents> shown = &bubble;
  bonus.onDisplay = [shown](bool show) {
    if (shown) shown->Display(show);
  };
  // onDisplay is set before this call so that the hiding reaches the new bubble and not an earlier
  // one.
  bonus.Display(false);
  bonus.onBonusReadyToAnimate = [] { Appear(); };
  bonus.onBonusClickedByPlayer = [] { Tapped(); };
  if (platform::Button* button = bubble.button.get()) {
    // The listener is keyed by the bubble and removed first, so the restart after an answer does
    // not stack up handlers.
    button->onClick.Remove(&bubble);
    button->onClick.Add(&bubble, [] {
      if (GameManager* live = GameManager::Instance().get()) live->circleBonusSystem->OnClicked();
    });
  }
  bonus.StartSystem();
  bonus.StartBonusTimer();
}

void DisplayCircleBonusPopupForSpeed() {
  PopupUIManager& factory = PopupUIManager::Live();
  SpeedBonusPopup* popup =
      factory.GetPopup<SpeedBonusPopup>(PopupUIManager::ForTheme(factory.SpeedBonusPopup1, factory.SpeedBonusPopup2));
  const platform::Ref<SpeedBonusPopup> held = popup;
  // The flag is shared on the heap by both actions and the advert's callback, so it outlives this
  // function, and whichever of them answers first shuts out the others.
  const auto answered = std::make_shared<bool>(false);
  popup->action1 = [held, answered] {
    if (*answered) return;
    *answered = true;
    GameManager& live = GameManager::Live();
    live.PlayButtonClickSound();
    if (held) held->Hide();
    DeclineSpeedBonus(live);
    RestartOnScreen();
  };
  popup->action2 = [held, answered] {
    GameManager::Live().WatchAdOrDisplayNoAdPopup([held, answered](bool rewarded) {
      // An advert without a reward leaves the flag unset, so the player can still decline or try
      // another one.
      if (!rewarded || *answered) return;
      *answered = true;
      if (held) held->Hide();
      GameManager& live = GameManager::Live();
      ClaimSpeedBonus(live);
      RestartOnScreen();
      const BonusSystemConfig& config = live.Config().bonusSystemConfig;
      PopupUIManager::Live().ShowMessage(LocalizationManager::Live().GetDirectTextWithReplacementOption(
          "speed_bonus_t10", "<x>", MyCurrency::ShortestFloatText(config.bonuses_speed_power), "<y>",
          MyCurrency::ShortestFloatText(config.bonuses_speed_time)));
    });
  };
  popup->UpdateBonusText();
  popup->Build();
  popup->Display();
}
