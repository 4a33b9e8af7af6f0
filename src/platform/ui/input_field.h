#pragma once
// InputField: one line of text the player types. A click focuses it; while
// focused, the event system hands it the keyboard's text (the app feeds
// EventSystem::TypeText, Backspace and Submit). A press elsewhere or Submit
// ends the edit. The text shows in textComponent; the placeholder shows
// only while the text is empty. The character limit counts code points
// (0: none) and applies to typed and set text alike.

#include <string>
#include <string_view>

#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/ui/selectable.h"

namespace platform {

class Text;

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Text> placeholder;
  int characterLimit = 0;

  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(std::string_view text);
  void SetTextWithoutNotify(std::string_view text);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  // Keyboard input while focused; ignored otherwise. Control characters are
  // dropped; a line break submits.
  void Type(std::string_view utf8);
  void Backspace();

  bool TakesPress() const override { return true; }
  void OnPointerClick(const PointerEvent& e) override;

 protected:
  void OnEnable() override { Refresh(); }
  void OnDisable() override;

 private:
  void Set(std::string text, bool notify);
  void Refresh();

  std::string text_;
  bool focused_ = false;
};

}  // namespace platform
