/*
 * Sets up the game's managers on the small fixture catalogue, with a device whose haptics the test
 * controls and counts. The constructor registers the configuration and device; Launch then builds
 * the database and a GameManager over them. SetElement edits a record directly.
 */
#include "support/game_world.h"

#include "config/config_manager.h"
#include "core/data/data_manager.h"
#include "core/data/dna_database.h"
#include "core/data/saved_keys.h"
#include "platform/device/native_features.h"
#include "platform/files/built_in_resources.h"
#include "platform/scene/game_object.h"
#include "services/analytics/analytics_manager.h"
#include "services/localization/localization_manager.h"
#include "support/catalogue.h"
#include "support/noting_analytics.h"

namespace testsupport {

GameWorldTest::GameWorldTest()
    : catalogue(FixtureCatalogue()),
      device(dataDir() / "device", platform::DeviceSeams{.hapticsSupported = [this] { return deviceHasHaptics; },
                                                         .hapticLightImpact = [this] { ++hapticTicks; }}) {
  ConfigManager::Instance().AddConfig(config);
  platform::NativeFeatures::Attach(&device);
}

GameWorldTest::~GameWorldTest() = default;

GameManager& GameWorldTest::Launch(bool initialised) {
  // Localization is made once and kept by later launches, while the database and GameManager are
  // made anew each time.
  if (!LocalizationManager::Instance()) {
    DataManager::Set(SavedKeys::currentLanguageId, 0);  // English, whatever the machine's language
    platform::GameObject::Create("Localization")
        .AddComponent<LocalizationManager>(platform::BuiltInResources(QUILLORY_CONTENT_DIR), device);
  }
  database_ = std::make_unique<GameDatabase>(catalogue);
  database_->Init();
  database_->LoadGameData();
  database_->LoadUserTotalCells();
  game_ = &platform::GameObject::Create("GameManager").AddComponent<GameManager>(&device);
  // Handed over before Init, after the database has loaded its data.
  game_->gameDatabase = database_.get();
  game_->Init();
  // Written after Init, so the caller's choice is what remains.
  game_->isGameInitialized = initialised;
  return *game_;
}

void GameWorldTest::StartAnalytics() {
  platform::GameObject& root = platform::GameObject::Create("Analytics");
  root.AddComponent<AnalyticsManager>();
  root.AddComponent<NotingService>(analytics, "a");
  // A failed ASSERT leaves this function but not the test that called it.
  ASSERT_TRUE(StepUntil([] { return AnalyticsManager::isReadyForAnalyticsEvents(); }, 10));
  // Drops what was noted during start-up, so a test sees just its own events.
  analytics.clear();
}

void GameWorldTest::SetElement(ElementType type, int cells, ElementStatus status) {
  BaseValidation& record = *Element(type).data;
  record.currentTotalActiveCells = cells;
  record.elementStatus(status);
}

}  // namespace testsupport
