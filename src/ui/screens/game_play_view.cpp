/*
 * Drives the main play screen: it wires the buttons, builds the element list of the active model
 * and keeps the rows in step with the game state. Init runs the set-up in a fixed order: listeners
 * and game callbacks first, then the starting model and its list, and last the three timers.
 * Player actions go through the game core, after which the handlers redraw the rows from the
 * database rather than patching single values. Rows and elements point at each other while a list
 * exists, so InstanciateUI makes that link and DestroyUI breaks it. Most scene references are
 * tested before use, so a layout without some widgets still runs.
 */
#include "ui/screens/game_play_view.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "core/game/player_moves.h"
#include "core/numbers/currency_converter.h"
#include "platform/engine/engine.h"
#include "platform/log/log.h"
#include "platform/scene/kind_registry.h"
#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "presentation/constant_body_rotation.h"
#include "presentation/geometry_manager.h"
#include "services/analytics/analytics_manager_extension.h"
#include "services/localization/localization_manager.h"
#include "ui/framework/effects_util.h"
#include "ui/framework/popup_ui_manager.h"
#include "ui/framework/ui_effects.h"
#include "ui/framework/ui_manager.h"
#include "ui/framework/ui_manager_extension.h"
#include "ui/screens/art_sprite.h"
#include "ui/screens/bar_fill.h"
#include "ui/screens/circle_bonus_feature.h"
#include "ui/screens/level_up_feature.h"

namespace {

constexpr std::string_view kModule = "GAMEPLAY";

// The three timer rates, in seconds, handed to BaseBehaviour by LoopInitialize.
constexpr double kProductionTick = 1.0;
constexpr double kButtonEnabling = 0.1;
constexpr double kDnaHint = 2.0;

constexpr float kPopSeconds = 0.2F;
constexpr float kFloatingTextSeconds = 0.5F;
constexpr float kIconPumpScale = 1.5F;
constexpr float kIconPumpSeconds = 1.0F;

// Works byte by byte. The cast to unsigned char is needed because std::toupper is undefined for
// negative values, which a plain char can hold.
std::string Upper(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void SetShown(const platform::Ref<platform::Button>& button, bool shown) {
  if (button) button->gameObject().SetActive(shown);
}

// Removes the owner's earlier listener before adding the new one, so binding the same button
// again, as each forced row refresh does, still leaves one action per tap. Listeners of other
// owners stay.
void Bind(const platform::Ref<platform::Button>& button, const void* owner, std::function<void()> action) {
  if (!button) return;
  button->onClick.Remove(owner);
  button->onClick.Add(owner, std::move(action));
}

// A missing object gives a default Vec3 instead of a crash, so an effect without its anchor is
// still played, just not at the row.
platform::Vec3 WorldPosition(const platform::Ref<platform::GameObject>& object) {
  return object ? object->transform().position() : platform::Vec3{};
}

// Searches the scene on every call and may return null, so the caller has to test the result.
PopupUIManager* PopupFactory() {
  return platform::Engine::Current().world().FindObjectOfType<PopupUIManager>();
}

}  // namespace

std::string GamePlayView::MultiplierText(int multiplier) { return "x" + std::to_string(multiplier); }

// [start] ---------------------------------------------------------------------

void GamePlayView::Start() {
  // The subscription can exist before Init has run; OnLanguageChange ignores calls until
  // isInitialized is set. OnDestroy ends it.
  if (const platform::Ref<LocalizationManager>& texts = LocalizationManager::Instance()) {
    texts->SubscribeOnce(*this, [this] { OnLanguageChange(); });
  }
}

void GamePlayView::OnDestroy() { LocalizationManager::Unsubscribe(*this); }

void GamePlayView::Init() {
  // The database and data pointers are borrowed from the live game manager; the screen does not
  // own them.
  GameManager& game = GameManager::Live();
  gameManager = &game;
  gameDatabase = &game.Database();
  gameData = &gameDatabase->gameData;
  game.UpdateElementNameTextForLocale();
  game.UpdateModelNamelInLocale();

  // Must come before the list is built: it installs the callbacks through which elements opened
  // during that build are announced, and loads the tap multiplier the prices use.
  InitializeScreen();

  // Covers the parts of every model, not just the starting one.
  for (const std::shared_ptr<BodyPart>& element : gameDatabase->allModelsBodyPartData) game.CalculateDepandency(*element);
  game.UpdateCellMultiplier(game.cellAddMultiplier);
  // The returned models are dropped here, so a model found complete at start-up sends no
  // completion event, unlike in OnElementCompleted.
  game.MarkCompletedModels();
  gameDatabase->SaveGameData();

  DisplayStartingModel(ModelType::Male);

  if (dNAProgressBar) dNAProgressBar->HightLight(false);
  // Set before the timers are made, because the hint, the button check and the language handler
  // return at once while it is false.
  isInitialized = true;
  LoopInitialize();
  RefreshWholeUI(false, true);
}

void GamePlayView::InitializeScreen() {
  GameManager& game = GameManager::Live();
  // Loads the multiplier first, since the label on the next line is written from it.
  game.LoadCellAddMultiplier();
  if (cellAddMulTextView) cellAddMulTextView->text = MultiplierText(game.cellAddMultiplier);

  Bind(cellAddMulButtonView, this, [this] { OnCellMultiplayerButtonClicked(); });
  Bind(timeTravelButton, this, [this] { OnTimeTravelButtonClicked(); });
  Bind(settingButtonView, this, [this] { OnSettingButtonClicked(); });
  Bind(freeCellButtonView, this, [this] { OnFreeCellButtonClicked(); });
  Bind(storeButtonView, this, [this] { OnStoreButtonClicked(); });
  Bind(dnaButton, this, [this] { OnDNAButtonClicked(); });
  if (speed2XComponenet && speed2XComponenet->button) {
    Bind(speed2XComponenet->button, this, [] { GameManager::Live().WatchAdForIncreaseTimeFor2X(); });
  }
  Bind(modelSwitchButtonView, this, [this] { OnModelSelectionButtonClicked(); });
  // The DNA bar's own button is only added to (its listeners are its own business).
  if (dNAProgressBar && dNAProgressBar->button) {
    dNAProgressBar->button->onClick.Remove(this);
    dNAProgressBar->button->onClick.Add(this, [this] { OnDNAButtonClicked(); });
  }

  // The callbacks hold the screen by Ref: a game manager that outlives the
  // screen calls nothing.
  const platform::Ref<GamePlayView> self = this;
  // These are plain assignments, not added listeners, so a later screen that sets them replaces
  // this one.
  game.onNewElementUnlocked = [self](BodyPart& element) {
    if (self) self->OnNewElementUnlocked(element);
  };
  game.onElementCompleted = [self](BodyPart& element) {
    if (self) self->OnElementCompleted(element);
  };
  game.onTutorialCompleted = [self] {
    if (self) self->OnTutorialComplete();
  };

  // What is hidden from here on comes back in OnTutorialComplete, and some of it only under
  // further conditions: the 2x button needs its config switch, the model button more than one
  // model.
  SetShown(modelSwitchButtonView, false);
  if (speed2XComponenet) speed2XComponenet->gameObject().SetActive(false);
  SetShown(storeButtonView, false);
  if (levelUpComponents) levelUpComponents->gameObject().SetActive(false);
  if (circleBonusComponents) circleBonusComponents->gameObject().SetActive(false);
}

void GamePlayView::LoopInitialize() {
  // Old timers are destroyed first, so a second call does not make the production tick run twice a
  // second.
  for (const platform::Ref<BaseBehaviour>& timer : loopBehavioursList) {
    if (timer) platform::Destroy(*timer);
  }
  loopBehavioursList.clear();
  // Each action gets a timer component of its own on the screen's object; the list keeps
  // references so that the next call can destroy them.
  const auto add = [this](double rate, std::function<void()> action) {
    BaseBehaviour& timer = gameObject().AddComponent<BaseBehaviour>(rate);
    timer.loopEvent.Add(this, std::move(action));
    loopBehavioursList.emplace_back(&timer);
  };
  add(kProductionTick, [this] { EverySecond(); });
  add(kButtonEnabling, [this] { AddButtonToggleValidation(); });
  add(kDnaHint, [this] { DnaUpgradeHint(); });
}

void GamePlayView::EverySecond() {
  GameManager& game = GameManager::Live();
  game.LoopPerSecond();
  // The countdown follows the game's own tick, and is skipped when the 2x feature is switched off
  // in the config.
  if (game.Config().speed2XConfig.enable && speed2XComponenet) speed2XComponenet->LoopPerSec();
}

void GamePlayView::DnaUpgradeHint() {
  if (!isInitialized) return;
  GameManager& game = GameManager::Live();
  // Prices are recalculated before the comparison, so the sign does not rely on figures from an
  // earlier check.
  game.dnaUpgradeSystem->UpdateCalculation();
  const MyCurrency::IdleCurrency cells = game.Database().totalUserCells;
  // A track at its last level prices nothing and offers nothing: it is no hint.
  const bool affordable = std::any_of(game.dnaUpgradeSystem->binding.begin(), game.dnaUpgradeSystem->binding.end(),
                                      [&](const std::unique_ptr<DnaViewDataBinding>& track) {
                                        const auto& [price, levels] = track->calculatedPriceForUpgrade;
                                        // The comparison is strict: with 100 cells held, a track
                                        // priced at 99 lights the sign and one priced at 100 does
                                        // not.
                                        return levels > 0 && price < cells;
                                      });
  if (dnaButtonUpgradeSign) dnaButtonUpgradeSign->SetActive(affordable);
}

void GamePlayView::OnTutorialComplete() {
  GameManager& game = GameManager::Live();
  if (game.Config().speed2XConfig.enable && speed2XComponenet) {
    // The object is made active before Init. The direct LoopPerSec call runs the first step at
    // once instead of waiting up to a second for the timer.
    speed2XComponenet->gameObject().SetActive(true);
    speed2XComponenet->Init();
    speed2XComponenet->LoopPerSec();
  }
  SetShown(storeButtonView, true);
  if (LevelUpComponents* bar = levelUpComponents.get()) {
    // As with the 2x button, the bar is activated before its mechanism starts; whether it really
    // starts is decided by the config inside the call.
    bar->gameObject().SetActive(true);
    StartLevelUpMechanismIfEnableInConfig(*bar);
  }
  if (CircleBonusComponents* bubble = circleBonusComponents.get()) {
    bubble->gameObject().SetActive(true);
    StartCircleBonusSystemIfEnableInConfig(*bubble);
  }
  game.AdAvailabilityCheckLoop();
  // With a single model there is nothing to switch to, so the button stays hidden.
  if (game.Database().modelsDataArray.size() > 1) SetShown(modelSwitchButtonView, true);
}

void GamePlayView::DisplayStartingModel(ModelType model) {
  GameManager& game = GameManager::Live();
  // The model has to be active before its list is built, because the refresh at the end of
  // InstanciateUI opens elements of the game's current model, not of a model passed to it.
  game.SetMode(model);
  ShowBody(model);
  InstanciateUI(model);
}

void GamePlayView::ShowBody(ModelType model) {
  GeometryManager* bodies = GeometryManager::Instance().get();
  // A scene without a GeometryManager and a body whose parts are not ready are treated alike: the
  // flat picture stands in, with the backdrop behind it.
  const bool hasBody = bodies != nullptr && bodies->GetModelInfo(model).isReady;
  if (hasBody) bodies->DisplayModel(model);
  if (background) background->SetActive(!hasBody);
  if (!bodyPicture) return;
  bodyPicture->gameObject().SetActive(!hasBody);
  if (!hasBody) {
    // The sprite is looked up just when the picture will be seen; with a body on show the old
    // sprite stays, hidden.
    bodyPicture->sprite = ui::ArtSprite(GameManager::Live().Database().GetModelInfo(model).coloredSprite);
  }
}

// [element list] --------------------------------------------------------------

const platform::Template* GamePlayView::ListTemplate(const std::string& name) const {
  // An unknown name falls back to the first template with an error logged, so the model still gets
  // a list. Null comes back only when there are no templates at all.
  const auto named = std::find_if(elementsViewTemplates.begin(), elementsViewTemplates.end(),
                                  [&](const platform::Template& list) { return list.name == name; });
  if (named != elementsViewTemplates.end()) return &*named;
  if (elementsViewTemplates.empty()) return nullptr;
  platform::Log::Error(kModule, "no element list template '" + name + "'; the model's list is shown as '" +
                                    elementsViewTemplates.front().name + "'");
  return &elementsViewTemplates.front();
}

// Builds a list without removing an earlier one. Call DestroyUI first when a list exists, or the
// old one stays in the scene with nothing here pointing to it.
void GamePlayView::InstanciateUI(ModelType model) {
  GameManager& game = GameManager::Live();
  GameDatabase& database = game.Database();
  GameDatabase::ModelInfo& definition = database.GetModelInfo(model);
  const platform::Template* source = ListTemplate(definition.elementsViewTemplate);
  if (source == nullptr || !elementsViewParent) {
    platform::Log::Error(kModule, "element list: no list templates or no parent set; no list shown");
    return;
  }
  UIScrollView* list = platform::Instantiate<UIScrollView>(*source, elementsViewParent.get());
  if (list == nullptr) {
    platform::Log::Error(kModule, "element list template '" + source->name + "' holds no UIScrollView");
    return;
  }
  // The model's record and the screen both refer to the new list from here on.
  definition.uiInstance = list;
  elementsView = list;

  // Sorts a copy, so the order in the model's own data is untouched. The sort is stable: rules
  // with equal sortingOrder, say 1, 2, 2, keep their relative order.
  std::vector<std::shared_ptr<BaseValidation>> rules = definition.validationsData;
  std::stable_sort(rules.begin(), rules.end(),
                   [](const auto& a, const auto& b) { return a->sortingOrder < b->sortingOrder; });
  // The element types must be in place before Setup, since row i is matched with entry i below.
  list->elementList.clear();
  for (const std::shared_ptr<BaseValidation>& rule : rules) list->elementList.push_back(rule->elementType);

  list->Setup();
  // The element rules of a list being built (completed ones full, opened
  // ones unlocked, full ones completed) are the game's.
  game.PrepareModelElements(model);
  // Stops at the shorter of the two lists, so neither a spare row nor an element without a row is
  // indexed out of range.
  for (std::size_t i = 0; i < list->listItemViews.size() && i < list->elementList.size(); ++i) {
    ScrollViewElementItemView* row = list->listItemViews[i].get();
    if (row == nullptr) continue;
    // Every listed element type is expected to have an entry in the database's mapping.
    const std::shared_ptr<BodyPart>& element = database.mapping.at(list->elementList[i]);
    row->bodyPart = element;
    // The back link from element to row; DestroyUI clears it again so that no element keeps a row
    // of a removed list.
    element->scrollViewElementItemView = row;
    if (row->largeImageView) {
      row->largeImageView->sprite = ui::ArtSprite(element->data->largeIconSprite);
    }
    // Forced, because a new row's stored status may happen to equal the element's, and the row
    // would then be left undrawn.
    RefreshElementItemView(*row, true);
  }
  // Runs after the rows have their elements, as the visibility rule decides which of them show.
  list->EnableDisableObject();

  // Tap amounts are recalculated before the rows are drawn again, so the prices match the current
  // multiplier.
  game.UpdateCellMultiplier(game.cellAddMultiplier);
  RefreshWholeUI(false, true);
  UpdateModelProgressText();
}

void GamePlayView::DestroyUI() {
  if (!elementsView) return;
  for (const platform::Ref<ScrollViewElementItemView>& row : elementsView->listItemViews) {
    if (row && row->bodyPart) row->bodyPart->scrollViewElementItemView.reset();
  }
  // Hidden now, gone at the end of the frame: a list built in its place
  // this frame is the only one laid out and drawn.
  elementsView->gameObject().SetActive(false);
  platform::Destroy(elementsView->gameObject());
  // Cleared at once, although the object lives until the end of the frame: the other methods then
  // see that there is no list and do nothing.
  elementsView.reset();
}

void GamePlayView::DisplayUI(bool enable) {
  // Hides or shows the list without destroying it. The rows keep their elements, and a refresh
  // still updates them while hidden.
  if (elementsView) elementsView->gameObject().SetActive(enable);
}

void GamePlayView::RefreshWholeUI(bool /*inActiveScreenAlso*/, bool isforceUpdate) {
  if (!elementsView) return;
  GameManager& game = GameManager::Live();
  // Locked elements whose requirements are met open (saved and announced)
  // before the rows are drawn.
  game.UnlockReadyElements(game.currentActveModel);
  for (const platform::Ref<ScrollViewElementItemView>& row : elementsView->listItemViews) {
    if (row && row->bodyPart) RefreshElementItemView(*row, isforceUpdate);
  }
}

// Works in two parts. The cost and boost texts are rewritten on every call; the look, count, fill
// and listeners change only when the status differs from the one last drawn or the update is
// forced. A row must have its bodyPart set.
void GamePlayView::RefreshElementItemView(ScrollViewElementItemView& row, bool forceUpdate) {
  GameManager& game = GameManager::Live();
  BodyPart& element = *row.bodyPart;
  BaseValidation& rule = *element.data;
  // Uses the element's own multiplier, not the game-wide one: a current cost of 50 at multiplier
  // 10 shows 500.
  const MyCurrency::IdleCurrency base = rule.GetCurrentCost() * MyCurrency::IdleCurrency(element.cellAddMultiplier);
  if (row.extraInfo) row.extraInfo->text = base.ToStringInCurrency();
  if (row.buttionSmallTextView) row.buttionSmallTextView->text = game.GetTapCost(element).ToStringInCurrency();
  if (row.subtitleTextView) {
    // Only the formatted number is put in capitals; the suffix is added afterwards.
    row.subtitleTextView->text =
        Upper(MyCurrency::CurrencyConverter::ToCurrencyFormat(rule.cellsBoostPerUpgrade * element.cellAddMultiplier)) +
        "/SC";
  }
  const ElementStatus status = rule.elementStatus();
  // An unforced refresh leaves the cell count and the bar as they were, so callers that changed
  // the cells must force it.
  if (status == row.ViewElementStatus && !forceUpdate) return;

  row.DisplayAs(status);
  if (row.rangeTextView) row.rangeTextView->text = std::to_string(rule.currentTotalActiveCells);
  const auto filled = [&] {
    // Both counts are turned into doubles before dividing: 3 active cells of 12 fill 0.25 of the
    // bar.
    return FillFraction(static_cast<double>(rule.currentTotalActiveCells) / static_cast<double>(rule.cellMaxLimit()));
  };
  const auto unbind = [&] {
    // Clear drops the listeners of all owners, where Bind replaces just this screen's.
    if (row.buttonView) row.buttonView->onClick.Clear();
    if (row.buttonViewForDisable) row.buttonViewForDisable->onClick.Clear();
  };
  switch (status) {
    case ElementStatus::Completed:
      row.fillAmount = filled();
      unbind();
      break;
    case ElementStatus::Unlocked: {
      row.fillAmount = filled();
      // The listeners outlive this call, so they hold the row by Ref, tested at the tap in case
      // the list has gone, and share ownership of the element.
      const platform::Ref<ScrollViewElementItemView> rowRef = &row;
      const std::shared_ptr<BodyPart> part = row.bodyPart;
      Bind(row.buttonView, this, [this, rowRef, part] {
        if (rowRef) OnCellAddButtonClicked(*rowRef, *part);
      });
      Bind(row.buttonViewForDisable, this, [this, rowRef, part] {
        if (rowRef) OnDisableButtonClicked(*rowRef, *part);
      });
      break;
    }
    case ElementStatus::Locked:
      // No requirement at all is nothing to show, not 0 ÷ 0.
      row.fillAmount = element.unlockProgress.x != 0
                           ? FillFraction(static_cast<double>(element.unlockProgress.y) / element.unlockProgress.x)
                           : 0;
      unbind();
      break;
    // Neither the fill nor the listeners are touched in this state; the row only takes its look
    // from DisplayAs.
    case ElementStatus::LockedAndNeedToActivate: break;
  }
  // Stored last, as the status the next unforced refresh compares against.
  row.ViewElementStatus = status;
}

void GamePlayView::AddButtonToggleValidation() {
  if (!isInitialized || !elementsView) return;
  GameManager& game = GameManager::Live();
  for (const platform::Ref<ScrollViewElementItemView>& row : elementsView->listItemViews) {
    // Rows in another state are skipped, so their look stays as RefreshElementItemView left it.
    if (!row || !row->bodyPart || row->bodyPart->data->elementStatus() != ElementStatus::Unlocked) continue;
    // Enabled exactly when a tap would fill: DNA equal to the price is refused.
    row->DisplayButtonAsActive(game.CheckFill(*row->bodyPart) == GameManager::FillRefusal::None);
  }
}

// [buttons] -------------------------------------------------------------------

UIEffects* GamePlayView::Effects() {
  // The search is repeated while nothing has been found or once the found object has gone, so
  // effects that appear later are still picked up; the warning is logged once.
  if (!effects_) effects_ = platform::Engine::Current().world().FindObjectOfType<UIEffects>();
  if (!effects_ && !warnedNoEffects_) {
    warnedNoEffects_ = true;
    platform::Log::Warning(kModule, "the scene has no UIEffects; taps show no effects");
  }
  return effects_.get();
}

void GamePlayView::Pop(const platform::Ref<platform::Button>& button) {
  if (button) EffectsUtil::ButtonClickEffect(button->gameObject(), {}, kPopSeconds);
}

void GamePlayView::OnCellAddButtonClicked(ScrollViewElementItemView& row, BodyPart& bodyPart) {
  GameManager& game = GameManager::Live();
  // Checked again at the tap, because the button's look is renewed only every tenth of a second
  // and the wallet may have changed in between.
  if (game.CheckFill(bodyPart) != GameManager::FillRefusal::None) {
    // The button looked enabled a moment ago: the tap is told why it did nothing.
    OnDisableButtonClicked(row, bodyPart);
    AddButtonToggleValidation();
    return;
  }
  // The move itself. The effects below depend on the cells it reports, but the refresh at the end
  // runs in either case.
  const TapResult tap = TapElement(game, bodyPart);
  if (tap.cells > 0) {
    if (row.buttonView) {
      // Back to full size first, so that quick taps do not start a new pop from a scale an earlier
      // one left behind.
      row.buttonView->gameObject().transform().localScale = platform::Vec3::One();
      Pop(row.buttonView);
    }
    if (UIEffects* effects = Effects()) {
      // Shows the number of cells the tap really added: a result of 10 floats "+10".
      effects->DoScoreFloatingEffectForText("+" + std::to_string(tap.cells), WorldPosition(row.effectPosition),
                                            kFloatingTextSeconds);
      if (row.largeImageView) {
        effects->DoZoomAndPumpEffectForImage(row.largeImageView->sprite,
                                             row.largeImageView->gameObject().transform().position(), kIconPumpScale,
                                             kIconPumpSeconds);
      }
    }
  }
  // Recalculated before the redraw, since the tap may have changed what the next one can buy; the
  // rows, the buttons and the progress text then follow from it.
  game.UpdateCellMultiplier(game.cellAddMultiplier);
  RefreshWholeUI(false, true);
  AddButtonToggleValidation();
  UpdateModelProgressText();
}

void GamePlayView::OnDisableButtonClicked(ScrollViewElementItemView& /*row*/, BodyPart& bodyPart) {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  // The dependency state is brought up to date before it is read, so the message fits the moment
  // of the tap. When the base is sufficient, the lack of currency is named; otherwise the
  // element's own dependency text is shown.
  game.CalculateDepandency(bodyPart);
  UIEffects* effects = Effects();
  if (effects == nullptr) return;
  if (bodyPart.isBaseDepandencyValueEnoughToCreate) {
    effects->DisplayToastMessageForNotEnoughCells();
  } else {
    effects->DisplayToastMessage(bodyPart.data->depandentTextForValidation);
  }
}

void GamePlayView::OnCellMultiplayerButtonClicked() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  Pop(cellAddMulButtonView);
  if (elementsView) {
    for (const platform::Ref<ScrollViewElementItemView>& row : elementsView->listItemViews) {
      if (row) Pop(row->buttonView);
    }
  }
  // The cycle comes before the label and the refresh, so both show the new multiplier and the
  // prices that go with it.
  game.CycleCellAddMultiplier();
  if (cellAddMulTextView) cellAddMulTextView->text = MultiplierText(game.cellAddMultiplier);
  RefreshWholeUI(false, true);
  AddButtonToggleValidation();
}

void GamePlayView::OnFreeCellButtonClicked() {
  GameManager& game = GameManager::Live();
  game.PlayButtonClickSound();
  // The cells are credited whether or not the scene has effects. The floating text reads its
  // amount from the config, so it has to be kept in step with what this move gives.
  TakeFreeCells(game);
  if (UIEffects* effects = Effects(); effects != nullptr && freeCellButtonView) {
    const platform::Vec3 at = freeCellButtonView->gameObject().transform().position();
    effects->DoCoinSprentEffect(at);
    effects->DoScoreFloatingEffectForText(
        "+" + MyCurrency::CurrencyConverter::ToCurrencyFormat(
                  game.Config().gameDefaultSettings.default_cell_production_on_free_cell),
        at, kFloatingTextSeconds);
  }
}

void GamePlayView::OnTimeTravelButtonClicked() {
  GameManager::Live().PlayButtonClickSound();
  Pop(timeTravelButton);
  PopupUIManager* factory = PopupFactory();
  // The theme's template is tested before a popup is requested, so a build without one logs a
  // warning instead of trying to create it.
  if (factory == nullptr || !PopupUIManager::ForTheme(factory->timeTravelTemplate1, factory->timeTravelTemplate2)) {
    platform::Log::Warning(kModule, "time travel: this build has no time-travel popup; nothing opens");
    return;
  }
  AbstractPopup* popup = factory->GetTimeTravelPopup();
  // Build fills the popup before Display shows it.
  popup->Build();
  popup->Display();
}

void GamePlayView::OpenScreen(std::string_view name) {
  // The name is resolved to a registered type first. Either a template to create the screen from
  // or an instance that already exists is enough to open it.
  const std::optional<std::type_index> kind = platform::KindRegistry::Find(name);
  if (!kind || (!UIManager::HasTemplate(*kind) && !UIManager::HasInstance(*kind))) {
    platform::Log::Warning(kModule, "this build has no screen " + std::string(name) + "; nothing opens");
    return;
  }
  UIManagerExtension::Display(UIManager::GetScreen(*kind));
}

void GamePlayView::OnSettingButtonClicked() {
  GameManager::Live().PlayButtonClickSound();
  OpenScreen("SettingView");
  Pop(settingButtonView);
}

void GamePlayView::OnDNAButtonClicked() {
  GameManager::Live().PlayButtonClickSound();
  OpenScreen("DNAUpgradeView");
  Pop(dnaButton);
}

void GamePlayView::OnStoreButtonClicked() {
  GameManager::Live().PlayButtonClickSound();
  OpenScreen("StoreView");
  Pop(storeButtonView);
}

// [drag over the body] ----------------------------------------------------------

float GamePlayView::PointerShare() const {
  const platform::Input& input = platform::Engine::Current().input();
  const float width = platform::Canvas::ScreenSize().x;
  // Without a touch or a screen width the press position is returned, which amounts to a swipe of
  // zero and also avoids dividing by zero. Otherwise a touch at 270 on a width of 1080 gives 0.25.
  if (input.touchCount() == 0 || width <= 0) return mousePosInX;
  return input.GetTouch(0).position.x / width;
}

void GamePlayView::OnTouchdownOverHumanBody(platform::GameObject& body) {
  // The start share and start angles are what the two handlers below measure from, so this has to
  // run first in a drag.
  mousePosInX = PointerShare();
  roatationAngle = body.transform().localEulerAngles();
}

void GamePlayView::OnTouchOverHumanBody(platform::GameObject& body) {
  platform::Vec3 angles = roatationAngle;
  // Measured from the angles at the press, not from the last frame, so repeated calls do not add
  // up. Going from 0.25 to 0.75 of the width turns the body by half of kDegreesPerScreenWidth.
  angles.y += (PointerShare() - mousePosInX) * ConstantBodyRotation::kDegreesPerScreenWidth;
  body.transform().SetLocalEulerAngles(angles);
}

void GamePlayView::OnTouchUpOverHumanBody(platform::GameObject& body) {
  const GameManager& game = GameManager::Live();
  // The spin is an optional hook: when the presentation has not set it, the body simply stays at
  // its last angle.
  if (game.presentation.spinBody) {
    game.presentation.spinBody(body, ConstantBodyRotation::ReleaseSpin(mousePosInX, PointerShare()));
  }
}

// [events] --------------------------------------------------------------------

void GamePlayView::OnNewElementUnlocked(BodyPart& bodyPart) {
  // The element may be one of the rows already there, hidden: show it now
  // when the list has room.
  if (elementsView) elementsView->EnableDisableObject();
  // The full refresh is put off to the next frame because this callback can arrive from inside
  // RefreshWholeUI, while it is opening elements, and would otherwise start a second refresh
  // within the first.
  StartRoutine(AfterElementUnlocked());
  AnalyticsManagerExtension::TriggerEventForElementUnlock(*bodyPart.data);
}

platform::Routine GamePlayView::AfterElementUnlocked() {
  co_await platform::NextFrame();
  GameManager& game = GameManager::Live();
  game.UpdateCellMultiplier(game.cellAddMultiplier);
  RefreshWholeUI(false, true);
  AddButtonToggleValidation();
  // UI input is left alone: this routine never held it.
  GameDatabase& database = game.Database();
  // One routine runs for each unlock, so several elements opened in the same frame are each
  // counted and saved.
  database.gameData.elementUnlockCount += 1;
  database.SaveGameData();
}

void GamePlayView::OnElementCompleted(BodyPart& /*bodyPart*/) {
  if (elementsView) elementsView->EnableDisableObject();
  // MarkCompletedModels returns the models to report, and each gets one event; an empty result
  // sends nothing.
  for (ModelType model : GameManager::Live().MarkCompletedModels()) {
    AnalyticsManagerExtension::TriggerEventForModelCompleted(model);
  }
}

void GamePlayView::OnLanguageChange() {
  // A change before Init needs no work here, as Init sets the localized names itself.
  if (!isInitialized) return;
  // The database holds no facts of its own yet: the names are what changes.
  GameManager& game = GameManager::Live();
  game.UpdateElementNameTextForLocale();
  game.UpdateModelNamelInLocale();
  RefreshWholeUI(false, true);
}
