/*
 * Shows or hides the bubble and, when a hidden one appears, grows its body from a hundredth to
 * full size; showing it again while visible does not restart the pop.
 */
#include "ui/screens/circle_bonus_components.h"

#include "platform/tween/tween_runner.h"

void CircleBonusComponents::Display(bool show) {
  platform::GameObject* root = rootObject.get();
  if (root == nullptr) return;
  // activeSelf must be read before SetActive changes it, or no show would count as an appearance.
  const bool appears = show && !root->activeSelf();
  root->SetActive(show);
  platform::RectTransform* body = startTransform.get();
  if (!appears || body == nullptr) return;
  body->localScale = platform::Vec3::One() * 0.01F;
  platform::Tweens()
      .Scale(body->gameObject(), platform::Vec3::One(), kPopInSeconds)
      .SetEase(platform::EaseType::easeOutBack);
}

void CircleBonusComponents::DisplayProgress(float progress) {
  if (fillUpImage) fillUpImage->fillAmount = progress;
}
