/*
 * Keeps the two unlock buttons in step with what the player can afford, for as long as the popup
 * is enabled.
 */
#include "ui/screens/unlock_model_view.h"

#include "core/game/game_manager.h"
#include "core/game/model_moves.h"
#include "platform/scene/game_object.h"

void UnlockModelViewWithDiamonds::RefreshButtons() {
  const platform::Ref<GameManager>& game = GameManager::Instance();
  if (!game) return;
  // Presses and colour change together, so a button never looks ready while refusing presses.
  const auto show = [this](const platform::Ref<platform::Button>& button, bool takesPresses) {
    if (!button) return;
    button->interactable = takesPresses;
    if (auto* face = button->gameObject().GetComponent<platform::Image>()) {
      face->color = takesPresses ? enabledColour : disabledColour;
    }
  };
  show(unlockButton, CanUnlockWithCells(*game, price));
  show(unlockButtonForDiamonds, CanUnlockWithDiamonds(*game, price));
}

void UnlockModelViewWithDiamonds::OnEnable() {
  UnlockModelView::OnEnable();
  GameManager::onUserVirtualCurrencyUpdate().Add(this, [this](const UserData&) { RefreshButtons(); });
  // The event reports later changes only, so the first state is set here.
  RefreshButtons();
}

void UnlockModelViewWithDiamonds::OnDisable() {
  // The handler captures `this` and must not stay subscribed after the popup is disabled.
  GameManager::onUserVirtualCurrencyUpdate().Remove(this);
  UnlockModelView::OnDisable();
}
