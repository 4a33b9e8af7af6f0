/*
 * Checks a typed support message and hands it to the device as a mail link. OnDisplayed resets the
 * texts and attaches the handlers; edits and the Send button then run the same check. Its outcome
 * is kept in the text of validationMessage, where an empty text lets the message go.
 */
#include "ui/screens/popup_for_support_mail.h"

#include "core/game/game_manager.h"
#include "platform/device/device.h"
#include "platform/device/native_features.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/utf8.h"
#include "services/localization/localization_manager.h"
#include "ui/screens/support_mail_link.h"

namespace {

int CodePoints(std::string_view text) {
  int count = 0;
  // NextCodePoint moves i on by a whole code point, so a two-byte "é" adds one to the count.
  for (std::size_t i = 0; i < text.size(); ++count) platform::NextCodePoint(text, i);
  return count;
}

void Rebind(const platform::Ref<platform::Button>& button, const void* owner, std::function<void()> action) {
  if (!button) return;
  // OnDisplayed runs at every showing; without this removal a second showing would make one press
  // act twice.
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

}  // namespace

std::string_view PopupForSupportMail::ValidationKey(std::string_view message) {
  if (message.empty()) return "support_validation_2";
  if (CodePoints(message) < kShortestMessage) return "support_validation_1";
  return {};
}

std::string PopupForSupportMail::MyEscapeURL(std::string_view text) { return ui::EscapeUrl(text); }

void PopupForSupportMail::OnDisplayed() {
  const LocalizationManager& texts = LocalizationManager::Live();
  if (validationMessage) validationMessage->text.clear();
  if (inputFieldMessage) {
    // Clearing must not notify: the handler of an earlier showing would greet the player with the
    // empty-message text.
    inputFieldMessage->SetTextWithoutNotify("");
    if (inputFieldMessage->placeholder) inputFieldMessage->placeholder->text = texts.GetText("support_message_placeholder");
  }
  if (title) title->text = texts.GetText("support_title");
  if (sendButtonLabel) sendButtonLabel->text = texts.GetText("support_send_btn");
  Rebind(sendButton, this, [this] { OnSendClicked(); });
  Rebind(closeButton, this, [this] { OnCloseClicked(); });
  if (inputFieldMessage) {
    inputFieldMessage->onValueChanged.Remove(this);
    inputFieldMessage->onValueChanged.Add(this, [this](const std::string&) { OnEmailAndMessageTextChange(); });
  }
}

void PopupForSupportMail::OnEmailAndMessageTextChange() {
  if (!validationMessage) return;
  validationMessage->text.clear();
  // The view outlives the temporary string because ValidationKey returns only literals or an empty
  // view.
  const std::string_view key = ValidationKey(inputFieldMessage ? inputFieldMessage->text() : std::string());
  if (!key.empty()) validationMessage->text = LocalizationManager::Live().GetText(std::string(key)) + "\n";
}

void PopupForSupportMail::OnSendClicked() {
  // An untouched field has raised no change yet, so the check runs again here to catch an empty
  // message.
  OnEmailAndMessageTextChange();
  if (validationMessage && !validationMessage->text.empty()) return;
  OpenMailApp();
  Hide();
}

void PopupForSupportMail::OpenMailApp() {
  const GameSettings& settings = GameManager::Live().Config().gameSettings;
  const std::string link = ui::SupportMailLink(settings.support_mail, settings.mail_subject,
                                               inputFieldMessage ? inputFieldMessage->text() : std::string());
  if (platform::Device* device = platform::NativeFeatures::device()) {
    device->OpenUrl(link);
  } else {
    platform::Log::Warning("SETTINGS", "no device to open the support mail with");
  }
}

void PopupForSupportMail::OnCloseClicked() { platform::Destroy(gameObject()); }
