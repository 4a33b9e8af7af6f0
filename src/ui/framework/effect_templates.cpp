/*
 * Describes each shared effect as a template: a name, a rect transform kind and a build function
 * that fills the root it is given. The toast and the floating text take their look from a theme,
 * while the coins, confetti and cells are particle bursts set up through one helper. Nothing is
 * played here; UseEffectTemplates only stores templates in the UIEffects it is handed.
 */
#include "ui/framework/effect_templates.h"

#include <utility>

#include "platform/ui/canvas_group.h"
#include "platform/ui/sprite_source.h"
#include "platform/ui/ui_object.h"
#include "platform/ui/ui_particle_burst.h"
#include "ui/framework/toast_notification_animation.h"
#include "ui/framework/ui_effects.h"

namespace ui {

using platform::Color;
using platform::GameObject;
using platform::Template;
using platform::TransformKind;
using platform::UIParticleBurst;

namespace {

// Effects lie over the screen without taking its presses.
platform::CanvasGroup& SeeThroughGroup(GameObject& root) {
  // One group on the root covers all its children, and it is returned so that the toast can also
  // fade the whole through it.
  auto& group = root.AddComponent<platform::CanvasGroup>();
  group.interactable = false;
  group.blocksRaycasts = false;
  return group;
}

// A burst from the centre of a root of no size.
void Burst(GameObject& root, platform::ParticleBurstSettings settings) {
  platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {0, 0}});
  root.AddComponent<UIParticleBurst>(std::move(settings));
}

}  // namespace

Template ToastTemplate(const Theme& theme) {
  // The theme is captured by copy, because the build function can run after the caller's theme is
  // gone.
  return {.name = "Toast (" + theme.name + ")",
          .build =
              [theme](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {840, 130}});
                auto& toast = root.AddComponent<ToastNotificationAnimation>();
                toast.groupAlpha = &SeeThroughGroup(root);
                Panel(root, theme.panel).raycastTarget = false;
                // Starts empty; the toast keeps the label so that a message can be put in once a
                // copy exists.
                toast.text = &Label(root, "Message", "", Stretch(24), theme, kBodySize,
                                    platform::TextAnchor::MiddleCenter);
                toast.targetPos = 200;
                toast.time = 2;
              },
          .kind = TransformKind::Rect};
}

Template FloatingTextTemplate(const Theme& theme) {
  return {.name = "Floating text (" + theme.name + ")",
          .build =
              [theme](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {420, 90}});
                SeeThroughGroup(root);
                Label(root, "Text", "", Stretch(), theme, kHeadingSize + 8, platform::TextAnchor::MiddleCenter).color =
                    theme.accent;
              },
          .kind = TransformKind::Rect};
}

Template IconEffectTemplate() {
  return {.name = "Icon effect",
          .build =
              [](GameObject& root) {
                platform::ApplyPlacement(root.EnsureRectTransform(), {.sizeDelta = {120, 120}});
                // This root has no canvas group, so the image itself must let presses through.
                Paint(root, Color::White(), "ui/icon_cell").raycastTarget = false;
              },
          .kind = TransformKind::Rect};
}

Template CoinBurstTemplate() {
  return {.name = "Coin burst",
          .build =
              [](GameObject& root) {
                // Over its 0.7 s gravity takes 980 (1400 × 0.7) from a coin's upward speed, more
                // than the fastest start of 550, so every coin ends up falling. The sprite is
                // looked up when a copy is built, not when the template is made.
                Burst(root, {.count = 14,
                             .minSpeed = 250,
                             .maxSpeed = 550,
                             .gravity = {0, -1400},
                             .minSpin = -180,
                             .maxSpin = 180,
                             .lifetime = 0.7F,
                             .size = {34, 34},
                             .endScale = 0.6F,
                             .palette = {{1, 0.84F, 0.2F, 1}, {1, 0.72F, 0.1F, 1}, {1, 0.93F, 0.55F, 1}},
                             .sprite = platform::SpriteSource::Current().Find("ui/knob")});
              },
          .kind = TransformKind::Rect};
}

Template ConfettiFountainTemplate() {
  return {.name = "Confetti fountain",
          .build =
              [](GameObject& root) {
                // Pieces leave over 0.6 s and live 2.2 s each, so the last one goes about 2.8 s
                // after the start. Any new lifetime or emitDuration shifts that end.
                Burst(root, {.count = 70,
                             .spread = 40,
                             .minSpeed = 1400,
                             .maxSpeed = 2100,
                             .gravity = {0, -1600},
                             .minSpin = -540,
                             .maxSpin = 540,
                             .lifetime = 2.2F,
                             .emitDuration = 0.6F,
                             .size = {18, 30},
                             .endColor = Color::White().WithAlpha(0.2F),
                             .palette = {{0.96F, 0.26F, 0.21F, 1}, {1, 0.76F, 0.03F, 1}, {0.3F, 0.69F, 0.31F, 1},
                                         {0.13F, 0.59F, 0.95F, 1}, {0.61F, 0.15F, 0.69F, 1}, {1, 0.6F, 0.8F, 1}}});
              },
          .kind = TransformKind::Rect};
}

Template CellCollectionParticlesTemplate() {
  return {.name = "Cell collection particles",
          .build =
              [](GameObject& root) {
                // Gravity takes only 240 (300 × 0.8) from the upward speed, so the faster cells
                // are still rising when they end. With playOnEnable off and Stop as the end, the
                // object stays and must be started by its user for each collection.
                Burst(root, {.count = 18,
                             .spread = 120,
                             .minSpeed = 200,
                             .maxSpeed = 420,
                             .gravity = {0, -300},
                             .lifetime = 0.8F,
                             .size = {40, 40},
                             .endScale = 0.3F,
                             .sprite = platform::SpriteSource::Current().Find("ui/icon_cell"),
                             .playOnEnable = false,
                             .endAction = platform::BurstEnd::Stop});
              },
          .kind = TransformKind::Rect};
}

// The two toasts keep their fixed blue and brown looks whatever `theme` is. The cell particles are
// not set here; whoever needs them takes that template directly.
void UseEffectTemplates(UIEffects& effects, const Theme& theme) {
  effects.buttonEffect = IconEffectTemplate();
  effects.buttonTextEffect = FloatingTextTemplate(theme);
  effects.coinSpentEffect = CoinBurstTemplate();
  effects.toastTemplateForText1 = ToastTemplate(Theme::Blue());
  effects.toastTemplateForText2 = ToastTemplate(Theme::Brown());
  effects.fountainEffectTemplate = ConfettiFountainTemplate();
}

}  // namespace ui
