#pragma once
// A text element that shows the text of its key in the current language and
// follows every language change while it is enabled. A text disabled during
// a change takes the new text when it is enabled again.

#include <string>

#include "platform/ui/text.h"

class LocalizationText final : public platform::Text {
 public:
  explicit LocalizationText(std::string key = {}) : localeKey(std::move(key)) {}

  std::string localeKey;

  // text = the key's text.
  void Refresh();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};
