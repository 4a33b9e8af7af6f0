/*
 * Fills in the reward texts and holds back the plain claim button until some time after the
 * opening animation.
 */
#include "ui/screens/level_up_popup.h"

#include "core/numbers/float_text.h"
#include "platform/tween/tween_runner.h"

void LevelUpPopup::UpdateCoinText(MyCurrency::IdleCurrency coin, MyCurrency::IdleCurrency /*adCoin*/, float mul) {
  if (coinText) coinText->text = "+" + coin.ToStringInCurrency();
  if (buttonText) buttonText->text = "CLAIM " + MyCurrency::ShortestFloatText(mul) + "X";
}

void LevelUpPopup::OnDisplayAnimationStart() {
  PopupWithTwoButtons::OnDisplayAnimationStart();
  // Hidden at every opening, as the previous one may have left it visible.
  if (m_button1) m_button1->gameObject().SetActive(false);
}

// The delay counts from the animation's end in unscaled time, so a slowed or paused game does not
// lengthen it.
void LevelUpPopup::OnDisplayAnimationEnd() {
  PopupWithTwoButtons::OnDisplayAnimationEnd();
  // Owned by the popup's object: a popup gone before the delay shows nothing.
  platform::Tweens()
      .DelayedCall(&gameObject(), kPlainClaimDelaySeconds,
                   [plain = m_button1] {
                     if (plain) plain->gameObject().SetActive(true);
                   })
      .SetUnscaledTime();
}
