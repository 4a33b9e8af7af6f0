// GamePlayView: choosing, unlocking, downloading and switching models.

#include <memory>

#include "core/game/game_manager.h"
#include "core/game/model_moves.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/tween/tween_runner.h"
#include "presentation/geometry_manager.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/data_bundle.h"
#include "ui/framework/effects_util.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_input_switch.h"
#include "ui/screens/art_sprite.h"
#include "ui/screens/character_selection.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/unlock_model_view.h"

namespace {

constexpr std::string_view kModule = "MODELS";

// Searches the current world again on each call and keeps nothing, so callers test the result for
// null before they use it.
PopupUIManager* Factory() { return platform::Engine::Current().world().FindObjectOfType<PopupUIManager>(); }

// The model's body entry, or null when the scene has no body for it (no
// geometry manager, or a model it does not hold): such a model shows its
// picture and needs nothing fetched.
GeometryManager::ModelInfo* BodyOf(ModelType model) {
  // The result points into the manager's own modelInfos, so use it at once and don't keep it
  // across calls that may change that list.
  GeometryManager* bodies = GeometryManager::Instance().get();
  if (bodies == nullptr) return nullptr;
  for (GeometryManager::ModelInfo& info : bodies->modelInfos) {
    if (info.modelType == model) return &info;
  }
  return nullptr;
}

// True when no fetch is needed: the model has no body entry, its body is ready, or its pack
// belongs to the project. The null test must come first, as the other two read the entry. A false
// result therefore also means that the geometry manager exists and holds this model.
bool CanShowAtOnce(ModelType model) {
  const GeometryManager::ModelInfo* body = BodyOf(model);
  return body == nullptr || body->isReady || body->contentPackType == ContentPackType::InProject;
}

// The key is turned into localized text first, so the log gets the same words as the message when
// there is no popup factory.
void Say(const std::string& key) {
  const std::string text = LocalizationManager::Live().GetText(key);
  if (PopupUIManager* factory = Factory()) {
    factory->ShowMessage(text);
  } else {
    platform::Log::Error(kModule, text);
  }
}

}  // namespace

// Reads the data afresh from whichever model is active at the moment of the call, which is why a
// switch calls it both before and after the mode changes.
void GamePlayView::UpdateModelProgressText() {
  if (!characterSelectionButton) return;
  GameManager& game = GameManager::Live();
  characterSelectionButton->UpdateData(game.GetCharacterSelectionData(game.currentActveModel));
}

void GamePlayView::OnModelSelectionButtonClicked() {
  GameManager::Live().PlayButtonClickSound();
  Pop(modelSwitchButtonView);
  PopupUIManager* factory = Factory();
  // Tests that the theme has a popup template before asking for the popup, because the code below
  // uses what it gets without a null test.
  if (factory == nullptr ||
      !PopupUIManager::ForTheme(factory->characterSelectionPopup1, factory->characterSelectionPopup2)) {
    platform::Log::Warning(kModule, "model selection: this build has no character selection popup; nothing opens");
    return;
  }
  AbstractPopup* opened = factory->GetCharacterSelectionPopup();
  if (auto* popup = dynamic_cast<CharacterSelectionPopup*>(opened)) {
    const platform::Ref<GamePlayView> self = this;
    const platform::Ref<CharacterSelectionPopup> shown = popup;
    // Set before Build and Display, so the popup already has its handler when it appears. The
    // click comes later, so both refs are tested again then.
    popup->onModelClicked = [self, shown](const CharacterSelectionData& data) {
      if (self && shown) self->OnModelSwitchButtonClicked(data, *shown);
    };
  }
  opened->Build();
  opened->Display();
}

void GamePlayView::OnModelSwitchButtonClicked(const CharacterSelectionData& data, AbstractPopup& popup) {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  popup.Hide();
  UpdateModelProgressText();
  // Picking the model already in play only closes the popup and refreshes the button; no unlock
  // check or switch animation follows.
  if (data.modelType == game.currentActveModel) return;
  UnlockOrSwitchModel(data);
}

void GamePlayView::UnlockOrSwitchModel(const CharacterSelectionData& data) {
  // Both branches end in the same download-or-switch step: an unlocked model goes there directly,
  // a locked one through the callback that its popup runs after payment.
  if (IsModelUnlocked(GameManager::Live(), data.modelType)) {
    CheckIfNeedToDownloadOrLoadBundleOtherwiseSwitchModel(data.modelType);
  } else {
    DisplayModelUnlockPopup(data.modelType);
  }
}

void GamePlayView::DisplayModelUnlockPopup(ModelType modelType) {
  GameManager& game = GameManager::Live();
  const ModelUnlockPrice* price = game.Config().modelUnlockPriceData.Find(modelType);
  PopupUIManager* factory = Factory();
  if (price == nullptr || factory == nullptr ||
      !PopupUIManager::ForTheme(factory->unlockModelViewTemplate1, factory->unlockModelViewTemplate2)) {
    platform::Log::Warning(kModule, "model unlock: no price for " + std::string(ToString(modelType)) +
                                        " or no unlock popup in this build; nothing opens");
    return;
  }
  AbstractPopup& view = *factory->GetModelUnlockPopupInstance();
  const platform::Ref<GamePlayView> self = this;
  // The model is captured by value, since this callback runs only after a successful payment. The
  // currency is ignored because the next step is the same for either one.
  DisplayModelUnlockWithCellNDiamondsPopup(game.GetCharacterSelectionData(modelType), view, *price,
                                           [self, modelType](ModelUnlockType) {
                                             if (self) self->CheckIfNeedToDownloadOrLoadBundleOtherwiseSwitchModel(modelType);
                                           });
}

void GamePlayView::DisplayModelUnlockWithCellNDiamondsPopup(const CharacterSelectionData& data, AbstractPopup& view,
                                                            const ModelUnlockPrice& price,
                                                            std::function<void(ModelUnlockType)> onUnlock) {
  // The fields and buttons below belong to this class alone. If the cast fails, the popup instance
  // has already been obtained, so its object is destroyed instead of being left in the scene.
  auto* popup = dynamic_cast<UnlockModelViewWithDiamonds*>(&view);
  if (popup == nullptr) {
    platform::Log::Error(kModule, "the model unlock popup holds no UnlockModelViewWithDiamonds; nothing opens");
    platform::Destroy(view.gameObject());
    return;
  }
  if (popup->image && data.modelInfo) popup->image->sprite = ui::ArtSprite(data.modelInfo->coloredSprite);
  if (popup->priceText) popup->priceText->text = price.cellPrice().ToStringInCurrency();
  if (popup->diamondPriceText) popup->diamondPriceText->text = std::to_string(price.diamondsPrice);
  popup->price = price;
  popup->onUnlock = std::move(onUnlock);
  popup->RefreshButtons();

  const platform::Ref<GamePlayView> self = this;
  const platform::Ref<UnlockModelViewWithDiamonds> shown = popup;
  const ModelType model = data.modelType;
  // Shared by both pay buttons. A refused unlock keeps the popup open with its buttons refreshed
  // and onUnlock untouched, so the player can try again or close it.
  const auto pay = [self, shown, model](ModelUnlockType currency) {
    if (!shown) return;
    GameManager& game = GameManager::Live();
    if (UnlockModel(game, model, currency) != ModelUnlock::Done) {
      shown->RefreshButtons();
      return;
    }
    game.PlayButtonClickSound();
    // Taken out of the popup before Hide, so the last step needs nothing from a popup that may be
    // gone by then. The screen is refreshed in between, so it shows the payment before the
    // download or switch begins.
    std::function<void(ModelUnlockType)> unlocked = std::move(shown->onUnlock);
    shown->Hide();
    if (self) self->RefreshWholeUI(true, true);
    if (unlocked) unlocked(currency);
  };
  if (popup->closeButton) {
    // Closing only hides the popup. onUnlock is not called, so nothing is paid and the active
    // model stays.
    popup->closeButton->onClick.Add(popup, [shown] {
      if (!shown) return;
      GameManager::Live().PlayButtonClickSound();
      shown->Hide();
    });
  }
  if (popup->unlockButton) popup->unlockButton->onClick.Add(popup, [pay] { pay(ModelUnlockType::Cell); });
  if (popup->unlockButtonForDiamonds) {
    popup->unlockButtonForDiamonds->onClick.Add(popup, [pay] { pay(ModelUnlockType::Diamond); });
  }
  popup->Build();
  popup->Display();
}

// Three outcomes: switch now, fetch the pack and then switch, or tell the player that storage is
// short. Instance() can be used without a null test in the second branch because CanShowAtOnce
// returns true when there is no manager.
void GamePlayView::CheckIfNeedToDownloadOrLoadBundleOtherwiseSwitchModel(ModelType modelType) {
  if (CanShowAtOnce(modelType)) {
    SwitchModelWithAnimation(modelType);
  } else if (GeometryManager::Instance()->IsEnoughStorageAvailable(modelType)) {
    DownloadModelIfNotDownloaded(modelType);
  } else {
    Say("popup_t67");
  }
}

void GamePlayView::DownloadModelIfNotDownloaded(ModelType modelType) {
  if (CanShowAtOnce(modelType)) return;
  PopupUIManager* factory = Factory();
  if (factory == nullptr) {
    platform::Log::Error(kModule, "no popup factory: the pack of " + std::string(ToString(modelType)) + " is not fetched");
    return;
  }
  PopupWithProgressbar* popup = factory->GetDownloadProgressbarPopup();
  // Shared by both download callbacks, which outlive this method. They change fillAmount in the
  // same bundle, so the icon set here goes along with each later update.
  auto progress = std::make_shared<DataBundle>();
  progress->Set("icon", ui::ArtSprite(GameManager::Live().Database().GetModelInfo(modelType).coloredSprite));
  popup->SetData(*progress);
  progress->Set("fillAmount", 0.0F);
  popup->UpdateView(*progress);
  popup->Build();
  popup->Display();

  const platform::Ref<GamePlayView> self = this;
  const platform::Ref<PopupWithProgressbar> shown = popup;
  GeometryManager::Instance()->DownloadContentPack(
      modelType,
      [shown, progress](float fraction) {
        // The popup may be gone while the download goes on; progress is then dropped and the
        // download is left alone.
        if (!shown) return;
        progress->Set("fillAmount", fraction);
        shown->UpdateView(*progress);
      },
      [self, shown, progress, modelType](bool success, std::shared_ptr<platform::AssetArchive> pack) {
        if (shown) {
          progress->Set("fillAmount", success ? 1.0F : 0.0F);
          if (success) shown->UpdateView(*progress);
          shown->Hide();
        }
        GeometryManager* bodies = GeometryManager::Instance().get();
        // The order of the tests matters: the pack is moved to the manager only after a successful
        // download and with a manager present. A failure of any of the three gives the same
        // message.
        if (!success || bodies == nullptr || !bodies->OnContentPackReceived(modelType, std::move(pack))) {
          Say("popup_t66");
          return;
        }
        // The pack has been handed over by now even if this screen is gone; only the switch is
        // skipped.
        if (self) self->SwitchModelWithAnimation(modelType);
      });
}

void GamePlayView::SwitchModelWithAnimation(ModelType modelType) {
  GameManager& game = GameManager::Live();
  UpdateModelProgressText();
  // Input stays off from here until the delayed call below turns it on again, so presses can't
  // disturb a switch half done.
  UIInputSwitch::SetActiveInput(false, *this);
  game.PlayButtonClickSound();
  DisplayUI(false);

  // Must be read before the mode changes, or the delayed call would no longer know which body to
  // hide.
  const ModelType previous = game.currentActveModel;
  game.SetModeWithAnimation(modelType);
  ShowBody(modelType);  // the geometry manager displays it, remembered as the last model
  UpdateModelProgressText();

  const platform::Ref<GamePlayView> self = this;
  // Waits for the game's animation time plus a margin, so the old body is hidden and the list
  // rebuilt only after the animation has had its time.
  platform::Tweens().DelayedCall(&gameObject(), game.animationTime + kSwitchMargin, [self, previous, modelType] {
    if (!self) return;
    GameManager& live = GameManager::Live();
    if (GeometryManager* bodies = GeometryManager::Instance().get();
        bodies != nullptr && BodyOf(previous) != nullptr && previous != live.currentActveModel) {
      bodies->HideModel(previous);
    }
    UIInputSwitch::SetActiveInput(true, *self);
    GameDatabase::ModelInfo& definition = live.Database().GetModelInfo(modelType);
    // The second test is needed because two null pointers compare equal: with no list on screen
    // and none recorded for the model, the first test alone would skip building one.
    if (definition.uiInstance.get() != self->elementsView.get() || !self->elementsView) {
      self->DestroyUI();
      self->InstanciateUI(modelType);
    } else {
      // The list on screen is this model's: it shows again.
      self->DisplayUI(true);
    }
    self->UpdateModelProgressText();
    // Passes the present multiplier back in unchanged, once the new model's list is in place.
    live.UpdateCellMultiplier(live.cellAddMultiplier);
  });
}
