/*
 * Builds the game scene's object tree and ties the game logic to the UI without either holding the
 * other directly. BuildUi makes the canvas, its layers and the managers, and returns references
 * that the build lambda uses at once. WireScreenSeams then fills the callbacks in
 * GameManager::screens, through which the game shows messages, asks questions and handles the back
 * key. AddBody adds the 3D presentation, and GameStartFromHere, added last, runs the launch. The
 * order matters: the seams need the popup factory and the UIManager from BuildUi, and the start-up
 * needs the finished GameManager.
 */
#include "scenes/game_scene.h"

#include <functional>
#include <memory>

#include "core/game/game_manager.h"
#include "platform/log/log.h"
#include "presentation/body_presentation.h"
#include "platform/scene/game_object.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/ref.h"
#include "platform/ui/canvas.h"
#include "platform/ui/event_system.h"
#include "scenes/game_start_from_here.h"
#include "ui/framework/effect_templates.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_look.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/dna_upgrade_templates.h"
#include "ui/screens/game_play_view.h"
#include "ui/screens/gameplay_templates.h"
#include "ui/screens/level_bonus_templates.h"
#include "ui/screens/loading_view.h"
#include "ui/screens/model_selection_templates.h"
#include "ui/screens/store_templates.h"
#include "ui/screens/time_travel_view.h"
#include "ui/screens/tutorial_manager.h"
#include "ui/screens/tutorial_templates.h"
#include "ui/screens/settings_templates.h"
#include "ui/screens/welcome_templates.h"
#include "ui/screens/welcome_view.h"

namespace {

// The UI the game's screens, dialogs and effects live in: one canvas with an
// event system, the screens' parent, the effects' parent and the popup
// factory's parent above them, and the screen manager and the effects.
struct GameUi {
  // Plain references to objects the scene owns. The struct lives only while the scene is being
  // built, so whatever must last longer takes a Ref or a pointer from it.
  platform::GameObject& canvas;
  PopupUIManager& popups;
  TutorialManager& tutorial;
};

GameUi BuildUi() {
  platform::GameObject::Create("EventSystem").AddComponent<platform::EventSystem>();
  platform::GameObject& canvas = platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
  canvas.AddComponent<platform::Canvas>();
  // The order of the next three calls sets the layers: screens lowest, effects above them, popups
  // on top.
  platform::GameObject& screens = ui::Place(canvas, "Screens", ui::Stretch());
  platform::GameObject& effects = ui::Place(canvas, "Effects", ui::Stretch());
  PopupUIManager& popups = ui::AddPopupFactory(canvas);
  ui::UseGameplayPopupTemplates(popups);
  ui::UseModelSelectionTemplates(popups);
  ui::UseTimeTravelPopupTemplates(popups);

  platform::GameObject& managers = platform::GameObject::Create("UI");
  // Read once here, so that screens, effects and tutorial are all built from the same theme value.
  const ui::Theme theme = ui::Theme::For(GameManager::currentThemeIsBlue());
  ui::RegisterGameScreenKinds();
  auto& screenManager = managers.AddComponent<UIManager>();
  screenManager.uiScriptsParent = &screens;
  screenManager.templateMapping.push_back(ui::GamePlayViewRow(theme, screens));
  ui::UseStoreScreens(screenManager, theme, screens);
  ui::UseSettingScreen(screenManager, theme, screens);
  // Registered under the same string that the row below gives as its screenType.
  platform::KindRegistry::Register<LoadingView>("LoadingView");
  const LoadingViewTheme loadingTheme =
      GameManager::currentThemeIsBlue() ? LoadingViewTheme::Blue : LoadingViewTheme::Brown;
  screenManager.templateMapping.push_back(
      {.screenType = "LoadingView", .template_ = LoadingViewTemplate(loadingTheme), .uiParent = &screens});
  auto& uiEffects = managers.AddComponent<UIEffects>();
  uiEffects.targetParent = &effects;
  ui::UseEffectTemplates(uiEffects, theme);
  TutorialManager& tutorial = ui::AddTutorial(canvas, popups, theme);
  // Has to follow AddTutorial, because the screen is handed the tutorial's targets.
  ui::UseDnaUpgradeScreen(screenManager, theme, screens, tutorial.targets);
  return {canvas, popups, tutorial};
}

void WireScreenSeams(GameManager& game, PopupUIManager& popups, const GameSceneServices& services) {
  // The callbacks below capture this Ref and test it on each call, so one that runs after the
  // factory is gone does nothing instead of using a dead object.
  const platform::Ref<PopupUIManager> factory = &popups;
  // An empty std::function tests false. With notify set, messages go there and the factory is not
  // asked; otherwise they become popups.
  if (services.notify) {
    game.screens.showMessage = services.notify;
  } else {
    game.screens.showMessage = [factory](const std::string& message) {
      if (factory) factory->ShowMessage(message);
    };
  }
  game.screens.askQuestion = [factory](const std::string& message, std::function<void()> yes,
                                       std::function<void()> no) -> platform::Ref<platform::GameObject> {
    // Without a factory the question is dropped: neither callback runs and the caller gets a null
    // Ref.
    return factory ? factory->AskQuestion(message, std::move(yes), std::move(no)) : nullptr;
  };
  // Dialogs first, then the screens over the gameplay screen, up to the
  // welcome-back screen, which is never closed unclaimed.
  game.screens.backKeyTakenByUi = [factory] {
    // The || stops at the first taker, so a press that closes a dialog does not also close the
    // screen beneath it.
    return (factory && factory->TakeBackKey()) ||
           UIManagerExtension::CloseScreensOnBackKey(typeid(GamePlayView), typeid(WelcomeView));
  };
  // The start-up's welcome-back check reads an empty callback as "not completed" and shows
  // nothing, so this one must be set.
  game.screens.isTutorialCompleted = [] { return TutorialManager::IsTutorialCompleted(); };
  ui::UseWelcomeBackScreen(game, *UIManager::Instance());
}

// The body, drawn under the UI. A shipped plan that does not read is a fault
// of the build: logged, and the game plays with the models' pictures in the
// body's place.
void AddBody(GameManager& game, const GameSceneServices& services) {
  try {
    // If this throws, the assignment never happens and game.presentation keeps the value it had.
    game.presentation = AddBodyPresentation(
        platform::GameObject::Create("Body"),
        {.resources = services.resources,
         .catalogue = services.catalogue,
         .device = &services.device,
         .background = ui::Theme::For(GameManager::currentThemeIsBlue()).background});
  } catch (const std::exception& error) {
    platform::Log::Error("Game scene", std::string("the game plays without its bodies: ") + error.what());
  }
}

}  // namespace

platform::Scene GameScene(const GameSceneServices& services) {
  // The lambda keeps its own copy of the services, so the caller's struct may go once GameScene
  // returns. The objects behind its references may not.
  return {.name = std::string(kGameSceneName), .build = [services] {
            const GameUi ui = BuildUi();
            ui::PointTutorialAtTimeTravel(ui.tutorial.targets);
            platform::GameObject& root = platform::GameObject::Create("Game");
            GameManager& game = root.AddComponent<GameManager>(&services.device);
            WireScreenSeams(game, ui.popups, services);
            AddBody(game, services);
            // After the game manager: its save comes before the database's.
            auto& startUp = root.AddComponent<GameStartFromHere>(game, services.catalogue);
            // Awake picks one of these two templates and makes the view under loadingViewParent,
            // so all three must be set before it runs.
            startUp.templateBlue = GameLoadingProgressViewTemplate(LoadingViewTheme::Blue);
            startUp.templateBrown = GameLoadingProgressViewTemplate(LoadingViewTheme::Brown);
            startUp.loadingViewParent = &ui.canvas;
            startUp.tutorialManager = &ui.tutorial;
          }};
}
