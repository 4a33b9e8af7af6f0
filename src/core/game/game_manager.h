#pragma once
// GameManager: the single object that owns the running game. It holds the
// scene's managers, the active configuration, the tap multiplier and the
// active model; it runs the one-second production tick, the per-frame and
// end-of-frame callback lists, the whole game into every write of the store,
// the model switch, the element progression rules, the double-speed boost and
// the glue to rewarded adverts, click sounds and music.
//
// Sections: [static state] · [scene references and state] · [creation and
// start] · [production] · [frames and lifecycle] · [models] · [saving] ·
// [element progression] · [boosts, adverts, feedback].
//
// Implementation: game_manager.cpp (production, frames, lifecycle, saving),
// game_manager_progression.cpp, game_manager_boosts.cpp.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "core/data/body_part.h"
#include "core/data/character_selection_data.h"
#include "core/data/currency_dna_config_data.h"
#include "core/data/date_time.h"
#include "core/data/element_type.h"
#include "core/data/game_database.h"
#include "core/data/model_type.h"
#include "core/game/game_manager_seams.h"
#include "core/game/offline_earnings.h"
#include "core/game/user_data.h"
#include "core/numbers/idle_currency.h"
#include "core/progression/circle_bonus_system.h"
#include "core/progression/dna_upgrade_system.h"
#include "core/progression/level_up_system.h"
#include "platform/audio/audio.h"
#include "platform/routine/routine.h"
#include "platform/scene/atomic_event.h"
#include "platform/scene/component.h"
#include "platform/scene/event.h"
#include "platform/scene/ref.h"
#include "platform/tween/tween.h"

namespace platform {
class Device;
}

class WelcomeBackOffer;

class GameManager final : public platform::Component {
 public:
  // [static state] -----------------------------------------------------------
  // The run's state (platform::RunContext): a new run starts from the defaults.

  // The visual theme (blue or brown), fixed at launch from the saved flag.
  static bool currentThemeIsBlue();
  // The single instance; reads empty before one exists and once it is gone.
  static platform::Ref<GameManager>& Instance();
  // Wallet and DNA listeners. Subscribing is safe from any thread; both lists
  // are cleared when the game manager goes.
  static platform::AtomicEvent<const UserData&>& onUserVirtualCurrencyUpdate();
  static platform::AtomicEvent<const CurrencyDNAConfigData&>& onDNAUpdate();
  // The double-speed factor of the last tick: 2 while the 2x timer runs, else
  // 1 (never 4: the speed bubble doubles production on top without showing here).
  static float& TIME_SCALE_FOR_COIN();

  // [scene references and state] ---------------------------------------------

  UserData lastUpdatedData;  // the wallet snapshot of the last tick
  // Run every frame once the game is initialised (the DNA upgrade screen).
  platform::Event<> customUpdate;
  // Run at the end of every frame, also before initialisation (level bar, bubbles).
  platform::Event<> customLateUpdate;
  std::shared_ptr<GameConfig> gameConfig;
  std::unique_ptr<DNAUpgradeSystem> dnaUpgradeSystem;
  platform::Ref<platform::GameObject> quitPopupInstance;  // the open quit confirmation
  platform::RoutineHandle offlineScreenRoutine;           // the running welcome-back check
  // The welcome-back offer the player was shown, shared by every front end
  // that shows it (WelcomeBackOfferOnShow); it stays until taken.
  std::shared_ptr<WelcomeBackOffer> welcomeBackOfferOnShow;
  ModelType currentActveModel = ModelType::Male;
  // Owned by the scene for the whole life of the game scene.
  GameDatabase* gameDatabase = nullptr;
  std::function<void(BodyPart&)> onNewElementUnlocked;
  std::function<void(BodyPart&)> onElementCompleted;
  std::function<void()> onTutorialCompleted;
  std::unique_ptr<LevelUpSystem> levelUpSystem;
  std::unique_ptr<CircleBonusSystem> circleBonusSystem;
  bool isHapticSupported = false;
  int cellAddMultiplier = 1;  // the tap multiplier: 1, 10 or 100
  // Set by the start-up sequence once the gameplay screen is up; until then
  // frames do nothing and the store's writes take nothing from the game.
  bool isGameInitialized = false;
  DateTime gameStartTime;
  float animationTime = 0.5F;  // seconds of the model-switch slide
  platform::Easing entryAnimation = platform::EaseType::easeOutBack;
  platform::Easing exitAnimation = platform::EaseType::easeInBack;
  std::unique_ptr<platform::AudioSource> m_btnSound;
  std::unique_ptr<platform::AudioSource> m_bgSound;

  ScreenSeams screens;
  PresentationSeams presentation;

  // Guarded reads for screens and front ends, which never follow the raw
  // fields: std::logic_error when there is no live manager, when the scene has
  // not set the database yet, or when the loading sequence added no
  // configuration.
  static GameManager& Live();
  GameDatabase& Database() const;
  const GameConfig& Config() const;

  // [creation and start] -----------------------------------------------------

  // device may be null: no haptics. Sending the app home goes through
  // platform::NativeFeatures, to the run's device.
  explicit GameManager(platform::Device* device = nullptr);

  // Creates the level-up, bonus-bubble and DNA upgrade systems and
  // initialises the DNA upgrade system; once, from the start-up sequence,
  // after the game database has loaded.
  void Init();

  // [production] -------------------------------------------------------------

  // Σ production per cell × active cells over every element of every model,
  // plus the configured base production. No boost enters it.
  MyCurrency::IdleCurrency ProductionPerSecond() const;
  // ProductionPerSecond(), stored in the database and the snapshot.
  MyCurrency::IdleCurrency CalCulateCellGenerationPerSecond();
  MyCurrency::IdleCurrency CalCulateCellGenerationPerSecondWithOutMul() { return CalCulateCellGenerationPerSecond(); }
  // One second: boosts, cells added, wallet listeners, DNA regeneration, DNA
  // listeners. Saves nothing.
  void LoopPerSecond();
  // The factor the next tick multiplies production by: 2 while the 2x timer
  // runs, twice that while a speed bonus runs.
  float ProductionFactor() const;
  bool SpeedBonusRunning() const;
  void ThrowDNAChanged();

  DateTime GetCurrentDateTime() const;

  // [frames and lifecycle] ---------------------------------------------------

  // Opens the quit confirmation (through the popup seam).
  void DisplayGameQuitPopup();
  void TriggerNewElementUnlockedEvent(BodyPart& bodyPart);
  void ThorwTutorialCompleted();

  // [models] -----------------------------------------------------------------

  // Shows that model's body at once and hides the others.
  void SetMode(ModelType model);
  // The current body slides up and out while the new one rises into place
  // (animationTime seconds, the entry and exit curves). Switching to the
  // model already shown just shows it.
  void SetModeWithAnimation(ModelType model);

  // [saving] -----------------------------------------------------------------

  // A write of the store, which takes the whole game (below), then the model
  // archives are released.
  void SaveAllData();
  void OnBeforeGameReset();

  // [element progression] ----------------------------------------------------

  // Requirements met (also stores unlockProgress).
  bool CheckElementUnlocked(BodyPart& bodyPart);
  void CalculateDepandency(BodyPart& bodyPart);
  // The cells one tap adds, for every element of the active model.
  void UpdateCellMultiplier(int mul);
  bool IsEnoughCellsAvailableToActivate(const BodyPart& bodyPart) const;
  void AddCellForBodyPart(BodyPart& bodyPart);
  bool CheckIsCompleted(const BodyPart& bodyPart) const;
  bool CheckIsCompleted(ElementType elementType);
  bool CheckIsCompleted(const std::vector<ElementType>& elementTypes);
  void MarkAsCompleted(BodyPart& bodyPart);
  float TotalModelProgress(ModelType model);
  CharacterSelectionData GetCharacterSelectionData(ModelType model);
  void UpdateElementNameTextForLocale();
  void UpdateModelNamelInLocale();
  // Logs every fault of the element data; changes nothing.
  void ValidateDataForGame();

  // The tap multiplier's saved place in the table (clamped to it on load).
  void LoadCellAddMultiplier();
  // Sets the multiplier by its place in the table, saves the place and
  // recomputes the per-element multipliers.
  void SetCellAddMultiplierIndex(int index);
  // The multiplier button: 1 → 10 → 100 → 1.
  void CycleCellAddMultiplier();

  // What one tap on the element's fill button costs now, in DNA.
  MyCurrency::IdleCurrency GetTapCost(const BodyPart& bodyPart);
  // Why a tap on the fill button would do nothing now.
  enum class FillRefusal {
    None,          // it fills
    NotUnlocked,   // locked, to activate, or complete
    BaseAhead,     // a dependent element level with its base
    NothingToAdd,  // no cell to add
    NotEnoughDna,  // the price is at least the DNA held
  };
  // Also refreshes the element's dependency fields.
  FillRefusal CheckFill(BodyPart& bodyPart);
  // One tap on the fill button of an unlocked element: pays, adds the cells,
  // saves, recomputes dependencies and production, completes, refreshes the
  // list (unlocking what the cells opened), then announces a completion. The
  // cells added; 0 when CheckFill refuses, and then nothing changes.
  int FillElementByTap(BodyPart& bodyPart);
  // Activation of an element that asks for it: pays the activation price.
  bool ActivateElement(BodyPart& bodyPart);
  // When the element list of a model is built: completed elements full,
  // elements whose requirements are met unlocked (no event, not saved),
  // full ones completed.
  void PrepareModelElements(ModelType model);
  // On every refresh of the list: locked elements whose requirements are met
  // unlock, are saved and announced. The number unlocked.
  int UnlockReadyElements(ModelType model);
  // Marks every model not yet completed whose completion list is all
  // completed; saves the game data when one changed. The models marked (the
  // gameplay screen logs their analytics event after an element completes).
  std::vector<ModelType> MarkCompletedModels();

  // [offline earnings] -------------------------------------------------------

  // The absence the player came back from: read at launch (Init) and at each
  // return to the foreground, before the store's next write moves the mark,
  // and kept until it is taken or the game goes to the background again.
  // Otherwise the seconds since the moment saved. 0 when none is saved or it
  // lies ahead (a clock set back).
  double OfflineAbsenceSeconds() const;
  // That absence, once: the mark moves to now, so it is never credited again.
  double TakeAbsence();
  // The absence is at least Constants::MIN_TIME_REQUIRED_FOR_OFFLINE_IN_SECOND.
  bool ShouldINeedToDisplayOfflineCellGeneration() const;
  bool IsOfflineCellGenerationUnlocked() const { return true; }
  // What that absence earns now (production recomputed, no boosts).
  OfflineEarnings CalculateOfflineEarnings(double absenceSeconds);

  // [boosts, adverts, feedback] ----------------------------------------------

  void WatchAdForIncreaseTimeFor2X();
  void AddTimerFor2X();
  void AddSpeedXWithTime(float time);
  // result(true) when the reward is earned; result(false) at once when no
  // advert is ready. Closing the video early calls nothing.
  void WatchAdOrDisplayNoAdPopup(std::function<void(bool)> result);
  void DisplayAdNotAvailablePopup();
  // Every 10 s from now on, asks for an advert when none is ready.
  void AdAvailabilityCheckLoop();
  void PlayButtonClickSound();
  void PlayButtonClickSoundWithOutAdClickCounter();
  void UpdateBackgroundSound();

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void OnForeground();
  // Reads the absence since the saved mark; a mark ahead of now (a clock set
  // back) is no absence and moves to now.
  void NoteReturn();
  // Every write of the store, once initialised, first takes from here the
  // wallet, DNA and its levels, the game data (diamonds, the 2x timer), every
  // element's fill and status, and the moment last seen.
  void StoreWholeGame(GameDatabase& database);
  float SpeedBonusFactor() const;
  void HandleBackKey();
  platform::Routine AdAvailabilityLoop();

  platform::GameObject* ModelRootOf(ModelType model) const;

  platform::Device* device_;
  platform::RoutineHandle adAvailabilityRoutine_;
  std::optional<double> returnAbsence_;
};
