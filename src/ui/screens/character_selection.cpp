/*
 * Fills the selection popup with items for the selectable models, each drawn to match its model's
 * state. As the show animation starts, Init destroys the previous items, reads the models afresh,
 * picks a template by state and has the new item draw itself from its own copy of the record. A
 * tap passes that record to the opener's callback. A routine started at the end then makes the
 * panel redo its layout.
 */
#include "ui/screens/character_selection.h"

#include "core/game/game_manager.h"
#include "core/game/model_moves.h"
#include "platform/scene/world.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_group.h"
#include "ui/screens/art_sprite.h"

namespace {

// The art of a model's picture: coloured once playable, the theme's
// silhouette while locked.
std::string_view PictureOf(const ModelDefinition& model, ModelState state) {
  if (state != ModelState::Locked) return model.coloredSprite;
  return GameManager::currentThemeIsBlue() ? model.blueSprite : model.brownSprite;
}

}  // namespace

void CharacterSelectionButton::UpdateData(const CharacterSelectionData& data) {
  if (image && data.modelInfo) {
    image->sprite = ui::ArtSprite(data.modelInfo->frontFaceImage);
    image->preserveAspect = true;
  }
  if (text) text->text = ProgressPercentText(data.progress);
}

void CharacterSelectionItem::DisplayAs(ModelState state) {
  if (characterTitle) characterTitle->text = data.characterName;
  const bool showsBar = state == ModelState::Unlocked;
  if (progressImage) {
    progressImage->SetEnabled(showsBar);
    progressImage->fillAmount = showsBar ? data.progress : 0;
  }
  if (textOverProgress) {
    textOverProgress->text = state == ModelState::Completed ? "COMPLETED"
                             : state == ModelState::Locked  ? "LOCKED"
                                                            : ProgressPercentText(data.progress);
  }
  if (characterImage && data.modelInfo) characterImage->sprite = ui::ArtSprite(PictureOf(*data.modelInfo, state));
}

void CharacterSelectionPopup::OnDisplayAnimationStart() {
  AbstractPopup::OnDisplayAnimationStart();
  if (closeBtn) {
    // Removing this popup's earlier listener first keeps a single handler when the popup is shown
    // again; otherwise one tap would call Hide repeatedly.
    closeBtn->onClick.Remove(this);
    closeBtn->onClick.Add(this, [this] { Hide(); });
  }
  Init();
}

void CharacterSelectionPopup::Init() {
  for (const platform::Ref<CharacterSelectionItem>& item : views) {
    if (item) platform::Destroy(item->gameObject());
  }
  views.clear();
  GameManager& game = GameManager::Live();
  datas = SelectableModels(game);
  for (const CharacterSelectionData& record : datas) {
    const bool unlocked = record.modelStatedata->modelUnlockStatus == LockStatus::Unlocked;
    const bool completed = record.modelStatedata->modelBodyCompletedStatus == CompletedStatus::Completed;
    // The lock is tested first, so a locked model whose body is marked completed still counts as
    // Locked.
    const ModelState state = !unlocked ? ModelState::Locked : completed ? ModelState::Completed : ModelState::Unlocked;
    const platform::Template& source = state == ModelState::Locked      ? templateLocked
                                       : state == ModelState::Completed ? templateCompleted
                                                                        : templateUnlocked;
    CharacterSelectionItem* item = platform::Instantiate<CharacterSelectionItem>(source, layoutParent.get());
    // A model that gets no item is skipped but stays in datas, so views and datas need not match
    // index for index.
    if (item == nullptr) continue;
    item->gameObject().SetActive(true);
    views.emplace_back(item);
    item->data = record;
    item->DisplayAs(state);
    if (item->button) {
      // The record is captured by value, because the next Init replaces datas and a reference into
      // it would dangle. The callback itself is read at the tap, so the opener may set it after
      // the list is built.
      item->button->onClick.Add(this, [this, record] {
        if (onModelClicked) onModelClicked(record);
      });
    }
  }
  game.StartRoutine(DelayCall(popupTarget));
}

platform::Routine CharacterSelectionPopup::DelayCall(platform::Ref<platform::GameObject> target) {
  co_await platform::WaitFrames(2);
  if (!target) co_return;
  // The lambda refers to the routine's by-value parameter, which lives in the coroutine frame
  // across the waits. The panel itself may be destroyed during a wait, so the Ref is tested again
  // before the second toggle.
  const auto toggle = [&target](bool on) {
    for (platform::LayoutGroup* group : target->GetComponentsInChildren<platform::LayoutGroup>(true)) {
      group->SetEnabled(on);
    }
    for (platform::ContentSizeFitter* fitter : target->GetComponentsInChildren<platform::ContentSizeFitter>(true)) {
      fitter->SetEnabled(on);
    }
  };
  toggle(false);
  co_await platform::NextFrame();
  if (target) toggle(true);
}
