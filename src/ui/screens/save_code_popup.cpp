/*
 * Runs one popup in two modes, which ShowExport and ShowImport choose by switching the import
 * controls and rewriting the title and message. Importing takes two stages: OnImportClicked reads
 * the code, and the question's yes handler applies it. The parsed save waits between them in
 * shared ownership.
 */
#include "ui/screens/save_code_popup.h"

#include "core/game/game_restart.h"
#include "core/game/save_code.h"
#include "platform/device/device.h"
#include "platform/device/native_features.h"
#include "platform/log/log.h"
#include "ui/framework/popup_ui_manager.h"

namespace {

constexpr std::size_t kShownHead = 24;
constexpr std::size_t kShownTail = 12;

void Bind(const platform::Ref<platform::Button>& button, const void* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

}  // namespace

std::string SaveCodePopup::Shortened(const std::string& code) {
  const std::string length = "(" + std::to_string(code.size()) + " characters)";
  // Up to 36 characters the code is shown whole. One of 100 becomes its first 24, "...", its last
  // 12 and "(100 characters)".
  if (code.size() <= kShownHead + kShownTail) return code + " " + length;
  return code.substr(0, kShownHead) + "..." + code.substr(code.size() - kShownTail) + " " + length;
}

void SaveCodePopup::Start() {
  Bind(closeButton, this, [this] { Hide(); });
  Bind(pasteButton, this, [this] { OnPasteClicked(); });
  Bind(importButton, this, [this] { OnImportClicked(); });
}

void SaveCodePopup::SetImportShown(bool shown) {
  if (codeField) codeField->gameObject().SetActive(shown);
  SetShown(pasteButton, shown);
  SetShown(importButton, shown);
}

void SaveCodePopup::ShowExport() {
  SetImportShown(false);
  if (title) title->text = "Export save";
  const std::string code = ExportSave();
  platform::Device* device = platform::NativeFeatures::device();
  // The null test comes first, so a missing device and a failed copy both lead to the second
  // wording.
  const bool copied = device != nullptr && device->CopyToClipboard(code);
  if (message) {
    message->text = (copied ? "Your save code is copied to the clipboard. Keep it to play this game elsewhere:\n\n"
                            : "Copy this save code to play this game elsewhere:\n\n") +
                    Shortened(code);
  }
}

void SaveCodePopup::ShowImport() {
  SetImportShown(true);
  if (title) title->text = "Import save";
  if (message) message->text = "Paste a save code, then Import.";
  if (codeField) {
    // Only its length shows: a code is tens of thousands of characters.
    codeField->onValueChanged.Remove(this);
    codeField->onValueChanged.Add(this, [this](const std::string& code) {
      if (message) message->text = code.empty() ? "Paste a save code, then Import." : Shortened(code);
    });
  }
}

void SaveCodePopup::OnPasteClicked() {
  platform::Device* device = platform::NativeFeatures::device();
  if (codeField && device != nullptr) codeField->SetText(device->ClipboardText());
}

void SaveCodePopup::OnImportClicked() {
  SaveCodeRead read = SaveCode::Read(codeField ? codeField->text() : std::string());
  if (!read.state) {
    if (message) message->text = read.error;
    return;
  }
  // The device is looked up before the question, so the player isn't asked to confirm an import
  // that has no folder for its backup.
  platform::Device* device = platform::NativeFeatures::device();
  if (device == nullptr) {
    if (message) message->text = "This game has no data folder to keep a backup in; nothing was changed.";
    return;
  }
  const std::filesystem::path folder = device->DataFolder();
  // Shared ownership lets the callback be copied without copying the whole save.
  auto state = std::make_shared<SavedState>(std::move(*read.state));
  // The answer comes later, when this popup may be gone, so the callback holds a Ref and tests it
  // instead of using a bare this.
  const platform::Ref<SaveCodePopup> self = this;
  PopupUIManager::Live().AskQuestion(
      kImportQuestion,
      [state, folder, self] {
        // ImportSave comes first in the condition and so runs even when the popup is gone. It is
        // given the state by move, so this handler is good for one run.
        if (!ImportSave(std::move(*state), folder) && self && self->message) {
          self->message->text = "The current save could not be backed up; nothing was changed.";
        }
      },
      [] {});
}
