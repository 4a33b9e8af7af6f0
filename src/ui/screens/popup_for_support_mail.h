#pragma once
// PopupForSupportMail: the player types a support message, which goes to the
// device's mail app as a mail link to the configured support address. A
// message must be at least kShortestMessage characters (code points, so a
// message in Chinese counts as it reads); a shorter one shows why and stays.

#include <string>
#include <string_view>

#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/input_field.h"
#include "platform/ui/text.h"
#include "ui/framework/abstract_popup.h"

class PopupForSupportMail final : public AbstractPopup {
 public:
  static constexpr int kShortestMessage = 10;

  // [editor fields]
  platform::Ref<platform::Button> closeButton;
  platform::Ref<platform::Button> sendButton;
  platform::Ref<platform::InputField> inputFieldMessage;
  platform::Ref<platform::Text> validationMessage;
  platform::Ref<platform::Text> title;
  platform::Ref<platform::Text> sendButtonLabel;

  // The localized validation key for a message: "support_validation_2" when
  // empty, "support_validation_1" when shorter than kShortestMessage, empty
  // when it may be sent.
  static std::string_view ValidationKey(std::string_view message);
  static std::string MyEscapeURL(std::string_view text);

  void OnDisplayed();
  // Shows the validation text for the message as it stands.
  void OnEmailAndMessageTextChange();
  void OnSendClicked();
  void OpenMailApp();
  void OnCloseClicked();

 protected:
  void OnDisplayAnimationStart() override { OnDisplayed(); }
};
