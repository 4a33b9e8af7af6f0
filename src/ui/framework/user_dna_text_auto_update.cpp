/*
 * Writes the current DNA on enable, if the game's DNA data is there, and then listens for updates
 * under this component's address, the key by which OnDisable removes the listener.
 */
#include "ui/framework/user_dna_text_auto_update.h"

#include "core/game/game_manager.h"

void UserDNATextAutoUpdate::OnEnable() {
  if (const platform::Ref<GameManager>& game = GameManager::Instance();
      game && game->gameDatabase != nullptr && game->gameDatabase->dnaConfigData) {
    Write(*game->gameDatabase->dnaConfigData);
  }
  GameManager::onDNAUpdate().Add(this, [this](const CurrencyDNAConfigData& dna) { Write(dna); });
}

void UserDNATextAutoUpdate::OnDisable() { GameManager::onDNAUpdate().Remove(this); }

void UserDNATextAutoUpdate::Write(const CurrencyDNAConfigData& dna) const {
  if (textView) textView->text = dna.GetCurrentDNA().ToStringInCurrency();
}
