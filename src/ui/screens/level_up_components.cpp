/*
 * Passes calls on to the bar's object and parts, skipping a look or fill whose reference is empty.
 */
#include "ui/screens/level_up_components.h"

#include "platform/scene/game_object.h"

void LevelUpComponents::Display(bool show) { gameObject().SetActive(show); }

void LevelUpComponents::SetState(std::string_view name) {
  if (stateChangeUtility) stateChangeUtility->DoEffect(name);
}

void LevelUpComponents::SetProgress(float progress) {
  if (progressImage) progressImage->fillAmount = progress;
}
