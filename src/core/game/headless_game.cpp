/*
 * Builds a complete game on manually driven clocks and plays it through method calls instead of
 * screens. The constructor sets up the store, the network and the services around the engine, then
 * steps frames until the game scene has set game_, and StartUp loads the database and opens the
 * game for ticking. After that, time moves either by StepFrames, which runs the engine, or by
 * AdvanceSecond, which calls the game directly. Tap, BuyDnaLevel and ClaimLevelReward add the
 * follow-up steps that belong to each move.
 */
#include "core/game/headless_game.h"

#include <chrono>
#include <stdexcept>
#include <thread>

#include "config/config_manager.h"
#include "config/content_pack_utility.h"
#include "config/loading_scene.h"
#include "config/remote_config_manager.h"
#include "core/data/data_manager.h"
#include "core/data/model_catalogue_loader.h"
#include "platform/time/wall_clock.h"
#include "services/localization/localization_manager.h"

namespace {

constexpr std::string_view kGameSceneName = "game";

// The gameplay screen's one-second timer, counted in frames: the headless
// clock makes 60 frames exactly one second.
class FrameTicker final : public platform::Component {
 public:
  explicit FrameTicker(GameManager& game) : game_(game) {}

 protected:
  void Update() override {
    // Frames before the start-up has finished are not counted, so the first tick comes 60 counted
    // frames after the game is initialized, the next at 120.
    if (!game_.isGameInitialized) return;
    if (++frames_ % HeadlessGame::kFramesPerSecond == 0) game_.LoopPerSecond();
  }

 private:
  GameManager& game_;
  long long frames_ = 0;
};

platform::AdStandInOptions AdvertOptions(const platform::Settings& settings) {
  return {.fill = settings.adFill, .videoSeconds = settings.adVideoSeconds, .failRate = settings.adFailRate};
}

}  // namespace

// Members are initialized in the order the class declares them, with options_ first. The others
// therefore read options_, since the parameter has been moved from by then. Moving options_ below
// them in the class would break this.
HeadlessGame::HeadlessGame(HeadlessOptions options)
    : options_(std::move(options)),
      device_(options_.dataDir),
      ads_(AdvertOptions(options_.settings)),
      resources_(options_.contentDir),
      catalogue_(LoadModelCatalogue(options_.contentDir / "models")) {
  auto clock = std::make_unique<platform::ManualClock>();
  // The engine takes ownership of both clocks, so these plain pointers are kept to drive them and
  // are valid only while engine_ lives.
  clock_ = clock.get();
  // Local time moves with game time, so a long wait is a long absence.
  auto wallClock = std::make_unique<platform::ManualWallClock>(platform::SystemWallClock().Now());
  wallClock_ = wallClock.get();
  engine_ = std::make_unique<platform::Engine>(std::move(clock), std::move(wallClock));
  prefs_ = std::make_unique<platform::Prefs>(options_.dataDir / platform::Prefs::kFileName);
  // Attached before the loading scene is queued, because code throughout the game reaches the
  // store through DataManager's static calls.
  DataManager::Attach(prefs_.get());
  net_ = std::make_unique<platform::NetServices>(*engine_, options_.settings, options_.dataDir);
  ContentPackUtility::Attach(&net_->archives());
  services_ = std::make_unique<platform::AppServices>(
      *engine_, platform::AppServiceSet{.prefs = prefs_.get(), .ads = &ads_, .audio = &audio_});

  // Texts for the whole run, as the app keeps them across scenes.
  platform::GameObject::Create("Localization").AddComponent<LocalizationManager>(resources_, device_);
  RemoteConfigManager::ResetRunState();  // a new run of the game
  engine_->LoadScene(LoadingScene({.net = *net_,
                                   .prefs = *prefs_,
                                   .resources = resources_,
                                   .settings = options_.settings,
                                   .adSdk = ads_,
                                   .audio = &audio_,
                                   .catalogue = catalogue_,
                                   .dataFolder = options_.dataDir},
                                  GameScene()));
  // Ends as soon as the game scene's build function sets game_. Only frames with no transfer
  // running count towards the limit of 36,000, which is ten minutes of game time; a slow network
  // therefore cannot use it up.
  for (long long frames = 0; frames < kMaxLoadingFrames && game_ == nullptr;) {
    StepFrames(1);
    if (net_->web().RunningCount() > 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the network answers in real time
    } else {
      ++frames;
    }
  }
  if (game_ == nullptr) throw std::runtime_error("the loading scene did not hand over to the game scene");
  StartUp();
}

HeadlessGame::~HeadlessGame() {
  // Made after the engine, gone before it; then the scene, whose last saves
  // reach the store still attached.
  services_.reset();
  // Detached before net_ goes, because the attached archives belong to net_.
  ContentPackUtility::Attach(nullptr);
  net_.reset();
  engine_.reset();
  DataManager::Attach(nullptr);
}

// The build function captures this and runs later, inside a StepFrames call of the constructor.
// Setting game_ is what ends the loading loop there. The scene owns the game manager, so game_ is
// only borrowed.
platform::Scene HeadlessGame::GameScene() {
  return {.name = std::string(kGameSceneName), .build = [this] {
            platform::GameObject& root = platform::GameObject::Create("Game");
            GameManager& game = root.AddComponent<GameManager>(&device_);
            if (options_.notify) game.screens.showMessage = options_.notify;
            root.AddComponent<FrameTicker>(game);
            game_ = &game;
          }};
}

// The start-up sequence's steps that the game core needs, once the game
// scene is up.
void HeadlessGame::StartUp() {
  // The database takes its new-player defaults from the configuration the game manager holds, so
  // it can be made only once the game scene is up.
  const GameConfig& config = *game_->gameConfig;
  database_ = std::make_unique<GameDatabase>(
      catalogue_, NewPlayerDefaults{
                      .default_cell_in_game_starting = config.gameDefaultSettings.default_cell_in_game_starting,
                      .default_free_user_diamonds_count = config.gameDefaultSettings.default_free_user_diamonds_count});
  database_->Init();
  database_->LoadGameData();
  database_->LoadUserTotalCells();
  // A borrowed pointer. The destructor's body resets the engine before the member database_ is
  // destroyed, so the database outlives the scene that uses it.
  game_->gameDatabase = database_.get();
  game_->Init();
  game_->LoadCellAddMultiplier();
  // The first model type becomes the active one, so the catalogue must yield at least one: front()
  // on an empty list is undefined.
  game_->currentActveModel = database_->modelTypes.front();
  game_->PrepareModelElements(game_->currentActveModel);
  game_->MarkCompletedModels();
  game_->CalCulateCellGenerationPerSecond();
  // Opens the gate in FrameTicker, so it comes after the database, the elements and the generation
  // rate are in place.
  game_->isGameInitialized = true;
  StartLevelBar();
  StartBonusBubbles();
}

void HeadlessGame::StartLevelBar() {
  if (!game_->gameConfig->levelUpMechanismConfig.enable) return;
  LevelUpSystem& bar = *game_->levelUpSystem;
  // A full bar stops and stays full until ClaimLevelReward pays it out and starts it again.
  bar.onProgressFull = [&bar] { bar.StopProgressIncrease(); };
  bar.StartProgressIncrease(bar.currentLevel(), bar.currentProgress());
}

void HeadlessGame::StartBonusBubbles() {
  if (!game_->gameConfig->bonusSystemConfig.eanble) return;
  CircleBonusSystem& bonus = *game_->circleBonusSystem;
  // Set before the system and its timer start, so that the first bonus to become ready already
  // finds its handler.
  bonus.onBonusReadyToAnimate = [&bonus] {
    // No one taps it here: the ring empties and the next, longer wait begins.
    bonus.StopBonusTimer();
    bonus.Display(true);
    bonus.StartAnimation(true);
    bonus.ChooseRandomBonus();
  };
  bonus.StartSystem();
  bonus.StartBonusTimer();
}

void HeadlessGame::StepFrames(long long frames) {
  for (long long i = 0; i < frames; ++i) {
    ++frame_;
    // Set, not advanced: frame n begins at exactly n/60 s.
    clock_->Set(static_cast<double>(frame_) / kFramesPerSecond);
    // Both clocks move before Step, so the frame runs at its new time. frame_ carries on across
    // calls: after 30 frames and then 60 more, the frame clock reads 90/60 = 1.5 s.
    wallClock_->Advance(1.0 / kFramesPerSecond);
    engine_->Step();
  }
}

// Neither clock nor frame_ moves here, so anything that reads the time sees it stand still across
// these calls.
void HeadlessGame::AdvanceSecond() {
  game_->LoopPerSecond();
  if (game_->gameConfig->levelUpMechanismConfig.enable) game_->levelUpSystem->Fill(1.0F);
}

// Wraps the game's two announcements for the length of the tap, to collect what it caused while
// still passing each one on. The unlock step runs only after a tap that added cells, and the model
// check only after one that completed the element.
HeadlessGame::TapResult HeadlessGame::Tap(BodyPart& element) {
  TapResult result;
  const auto completedAnnounce = game_->onElementCompleted;
  const auto unlockedAnnounce = game_->onNewElementUnlocked;
  game_->onElementCompleted = [&](BodyPart& part) {
    result.completed = true;
    if (completedAnnounce) completedAnnounce(part);
  };
  game_->onNewElementUnlocked = [&](BodyPart& part) {
    result.unlocked.push_back(part.elementType);
    if (unlockedAnnounce) unlockedAnnounce(part);
  };
  result.cells = game_->FillElementByTap(element);
  if (result.cells > 0) game_->UnlockReadyElements(game_->currentActveModel);
  if (result.completed) result.modelsCompleted = game_->MarkCompletedModels();
  // The wrappers refer to the local result, so the earlier callbacks must be back before it goes
  // out of scope.
  game_->onElementCompleted = completedAnnounce;
  game_->onNewElementUnlocked = unlockedAnnounce;
  return result;
}

int HeadlessGame::BuyDnaLevel(std::size_t track) {
  DnaViewDataBinding& controller = *game_->dnaUpgradeSystem->binding.at(track);
  // Brings the track's figures up to date before the purchase relies on them, as cells may have
  // changed since the last calculation. A track out of range has already thrown std::out_of_range
  // from at().
  controller.UpdateCalculation();
  const int levels = controller.BuyWithCells();
  if (levels == 0) return 0;
  // Reached only when something was bought: the whole system is recalculated and the DNA saved
  // before listeners hear of the change.
  game_->dnaUpgradeSystem->UpdateCalculation();
  database_->SaveDNA();
  game_->ThrowDNAChanged();
  return levels;
}

std::optional<MyCurrency::IdleCurrency> HeadlessGame::ClaimLevelReward() {
  LevelUpSystem& bar = *game_->levelUpSystem;
  if (!game_->gameConfig->levelUpMechanismConfig.enable || bar.currentProgress() < 1.0F) return std::nullopt;
  // Worked out before Claim, which raises the level, so the reward is the one for the level just
  // filled. StartLevelBar then reads the new level and progress.
  const MyCurrency::IdleCurrency reward = bar.CalculateReward().reward;
  bar.Claim(reward);
  StartLevelBar();
  return reward;
}

void HeadlessGame::Save() { game_->SaveAllData(); }
