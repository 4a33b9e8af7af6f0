/*
 * Writes a key's text into the neighbouring text element, on Start, on enabling and through the
 * manager's language-change event.
 */
#include "services/localization/localization_ui_text.h"

#include "platform/ui/text.h"
#include "services/localization/localization_manager.h"
#include "services/localization/replace_all.h"

void LocalizationUIText::FetchText() {
  auto* target = GetComponent<platform::Text>();
  if (target == nullptr) return;
  const LocalizationManager& manager = LocalizationManager::Live();
  // IsValueReplace wins when both flags are set.
  if (IsValueReplace) {
    target->text = manager.GetText(key, TextToReplace);
  } else if (IsReplacementText) {
    // With defaultText "Get X", TextToReplace "X" and key text "cells", this gives "Get cells".
    target->text = ReplaceAll(defaultText, TextToReplace, manager.GetText(key));
  } else {
    target->text = manager.GetText(key);
  }
}

void LocalizationUIText::OnEnable() {
  LocalizationManager::Live().SubscribeOnce(*this, [this] { FetchText(); });
  if (isUpdateTextOnEnable) FetchText();
}

void LocalizationUIText::Start() { FetchText(); }

void LocalizationUIText::OnDisable() { LocalizationManager::Unsubscribe(*this); }
