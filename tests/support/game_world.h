#pragma once
// A running game for tests: a fresh engine on a manual clock, a saved-state
// store, an active configuration (a fresh GameConfig the test may change
// before Launch), the fixture catalogue's game database loaded in the
// start-up order, and the game manager on its scene object.
//
//   class MyTest : public testsupport::GameWorldTest {};
//   TEST_F(MyTest, ...) { GameManager& game = Launch(); game.LoopPerSecond(); ... }

#include <memory>
#include <string>
#include <vector>

#include "config/game_config.h"
#include "core/data/game_database.h"
#include "core/data/model_definition.h"
#include "core/game/game_manager.h"
#include "platform/device/device.h"
#include "support/data_store.h"
#include "support/engine_harness.h"

namespace testsupport {

class GameWorldTest : public EngineTest {
 protected:
  GameWorldTest();
  ~GameWorldTest() override;

  // Database start-up, the game manager's creation and Init(); initialised
  // (as the start-up sequence leaves it) unless told otherwise.
  GameManager& Launch(bool initialised = true);

  GameManager& game() { return *game_; }
  GameDatabase& database() { return *database_; }
  BodyPart& Element(ElementType type) { return database_->GetBodyPart(type); }
  // Sets an element's filled cells and status as a saved game would hold them.
  void SetElement(ElementType type, int cells, ElementStatus status = ElementStatus::Unlocked);
  // An analytics manager with one back end noting into `analytics` ("a:" +
  // event), stepped until ready; the start-up events are dropped.
  void StartAnalytics();

  DataStore store;
  // The models the database loads; the test's fixture unless a test changes it before Launch.
  CharacterViseModelData catalogue;
  std::shared_ptr<GameConfig> config = std::make_shared<GameConfig>();
  std::vector<std::string> analytics;
  int hapticTicks = 0;
  bool deviceHasHaptics = false;
  platform::Device device;

 private:
  std::unique_ptr<GameDatabase> database_;
  GameManager* game_ = nullptr;
};

}  // namespace testsupport
