#pragma once
// SettingView: the settings screen, opened from the gameplay screen's
// settings button. Sound, music and vibration switch at once; the slider sets
// the body's spin speed (saved whenever the screen hides, by Close or the
// back key); the language list changes every text at once; the theme takes
// effect after a restart, offered at once; reset deletes all progress but the
// consent answer and restarts. Share, rate, the privacy policy and the
// support mail go to the device; Help opens the support message popup.
// Export and import move the game by a save code (SaveCodePopup).
//
// Sprite pairs are [on, off] for sound and music and [off, on] for
// vibration, as their images read them.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/slider.h"
#include "platform/ui/text.h"
#include "ui/framework/base_screen.h"

class SettingView final : public BaseScreen {
 public:
  static constexpr const char* kThemeQuestion = "Game will start with selected theme\n wants to restart right now ?";

  // [editor fields] ----------------------------------------------------------
  platform::Ref<platform::Button> closedButtonView, soundButton, sfxButton, shareButton, rateButton, policyButon,
      supportButton, helpButton, resetButton, hapticButton, themeButton;
  platform::Ref<platform::Button> languageButton, languageCloseButton, exportButton, importButton;
  std::array<std::string, 2> soundSprites, musicSprites, hapticSprites;
  platform::Ref<platform::Image> soundImage, musicImage, hapticImage;
  platform::Ref<platform::Slider> rotationSpeedSlider;
  platform::Ref<platform::Text> themeText;
  platform::Ref<platform::Text> languageText;  // the current language's title
  platform::Ref<platform::GameObject> languagePopup;
  platform::Template languageButtonTemplate;                // a language's button, with "Mark" and "Label"
  platform::Ref<platform::GameObject> languageButtonParent;  // the list its copies go in
  std::array<std::string, 2> buttonSpriteForLanguageSelection;  // not selected, selected
  platform::Template supportMailPopupTemplate;
  platform::Template saveCodePopupTemplate;

  // [run time] ---------------------------------------------------------------
  std::vector<platform::Ref<platform::GameObject>> btnList;  // the open language list

  static std::string MyEscapeURL(std::string_view text);

  void Refresh();
  void OnClose();
  void OnThemeBtnClicked();
  void OnSoundBtnClicked();
  void OnMusicBtnClicked();
  void OnHapticBtnClicked();
  void OnShareBtnClicked();
  void OnRateBtnClicked();
  void OnPolicyBtnClicked();
  void OnSupportBtnClicked();
  void OnHelpBtnClicked();
  void OnResetBtnClicked();
  void OnRotationSpeedChange(float value);
  void OnLanguageChange();
  void OnLanguageClosePopupClicked();
  void OnLanguageSelect(int index);
  void OnExportBtnClicked();
  void OnImportBtnClicked();

  void PrepareForInAnimation(const DataBundle* bundle) override;
  // Whatever closes the screen, the spin speed is saved first.
  void PrepareForOutAnimation(const DataBundle* bundle) override;

 protected:
  void Start() override;

 private:
  void OpenLink(const std::string& url);
  // "Mark" and the selected sprite shown on the chosen language only.
  void MarkLanguage(platform::GameObject& button, bool selected);
};
