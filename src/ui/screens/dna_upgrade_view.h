#pragma once
// DNAUpgradeView: the DNA upgrade screen, a panel over the gameplay screen
// opened by its DNA button. One row per track (cap, regeneration, power,
// offline), each showing its level, its value now and at the next level, its
// progress towards the last level, and one of three faces:
//   the cell panel     the price with the cell icon and the buy button;
//   the advert panel   the next level for an advert (DnaOffersAdvert);
//   the maxed panel    the cell panel at the last level: "MAX", no button.
//
// Each showing makes fresh row bindings over the game manager's long-lived
// controllers and lets them go when it hides. Purchases go through the core
// (BuyDnaLevel, BuyDnaLevelWithAdvert); after each the controllers are
// recomputed, the button sound plays, the faces are chosen again, the DNA
// is saved and the gameplay screen refreshed.
//
// Every frame a buy button can be pressed exactly when the purchase is
// affordable (the price does not exceed the cells held) and its track is
// allowed; the tutorial narrows "allowed" and locks the close button, and
// the screen never overwrites either.

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/sprite.h"
#include "platform/ui/text.h"
#include "ui/framework/base_screen.h"
#include "ui/framework/state_change_utility.h"

class DnaViewDataBinding;
class GameDatabase;

// One row of the upgrade screen: two panels of the same shape, 1 for cells
// and 2 for an advert.
class DnaViewScrollElement final : public platform::Component {
 public:
  // The looks of the cell panel's button ("enable", "disable").
  static constexpr const char* kEnabledLook = "enable";
  static constexpr const char* kDisabledLook = "disable";

  platform::Ref<platform::GameObject> panel1;
  platform::Ref<platform::Image> itemImage1;
  platform::Ref<platform::Text> titleText1;
  platform::Ref<platform::Text> subtitleText1;
  platform::Ref<platform::Image> progressImage1;
  platform::Ref<platform::Button> upgradeButton1;
  platform::Ref<platform::Text> upgradeButtoText1;
  platform::Ref<platform::Text> levelText1;  // "Lv 3/100"
  platform::Ref<platform::Text> nextText1;   // "Next: 320"
  platform::Ref<platform::GameObject> panel2;
  platform::Ref<platform::Image> itemImage2;
  platform::Ref<platform::Text> titleText2;
  platform::Ref<platform::Text> subtitleText2;
  platform::Ref<platform::Image> progressImage2;
  platform::Ref<platform::Button> upgradeButton2;
  platform::Ref<platform::Text> upgradeButtoText2;
  platform::Ref<platform::Text> levelText2;
  platform::Ref<platform::Text> nextText2;
  // In panel 1, shown in place of its button at the last level.
  platform::Ref<platform::GameObject> maxedPanel;
  platform::Ref<StateChangeUtility> buttonLooks;
};

class DNAUpgradeView final : public BaseScreen {
 public:
  static constexpr std::size_t kTracks = 4;

  // Which face a row shows.
  enum class Face { Cells, Advert, Maxed };

  // A row's link between its track's controller and its view.
  class ViewModelBinding {
   public:
    virtual ~ViewModelBinding() = default;

    std::size_t track = 0;  // in the controllers' order
    DnaViewDataBinding* controller = nullptr;
    platform::Ref<DnaViewScrollElement> view;
    GameDatabase* database = nullptr;
    // Whether the cell button may be pressed for this controller (set by UpdateView).
    std::function<bool(const DnaViewDataBinding&)> buttonToggleCondition;
    std::function<void()> onUpgradeDone;
    // Called when an advert's reward buys the level after this call returned.
    std::function<void()> onLateUpgrade;

    // [virtual operations, in slot order]
    // Binds the two buttons to the two purchases.
    virtual void Init();
    // The row's texts, price and progress from the controller.
    virtual void UpdateView() = 0;
    virtual void DoUpgradeUsingCells();
    virtual void DoUpgradeUsingAd();

   protected:
    // Both panels: the track's line, "label" and its value now (in green),
    // the value the next purchase reaches, the level, the progress and the
    // price, from the controller; `valueAt` writes the value at a level.
    void Show(const std::string& subtitle, const std::string& label,
              const std::function<std::string(int)>& valueAt);
  };
  class DnaMaxAmountUpgrade;
  class RegenerationUpgrade;
  class PowerUpgrade;
  class OfflineGenerationUpgrade;

  // [editor fields] ----------------------------------------------------------

  platform::Ref<platform::Button> closeButton;
  std::array<platform::Sprite, kTracks> sprites;  // the track icons, in track order
  platform::Ref<DnaViewScrollElement> maxAmaountView;
  platform::Ref<DnaViewScrollElement> regenerationView;
  platform::Ref<DnaViewScrollElement> powerView;
  platform::Ref<DnaViewScrollElement> offlineView;

  // [run time] ---------------------------------------------------------------

  std::array<DnaViewDataBinding*, kTracks> binding{};  // the game manager's controllers
  std::vector<std::unique_ptr<ViewModelBinding>> viewModelBindings;

  void Init();
  // Every frame while shown: each row's face and whether its button can be pressed.
  void customUpdate();
  // Each row's face: the advert panel while DnaOffersAdvert holds, the maxed
  // panel at the last level, else the cell panel.
  void ToggleUpgradeMode();
  void OnAnyUpgradeButtonClicked();
  // Hides the screen with its animation and lets it go (the close button;
  // refused while the close is locked).
  void Close();

  // [what the tutorial reaches] ----------------------------------------------

  // The cell panel's buy button of `track` (nullptr for a track outside 0-3).
  platform::Button* UpgradeButton(std::size_t track) const;
  platform::Button* CloseButton() const { return closeButton.get(); }
  // A track not allowed keeps both its buttons unpressable, affordable or not.
  void SetTrackAllowed(std::size_t track, bool allowed);
  bool TrackAllowed(std::size_t track) const { return track < kTracks && allowed_[track]; }
  // A locked close button cannot be pressed and Close does nothing.
  void LockCloseButton(bool locked);
  bool CloseLocked() const { return closeLocked_; }

  // The face a row shows now.
  Face FaceOf(std::size_t track) const { return faces_.at(track); }

  void PrepareForInAnimation(const DataBundle* bundle) override;
  void PrepareForOutAnimation(const DataBundle* bundle) override;

 protected:
  void OnDestroy() override;

 private:
  DnaViewScrollElement* Row(std::size_t track) const;
  void ShowFace(std::size_t track, Face face);
  // The controllers stop calling this screen's rows.
  void Detach();
  void HighlightDnaBar(bool highlight);

  std::array<bool, kTracks> allowed_{true, true, true, true};
  std::array<Face, kTracks> faces_{};
  std::array<bool, kTracks> pressable_{};
  bool faceShown_ = false;  // faces_ and pressable_ are on screen
  bool closeLocked_ = false;
};
