#include "ui/screens/level_up_feature.h"

#include <optional>
#include <string>

#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "platform/engine/run_context.h"
#include "platform/scene/ref.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/level_up_components.h"
#include "ui/screens/level_up_popup.h"

namespace {

// The bar the screen started last: state of the run, gone with the bar.
struct LevelBarOnScreen {
  platform::Ref<LevelUpComponents> bar;
};

platform::Ref<LevelUpComponents>& BarOnScreen() { return platform::RunContext::Get<LevelBarOnScreen>().bar; }

// After a claim: the bar on screen fills again at the next level.
void RestartBarOnScreen() {
  if (LevelUpComponents* bar = BarOnScreen().get()) StartLevelUpMechanismIfEnableInConfig(*bar);
}

}  // namespace

void StartLevelUpMechanismIfEnableInConfig(LevelUpComponents& bar) {
  GameManager& game = GameManager::Live();
  BarOnScreen() = &bar;
  if (!game.Config().levelUpMechanismConfig.enable) {
    bar.Display(false);
    return;
  }
  LevelUpSystem& system = *game.levelUpSystem;
  // The system outlives the screen: its callbacks hold the bar weakly.
  const platform::Ref<LevelUpComponents> shown = &bar;
  system.levelUpProgress = [shown](float progress) {
    if (shown) shown->SetProgress(progress);
  };
  if (platform::Button* button = bar.levelUpButton.get()) {
    button->onClick.Clear();
    button->onClick.Add(&bar, [] {
      if (GameManager* live = GameManager::Instance().get()) live->levelUpSystem->OnLevelUpBtnClicked();
    });
  }
  bar.Display(true);
  system.onProgressFull = [&system, shown] {
    system.StopProgressIncrease();
    if (shown) shown->SetState(LevelUpComponents::kFullLook);
  };
  system.onLevelUpClicked = [] { DisplayLevelUpPopup(); };
  system.StartProgressIncrease(system.currentLevel(), system.currentProgress());
  if (bar.levelNumText) bar.levelNumText->text = "Level " + std::to_string(system.currentLevel());
  bar.SetState(LevelUpComponents::kFillingLook);
}

void DisplayLevelUpPopup() {
  GameManager& game = GameManager::Live();
  const std::optional<LevelUpSystem::Reward> offer = LevelRewardOnOffer(game);
  if (!offer) return;
  PopupUIManager& factory = PopupUIManager::Live();
  LevelUpPopup* popup = factory.GetPopup<LevelUpPopup>(
      PopupUIManager::ForTheme(factory.levelUpPopupTemplate1, factory.levelUpPopupTemplate2));
  const platform::Ref<LevelUpPopup> held = popup;
  popup->action1 = [held, offer] {
    GameManager& live = GameManager::Live();
    live.PlayButtonClickSound();
    if (held) held->Hide();
    ClaimLevelReward(live, offer);
    RestartBarOnScreen();
  };
  // The reward may come after the popup has gone (closed with the back key
  // while the advert played): it still pays.
  popup->action2 = [held, offer] {
    GameManager::Live().WatchAdOrDisplayNoAdPopup([held, offer](bool rewarded) {
      if (!rewarded) return;
      if (held) held->Hide();
      ClaimLevelRewardForAdvert(GameManager::Live(), offer);
      RestartBarOnScreen();
    });
  };
  popup->UpdateCoinText(offer->reward, offer->adReward, game.Config().levelUpMechanismConfig.level_reward_ad_mul);
  popup->Build();
  popup->Display();
}
