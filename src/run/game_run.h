#pragma once
// One run of the game, the same for every front end (the window, the
// headless console, the balance simulator): the engine with the front end's
// clocks, the saved-state store, the device, the network services with the
// model-archive cache the content packs use, the advert and analytics SDK
// stand-ins, the built-in resources, the catalogue, localization, analytics
// with its three back ends, and the loading scene, which hands over to the
// game scene.
//
// A run owns the run's state (platform::RunContext): making one starts from a
// fresh state, and when it goes, the scene is torn down (its last saves reach
// the store), the store writes what is pending, and the state is reset, so a
// restart is the destruction of one run and the making of the next: a front
// end takes TakeRestart() after each frame and, when there is one, does that.
//
//   GameRun run({.contentDir = content, .dataDir = data, .settings = settings});
//   while (!run.started()) run.engine().Step();
//   TapElement(*run.game(), ...);

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/data/game_database.h"
#include "core/data/model_definition.h"
#include "core/game/game_manager.h"
#include "core/game/game_restart.h"
#include "core/game/save_code.h"
#include "platform/audio/audio.h"
#include "platform/device/device.h"
#include "platform/engine/app_services.h"
#include "platform/engine/engine.h"
#include "platform/files/built_in_resources.h"
#include "platform/net/net_services.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "platform/sdk/analytics_stand_ins.h"
#include "platform/settings/settings.h"
#include "platform/time/frame_clock.h"
#include "platform/time/wall_clock.h"

struct GameRunOptions {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;
  platform::Settings settings;
  // The front end's clocks; empty: the real frame clock and the system's time.
  std::unique_ptr<platform::FrameClock> clock;
  std::unique_ptr<platform::WallClock> wallClock;
  // What needs the window system; empty members: the headless behaviour.
  platform::DeviceSeams deviceSeams;
  // The front end's audio back end, which outlives the run; null: silent.
  platform::Audio* audio = nullptr;
  // What the game tells the player while it has no screens (the no-advert
  // notice); empty: the engine log.
  std::function<void(const std::string&)> notify;
  // The saved values to start on (an imported save): they replace the
  // store's before anything reads it, and are saved at once.
  std::optional<SavedState> startOn;
};

class GameRun {
 public:
  // The engine log's file in the data folder.
  static constexpr const char* kLogFileName = "quillory.log";

  // std::runtime_error when the content folder cannot be read.
  explicit GameRun(GameRunOptions options);
  ~GameRun();
  GameRun(const GameRun&) = delete;
  GameRun& operator=(const GameRun&) = delete;

  platform::Engine& engine() { return *engine_; }
  platform::Prefs& prefs() { return *prefs_; }
  platform::NetServices& net() { return *net_; }
  platform::Device& device() { return device_; }
  platform::Audio& audio() { return *audio_; }
  const platform::Settings& settings() const { return options_.settings; }
  const CharacterViseModelData& catalogue() const { return catalogue_; }

  // The game scene's start-up has ended, whether or not the game came up.
  bool startUpEnded() const;
  // The start-up has ended with the game up: its manager initialised on its
  // database, the gameplay screen shown, input free.
  bool started() const;
  // Once started; std::logic_error before.
  GameManager& game() const;
  GameDatabase& database() const;

  // The restart the game asked for during the last frame, once: the front
  // end then destroys this run and makes the next with the same options
  // (and the request's state to start on).
  std::optional<GameRestart> TakeRestart() { return TakeGameRestart(); }

 private:
  GameRunOptions options_;
  // First: a content folder that cannot be read refuses the run before
  // anything is made in the data folder.
  platform::BuiltInResources resources_;
  CharacterViseModelData catalogue_;  // the balance tables apply to its rule records
  std::unique_ptr<platform::Engine> engine_;
  std::unique_ptr<platform::Prefs> prefs_;
  platform::Device device_;
  platform::SilentAudio silentAudio_;
  platform::Audio* audio_;
  platform::AdMediationStandIn adSdk_;
  platform::PrimaryAnalyticsStandIn primaryAnalytics_;
  platform::SocialSdkStandIn socialSdk_;
  std::unique_ptr<platform::NetServices> net_;
  std::unique_ptr<platform::AppServices> services_;
};
