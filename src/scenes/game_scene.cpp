#include "scenes/game_scene.h"

#include <functional>
#include <memory>

#include "core/data/data_manager.h"
#include "core/data/game_database.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/level_bonus_templates.h"

namespace {

// The start-up steps, on the scene's first frame. Owns the game database for
// the life of the scene; when the scene goes, the database saves DNA and
// cells after the game manager's own save.
class GameSceneStartUp final : public platform::Component {
 public:
  GameSceneStartUp(GameManager& game, const CharacterViseModelData& catalogue) : game_(game), catalogue_(catalogue) {}

 protected:
  void Start() override {
    const GameConfig& config = *game_.gameConfig;
    database_ = std::make_unique<GameDatabase>(
        catalogue_,
        NewPlayerDefaults{
            .default_cell_in_game_starting = config.gameDefaultSettings.default_cell_in_game_starting,
            .default_free_user_diamonds_count = config.gameDefaultSettings.default_free_user_diamonds_count});
    database_->Init();
    database_->LoadGameData();
    database_->LoadUserTotalCells();
    game_.gameDatabase = database_.get();
    game_.Init();
    game_.UpdateElementNameTextForLocale();
    game_.UpdateModelNamelInLocale();
    game_.LoadCellAddMultiplier();
    game_.currentActveModel = database_->modelTypes.front();
    game_.PrepareModelElements(game_.currentActveModel);
    game_.MarkCompletedModels();
    game_.CalCulateCellGenerationPerSecond();
    game_.isGameInitialized = true;
    // The first launch is on record from now on (analytics' "new_user").
    if (!DataManager::HasKey(std::string(SavedKeys::firstTimeGameStart.name))) {
      DataManager::Set(SavedKeys::firstTimeGameStart, game_.GetCurrentDateTime());
    }
    StartLevelBar(game_);
    StartBonusBubbles();
    // Until the start routine exists: the gameplay screen shown and started
    // (its one-second timer is the production tick), and with no tutorial
    // yet every player has finished it.
    GamePlayView* gameplay = UIManager::GetScreen<GamePlayView>();
    UIManagerExtension::Display(gameplay);
    gameplay->Init();
    game_.ThorwTutorialCompleted();
  }

  void OnDestroy() override {
    if (database_) database_->OnDestroy();
  }

 private:
  void StartBonusBubbles() {
    if (!game_.Config().bonusSystemConfig.eanble) return;
    CircleBonusSystem& bonus = *game_.circleBonusSystem;
    bonus.onBonusReadyToAnimate = [&bonus] {
      // No one taps it: the ring empties and the next, longer wait begins.
      bonus.StopBonusTimer();
      bonus.Display(true);
      bonus.StartAnimation(true);
      bonus.ChooseRandomBonus();
    };
    bonus.StartSystem();
    bonus.StartBonusTimer();
  }

  GameManager& game_;
  const CharacterViseModelData& catalogue_;
  std::unique_ptr<GameDatabase> database_;
};

// The UI the game's screens, dialogs and effects live in: one canvas with an
// event system, the screens' parent, the effects' parent and the popup
// factory's parent above them, and the screen manager and the effects.
PopupUIManager& BuildUi() {
  platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
  platform::GameObject& canvas = platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
  canvas.AddComponent<platform::Canvas>();
  platform::GameObject& screens = ui::Place(canvas, "Screens", ui::Stretch());
  platform::GameObject& effects = ui::Place(canvas, "Effects", ui::Stretch());
  PopupUIManager& popups = ui::AddPopupFactory(canvas);
  ui::UseGameplayPopupTemplates(popups);

  platform::GameObject& managers = platform::GameObject::Create("UI");
  const ui::Theme theme = ui::Theme::For(GameManager::currentThemeIsBlue());
  ui::RegisterGameScreenKinds();
  auto& screenManager = managers.AddComponent<UIManager>();
  screenManager.uiScriptsParent = &screens;
  screenManager.templateMapping.push_back(ui::GamePlayViewRow(theme, screens));
  auto& uiEffects = managers.AddComponent<UIEffects>();
  uiEffects.targetParent = &effects;
  ui::UseEffectTemplates(uiEffects, theme);
  return popups;
}

void WireScreenSeams(GameManager& game, PopupUIManager& popups, const GameSceneServices& services) {
  const platform::Ref<PopupUIManager> factory = &popups;
  if (services.notify) {
    game.screens.showMessage = services.notify;
  } else {
    game.screens.showMessage = [factory](const std::string& message) {
      if (factory) factory->ShowMessage(message);
    };
  }
  game.screens.askQuestion = [factory](const std::string& message, std::function<void()> yes,
                                       std::function<void()> no) -> platform::Ref<platform::GameObject> {
    return factory ? factory->AskQuestion(message, std::move(yes), std::move(no)) : nullptr;
  };
  // Dialogs first, then the screens over the gameplay screen. No screen is
  // kept from the walk yet: the welcome-back screen, which stops it, does
  // not exist (void is no screen's kind).
  game.screens.backKeyTakenByUi = [factory] {
    return (factory && factory->TakeBackKey()) ||
           UIManagerExtension::CloseScreensOnBackKey(typeid(GamePlayView), typeid(void));
  };
  // There is no tutorial yet: every player counts as having finished it.
  game.screens.isTutorialCompleted = [] { return true; };
}

}  // namespace

platform::Scene GameScene(const GameSceneServices& services) {
  return {.name = std::string(kGameSceneName), .build = [services] {
            PopupUIManager& popups = BuildUi();
            platform::GameObject& root = platform::GameObject::Create("Game");
            GameManager& game = root.AddComponent<GameManager>(&services.device);
            WireScreenSeams(game, popups, services);
            root.AddComponent<GameSceneStartUp>(game, services.catalogue);
          }};
}
