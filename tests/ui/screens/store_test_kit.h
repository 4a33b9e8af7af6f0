#pragma once
// A running game with the store and the time-travel popups: the gameplay
// features' world (canvas, event system, the popup factory with the game's
// templates, an advert manager the test controls), the screens' layer under
// the popups with a screen manager holding the store's row, and a player
// making 5 cells a second.

#include <string>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "support/amount_near.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/gameplay_feature_kit.h"
#include "ui/screens/store_templates.h"
#include "ui/screens/store_view.h"
#include "ui/screens/time_travel_view.h"

namespace storetest {

inline constexpr const char* kStore = "Canvas/Screens/StoreView/View";
inline constexpr const char* kOffers = "Canvas/Popups/TimeTravel/Root/Panel";
inline constexpr const char* kJump = "Canvas/Popups/TimeTraveled/Root/Panel";
inline const std::string kBoxText = std::string(featuretest::kMessageBox) + "/Panel/Message";

class StoreTest : public featuretest::GameplayFeatureTest {
 protected:
  StoreTest() {
    platform::GameObject& screens = ui::Place(*canvas, "Screens", ui::Stretch());
    screens.SetAsFirstSibling();  // below the dialogs
    auto& manager = platform::GameObject::Create("UI").AddComponent<UIManager>();
    manager.uiScriptsParent = &screens;
    ui::UseStoreScreens(manager, ui::Theme::Blue(), screens);
    ui::UseTimeTravelPopupTemplates(*factory);
  }

  // The wallet as saved: diamonds, cells, and DNA 40.
  GameManager& Play(int diamonds, double cells = 0) {
    config->gameDefaultSettings.default_cell_generaion_per_second = 5;
    GameManager& game = Start();
    database().gameData.userDiamonds(diamonds);
    database().SetTotalUserCells(MyCurrency::IdleCurrency(cells));
    database().dnaConfigData->dnaCurrentValue = MyCurrency::IdleCurrency(40);
    database().SaveGameData();
    database().SaveUserTotalCells();
    database().SaveDNA();
    return game;
  }
  StoreView& OpenStore() {
    StoreView* store = ui::OpenStore();
    Settle();
    return *store;
  }
  // The time-travel popup as the gameplay screen's button opens it.
  TimeTravelView& OpenOffers() {
    AbstractPopup* popup = factory->GetTimeTravelPopup();
    popup->Build();
    popup->Display();
    Settle();
    return *dynamic_cast<TimeTravelView*>(popup);
  }
  void PressIn(const std::string& parent, const std::string& child) { Press(parent + "/" + child); }
  void Answer(const char* button) {
    Press(std::string(featuretest::kMessageBox) + "/Panel/" + button);
    Settle();
  }

  int Diamonds() { return database().gameData.userDiamonds(); }
  int SavedDiamonds() {
    return DataManager::GetObject<GameData>(std::string(SavedKeys::gameData.name))->userDiamonds();
  }
  MyCurrency::IdleCurrency SavedCells() { return DataManager::Get(SavedKeys::userTotalCell, MyCurrency::IdleCurrency(-1)); }
  bool FreeJumpTaken() { return DataManager::Get(SavedKeys::tutorialSteps[3]); }
};

}  // namespace storetest
