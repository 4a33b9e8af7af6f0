#pragma once
// UIEffects: the scene's shared UI feedback. Floating texts, icon pops, the
// zoom-and-fade of an element icon and the coin burst come from one object
// pool and go back to it when their tweens end; toasts, confetti fountains
// and the cell-collection particles are shown from their templates.
//
// - Positions are world positions: the canvas point the effect's pivot is
//   placed on. Floating effects and toasts are parented under targetParent.
// - Toasts: a toast whose text is already on screen restarts that toast's
//   rise and fade instead of stacking a copy; at most kMostToastsShown
//   different toasts show at once, and a new one beyond that ends the
//   oldest. Toasts made from the theme's template are kept for reuse.
// - Confetti: a fountain copy at a point of the bottom edge of targetParent's
//   canvas (viewport point (x, y) is canvas point (x × width, y × height));
//   the corner fountains throw up-right from the left corner and up-left
//   from the right one.
// Missing templates are authoring errors: logged, and nothing is shown.

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/math/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/sprite.h"
#include "platform/ui/ui_particle_burst.h"
#include "ui/framework/object_pool.h"
#include "ui/framework/toast_notification_animation.h"

class UIEffects : public platform::Component {
 public:
  static constexpr std::size_t kMostToastsShown = 3;
  static constexpr float kTextRise = 120;
  static constexpr float kImageRise = 100;
  static constexpr double kImageFloatSeconds = 0.3;
  // Degrees the corner fountains lean from the template's direction.
  static constexpr float kCornerLean = 45;

  platform::Template buttonEffect;      // an image: icon pops and zooms
  platform::Template buttonTextEffect;  // a text with a canvas group: floating texts
  platform::Template coinSpentEffect;   // a particle burst on its root
  platform::Ref<platform::UIParticleBurst> particleSystemForCollection;  // optional
  platform::Template toastTemplateForText1;  // blue theme
  platform::Template toastTemplateForText2;  // brown theme
  platform::Ref<platform::GameObject> targetParent;
  platform::Template fountainEffectTemplate;  // a particle burst on its root

  void DisplayToastMessage(std::string_view message);
  // "Not enough DNA".
  void DisplayToastMessageForNotEnoughCells();
  void ToastMessage(ToastNotificationAnimation& toast);

  void DoCellCollectionParticleEffect();
  void DoScoreFloatingEffectForImage(const platform::Sprite& sprite, platform::Vec3 position);
  void DoZoomAndPumpEffectForImage(const platform::Sprite& sprite, platform::Vec3 position, float scale = 1.2F,
                                   float time = 1.0F);
  void DoScoreFloatingEffectForText(std::string_view text, platform::Vec3 position, float time = 0.5F);
  void DoCoinSprentEffect(platform::Vec3 position);
  void DisplayConfettiBottomCenter();
  void DisplayConfettiBottomBothCorner();

  // The toasts on screen, oldest first.
  std::vector<ToastNotificationAnimation*> ShownToasts();
  const ObjectPool& pool() const { return pool_; }

 protected:
  void Awake() override;

 private:
  // A pooled copy under targetParent at the position, at scale 1; null (logged)
  // when the template or the parent is missing.
  platform::GameObject* SpawnAt(const platform::Template& source, platform::Vec3 position, std::string_view what);
  // The toast already showing this text, restarted as the newest; false when none.
  bool RestartShown(std::string_view message);
  void Show(ToastNotificationAnimation& toast);
  void PruneToasts();
  // A fountain copy at the viewport point, its burst turned by `lean` degrees.
  void Fountain(platform::Vec2 viewport, float lean);

  ObjectPool pool_;
  std::vector<platform::Ref<ToastNotificationAnimation>> toasts_;  // oldest first
};
