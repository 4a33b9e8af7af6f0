// The game core's hot paths: one production tick over every element of the
// seven models, and one frame of the core with the level bar and the bonus
// bubbles running.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "config/config_manager.h"
#include "core/data/data_manager.h"
#include "core/data/element_type.h"
#include "core/data/game_database.h"
#include "core/data/saved_keys.h"
#include "core/data/validation_kinds.h"
#include "core/game/game_manager.h"
#include "platform/device/device.h"
#include "platform/engine/engine.h"
#include "platform/files/built_in_resources.h"
#include "platform/prefs/prefs.h"
#include "services/localization/localization_manager.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

// Every element of every model, each half filled: 210 rule records.
CharacterViseModelData FullCatalogue() {
  CharacterViseModelData catalogue;
  // The order matters: records are filed below with modelInfos[model], where model is the numeric
  // value ModelOfElement gives, so the position in this list has to equal that value.
  for (ModelType model : {ModelType::Male, ModelType::Female, ModelType::Alien, ModelType::Cyborg, ModelType::Zombie,
                          ModelType::Yeti, ModelType::Mermaid}) {
    auto definition = std::make_shared<ModelDefinition>();
    definition->modelType = model;
    catalogue.modelInfos.push_back(definition);
  }
  // Indexed by the same numeric model value, so this list has to keep the order of the one above.
  // The strings go to MakeValidation as they stand.
  const std::string kinds[] = {"MaleValidation",   "FamaleValidation", "AlienValidation",  "CyborgValidation",
                               "ZombieValidation", "YetiValidation",   "MermaidValidation"};
  // Walks the element types as plain integers from 0, which relies on the enum having no gaps
  // below kElementTypeCount.
  for (int value = 0; value < kElementTypeCount; ++value) {
    const ElementType type = static_cast<ElementType>(value);
    const auto model = static_cast<std::size_t>(ModelOfElement(type));
    std::shared_ptr<BaseValidation> record = MakeValidation(kinds[model]);
    record->elementType = type;
    record->m_cellMaxLimit = 50;
    // Cost and boost grow with the element's number, so no two records are alike: element 20 costs
    // 10 + 20 = 30 and has a boost of 3 + 20 = 23.
    record->m_cost = 10 + value;
    record->m_baseCostMultiplier = 1.5F;
    record->m_defaultCellsBoostPerUpgrade = 3 + value;
    catalogue.modelInfos[model]->validationsData.push_back(std::move(record));
  }
  return catalogue;
}

// A data folder that goes with the benchmark.
struct BenchFolder {
  // The process id keeps two benchmark runs at the same time out of each other's store.
  fs::path path = fs::temp_directory_path() / ("quillory-bench-" + std::to_string(getpid()) + "-core");
  ~BenchFolder() { fs::remove_all(path); }
};

// A game as the gameplay screen leaves it running, in a store of its own.
class RunningGame {
 public:
  // MakeClock runs while engine_ is being built; it hands the clock over to the engine and leaves
  // a plain pointer to it in clock_. The body then goes from the store to the language, the
  // configuration, the database and last the game, each step using what the ones before it set up.
  RunningGame()
      : engine_(MakeClock(), std::make_unique<platform::ManualWallClock>()),
        prefs_(folder_.path / platform::Prefs::kFileName) {
    // Attached before the rest, as the next line already writes through DataManager.
    DataManager::Attach(&prefs_);
    DataManager::Set(SavedKeys::currentLanguageId, 0);
    platform::GameObject::Create("Localization")
        .AddComponent<LocalizationManager>(platform::BuiltInResources(QUILLORY_CONTENT_DIR), device_);
    auto config = std::make_shared<GameConfig>();
    config->levelUpMechanismConfig.enable = true;
    config->bonusSystemConfig.eanble = true;
    config->bonusSystemConfig.bonuses_additional_frequency = 0;
    ConfigManager::Instance().AddConfig(config);
    database_ = std::make_unique<GameDatabase>(FullCatalogue());
    database_->Init();
    database_->LoadGameData();
    database_->LoadUserTotalCells();
    // Half of the limit of 50 that FullCatalogue gives each record. The catalogue itself sets no
    // fill; it happens here, once the game data is loaded.
    for (const auto& element : database_->allModelsBodyPartData) element->data->currentTotalActiveCells = 25;
    game_ = &platform::GameObject::Create("Game").AddComponent<GameManager>();
    game_->gameDatabase = database_.get();
    game_->Init();
    game_->isGameInitialized = true;
  }
  // The body of a destructor runs before the members go, so the world's objects are destroyed
  // while the database and the store still exist. Left to the members alone, database_ would go
  // before engine_, and the GameManager would for a while hold a dangling gameDatabase.
  ~RunningGame() {
    engine_.world().DestroyAll(false);
    DataManager::Attach(nullptr);
  }

  GameManager& game() { return *game_; }
  // Kept out of the constructor so that BM_CoreTick measures production without the bar and the
  // bubbles. Only BM_CoreFrame calls it.
  void StartSystems() {
    LevelUpSystem& bar = *game_->levelUpSystem;
    bar.onProgressFull = [&bar] { bar.currentProgress(0); };  // keeps filling
    bar.StartProgressIncrease(bar.currentLevel(), 0);
    CircleBonusSystem& bonus = *game_->circleBonusSystem;
    bonus.bonusesAdditionalFrequency(1);  // bubbles come often: the ring runs most of the time
    // Set before StartBonusTimer below, so that the first bubble to become ready already finds its
    // handler.
    bonus.onBonusReadyToAnimate = [&bonus] {
      bonus.StopBonusTimer();
      bonus.Display(true);
      bonus.StartAnimation(true);
    };
    bonus.StartSystem();
    bonus.StartBonusTimer();
  }
  // Moves time by a fixed sixtieth of a second, however long the real frame took, so 60 calls are
  // one second of game time on any machine.
  void Frame() {
    clock_->Advance(1.0 / 60);
    engine_.Step();
  }

 private:
  std::unique_ptr<platform::FrameClock> MakeClock() {
    auto clock = std::make_unique<platform::ManualClock>();
    clock_ = clock.get();
    return clock;
  }

  BenchFolder folder_;  // first: it goes last
  platform::Device device_{folder_.path};
  // Has to stay declared before engine_: MakeClock stores the pointer during engine_'s
  // construction, and a null initialiser running later would wipe it out.
  platform::ManualClock* clock_ = nullptr;
  platform::Engine engine_;
  platform::Prefs prefs_;
  std::unique_ptr<GameDatabase> database_;
  GameManager* game_ = nullptr;
};

// Calls the tick directly and never steps the engine, so no frame work gets into the time. The
// game is not reset between passes: each tick starts from what the last one left.
void BM_CoreTick(benchmark::State& state) {
  RunningGame running;
  GameManager& game = running.game();
  for (auto _ : state) {
    game.LoopPerSecond();
    benchmark::DoNotOptimize(game.lastUpdatedData.totalCoin);
  }
}
BENCHMARK(BM_CoreTick)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "core_tick_us", .benchmark = "BM_CoreTick", .unit = "us", .counter = ""});

void BM_CoreFrame(benchmark::State& state) {
  RunningGame running;
  running.StartSystems();
  for (auto _ : state) running.Frame();
}
BENCHMARK(BM_CoreFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "core_frame_us", .benchmark = "BM_CoreFrame", .unit = "us", .counter = ""});

}  // namespace
