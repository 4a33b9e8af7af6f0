#pragma once
// PopupWithProgressbar: the download progress popup: a character's icon, a
// bar filled from the left and its percentage.
//
//   "icon" of SetData         a Sprite: the icon shows it
//   "fillAmount" of UpdateView 0.05f: the bar at 5 %, the text "05.00 %"
//
// The text is the fraction × 100 with at least two integer digits and two
// decimals, always with a '.' whatever the device's language, then " %";
// above 0.9 it is the localized "popup_t17" instead. A fill that is absent,
// not a number, not finite or outside 0…1 leaves the bar and the text as
// they were, and is logged once per popup.

#include <string>

#include "platform/scene/ref.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/framework/popup_without_interaction.h"

class PopupWithProgressbar : public PopupWithoutInteraction {
 public:
  platform::Ref<platform::Image> progressbar;
  platform::Ref<platform::Image> characterIconImage;
  platform::Ref<platform::Text> downloadProgressText;

  void SetData(const DataBundle& table) override;
  void UpdateView(const DataBundle& table) override;
  using PopupWithoutInteraction::UpdateView;

  // "05.00 %" for 0.05.
  static std::string PercentText(float fraction);

 private:
  bool badFillLogged_ = false;
};
