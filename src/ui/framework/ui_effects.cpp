/*
 * Spawns short-lived UI feedback under targetParent and sees to its end. A floating effect starts
 * in SpawnAt, which takes a pooled copy and resets its scale and place, and ends in a tween whose
 * completion recycles it; the place must be set before Rise reads it. Toasts pass through Show,
 * which keeps toasts_ in order of age and within its limit, while finished ones are dropped by
 * PruneToasts when the list is next used. Confetti is instantiated afresh on each call and
 * bypasses the pool.
 */
#include "ui/framework/ui_effects.h"

#include <algorithm>
#include <string>

#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "platform/tween/tween_runner.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_layout.h"

using platform::GameObject;
using platform::Vec2;
using platform::Vec3;

namespace {

constexpr std::string_view kModule = "UI EFFECTS";
constexpr double kFadeShare = 0.9;  // floating effects are gone just before they stop

void Missing(std::string_view what) {
  platform::Log::Error(kModule, std::string(what) + ": no template or no targetParent set; nothing shown");
}

// Fits a std::function's own buffer: completing an effect allocates nothing.
auto RecycleWhenDone(GameObject& copy) {
  // Holds a Ref, not a plain reference, because the copy may be destroyed while its tween runs;
  // the Ref is then empty and nothing is recycled.
  return [copy = platform::Ref<GameObject>(copy)] {
    if (copy) ObjectPool::Recycle(*copy);
  };
}

// The icon effects' image, showing the sprite at its own size (when it has
// one) and fully opaque; fading out over `seconds`.
void ShowSprite(GameObject& copy, const platform::Sprite& sprite, double seconds) {
  auto* image = copy.GetComponentInChildren<platform::Image>(true);
  if (image == nullptr) return;
  image->sprite = sprite;
  // A sprite without a size would shrink the image to nothing, so the image then keeps the size it
  // had.
  if (sprite.size.x > 0 && sprite.size.y > 0) image->SetNativeSize();
  // A reused copy can still carry the alpha its last fade ended on, which is 0 after a full run.
  image->SetAlpha(1);
  platform::Tweens().Alpha(*image, 0, seconds).SetFrom(1.0F);
}

// Up by `rise` over `seconds`, then back to the pool.
void Rise(GameObject& copy, float rise, double seconds) {
  // The target is relative to where the copy stands now: from y 40, a rise of 120 ends at 160.
  // Completion recycles the copy, so a fade running beside it must not last longer than this
  // tween.
  platform::RectTransform& rect = *copy.rectTransform();
  platform::Tweens()
      .MoveAnchored(rect, platform::Axis::Y, rect.anchoredPosition.y + rise, seconds)
      .OnComplete(RecycleWhenDone(copy));
}

}  // namespace

void UIEffects::Awake() { toasts_.reserve(kMostToastsShown + 1); }

// [toasts] --------------------------------------------------------------------

void UIEffects::DisplayToastMessage(std::string_view message) {
  // Asked before a template is needed, so repeating a text that is on screen spawns nothing.
  if (RestartShown(message)) return;
  const platform::Template& source =
      GameManager::currentThemeIsBlue() ? toastTemplateForText1 : toastTemplateForText2;
  if (!source || !targetParent) {
    Missing("toast");
    return;
  }
  GameObject& copy = pool_.Spawn(source, targetParent.get());
  auto* toast = copy.GetComponentInChildren<ToastNotificationAnimation>(true);
  // Without the component nothing would ever end this copy, so it goes straight back to the pool.
  if (toast == nullptr) {
    platform::Log::Error(kModule, "toast template '" + source.name + "' has no ToastNotificationAnimation");
    ObjectPool::Recycle(copy);
    return;
  }
  toast->keepWhenDone = true;
  if (toast->text) toast->text->text = message;
  Show(*toast);
}

void UIEffects::DisplayToastMessageForNotEnoughCells() { DisplayToastMessage("Not enough DNA"); }

void UIEffects::ToastMessage(ToastNotificationAnimation& toast) {
  PruneToasts();
  // Looks for the toast itself before comparing texts. A toast already listed would otherwise
  // match its own text, be restarted, and then be ended at once by OnDone.
  const bool shown = std::ranges::find(toasts_, platform::Ref<ToastNotificationAnimation>(toast)) != toasts_.end();
  if (!shown && toast.text && RestartShown(toast.text->text)) {
    toast.OnDone();  // the same text is on screen already
    return;
  }
  Show(toast);
}

bool UIEffects::RestartShown(std::string_view message) {
  PruneToasts();
  const auto same = std::ranges::find_if(toasts_, [&](const platform::Ref<ToastNotificationAnimation>& shown) {
    return shown->text && shown->text->text == message;
  });
  if (same == toasts_.end()) return false;
  Show(**same);
  return true;
}

void UIEffects::Show(ToastNotificationAnimation& toast) {
  PruneToasts();
  GameObject& object = toast.gameObject();
  if (targetParent && object.parent() != targetParent.get()) object.SetParent(targetParent.get());
  object.SetAsLastSibling();  // over the effects already shown
  object.transform().localScale = Vec3::One();
  // Taken out before the count, so a restart ends no other toast: with A, B, C shown, restarting A
  // gives B, C, A, while a new D ends A and gives B, C, D.
  std::erase(toasts_, platform::Ref<ToastNotificationAnimation>(toast));  // shown again: now the newest
  while (toasts_.size() >= kMostToastsShown) {
    // Copied and taken off the list first: the erase can't invalidate it, and code run by OnDone
    // sees a list without it.
    const platform::Ref<ToastNotificationAnimation> oldest = toasts_.front();
    toasts_.erase(toasts_.begin());
    if (oldest) oldest->OnDone();
  }
  toasts_.emplace_back(toast);
  object.SetActive(true);
  toast.StartAimation();
}

// Leaves only toasts that exist and are running, which is why RestartShown can dereference the
// entries unchecked.
void UIEffects::PruneToasts() {
  std::erase_if(toasts_, [](const platform::Ref<ToastNotificationAnimation>& toast) {
    return !toast || !toast->isRunning();
  });
}

std::vector<ToastNotificationAnimation*> UIEffects::ShownToasts() {
  PruneToasts();
  std::vector<ToastNotificationAnimation*> shown;
  for (const auto& toast : toasts_) shown.push_back(toast.get());
  return shown;
}

// [floating effects] ----------------------------------------------------------

GameObject* UIEffects::SpawnAt(const platform::Template& source, Vec3 position, std::string_view what) {
  if (!source || !targetParent) {
    Missing(what);
    return nullptr;
  }
  GameObject& copy = pool_.Spawn(source, targetParent.get());
  // A zoom leaves its copy enlarged, to 1.2 by default, and floating icons are spawned from the
  // same template.
  copy.transform().localScale = Vec3::One();
  platform::SetCanvasPosition(copy.EnsureRectTransform(), {position.x, position.y});
  return &copy;
}

void UIEffects::DoScoreFloatingEffectForText(std::string_view text, Vec3 position, float time) {
  GameObject* copy = SpawnAt(buttonTextEffect, position, "floating text");
  if (copy == nullptr) return;
  if (auto* label = copy->GetComponentInChildren<platform::Text>(true)) label->text = text;
  if (auto* group = copy->GetComponentInChildren<platform::CanvasGroup>(true)) {
    group->alpha = 1;
    // With the default 0.5 seconds the text is fully faded at 0.45, before Rise's completion
    // recycles it.
    platform::Tweens().Alpha(*group, 0, time * kFadeShare).SetFrom(1.0F);
  }
  Rise(*copy, kTextRise, time);
}

void UIEffects::DoScoreFloatingEffectForImage(const platform::Sprite& sprite, Vec3 position) {
  GameObject* copy = SpawnAt(buttonEffect, position, "floating icon");
  if (copy == nullptr) return;
  ShowSprite(*copy, sprite, kImageFloatSeconds);
  Rise(*copy, kImageRise, kImageFloatSeconds);
}

void UIEffects::DoZoomAndPumpEffectForImage(const platform::Sprite& sprite, Vec3 position, float scale, float time) {
  GameObject* copy = SpawnAt(buttonEffect, position, "icon zoom");
  if (copy == nullptr) return;
  ShowSprite(*copy, sprite, time * kFadeShare);
  platform::Tweens().Scale(*copy, Vec3::All(scale), time).OnComplete(RecycleWhenDone(*copy));
}

void UIEffects::DoCoinSprentEffect(Vec3 position) {
  GameObject* copy = SpawnAt(coinSpentEffect, position, "coin burst");
  if (copy == nullptr) return;
  auto* burst = copy->GetComponent<platform::UIParticleBurst>();
  if (burst == nullptr) {
    platform::Log::Error(kModule, "coin burst template '" + coinSpentEffect.name + "' has no burst on its root");
    ObjectPool::Recycle(*copy);
    return;
  }
  // Ends by going back to the pool.
  burst->settings.endAction = platform::BurstEnd::Deactivate;
  // A copy that is already playing once spawned is not started a second time.
  if (!burst->isPlaying()) burst->Play();
}

// [particles] -----------------------------------------------------------------

void UIEffects::DoCellCollectionParticleEffect() {
  if (!particleSystemForCollection) return;
  for (platform::UIParticleBurst* burst : particleSystemForCollection->GetComponentsInChildren<platform::UIParticleBurst>())
    burst->Play();
}

void UIEffects::DisplayConfettiBottomCenter() { Fountain({0.5F, 0}, 0); }

void UIEffects::DisplayConfettiBottomBothCorner() {
  Fountain({0, 0}, -kCornerLean);  // up and to the right
  Fountain({1, 0}, kCornerLean);   // up and to the left
}

void UIEffects::Fountain(Vec2 viewport, float lean) {
  if (!fountainEffectTemplate || !targetParent) {
    Missing("confetti");
    return;
  }
  const platform::Canvas* canvas = platform::RootCanvas(*targetParent);
  // On a 1080 by 1920 canvas, viewport (0.5, 0) becomes (540, 0) and (1, 0) becomes (1080, 0).
  // Without a canvas the size is zero and every fountain lands on (0, 0).
  const Vec2 size = canvas != nullptr ? canvas->size() : Vec2{};
  GameObject& copy = platform::Instantiate(fountainEffectTemplate, targetParent.get());
  copy.transform().localScale = Vec3::One();
  platform::SetCanvasPosition(copy.EnsureRectTransform(), {viewport.x * size.x, viewport.y * size.y});
  // The lean is added to the direction the template gives. That works because each copy is new; on
  // a reused copy the leans would add up.
  for (platform::UIParticleBurst* burst : copy.GetComponentsInChildren<platform::UIParticleBurst>(true))
    burst->settings.direction += lean;
}
