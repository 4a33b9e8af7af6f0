/*
 * Keeps a text in step with its key while enabled; enabling needs a live manager, since Live()
 * throws without one.
 */
#include "services/localization/localization_text.h"

#include "services/localization/localization_manager.h"

void LocalizationText::Refresh() { text = LocalizationManager::Live().GetText(localeKey); }

void LocalizationText::OnEnable() {
  LocalizationManager::Live().SubscribeOnce(*this, [this] { Refresh(); });
  Refresh();
}

void LocalizationText::OnDisable() { LocalizationManager::Unsubscribe(*this); }
