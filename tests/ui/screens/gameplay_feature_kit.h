#pragma once
// A running game with the gameplay screen's popups: the game world of
// GameWorldTest, a 1080 × 1920 canvas with an event system and the popup
// factory under "Canvas/Popups" holding the game's templates, the no-advert
// notice in a real message box, an advert manager the test controls, and
// the level bar and the bubbles switched on.

#include <string>
#include <string_view>

#include "platform/scene/game_object.h"
#include "platform/scene/template.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "platform/ui/text.h"
#include "services/ads/ads_manager.h"
#include "support/game_world.h"
#include "support/ui_harness.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/screens/level_bonus_templates.h"

namespace featuretest {

inline constexpr std::string_view kMessageBox = "Canvas/Popups/MessageBox";

// Videos the test hands out: ready or not, and rewarded when the test says.
class TestAds final : public AdsManager {
 public:
  TestAds() : AdsManager("TestAds", nullptr) {}
  bool available = true;
  bool rewardAtOnce = true;
  int shown = 0;
  int requests = 0;
  bool HasRewardAdAvailable() override { return available; }
  void DisplayRewardAd() override {
    ++shown;
    if (rewardAtOnce) OnRewardReceived(0);
  }
  void RequestRewardAd() override { ++requests; }
};

class GameplayFeatureTest : public testsupport::GameWorldTest {
 protected:
  GameplayFeatureTest() {
    // As the registered defaults have them.
    config->levelUpMechanismConfig.enable = true;
    config->bonusSystemConfig.eanble = true;
    platform::Canvas::SetScreenSize({1080, 1920});
    canvas = &platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
    canvas->AddComponent<platform::Canvas>();
    platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
    factory = &ui::AddPopupFactory(*canvas);
    ui::UseGameplayPopupTemplates(*factory);
    ads = &platform::GameObject::Create("Ads").AddComponent<TestAds>();
  }

  // The game, its notices in the factory's message box.
  GameManager& Start() {
    GameManager& game = Launch();
    game.screens.showMessage = [this](const std::string& message) { factory->ShowMessage(message); };
    return game;
  }
  // A copy of the template on the canvas; its component T.
  template <class T>
  T& Place(const platform::Template& source) {
    return *platform::Instantiate<T>(source, canvas);
  }
  void Press(std::string_view path) { testsupport::Press(*this, path); }
  bool Shown(std::string_view path) { return platform::GameObject::FindInScene(path) != nullptr; }
  std::string TextAt(std::string_view path) { return Object(path).GetComponent<platform::Text>()->text; }
  // A popup has scaled in or out, and a closed one has gone.
  void Settle() { StepSeconds(0.5); }

  platform::GameObject* canvas = nullptr;
  PopupUIManager* factory = nullptr;
  TestAds* ads = nullptr;
};

}  // namespace featuretest
