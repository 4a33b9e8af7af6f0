#pragma once
// The game core without a window, on an engine whose clock advances by
// exactly 1/60 s per frame (60 frames are one second of game time, so the
// production tick runs every 60th frame). It runs the loading scene (remote
// configuration, data files, the advert manager of the deployment settings)
// to its end, then a game scene holding the game manager, and stands in for
// the start-up sequence until that exists: the game database loads, the
// game manager starts, and the level bar and the bonus bubbles run without
// their on-screen parts.

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/built_in_resources.h"
#include "core/data/game_database.h"
#include "core/data/model_definition.h"
#include "core/game/game_manager.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/net/net_services.h"
#include "platform/prefs/prefs.h"
#include "platform/scene/scene.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "platform/settings/settings.h"
#include "platform/time/frame_clock.h"
#include "platform/time/wall_clock.h"

struct HeadlessOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  platform::Settings settings;
  // What the game tells the player (the no-advert notice, a bubble that
  // appears); empty: the engine log.
  std::function<void(const std::string&)> notify;
};

class HeadlessGame {
 public:
  static constexpr int kFramesPerSecond = 60;

  // Frames the loading scene may take before the game counts as stuck;
  // frames spent waiting for a transfer do not count (the transfer's own
  // time-outs end it).
  static constexpr long long kMaxLoadingFrames = 60LL * 60 * 10;

  // std::runtime_error when the loading scene does not reach the game.
  explicit HeadlessGame(HeadlessOptions options);
  ~HeadlessGame();
  HeadlessGame(const HeadlessGame&) = delete;
  HeadlessGame& operator=(const HeadlessGame&) = delete;

  GameManager& game() { return *game_; }
  GameDatabase& database() { return *database_; }
  platform::Engine& engine() { return *engine_; }

  void StepFrames(long long frames);
  // One second of game time without drawing frames: the production tick and
  // the level bar's fill, as 60 frames would do them (frame-driven extras,
  // the bonus bubbles, wait). For the balance simulator, which needs speed.
  void AdvanceSecond();
  // The level bar fills from where it stands (when the configuration has it on).
  void StartLevelBar();

  // The player's moves, with what the screens would do after each.
  struct TapResult {
    int cells = 0;           // added by the tap; 0 when it was refused
    bool completed = false;  // the tap completed the element
    std::vector<ElementType> unlocked;         // elements the tap opened
    std::vector<ModelType> modelsCompleted;    // models the tap completed
  };
  // One tap on the element's fill button.
  TapResult Tap(BodyPart& element);
  // One level of the DNA track at `track` (cap, regeneration, power,
  // offline) bought with cells: the levels bought, 0 when refused.
  int BuyDnaLevel(std::size_t track);
  // The plain level reward, when the bar is on and full: paid, the level
  // raised and the bar restarted. The reward; nothing otherwise.
  std::optional<MyCurrency::IdleCurrency> ClaimLevelReward();
  // Saves everything to disk, as quitting does.
  void Save();

 private:
  void StartBonusBubbles();
  platform::Scene GameScene();
  void StartUp();

  HeadlessOptions options_;
  platform::ManualClock* clock_ = nullptr;
  platform::ManualWallClock* wallClock_ = nullptr;
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Prefs> prefs_;
  std::unique_ptr<platform::AppServices> services_;
  std::unique_ptr<platform::NetServices> net_;
  platform::Device device_;
  platform::SilentAudio audio_;
  platform::AdMediationStandIn ads_;
  BuiltInResources resources_;
  CharacterViseModelData catalogue_;  // the balance tables apply to its rule records
  std::unique_ptr<GameDatabase> database_;
  GameManager* game_ = nullptr;
  long long frame_ = 0;
};
