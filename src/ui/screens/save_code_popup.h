#pragma once
// SaveCodePopup: moving a game between devices or folders by a save code.
// Export shows the game's code (its start and end, and its length) after
// copying it to the clipboard. Import takes a code pasted into its field (or
// from the clipboard with Paste): a code that does not read is refused with
// its reason in the popup, and nothing changes; a good one asks first, then
// keeps the current save as a backup in the data folder and restarts the
// game on the imported one.

#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui/framework/abstract_popup.h"

class SaveCodePopup final : public AbstractPopup {
 public:
  static constexpr const char* kImportQuestion =
      "Replace this game with the imported save?\nThe current save is kept as a backup.";

  // [editor fields]
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> message;
  platform::Ref<platform::InputField> codeField;  // import only
  platform::Ref<platform::Button> pasteButton;    // import only
  platform::Ref<platform::Button> importButton;   // import only
  platform::Ref<platform::Button> closeButton;

  // The code copied and shown.
  void ShowExport();
  // The field, Paste and Import shown.
  void ShowImport();
  void OnPasteClicked();
  // Reads the field's code; refuses or asks.
  void OnImportClicked();

  // "QSAVAQ…x9== (61 234 characters)": a code too long to show whole.
  static std::string Shortened(const std::string& code);

 protected:
  void Start() override;

 private:
  void SetImportShown(bool shown);
};
