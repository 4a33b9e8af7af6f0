/*
 * Shows a row's status and moves its progress bar. DisplayAs and DisplayButtonAsActive switch the
 * row's objects directly, then pass a state name to stateChangeUtility for the rest of the look.
 * The bar has two values: fillAmount here is the target and the image's own is what is drawn;
 * OnEnable makes them equal and LateUpdate closes any later gap.
 */
#include "ui/screens/scroll_view_element_item_view.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/engine.h"
#include "ui/screens/bar_fill.h"

namespace {

void Show(const platform::Ref<platform::Text>& text, bool shown) {
  if (text) text->gameObject().SetActive(shown);
}

std::string Upper(std::string text) {
  // std::toupper is undefined for negative values, which a plain char may hold, hence the cast.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

}  // namespace

std::string_view ScrollViewElementItemView::StateName(ElementStatus status) {
  switch (status) {
    case ElementStatus::Locked: return "Locked";
    case ElementStatus::Unlocked: return "Unlocked";
    case ElementStatus::Completed: return "Completed";
    case ElementStatus::LockedAndNeedToActivate: return "LockedAndNeedToActivate";
  }
  // Reached only by a value outside the enum, which counts as locked.
  return "Locked";
}

void ScrollViewElementItemView::DisplayAs(ElementStatus status) {
  switch (status) {
    case ElementStatus::Completed:
      Show(buttionSmallTextView, false);
      Show(subtitleTextView, true);
      break;
    case ElementStatus::Unlocked:
      if (buttonViewForDisable) buttonViewForDisable->gameObject().SetActive(true);
      Show(subtitleTextView, true);
      Show(buttionSmallTextView, true);
      break;
    case ElementStatus::Locked:
      Show(subtitleTextView, false);
      Show(buttionSmallTextView, false);
      break;
    // The texts keep their visibility from the last status; the title and the named state are
    // still applied below.
    case ElementStatus::LockedAndNeedToActivate: break;
  }
  if (bodyPart) {
    if (titleTextView) titleTextView->text = Upper(bodyPart->elementNameInUpper);
    elementType = bodyPart->data->elementType;
  }
  if (stateChangeUtility) stateChangeUtility->DoEffect(StateName(status));
}

void ScrollViewElementItemView::DisplayButtonAsActive(bool active) {
  if (buttonView) buttonView->gameObject().SetActive(active);
  if (buttonViewForDisable) buttonViewForDisable->gameObject().SetActive(!active);
  if (stateChangeUtility) stateChangeUtility->DoEffect(active ? "enable" : "disable");
}

void ScrollViewElementItemView::OnEnable() {
  if (progressBarView) progressBarView->fillAmount = fillAmount;
  Show(extraInfo, false);
  Show(rangeTextView, false);
}

void ScrollViewElementItemView::LateUpdate() {
  if (!progressBarView) return;
  platform::Image& bar = *progressBarView;
  if (bar.fillAmount == fillAmount) return;
  // A 0.02 s frame gives a step of 0.1, so a bar going from 0 to 1 is eased to 0.1, then 0.19.
  // Frames over 0.2 s would overshoot without the cap at 1 below.
  const float step = static_cast<float>(platform::Engine::Current().time().deltaTime) * kFillEaseRate;
  const float eased = bar.fillAmount + (fillAmount - bar.fillAmount) * std::min(step, 1.0F);
  bar.fillAmount = SettleFill(bar, eased, fillAmount);
}
