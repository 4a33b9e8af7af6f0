#pragma once
// The templates of the shared UI effects, built with the game's look: the
// toast of each theme, the floating text, the icon effect, the coin burst,
// the confetti fountain and the cell-collection particles.

#include "platform/scene/template.h"
#include "ui/framework/ui_look.h"

class UIEffects;

namespace ui {

// A panel in the theme's panel colour with a centred message that rises
// 200 units over 2 s while it fades.
platform::Template ToastTemplate(const Theme& theme);
// A text in the theme's accent with a canvas group (its fade).
platform::Template FloatingTextTemplate(const Theme& theme);
// An image for icon pops and zooms.
platform::Template IconEffectTemplate();
// Gold coins thrown all round, falling and fading in 0.7 s.
platform::Template CoinBurstTemplate();
// Coloured paper thrown upwards for 0.6 s, each piece falling for 2.2 s.
platform::Template ConfettiFountainTemplate();
// Cell icons rising in a fan; stays in place, played again at each collection.
platform::Template CellCollectionParticlesTemplate();

// Every template field of the effects: toasts of both themes, the other
// effects in `theme`.
void UseEffectTemplates(UIEffects& effects, const Theme& theme);

}  // namespace ui
