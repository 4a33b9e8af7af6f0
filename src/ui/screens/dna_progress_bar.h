#pragma once
// DNAProgressBar: the DNA held against the cap on the gameplay screen, as a
// bar that fills smoothly and the text "50/200" (short forms). While active
// it hears every DNA change (each second's regeneration, every purchase).
//
// Each frame, after the frame's updates, the fill moves by SmoothStep(fill,
// target, 0.07) — 0.014014 of the remaining distance — and settles on the
// target once within half a pixel, so a full bar stops being redrawn.
// HightLight(true) draws the bar above every screen (sorting layer "UI",
// order 1: the game lists no such layer, so it sorts with the default one,
// above the screens at order 0 and below the dialogs at order 100), shows
// its glow and makes its own button refuse taps, while the DNA upgrade
// screen is open over the gameplay screen.

#include "core/data/currency_dna_config_data.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

class DNAProgressBar final : public platform::Component {
 public:
  static constexpr float kSmoothing = 0.07F;
  static constexpr const char* kHighlightLayer = "UI";
  static constexpr int kHighlightOrder = 1;

  platform::Ref<platform::Image> image;  // the filled part
  platform::Ref<platform::Text> text;
  platform::Ref<platform::GameObject> glowImage;
  platform::Ref<platform::Button> button;  // opens the DNA upgrades
  float previousVal = 0;                   // the fill the bar moves towards

  // The target is DNA ÷ cap (0 for a cap of 0 or a quotient that is not a
  // finite number); the text the two in short form.
  void OnUpdate(const CurrencyDNAConfigData& record);
  void HightLight(bool highlight);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
};
