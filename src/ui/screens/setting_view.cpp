/*
 * Connects the settings screen's controls to the stored settings, the device and the popups. A
 * switch handler calls Clicked() for the sound, flips the stored value and calls Refresh(), which
 * redraws from the stores, so the screen keeps no copy of a setting. Links go through OpenLink,
 * while theme and reset restarts wait for the answer to a question. The language list is built at
 * each opening and tracked in btnList.
 */
#include "ui/screens/setting_view.h"

#include <memory>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "core/game/game_restart.h"
#include "platform/device/device.h"
#include "platform/device/native_features.h"
#include "platform/log/log.h"
#include "platform/scene/world.h"
#include "platform/ui/sprite_source.h"
#include "services/analytics/analytics_manager.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/popup_for_support_mail.h"
#include "ui/screens/save_code_popup.h"
#include "ui/screens/support_mail_link.h"

namespace {

constexpr std::string_view kModule = "SETTINGS";

void Bind(const platform::Ref<platform::Button>& button, const void* owner, std::function<void()> action) {
  // A template may leave a button out; its binding is then skipped. Removing by owner first keeps
  // a repeated Bind from stacking handlers.
  if (!button) return;
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

void ShowSprite(const platform::Ref<platform::Image>& image, const std::string& sprite) {
  if (image) image->sprite = platform::SpriteSource::Current().Find(sprite);
}

// The click feedback every handler starts with.
GameManager& Clicked() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  return game;
}

}  // namespace

std::string SettingView::MyEscapeURL(std::string_view text) { return ui::EscapeUrl(text); }

void SettingView::Start() {
  Bind(closedButtonView, this, [this] { OnClose(); });
  Bind(soundButton, this, [this] { OnSoundBtnClicked(); });
  // sfxButton is the music switch: its handler flips MUSIC, and settings_templates.cpp labels it
  // "Music".
  Bind(sfxButton, this, [this] { OnMusicBtnClicked(); });
  Bind(hapticButton, this, [this] { OnHapticBtnClicked(); });
  Bind(shareButton, this, [this] { OnShareBtnClicked(); });
  Bind(rateButton, this, [this] { OnRateBtnClicked(); });
  Bind(policyButon, this, [this] { OnPolicyBtnClicked(); });
  Bind(supportButton, this, [this] { OnSupportBtnClicked(); });
  Bind(helpButton, this, [this] { OnHelpBtnClicked(); });
  Bind(resetButton, this, [this] { OnResetBtnClicked(); });
  Bind(themeButton, this, [this] { OnThemeBtnClicked(); });
  Bind(languageButton, this, [this] { OnLanguageChange(); });
  Bind(languageCloseButton, this, [this] { OnLanguageClosePopupClicked(); });
  Bind(exportButton, this, [this] { OnExportBtnClicked(); });
  Bind(importButton, this, [this] { OnImportBtnClicked(); });
  if (rotationSpeedSlider) {
    rotationSpeedSlider->onValueChanged.Remove(this);
    rotationSpeedSlider->onValueChanged.Add(this, [this](float value) { OnRotationSpeedChange(value); });
  }
}

void SettingView::PrepareForInAnimation(const DataBundle* /*bundle*/) {
  if (hapticButton) hapticButton->gameObject().SetActive(false);
  // Hides a list left open at the last closing. Its buttons stay in btnList until OnLanguageChange
  // or the list's close button clears them.
  if (languagePopup) languagePopup->SetActive(false);
  Refresh();
}

void SettingView::PrepareForOutAnimation(const DataBundle* /*bundle*/) {
  // Uses Instance() and tests both pointers, so closing the screen without a manager or a database
  // just skips the save.
  if (GameManager* game = GameManager::Instance().get(); game != nullptr && game->gameDatabase != nullptr) {
    game->gameDatabase->SaveGameData();
  }
}

void SettingView::Refresh() {
  ShowSprite(soundImage, soundSprites[DataManagerExtension::SOUND() ? 0 : 1]);
  ShowSprite(musicImage, musicSprites[DataManagerExtension::MUSIC() ? 0 : 1]);
  // The index is reversed here: with haptics on this picks hapticSprites[1], while sound and music
  // keep their "on" picture at 0.
  ShowSprite(hapticImage, hapticSprites[DataManagerExtension::HAPTIC() ? 1 : 0]);
  if (rotationSpeedSlider) {
    // Set without notifying, so a redraw doesn't run OnRotationSpeedChange as if the player had
    // moved the slider.
    rotationSpeedSlider->SetValueWithoutNotify(GameManager::Live().Database().gameData.rotationSpeedMul);
  }
  if (themeText) themeText->text = DataManager::Get(SavedKeys::theme) ? "Blue" : "Brown";
  if (languageText) {
    const std::vector<LanguageInfo>& languages = LocalizationManager::Live().languageInfos();
    // An ID outside the list leaves the label as it was instead of reading past the end.
    const int current = LocalizationManager::currentLanguageID();
    if (current >= 0 && current < static_cast<int>(languages.size())) languageText->text = languages[current].languageTitle;
  }
}

void SettingView::OnClose() {
  Clicked().Database().SaveGameData();
  // Stays last, after the save: the screen is being destroyed and its members must not be used
  // afterwards.
  UIManagerExtension::HideAndDestroy(this);
}

void SettingView::OnSoundBtnClicked() {
  Clicked();
  DataManagerExtension::SOUND(!DataManagerExtension::SOUND());
  Refresh();
}

void SettingView::OnMusicBtnClicked() {
  GameManager& game = Clicked();
  DataManagerExtension::MUSIC(!DataManagerExtension::MUSIC());
  Refresh();
  // Called after the flag is flipped, so the background sound is updated with the new setting in
  // place.
  game.UpdateBackgroundSound();
}

void SettingView::OnHapticBtnClicked() {
  Clicked();
  DataManagerExtension::HAPTIC(!DataManagerExtension::HAPTIC());
  Refresh();
}

// Runs for every change of the slider, so it makes no click sound and only sets the value in
// memory; OnClose and PrepareForOutAnimation do the saving. The presentation hook is optional.
void SettingView::OnRotationSpeedChange(float value) {
  GameManager& game = GameManager::Live();
  game.Database().gameData.rotationSpeedMul = value;
  if (game.presentation.setRotationSpeed) game.presentation.setRotationSpeed(value);
}

void SettingView::OnThemeBtnClicked() {
  GameManager& game = Clicked();
  DataManager::Set(SavedKeys::theme, !DataManager::Get(SavedKeys::theme));
  Refresh();
  // Saved before the question is asked, so the restart finds the new theme. Answering no doesn't
  // flip it back: the choice stays stored for a later start.
  game.SaveAllData();
  PopupUIManager::Live().AskQuestion(
      kThemeQuestion, [] { RequestGameRestart({.reason = "theme", .startOn = std::nullopt}); }, [] {});
}

void SettingView::OnResetBtnClicked() {
  Clicked();
  // Nothing is deleted until yes is answered. The manager is looked up at that moment, not
  // captured when the button is pressed.
  PopupUIManager::Live().AskQuestion(
      LocalizationManager::Live().GetText("popup_t10"), [] { RequestGameReset(GameManager::Live()); }, [] {});
}

void SettingView::OpenLink(const std::string& url) {
  // Callers pass configured addresses unchecked, so an empty one ends here with a log line.
  if (url.empty()) {
    platform::Log::Warning(kModule, "this deployment sets no address for that link; nothing opens");
    return;
  }
  if (platform::Device* device = platform::NativeFeatures::device()) {
    device->OpenUrl(url);
  } else {
    platform::Log::Warning(kModule, "no device to open '" + url + "' with");
  }
}

void SettingView::OnShareBtnClicked() {
  GameManager& game = Clicked();
  // Logged before the device is looked up, so the event counts presses of Share, not completed
  // shares.
  AnalyticsManager::LogInviteEvent();
  const std::string text =
      LocalizationManager::Live().GetText("popup_t9") + "\n" + game.Config().gameSettings.store_page_link;
  if (platform::Device* device = platform::NativeFeatures::device()) {
    device->Share(std::string(Constants::APPLICATION_NAME), text);
  }
}

void SettingView::OnRateBtnClicked() { OpenLink(Clicked().Config().gameSettings.store_page_link); }

void SettingView::OnPolicyBtnClicked() { OpenLink(Clicked().Config().gameSettings.privacy_policy_link); }

void SettingView::OnSupportBtnClicked() {
  const GameSettings& settings = Clicked().Config().gameSettings;
  // Tested before the link is built, since a link around an empty address might itself not be
  // empty and would then pass OpenLink's test. The empty call is made for its warning.
  if (settings.support_mail.empty()) {
    OpenLink({});
    return;
  }
  OpenLink(ui::SupportMailLink(settings.support_mail, settings.mail_subject, "message"));
}

void SettingView::OnHelpBtnClicked() {
  Clicked();
  if (!supportMailPopupTemplate) {
    platform::Log::Warning(kModule, "this build has no support message popup; nothing opens");
    return;
  }
  auto* popup = PopupUIManager::Live().GetPopup<PopupForSupportMail>(supportMailPopupTemplate);
  popup->Build();
  popup->Display();
}

void SettingView::OnExportBtnClicked() {
  Clicked();
  if (!saveCodePopupTemplate) return;
  auto* popup = PopupUIManager::Live().GetPopup<SaveCodePopup>(saveCodePopupTemplate);
  popup->Build();
  // The mode is set between Build and Display, so the popup appears with its export texts and
  // without the import controls.
  popup->ShowExport();
  popup->Display();
}

void SettingView::OnImportBtnClicked() {
  Clicked();
  if (!saveCodePopupTemplate) return;
  auto* popup = PopupUIManager::Live().GetPopup<SaveCodePopup>(saveCodePopupTemplate);
  popup->Build();
  popup->ShowImport();
  popup->Display();
}

// [language list] ---------------------------------------------------------------

void SettingView::MarkLanguage(platform::GameObject& button, bool selected) {
  // A button without a "Mark" child or an image is still usable; the part it lacks is skipped.
  if (platform::GameObject* mark = button.Find("Mark")) mark->SetActive(selected);
  if (auto* image = button.GetComponent<platform::Image>()) {
    image->sprite = platform::SpriteSource::Current().Find(buttonSpriteForLanguageSelection[selected ? 1 : 0]);
  }
}

void SettingView::OnLanguageChange() {
  Clicked();
  if (!languagePopup || !languageButtonTemplate || !languageButtonParent) return;
  OnLanguageClosePopupClicked();  // a list left open is made afresh
  // Must come after the call above, which also hides the popup.
  languagePopup->SetActive(true);
  const std::vector<LanguageInfo>& languages = LocalizationManager::Live().languageInfos();
  const int current = LocalizationManager::currentLanguageID();
  // One number serves as the place in languageInfos(), the language ID and the place in btnList.
  // OnLanguageSelect relies on this, so the list must not be sorted or filtered here alone.
  for (int index = 0; index < static_cast<int>(languages.size()); ++index) {
    platform::GameObject& button = platform::Instantiate(languageButtonTemplate, languageButtonParent.get());
    button.transform().localScale = platform::Vec3::One();
    button.SetActive(true);
    btnList.emplace_back(&button);
    MarkLanguage(button, index == current);
    if (platform::GameObject* label = button.Find("Label")) {
      if (auto* text = label->GetComponent<platform::Text>()) text->text = languages[index].languageTitle;
    }
    if (auto* press = button.GetComponent<platform::Button>()) {
      // The index is captured by value, so each button keeps its own number after the loop has
      // moved on.
      press->onClick.Add(this, [this, index] { OnLanguageSelect(index); });
    }
  }
}

void SettingView::OnLanguageSelect(int index) {
  Clicked();
  // Every button is marked again, which clears the old choice without having to remember it. The
  // list stays open afterwards.
  for (int i = 0; i < static_cast<int>(btnList.size()); ++i) {
    if (btnList[i]) MarkLanguage(*btnList[i], i == index);
  }
  LocalizationManager::Live().ChangeLanguage(index);
  // Follows the language change so that languageText shows the new title.
  Refresh();
}

void SettingView::OnLanguageClosePopupClicked() {
  if (languagePopup) languagePopup->SetActive(false);
  // Also run by OnLanguageChange before it builds a list, so it has to cope with an empty btnList
  // and with buttons already gone.
  for (const platform::Ref<platform::GameObject>& button : btnList) {
    if (button) platform::Destroy(*button);
  }
  btnList.clear();
}
