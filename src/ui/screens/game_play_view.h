#pragma once
// GamePlayView: the main screen. Over the body of the current model it shows
// the wallet, the DNA bar, that model's element list (one row per element),
// the x1 → x10 → x100 tap multiplier and the buttons to the rest of the
// game. The start-up shows it once and calls Init(); it stays shown while
// the game runs, other screens and dialogs opening over it.
//
// Sections: [editor fields] · [run time] · [start] · [element list] ·
// [buttons] · [drag over the body] · [events].
//
// Every rule lives in the game core (core/game/player_moves.h, GameManager):
// the screen calls the player's moves and shows what they did.
//
// - Timers (LoopInitialize, on the screen's own object, which is never
//   hidden): every 1 s the production tick and the 2x button's countdown;
//   every 0.1 s the add buttons' enabling; every 2 s the DNA upgrade hint.
//   The last two do nothing before Init has ended.
// - An add button is enabled exactly when a tap on it would fill: the
//   element is unlocked, its base lets it grow, and the DNA held is above
//   the price (a tap at DNA equal to the price is refused). A tap that
//   cannot fill, on either look of the button, shows why: "Not enough DNA",
//   or the element's dependency text.
// - Every unlock re-runs the list's visibility rule, so an element that
//   opens while fewer than four rows show appears at once.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "config/model_records.h"
#include "core/data/body_part.h"
#include "core/data/game_data.h"
#include "core/data/game_database.h"
#include "core/data/model_type.h"
#include "platform/math/vector.h"
#include "platform/routine/routine.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "ui/framework/base_behaviour.h"
#include "ui/framework/base_screen.h"
#include "ui/screens/character_selection.h"
#include "ui/screens/circle_bonus_components.h"
#include "ui/screens/dna_progress_bar.h"
#include "ui/screens/level_up_components.h"
#include "ui/screens/scroll_view_element_item_view.h"
#include "ui/screens/speed_2x_button_view.h"
#include "ui/screens/ui_scroll_view.h"

class GameManager;
class UIEffects;

class GamePlayView final : public BaseScreen {
 public:
  // The tap multiplier's text: "x" and the value.
  static std::string MultiplierText(int multiplier);

  // [editor fields] ----------------------------------------------------------

  // The element lists by template name, as the catalogue names them
  // (ModelDefinition::elementsViewTemplate).
  std::vector<platform::Template> elementsViewTemplates;
  platform::Ref<platform::GameObject> elementsViewParent;
  platform::Ref<platform::Button> cellAddMulButtonView;
  platform::Ref<platform::Text> cellAddMulTextView;
  platform::Ref<platform::Button> timeTravelButton;
  platform::Ref<platform::Button> settingButtonView;
  platform::Ref<platform::Button> freeCellButtonView;
  platform::Ref<platform::Button> storeButtonView;
  platform::Ref<platform::Button> dnaButton;
  platform::Ref<platform::GameObject> dnaButtonUpgradeSign;  // on the DNA button: an upgrade is affordable
  platform::Ref<platform::Button> modelSwitchButtonView;
  platform::Ref<CharacterSelectionButton> characterSelectionButton;  // on modelSwitchButtonView
  platform::Ref<DNAProgressBar> dNAProgressBar;
  // Hidden until the tutorial's end, then started there.
  platform::Ref<LevelUpComponents> levelUpComponents;
  platform::Ref<CircleBonusComponents> circleBonusComponents;
  platform::Ref<Speed2xButtonView> speed2XComponenet;
  // Where the body stands: the active model's coloured picture shows there
  // while the scene has no body of that model.
  platform::Ref<platform::Image> bodyPicture;
  // The screen's own backdrop, hidden while a body shows: the body is drawn
  // under the UI, over the body camera's background of the same colour.
  platform::Ref<platform::GameObject> background;

  // [run time] ---------------------------------------------------------------

  platform::Ref<GameManager> gameManager;
  GameDatabase* gameDatabase = nullptr;  // the scene's, for the life of the scene
  GameData* gameData = nullptr;
  platform::Ref<UIScrollView> elementsView;  // the current model's list
  std::vector<platform::Ref<BaseBehaviour>> loopBehavioursList;
  bool isInitialized = false;
  ModelType modelType = ModelType::Male;
  // The drag over the body: its angles and the pointer's share of the
  // screen width when the finger went down.
  platform::Vec3 roatationAngle;
  float mousePosInX = 0;

  // [start] ------------------------------------------------------------------

  // Once, by the start-up, after the screen is shown.
  void Init();
  void InitializeScreen();
  void LoopInitialize();
  // The game manager's tutorial-completed callback.
  void OnTutorialComplete();
  // Sets the model as the active one, shows it and builds its list.
  void DisplayStartingModel(ModelType model);

  // [element list] -----------------------------------------------------------

  void InstanciateUI(ModelType model);
  void DestroyUI();
  void DisplayUI(bool enable);
  void RefreshUI() { RefreshWholeUI(false, true); }
  // The first argument has no effect.
  void RefreshWholeUI(bool inActiveScreenAlso, bool isforceUpdate);
  void RefreshElementItemView(ScrollViewElementItemView& row, bool forceUpdate);
  // Each unlocked row's add button in its enabled or disabled look.
  void AddButtonToggleValidation();
  void UpdateModelProgressText();

  // [buttons] ----------------------------------------------------------------

  void OnCellAddButtonClicked(ScrollViewElementItemView& row, BodyPart& bodyPart);
  void OnDisableButtonClicked(ScrollViewElementItemView& row, BodyPart& bodyPart);
  void OnCellMultiplayerButtonClicked();
  void OnFreeCellButtonClicked();
  void OnTimeTravelButtonClicked();
  void OnSettingButtonClicked();
  void OnDNAButtonClicked();
  void OnStoreButtonClicked();
  void OnModelSelectionButtonClicked();

  // [models] (game_play_view_models.cpp) --------------------------------------
  // Choosing, unlocking, downloading and switching models; every payment is
  // a core move (core/game/model_moves.h).

  // A model picked in the selection popup: the popup hides; the active
  // model changes nothing more.
  void OnModelSwitchButtonClicked(const CharacterSelectionData& data, AbstractPopup& popup);
  void UnlockOrSwitchModel(const CharacterSelectionData& data);
  void DisplayModelUnlockPopup(ModelType modelType);
  void DisplayModelUnlockWithCellNDiamondsPopup(const CharacterSelectionData& data, AbstractPopup& view,
                                                const ModelUnlockPrice& price,
                                                std::function<void(ModelUnlockType)> onUnlock);
  // Switches to a model that can be shown, else downloads its pack when
  // storage allows, else says "popup_t67".
  void CheckIfNeedToDownloadOrLoadBundleOtherwiseSwitchModel(ModelType modelType);
  // The pack behind a progress popup; a failed or refused pack says
  // "popup_t66" and the active model stays.
  void DownloadModelIfNotDownloaded(ModelType modelType);
  // The bodies slide, the list is hidden, and after the slide the old body
  // goes and the new model's list is built.
  void SwitchModelWithAnimation(ModelType modelType);
  // The slide's length plus a margin, after which the switch ends.
  static constexpr float kSwitchMargin = 0.1F;

  // [drag over the body] -----------------------------------------------------
  // Each is given the dragged body (the start-up binds them to the body's
  // touch source). A swipe across the whole screen width turns it once; on
  // release it spins at Lerp(5, 500, share swiped) degrees a second,
  // against the swipe's direction (ConstantBodyRotation::ReleaseSpin,
  // through the presentation).

  void OnTouchdownOverHumanBody(platform::GameObject& body);
  void OnTouchOverHumanBody(platform::GameObject& body);
  void OnTouchUpOverHumanBody(platform::GameObject& body);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  // [events]
  void OnNewElementUnlocked(BodyPart& bodyPart);
  void OnElementCompleted(BodyPart& bodyPart);
  void OnLanguageChange();
  platform::Routine AfterElementUnlocked();

  void EverySecond();
  void DnaUpgradeHint();
  // The model's body once its parts are ready, else its coloured picture
  // in the body's place.
  void ShowBody(ModelType model);
  const platform::Template* ListTemplate(const std::string& name) const;
  // The scene's effects; null (logged once) when it has none.
  UIEffects* Effects();
  // The pointer's horizontal place as a share of the screen width.
  float PointerShare() const;
  // Opens the screen registered under `name` (a screen of a later build may
  // be missing: logged, nothing opens).
  void OpenScreen(std::string_view name);
  void Pop(const platform::Ref<platform::Button>& button);

  platform::Ref<UIEffects> effects_;
  bool warnedNoEffects_ = false;
};
