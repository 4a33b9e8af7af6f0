#pragma once
// The speed bonus popup a tapped bubble opens: the bonus on offer ("1.1x"),
// declined with button 1 or taken with button 2 after an advert.

#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "ui/framework/popup_with_two_buttons.h"

class SpeedBonusPopup final : public PopupWithTwoButtons {
 public:
  platform::Ref<platform::Text> coinText;

  // bonuses_speed_power and "x": "1.1x" with the default.
  void UpdateBonusText();
};
