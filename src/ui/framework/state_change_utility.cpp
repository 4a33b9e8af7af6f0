/*
 * Applies a named state by scanning the whole table. Entries sharing a title all run, so if two
 * set the same image's colour, the later one wins.
 */
#include "ui/framework/state_change_utility.h"

void StateChangeUtility::DoEffect(std::string_view name) {
  for (const StateEffectInfo& state : states) {
    if (state.title != name) continue;
    for (const EnableDisableEffect& effect : state.enableDisableEffect)
      for (const auto& object : effect.objects)
        if (object) object->SetActive(effect.enable);
    for (const ColorChangeEffectForImage& effect : state.colorChangeEffectForImage)
      for (const auto& image : effect.images)
        if (image) image->color = effect.color;
    for (const ColorChangeEffectForText& effect : state.colorChangeEffectForText)
      for (const auto& text : effect.texts)
        if (text) text->color = effect.color;
    for (const TextChangeEffectForText& effect : state.textChangeEffectForText)
      for (const auto& text : effect.texts)
        if (text) text->text = effect.text;
    // Actions see the entry's visual changes already applied. They must not add or remove entries
    // in `states`, which is being iterated.
    for (const auto& action : state.actionForEffect)
      if (action) action();
  }
}
