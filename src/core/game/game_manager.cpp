/*
 * Runs the economy of the live game: it pays production second by second, measures absences,
 * gathers the game's state for each store write and switches the body on show. Awake needs the
 * active configuration and Init needs the database, and both throw without them; the frame update,
 * the return from the background and the gathering before a write wait for isGameInitialized. An
 * absence is noted on return, held unchanged while the game runs on, and used up by TakeAbsence,
 * whose seconds then go into CalculateOfflineEarnings. Screens and models are reached through
 * optional callbacks, which are tested before use.
 */
#include "core/game/game_manager.h"

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include "config/config_manager.h"
#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/model_type_extension.h"
#include "core/data/saved_keys.h"
#include "platform/device/device.h"
#include "platform/device/native_features.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/input/input.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/prefs/prefs.h"
#include "platform/tween/tween_runner.h"
#include "services/localization/localization_manager.h"

namespace {

constexpr std::string_view kModule = "GAME";

// "hh:mm:ss", two digits each; hours past 99 keep all their digits.
std::string HoursMinutesSeconds(double seconds) {
  const long long total = seconds > 0 ? static_cast<long long>(seconds) : 0;
  char text[32];
  // 3725.9 seconds are cut to 3725, which gives 3725 / 3600 = 1, 62 % 60 = 2 and 3725 % 60 = 5, so
  // "01:02:05".
  std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", total / 3600, total / 60 % 60, total % 60);
  return text;
}

// Holds what the class offers through its static accessors. They return references into this
// object, so callers such as LoopPerSecond can assign through them.
struct GameManagerRunState {
  platform::Ref<GameManager> instance;
  platform::AtomicEvent<const UserData&> onUserVirtualCurrencyUpdate;
  platform::AtomicEvent<const CurrencyDNAConfigData&> onDNAUpdate;
  float timeScaleForCoin = 1;
};

GameManagerRunState& RunState() { return platform::RunContext::Get<GameManagerRunState>(); }

}  // namespace

// [static state] --------------------------------------------------------------

bool GameManager::currentThemeIsBlue() { return ConfigManager::Instance().themeIsBlue; }
platform::Ref<GameManager>& GameManager::Instance() { return RunState().instance; }
platform::AtomicEvent<const UserData&>& GameManager::onUserVirtualCurrencyUpdate() {
  return RunState().onUserVirtualCurrencyUpdate;
}
platform::AtomicEvent<const CurrencyDNAConfigData&>& GameManager::onDNAUpdate() { return RunState().onDNAUpdate; }
float& GameManager::TIME_SCALE_FOR_COIN() { return RunState().timeScaleForCoin; }

GameManager::GameManager(platform::Device* device) : device_(device) {}

// [creation and start] --------------------------------------------------------

void GameManager::Awake() {
  Instance() = this;
  gameConfig = ConfigManager::Instance().GetConfig();
  if (!gameConfig) throw std::logic_error("GameManager: no active configuration; the loading sequence adds it first");
  gameStartTime = LocalNow();
  isHapticSupported = device_ != nullptr && device_->IsHapticSupported();

  platform::Engine& engine = platform::Engine::Current();
  engine.onForeground.Add(this, [this] { OnForeground(); });
  // A new absence begins; the one come back from is gone if not taken.
  engine.onBackground.Add(this, [this] { returnAbsence_.reset(); });
  // Background and quit need nothing of their own: the store writes then,
  // and every write takes the whole game from here.
  if (platform::Prefs* store = DataManager::Store()) {
    store->beforeWrite.Add(this, [this] {
      // A write can come before the game is loaded; taking its values then could put unloaded ones
      // over the saved progress.
      if (isGameInitialized && gameDatabase != nullptr) StoreWholeGame(*gameDatabase);
    });
  }
}

void GameManager::Init() {
  const ProgressionHost host{.customLateUpdate = customLateUpdate,
                             .gameConfig = *gameConfig,
                             .gameDatabase = Database(),
                             .owner = gameObject()};
  levelUpSystem = std::make_unique<LevelUpSystem>(host);
  circleBonusSystem = std::make_unique<CircleBonusSystem>(host);
  dnaUpgradeSystem = std::make_unique<DNAUpgradeSystem>();
  dnaUpgradeSystem->Init(Database());
  ModelTypeExtension::Bind(gameDatabase);
  // A launch counts as a return too. The absence is fixed here because every later StoreWholeGame
  // moves the stored time to now, after which it could no longer be measured.
  NoteReturn();
}

// For callers that cannot go on without a game; Instance() hands out the reference that may be
// empty.
GameManager& GameManager::Live() {
  GameManager* live = Instance().get();
  if (live == nullptr) throw std::logic_error("GameManager: none in the scene; the game scene makes it");
  return *live;
}

const GameConfig& GameManager::Config() const {
  if (!gameConfig) throw std::logic_error("GameManager: no active configuration; the loading sequence adds it first");
  return *gameConfig;
}

GameDatabase& GameManager::Database() const {
  if (gameDatabase == nullptr) throw std::logic_error("GameManager: no game database; the scene sets it first");
  return *gameDatabase;
}

// [production] ----------------------------------------------------------------

MyCurrency::IdleCurrency GameManager::ProductionPerSecond() const {
  return Database().SumOfElementProduction() +
         MyCurrency::IdleCurrency(gameConfig->gameDefaultSettings.default_cell_generaion_per_second);
}

// More than a read: it also sets the rate in the database and in lastUpdatedData, number and text.
// The rate is the plain one, without ProductionFactor.
MyCurrency::IdleCurrency GameManager::CalCulateCellGenerationPerSecond() {
  GameDatabase& database = Database();
  const MyCurrency::IdleCurrency production = ProductionPerSecond();
  database.SetCellPerSecond(production);
  lastUpdatedData.cellPerSecond = production;
  lastUpdatedData.cellPerSecondInText =
      production.ToStringInCurrency() + "/" + LocalizationManager::Live().GetText("second_t1");
  return production;
}

bool GameManager::SpeedBonusRunning() const {
  // The null test makes this false before Init has created the bonus system, so the factors can be
  // asked for early.
  return gameConfig->bonusSystemConfig.eanble && circleBonusSystem && circleBonusSystem->m_bonusTime() > 0;
}

float GameManager::SpeedBonusFactor() const {
  // Any power above 1 doubles; the configured power is only what the popup shows.
  return SpeedBonusRunning() && gameConfig->bonusSystemConfig.bonuses_speed_power > 1 ? 2.0F : 1.0F;
}

float GameManager::ProductionFactor() const {
  // The two doublings multiply, so the result is 1, 2 or, with both running, 4.
  return (Database().gameData.timerFor2xValue > 0 ? 2.0F : 1.0F) * SpeedBonusFactor();
}

void GameManager::LoopPerSecond() {
  GameDatabase& database = Database();
  float& timer = database.gameData.timerFor2xValue;
  if (timer > 0) {
    // Tested before the subtraction, so a timer of 1 still doubles this second and the next call
    // drops back to 1. A timer of 0.5 also buys a full doubled second; the negative rest is set to
    // 0 on the next call.
    timer -= 1;
    TIME_SCALE_FOR_COIN() = 2;
  } else {
    timer = 0;
    TIME_SCALE_FOR_COIN() = 1;
  }
  // Taken before the bonus time is counted down, since the last second, with m_bonusTime at 1,
  // must still pay double.
  float factor = TIME_SCALE_FOR_COIN() * SpeedBonusFactor();
  if (SpeedBonusRunning()) circleBonusSystem->m_bonusTime(circleBonusSystem->m_bonusTime() - 1);

  // Cleared before CalCulateCellGenerationPerSecond, which writes the rate into this same record;
  // clearing it later would lose the rate.
  lastUpdatedData = UserData{};
  lastUpdatedData.diamonds = database.gameData.userDiamonds();
  lastUpdatedData.diamondsInText = std::to_string(lastUpdatedData.diamonds);
  const MyCurrency::IdleCurrency production = CalCulateCellGenerationPerSecond();
  // The factor goes into the cells paid, not into the rate reported: at 5 per second with one
  // doubling the total grows by 10 while cellPerSecond stays 5.
  lastUpdatedData.totalCoin = database.AddIntoTotalUserCoin(production * factor);
  lastUpdatedData.totalCoinInText = lastUpdatedData.totalCoin.ToStringInCurrency();
  onUserVirtualCurrencyUpdate().Invoke(lastUpdatedData);

  database.dnaConfigData->DoDNAEarnPerSec();
  ThrowDNAChanged();
}

void GameManager::ThrowDNAChanged() { onDNAUpdate().Invoke(*Database().dnaConfigData); }

DateTime GameManager::GetCurrentDateTime() const { return LocalNow(); }

// [offline earnings] ----------------------------------------------------------

double GameManager::OfflineAbsenceSeconds() const {
  // A noted absence wins over the clock, so the value does not grow while the welcome-back screen
  // waits. Without one, the time since the last stored moment counts, and a game that has stored
  // none yet gives 0.
  if (returnAbsence_) return *returnAbsence_;
  if (!DataManager::HasKey(std::string(SavedKeys::offlineGameTime.name))) return 0;
  return std::max(0.0, UtcNow().SecondsSince(Database().GetGameOfflineTime()));
}

void GameManager::NoteReturn() {
  returnAbsence_.reset();
  if (!DataManager::HasKey(std::string(SavedKeys::offlineGameTime.name))) return;
  const double seconds = UtcNow().SecondsSince(Database().GetGameOfflineTime());
  // A negative span means the clock was set back. With 12:00 stored and 11:00 now, the absence
  // counts as 0 and the stored time moves to 11:00; otherwise absences would stay at 0 until the
  // clock passed 12:00 again.
  if (seconds < 0) Database().SetGameOfflineTime(UtcNow());
  returnAbsence_ = std::max(0.0, seconds);
}

double GameManager::TakeAbsence() {
  // Read first, because the two lines below erase both sources it is read from.
  const double seconds = OfflineAbsenceSeconds();
  returnAbsence_.reset();
  Database().SetGameOfflineTime(UtcNow());
  return seconds;
}

bool GameManager::ShouldINeedToDisplayOfflineCellGeneration() const {
  return OfflineAbsenceSeconds() >= Constants::MIN_TIME_REQUIRED_FOR_OFFLINE_IN_SECOND;
}

OfflineEarnings GameManager::CalculateOfflineEarnings(double absenceSeconds) {
  const MyCurrency::IdleCurrency production = CalCulateCellGenerationPerSecond();
  // The leading :: is needed: inside the class the bare name finds this member instead of the free
  // function.
  return ::CalculateOfflineEarnings(absenceSeconds, production, *Database().dnaConfigData,
                                    Config().welcomeScreenConfig);
}

// [frames and lifecycle] ------------------------------------------------------

void GameManager::Update() {
  if (!isGameInitialized) return;
  customUpdate.InvokeIsolated("GameManager.customUpdate");
  if (presentation.setRotationSpeed) presentation.setRotationSpeed(Database().gameData.rotationSpeedMul);
  if (platform::Engine::Current().input().GetKeyDown(platform::Key::Back)) HandleBackKey();
}

void GameManager::LateUpdate() { customLateUpdate.InvokeIsolated("GameManager.customLateUpdate"); }

void GameManager::HandleBackKey() {
  // One question at a time: the handle kept by DisplayGameQuitPopup blocks the key while its popup
  // exists.
  if (quitPopupInstance) return;
  // A missing callback counts as a tutorial not yet completed, so the key does nothing. For the UI
  // test below it is the other way round: a missing callback means the UI did not take the key.
  if (!screens.isTutorialCompleted || !screens.isTutorialCompleted()) return;
  if (screens.backKeyTakenByUi && screens.backKeyTakenByUi()) return;
  DisplayGameQuitPopup();
}

void GameManager::DisplayGameQuitPopup() {
  if (!screens.askQuestion) {
    platform::Log::Warning(kModule, "quit confirmation: no message box to ask with");
    return;
  }
  quitPopupInstance = screens.askQuestion(
      LocalizationManager::Live().GetText("popup_t58"),
      [this] {
        // Saved before leaving the front, because a mobile system may end a process in the
        // background without running any more of its code.
        DataManager::Save();
        // The process keeps running; the player comes back to it.
        platform::NativeFeatures::minimizeApp();
      },
      nullptr);
}

void GameManager::TriggerNewElementUnlockedEvent(BodyPart& bodyPart) {
  if (onNewElementUnlocked) onNewElementUnlocked(bodyPart);
}

void GameManager::ThorwTutorialCompleted() {
  if (onTutorialCompleted) onTutorialCompleted();
}

// The whole game into the store, so that a write holds one moment of it: a
// write of the element fills without the DNA they cost would give the DNA
// back at the next launch, one of the cells without the purchase they paid
// for would keep both.
void GameManager::StoreWholeGame(GameDatabase& database) {
  database.SaveDNA();
  database.SaveUserTotalCells();
  database.SaveGameData();
  for (const std::shared_ptr<BodyPart>& element : database.allModelsBodyPartData) element->data->SaveData();
  database.SetGameOfflineTime(UtcNow());  // the moment last seen
}

void GameManager::OnForeground() {
  if (!isGameInitialized) return;
  // Noted before the screen check starts, and even when that check is skipped below, so the
  // absence is not lost if the routine is still running.
  NoteReturn();
  if (offlineScreenRoutine.IsRunning() || !screens.welcomeBackCheck) return;
  offlineScreenRoutine = StartRoutine(screens.welcomeBackCheck());
}

void GameManager::OnDisable() {
  platform::MyDebug::Log("GamePlay Time : " + HoursMinutesSeconds(LocalNow().SecondsSince(gameStartTime)));
}

void GameManager::OnDestroy() {
  onUserVirtualCurrencyUpdate().Clear();
  onDNAUpdate().Clear();
  // The store's next write, as it closes, holds the game as it ends.
  if (isGameInitialized && gameDatabase != nullptr) StoreWholeGame(*gameDatabase);
  // dnaUpgradeSystem is created in Init just before the database is bound, so a manager that never
  // got that far does not clear the binding.
  if (dnaUpgradeSystem) ModelTypeExtension::Bind(nullptr);
}

// [models] --------------------------------------------------------------------

void GameManager::SetMode(ModelType model) {
  currentActveModel = model;
  for (const ModelRoot& entry : presentation.models) {
    if (entry.root) entry.root->SetActive(entry.modelType == model);
  }
}

// The first entry of that model decides. The result is null when there is no such entry or its
// root is gone, and callers must test for it.
platform::GameObject* GameManager::ModelRootOf(ModelType model) const {
  for (const ModelRoot& entry : presentation.models) {
    if (entry.modelType == model) return entry.root.get();
  }
  return nullptr;
}

void GameManager::SetModeWithAnimation(ModelType model) {
  // Sliding a body out and in at once would end with it hidden.
  if (model == currentActveModel) {
    SetMode(model);
    return;
  }
  // Hides every body first, so that a third one left visible by a quick earlier switch does not
  // stay on screen; the two that slide are shown again below.
  for (const ModelRoot& entry : presentation.models) {
    if (entry.root) entry.root->SetActive(false);
  }
  platform::GameObject* incoming = ModelRootOf(model);
  platform::GameObject* outgoing = ModelRootOf(currentActveModel);
  // Changed after the outgoing body was looked up through the old value; the other way round, both
  // lookups would give the same body.
  currentActveModel = model;
  platform::TweenRunner& tweens = platform::Engine::Current().tweens();
  // A slide still running from a quick earlier switch must not hide a body
  // that is now coming in.
  for (platform::GameObject* body : {incoming, outgoing}) {
    if (body != nullptr) tweens.Cancel(*body);
  }
  if (incoming != nullptr) {
    // The incoming body rises from -5 to 0 while the outgoing one goes from 0 to 5, so both move
    // upward. Setting the start also discards wherever a cancelled slide had stopped.
    incoming->transform().localPosition = {0, -5, 0};
    incoming->SetActive(true);
    tweens.MoveLocal(*incoming, platform::Axis::Y, 0, animationTime).SetEase(entryAnimation);
  }
  if (outgoing != nullptr) {
    outgoing->transform().localPosition = {0, 0, 0};
    outgoing->SetActive(true);
    tweens.MoveLocal(*outgoing, platform::Axis::Y, 5, animationTime)
        .SetEase(exitAnimation)
        .OnComplete([body = platform::Ref<platform::GameObject>(outgoing)] {
          // The body may be destroyed while it slides, which leaves the Ref empty.
          if (body) body->SetActive(false);
        });
  }
}

// [saving] --------------------------------------------------------------------

void GameManager::SaveAllData() {
  // The save comes first, while the model archives are still held; OnBeforeGameReset then releases
  // them if a callback for it is set.
  DataManager::Save();
  OnBeforeGameReset();
}

void GameManager::OnBeforeGameReset() {
  if (presentation.releaseModelArchives) presentation.releaseModelArchives();
}
