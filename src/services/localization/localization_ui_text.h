#pragma once
// A companion of a text element on the same object: it writes the text of
// its key there, with one of two replacement options, when it starts, when
// it is enabled (if isUpdateTextOnEnable), on FetchText() and on every
// language change while enabled. Without a text element beside it, it does
// nothing.
//
//   plain               text = the key's text
//   IsValueReplace      text = the key's text, "<value>" replaced by TextToReplace
//   IsReplacementText   text = defaultText, every TextToReplace in it replaced
//                       by the key's text

#include <string>

#include "platform/scene/component.h"

class LocalizationUIText final : public platform::Component {
 public:
  explicit LocalizationUIText(std::string textKey = {}) : key(std::move(textKey)) {}

  std::string key;
  bool IsReplacementText = false;
  std::string TextToReplace;
  std::string defaultText;
  bool IsValueReplace = false;
  bool isUpdateTextOnEnable = true;

  void FetchText();

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
};
