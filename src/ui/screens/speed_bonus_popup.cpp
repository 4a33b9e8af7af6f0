/*
 * Writes the configured speed bonus into the popup's text, read afresh at each call.
 */
#include "ui/screens/speed_bonus_popup.h"

#include "core/game/game_manager.h"
#include "core/numbers/float_text.h"

void SpeedBonusPopup::UpdateBonusText() {
  const float power = GameManager::Live().Config().bonusSystemConfig.bonuses_speed_power;
  if (coinText) coinText->text = MyCurrency::ShortestFloatText(power) + "x";
}
