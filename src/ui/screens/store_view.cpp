/*
 * Runs the store screen: fills its cards from the game config, turns taps into exchanges made by
 * the core, and reports their outcome in popups. OpenStore() displays the screen,
 * PrepareForInAnimation() fills and binds it, and PrepareForOutAnimation() tells whoever waits on
 * onStoreClosed. Pack taps work by index into the arrays that SetDefaultData() fills, so Init()
 * has to come before a purchase.
 */
#include "ui/screens/store_view.h"

#include <string>
#include <utility>

#include "core/game/exchanges.h"
#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "platform/scene/ref.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/click_binding.h"
#include "ui/framework/effects_util.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/time_travel_view.h"

namespace {

constexpr std::string_view kModule = "STORE";
// The free diamonds button's pop when the player asks for more diamonds.
constexpr float kPointAtAdvert = 1.3F;
constexpr double kPointSeconds = 0.6;

// "You got 5 diamonds!" for an advert's diamonds, whenever its reward comes.
void ShowDiamondsEarned(const Exchange& earned) {
  // An exchange that is not done or paid no diamonds passes without a message, so this can take
  // both the direct result and the later callback.
  if (!earned.done() || earned.diamondsEarned <= 0) return;
  PopupUIManager::Live().ShowMessage(LocalizationManager::Live().GetDirectTextWithReplacementOption(
      "popup_t31", "<v>", std::to_string(earned.diamondsEarned)));
}

}  // namespace

std::string StoreView::PackTitle(std::size_t i) { return "Pack " + std::to_string(i + 1); }

void StoreView::PrepareForInAnimation(const DataBundle* /*bundle*/) {
  ui::BindClick(closedButtonView, this, [this] { OnClose(); });
  Init();
}

void StoreView::PrepareForOutAnimation(const DataBundle* /*bundle*/) {
  ui::UnbindClick(closedButtonView, this);
  // Cleared before it runs: a close it causes never raises it again.
  if (std::function<void()> closed = std::exchange(onStoreClosed, nullptr)) closed();
}

void StoreView::SetDefaultData() {
  // The loop relies on CellPacks giving as many packs as kPacks, six; change both together.
  const std::array<CellPack, 6> packs = CellPacks(GameManager::Live().Config());
  for (std::size_t i = 0; i < kPacks; ++i) {
    getCellUsingDiamonds[i] = packs[i].cells;
    diamondForCells[i] = packs[i].diamonds;
  }
}

void StoreView::Init() {
  SetDefaultData();
  const GameDefaultSettings& adverts = GameManager::Live().Config().gameDefaultSettings;
  if (freeDiamondText) freeDiamondText->text = "+" + std::to_string(adverts.diamonds_get_value_using_ad);
  if (freeTimeTravelText) freeTimeTravelText->text = std::to_string(adverts.time_travel_value_using_ad) + " sec";
  for (std::size_t i = 0; i < kPacks; ++i) {
    CoinPackItem& item = coinPackItems[i];
    if (item.titleText) item.titleText->text = PackTitle(i);
    if (item.priceText) item.priceText->text = std::to_string(diamondForCells[i]);
    if (item.descriptionText) item.descriptionText->text = "+" + getCellUsingDiamonds[i].ToStringInCurrency();
    // The index is captured by value, so each button keeps its own pack number after the loop has
    // moved on.
    ui::BindClick(item.button, this, [this, i] { OnCellsPurchaseButtonClicked(static_cast<int>(i)); });
  }
}

// Checks the diamonds, asks, and buys only on Yes. At a price of 50, a player with 40 gets the
// shortage question at once, while one with exactly 50 is asked to confirm.
void StoreView::OnCellsPurchaseButtonClicked(int i) {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  // Has to stand before the array reads below; 0 to 5 are the valid indices.
  if (i < 0 || static_cast<std::size_t>(i) >= kPacks) return;
  const int required = diamondForCells[i];
  const std::string cellsText = getCellUsingDiamonds[i].ToStringInCurrency();
  PopupUIManager& popups = PopupUIManager::Live();
  // The answer comes later, when the store may already be destroyed, so the callback tests this
  // Ref before it touches the button.
  const platform::Ref<StoreView> self = this;
  // Yes goes to the free diamonds: the store's way of getting more.
  const auto notEnough = [self] {
    PopupUIManager::Live().AskQuestion(
        LocalizationManager::NOT_ENOUGH_DIAMONDS_MSG_WITH_STORE(),
        [self] {
          if (self && self->freeDiamondButton) {
            EffectsUtil::ButtonClickEffect(self->freeDiamondButton->gameObject(), kPointAtAdvert, {}, kPointSeconds);
          }
        },
        [] {});
  };
  if (game.Database().gameData.userDiamonds() < required) {
    notEnough();
    return;
  }
  popups.AskQuestion(
      LocalizationManager::Live().GetDirectTextWithReplacementOption("store_popup_confirmation_cells", "<v1>",
                                                                     cellsText, "<v2>", std::to_string(required)),
      [i, cellsText, notEnough] {
        // Checked again: the diamonds may have gone while the box was open.
        const Exchange bought = BuyCellPack(GameManager::Live(), static_cast<std::size_t>(i));
        // Uses only captured values and not the store itself, so Yes can still buy after the
        // screen has closed. An outcome other than these two shows nothing.
        if (bought.done()) {
          PopupUIManager::Live().ShowMessage("You got " + cellsText + " cells");
        } else if (bought.outcome == Exchange::Outcome::NotEnoughDiamonds) {
          notEnough();
        }
      },
      [] {});
}

// The same function is the callback and also gets the returned exchange, so the message appears
// whichever of the two carries the reward.
void StoreView::OnFreeDiamondButtonClicked() {
  // The advert flow gives the click feedback and the no-advert notice.
  ShowDiamondsEarned(WatchAdForDiamonds(GameManager::Live(), ShowDiamondsEarned));
}

void StoreView::OnFreeTimeTravelClicked() {
  // Handled on both paths too: the exchange returned now and the one passed to the callback later.
  ui::ShowTimeJump(WatchAdForTimeJump(GameManager::Live(), [](const Exchange& jump) { ui::ShowTimeJump(jump); }));
}

// Does not raise onStoreClosed itself; PrepareForOutAnimation() does that.
void StoreView::OnClose() {
  GameManager::Live().PlayButtonClickSound();
  UIManagerExtension::HideAndDestroy(this);
}

namespace ui {

StoreView* OpenStore() {
  // A store can be had if a copy exists or a template can make one. Callers must be ready for
  // nullptr when neither holds.
  if (!UIManager::HasTemplate<StoreView>() && !UIManager::HasInstance<StoreView>()) {
    platform::Log::Warning(kModule, "this build has no store; nothing opens");
    return nullptr;
  }
  auto* store = UIManager::GetScreen<StoreView>();
  UIManagerExtension::Display(store);
  return store;
}

}  // namespace ui
