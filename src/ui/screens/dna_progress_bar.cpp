/*
 * Turns DNA change events into a target fill and a text, then lets the frame loop ease the image
 * there. OnUpdate writes the text at once but only stores the target in previousVal; LateUpdate is
 * what moves the fill. OnEnable and OnDisable bracket the subscription, so an inactive bar hears
 * nothing and catches up when enabled.
 */
#include "ui/screens/dna_progress_bar.h"

#include <algorithm>

#include "core/game/game_manager.h"
#include "platform/scene/world.h"
#include "platform/ui/sorting_override.h"
#include "ui/screens/bar_fill.h"

namespace {

// Unity's SmoothStep: the weight of `to` at t, eased in and out.
float SmoothStep(float from, float to, float t) {
  t = std::clamp(t, 0.0F, 1.0F);
  t = -2.0F * t * t * t + 3.0F * t * t;
  return to * t + from * (1.0F - t);
}

}  // namespace

void DNAProgressBar::OnUpdate(const CurrencyDNAConfigData& record) {
  const MyCurrency::IdleCurrency cap = record.maxAmount.maxValue;
  const MyCurrency::IdleCurrency dna = record.GetCurrentDNA();
  previousVal = cap > MyCurrency::IdleCurrency::Zero
                    ? FillFraction(static_cast<double>(MyCurrency::IdleCurrency::Divide(dna, cap)))
                    : 0;
  if (text) text->text = dna.ToStringInCurrency() + "/" + cap.ToStringInCurrency();
}

void DNAProgressBar::HightLight(bool highlight) {
  platform::GameObject& bar = gameObject();
  platform::SortingOverride* layer = bar.GetComponent<platform::SortingOverride>();
  if (highlight) {
    if (layer == nullptr) layer = &bar.AddComponent<platform::SortingOverride>();
    layer->layerName = kHighlightLayer;
    layer->order = kHighlightOrder;
  } else if (layer != nullptr) {
    // Without its own layer the bar sorts with its surroundings again.
    platform::DestroyImmediate(*layer);
  }
  if (glowImage) glowImage->SetActive(highlight);
  if (button) button->interactable = !highlight;
}

void DNAProgressBar::OnEnable() {
  // The event reports later changes only, so the present amount is drawn first.
  if (const platform::Ref<GameManager>& game = GameManager::Instance();
      game && game->gameDatabase != nullptr && game->gameDatabase->dnaConfigData) {
    OnUpdate(*game->gameDatabase->dnaConfigData);
  }
  GameManager::onDNAUpdate().Add(this, [this](const CurrencyDNAConfigData& record) { OnUpdate(record); });
}

void DNAProgressBar::OnDisable() { GameManager::onDNAUpdate().Remove(this); }

void DNAProgressBar::LateUpdate() {
  // Once SettleFill has returned the target itself, the two are equal and the image is left
  // untouched.
  if (!image || image->fillAmount == previousVal) return;
  platform::Image& fill = *image;
  fill.fillAmount = SettleFill(fill, SmoothStep(fill.fillAmount, previousVal, kSmoothing), previousVal);
}
