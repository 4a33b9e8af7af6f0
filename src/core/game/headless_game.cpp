#include "core/game/headless_game.h"

#include <vector>

#include "config/built_in_resources.h"
#include "config/config_manager.h"
#include "config/remote_config_sections.h"
#include "core/data/data_manager.h"
#include "core/data/model_catalogue_loader.h"
#include "core/data/saved_keys.h"
#include "core/data/set_remote_data.h"
#include "core/progression/dna_database.h"
#include "platform/log/log.h"
#include "platform/time/wall_clock.h"
#include "services/ads/ads_manager_factory.h"

namespace {

constexpr std::string_view kDnaTableTitle = "DNA Values";
constexpr std::string_view kDnaTableFile = "dna_values.csv";

// The remote-configuration service as it reads with no address set: every
// key holds the default its section registered.
class BuiltInDefaults final : public RemoteValueSource {
 public:
  explicit BuiltInDefaults(const RemoteConfigDictionary& defaults) : defaults_(defaults) {}
  std::vector<std::string> Keys() const override {
    std::vector<std::string> keys;
    for (const auto& [key, value] : defaults_) keys.push_back(key);
    return keys;
  }
  std::string GetValue(const std::string& key) const override {
    const auto found = defaults_.find(key);
    return found == defaults_.end() ? std::string() : found->second;
  }

 private:
  const RemoteConfigDictionary& defaults_;
};

void ApplyBuiltInConfiguration(platform::Prefs& prefs, const std::filesystem::path& contentDir) {
  ConfigManager::Instance().AddConfig(std::make_shared<GameConfig>());
  RemoteConfigDictionary defaults;
  const BuiltInDefaults values(defaults);
  const BuiltInResources resources(contentDir);
  const RemoteConfigSectionContext context{values, prefs, resources};
  const auto sections = MakeRemoteConfigSections(context);
  for (const auto& section : sections) section->BeforeRemoteConfigFetch(defaults);
  RemoteConfigDictionary unused;
  for (const auto& section : sections) section->AfterRemoteConfigFetch(unused);
}

// The built-in balance tables and DNA table, handed to their readers as the
// loading scene hands the downloaded ones.
void ApplyBuiltInTables(const CharacterViseModelData& catalogue, const std::filesystem::path& folder) {
  const BuiltInResources tables(folder);
  SetRemoteData balance = SetRemoteData::FromCatalogue(catalogue);
  balance.Start();
  for (const std::shared_ptr<ModelDefinition>& definition : catalogue.modelInfos) {
    const std::filesystem::path file = definition->balanceTable + ".csv";
    if (std::filesystem::exists(folder / file)) balance.SetData(definition->balanceTable, tables.File(file));
  }
  if (std::filesystem::exists(folder / kDnaTableFile)) DNADatabase().SetData(kDnaTableTitle, tables.File(kDnaTableFile));
}

// The gameplay screen's one-second timer, counted in frames: the headless
// clock makes 60 frames exactly one second.
class FrameTicker final : public platform::Component {
 public:
  explicit FrameTicker(GameManager& game) : game_(game) {}

 protected:
  void Update() override {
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

HeadlessGame::HeadlessGame(HeadlessOptions options)
    : options_(std::move(options)), device_(options_.dataDir), ads_(AdvertOptions(options_.settings)) {
  auto clock = std::make_unique<platform::ManualClock>();
  clock_ = clock.get();
  // Local time moves with game time, so a long wait is a long absence.
  auto wallClock = std::make_unique<platform::ManualWallClock>(platform::SystemWallClock().Now());
  wallClock_ = wallClock.get();
  engine_ = std::make_unique<platform::Engine>(std::move(clock), std::move(wallClock));
  prefs_ = std::make_unique<platform::Prefs>(options_.dataDir / platform::Prefs::kFileName);
  DataManager::Attach(prefs_.get());
  services_ = std::make_unique<platform::AppServices>(
      *engine_, platform::AppServiceSet{.prefs = prefs_.get(), .ads = &ads_, .audio = &audio_});

  ApplyBuiltInConfiguration(*prefs_, options_.contentDir);
  const GameConfig& config = *ConfigManager::Instance().GetConfig();
  CharacterViseModelData catalogue = LoadModelCatalogue(options_.contentDir / "models");
  ApplyBuiltInTables(catalogue, options_.contentDir / "tables");
  database_ = std::make_unique<GameDatabase>(
      std::move(catalogue),
      NewPlayerDefaults{.default_cell_in_game_starting = config.gameDefaultSettings.default_cell_in_game_starting,
                        .default_free_user_diamonds_count =
                            config.gameDefaultSettings.default_free_user_diamonds_count});
  database_->Init();
  database_->LoadGameData();
  database_->LoadUserTotalCells();

  platform::GameObject& root = platform::GameObject::Create("Game");
  AdsManager& ads = AddAdsManager(root.AddChild("Ads"), options_.settings, ads_, &audio_);
  ads.Init();
  game_ = &root.AddComponent<GameManager>(&device_);
  game_->gameDatabase = database_.get();
  if (options_.notify) game_->screens.showMessage = options_.notify;
  game_->Init();
  game_->LoadCellAddMultiplier();
  game_->currentActveModel = database_->modelTypes.front();
  game_->PrepareModelElements(game_->currentActveModel);
  game_->MarkCompletedModels();
  game_->CalCulateCellGenerationPerSecond();
  game_->isGameInitialized = true;
  root.AddComponent<FrameTicker>(*game_);
  StartLevelBar();
  StartBonusBubbles();
}

HeadlessGame::~HeadlessGame() {
  services_.reset();
  engine_.reset();  // the scene goes first: its last saves reach the store
  DataManager::Attach(nullptr);
}

void HeadlessGame::StartLevelBar() {
  if (!game_->gameConfig->levelUpMechanismConfig.enable) return;
  LevelUpSystem& bar = *game_->levelUpSystem;
  bar.onProgressFull = [&bar] { bar.StopProgressIncrease(); };
  bar.StartProgressIncrease(bar.currentLevel(), bar.currentProgress());
}

void HeadlessGame::StartBonusBubbles() {
  if (!game_->gameConfig->bonusSystemConfig.eanble) return;
  CircleBonusSystem& bonus = *game_->circleBonusSystem;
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
    wallClock_->Advance(1.0 / kFramesPerSecond);
    engine_->Step();
  }
}

void HeadlessGame::Save() { game_->SaveAllData(); }
