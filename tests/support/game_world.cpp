#include "support/game_world.h"

#include "config/config_manager.h"
#include "core/progression/dna_database.h"
#include "platform/scene/game_object.h"
#include "support/catalogue.h"

namespace testsupport {

GameWorldTest::GameWorldTest()
    : device(dataDir() / "device",
             platform::DeviceSeams{.hapticsSupported = [this] { return deviceHasHaptics; },
                                   .hapticLightImpact = [this] { ++hapticTicks; }}) {
  DNADatabase::dnaDataStatic = nullptr;  // the authored DNA defaults
  ConfigManager::Instance().AddConfig(config);
}

GameWorldTest::~GameWorldTest() { DNADatabase::dnaDataStatic = nullptr; }

GameManager& GameWorldTest::Launch(bool initialised) {
  database_ = std::make_unique<GameDatabase>(FixtureCatalogue());
  database_->Init();
  database_->LoadGameData();
  database_->LoadUserTotalCells();
  game_ = &platform::GameObject::Create("GameManager").AddComponent<GameManager>(&device);
  game_->gameDatabase = database_.get();
  game_->Init();
  game_->isGameInitialized = initialised;
  return *game_;
}

void GameWorldTest::SetElement(ElementType type, int cells, ElementStatus status) {
  BaseValidation& record = *Element(type).data;
  record.currentTotalActiveCells = cells;
  record.elementStatus(status);
}

}  // namespace testsupport
