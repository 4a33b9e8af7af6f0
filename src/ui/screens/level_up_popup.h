#pragma once
// The level-up popup: the reward of a full level bar ("+3K"), claimed plainly
// with button 1 or multiplied with button 2 after an advert ("CLAIM 3X").
// The advert's button is there at once; the plain claim appears only
// kPlainClaimDelaySeconds after the popup has opened.

#include "core/numbers/idle_currency.h"
#include "platform/scene/ref.h"
#include "platform/ui/text.h"
#include "ui/framework/popup_with_two_buttons.h"

class LevelUpPopup final : public PopupWithTwoButtons {
 public:
  static constexpr double kPlainClaimDelaySeconds = 2.5;

  platform::Ref<platform::Text> coinText;
  platform::Ref<platform::Text> buttonText;

  // "+" and the plain reward in the short form; "CLAIM 3X" for a multiplier
  // of 3. The advert's amount is not shown.
  void UpdateCoinText(MyCurrency::IdleCurrency coin, MyCurrency::IdleCurrency adCoin, float mul);

 protected:
  void OnDisplayAnimationStart() override;
  void OnDisplayAnimationEnd() override;
};
