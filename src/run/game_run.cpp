/*
 * Builds one whole run of the game and takes it down again. The constructor resets the run
 * context, makes the engine, opens the save store, attaches the static helpers for save data,
 * native features, logging and content packs to this run, then loads the loading scene with the
 * game scene handed to it. The accessors answer only once start-up has ended and the game manager
 * reports itself initialized. Because static helpers are given pointers to members of this object,
 * the order of teardown matters as much as that of construction.
 */
#include "run/game_run.h"

#include <stdexcept>

#include "config/content_pack_utility.h"
#include "config/remote_config_manager.h"
#include "core/data/data_manager.h"
#include "core/data/model_catalogue_loader.h"
#include "platform/device/app_version.h"
#include "platform/device/native_features.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/scene/game_object.h"
#include "scenes/game_scene.h"
#include "scenes/game_start_from_here.h"
#include "scenes/loading_scene.h"
#include "services/analytics/analytics_manager.h"
#include "services/analytics/gp_analytics.h"
#include "services/analytics/primary_analytics_integration.h"
#include "services/analytics/social_analytics_integration.h"
#include "services/localization/localization_manager.h"

namespace {

platform::AdStandInOptions AdvertOptions(const platform::Settings& settings) {
  return {.fill = settings.adFill, .videoSeconds = settings.adVideoSeconds, .failRate = settings.adFailRate};
}

// A fresh run state first: the members below already use it.
std::unique_ptr<platform::Engine> FreshEngine(GameRunOptions& options) {
  platform::RunContext::Reset();
  // A clock given in the options is moved out of them, so they hold none afterwards; without one,
  // real time is used.
  auto clock = options.clock ? std::move(options.clock) : std::make_unique<platform::RealClock>();
  auto wallClock = options.wallClock ? std::move(options.wallClock) : std::make_unique<platform::SystemWallClock>();
  return std::make_unique<platform::Engine>(std::move(clock), std::move(wallClock));
}

// Analytics with its three back ends, for the whole run: the primary service,
// the social network's SDK and its gate, which waits for the remote service.
void AddAnalytics(platform::PrimaryAnalytics& primary, platform::SocialSdk& social) {
  platform::GameObject& root = platform::GameObject::Create("AnalyticsManager");
  // Keeps the object, and with it all three back ends, alive when one scene gives way to the next.
  root.DontDestroyOnLoad();
  AnalyticsManager& manager = root.AddComponent<AnalyticsManager>();
  manager.isAppOpenFirstTime = [] { return GameStartFromHere::IsAppOpenFirstTime(); };
  root.AddComponent<PrimaryAnalyticsIntegration>(primary);
  platform::GameObject& child = root.AddChild("Social");
  child.AddComponent<SocialAnalyticsIntegration>(social);
  // Passed as a function because the remote service may come up later: each call reads the current
  // value.
  child.AddComponent<GPAnalytics>(social, [] { return RemoteConfigManager::IsRemoteServiceInitialized().load(); });
}

}  // namespace

GameRun::GameRun(GameRunOptions options)
    : options_(std::move(options)),
      resources_(options_.contentDir),
      catalogue_(LoadModelCatalogue(options_.contentDir / "models")),
      engine_(FreshEngine(options_)),
      prefs_(std::make_unique<platform::Prefs>(options_.dataDir / platform::Prefs::kFileName)),
      device_(options_.dataDir, options_.deviceSeams),
      audio_(options_.audio != nullptr ? options_.audio : &silentAudio_),
      adSdk_(AdvertOptions(options_.settings)),
      primaryAnalytics_(options_.dataDir),
      socialSdk_(options_.dataDir, options_.settings.socialAppId) {
  DataManager::Attach(prefs_.get());
  // An imported save replaces the store's content before the services and scenes below are made,
  // so they start from it.
  if (options_.startOn) {
    SaveCode::Replace(*prefs_, *options_.startOn);
    options_.startOn.reset();
    if (!prefs_->Save()) platform::Log::Error("RUN", "the imported save could not be written; it plays from memory");
  }
  platform::NativeFeatures::Attach(&device_);
  platform::Log::SetFile(options_.dataDir / kLogFileName);
  // Needs the engine already made, and owns the archives that ContentPackUtility is given next.
  net_ = std::make_unique<platform::NetServices>(*engine_, options_.settings, options_.dataDir, options_.contentDir);
  ContentPackUtility::Attach(&net_->archives());
  ContentPackUtility::ShipPacksFrom(options_.contentDir / "packs");
  services_ = std::make_unique<platform::AppServices>(
      *engine_, platform::AppServiceSet{.prefs = prefs_.get(), .ads = &adSdk_, .social = &socialSdk_, .audio = audio_});

  // Texts and analytics for the whole run, as the app keeps them across scenes.
  platform::GameObject::Create("Localization").AddComponent<LocalizationManager>(resources_, device_);
  AddAnalytics(primaryAnalytics_, socialSdk_);
  // Comes last, since the scenes are given the net services, store and audio set up above.
  engine_->LoadScene(LoadingScene({.net = *net_,
                                   .prefs = *prefs_,
                                   .resources = resources_,
                                   .settings = options_.settings,
                                   .adSdk = adSdk_,
                                   .audio = audio_,
                                   .catalogue = catalogue_,
                                   .dataFolder = options_.dataDir},
                                  GameScene({.device = device_,
                                             .catalogue = catalogue_,
                                             .resources = resources_,
                                             .notify = options_.notify})));
}

GameRun::~GameRun() {
  // Made after the engine, gone before it; then the scene, whose last saves
  // reach the store still attached; the store writes them as it closes.
  services_.reset();
  // Detached first, since the archives it was given go with net_.
  ContentPackUtility::Attach(nullptr);
  net_.reset();
  engine_.reset();
  prefs_.reset();
  // Only after the store has closed, so that whatever closing it logs can still reach the file.
  platform::Log::SetFile({});
  platform::RunContext::Reset();
}

bool GameRun::startUpEnded() const { return GameStartFromHere::IsStartUpFinished(); }

// The manager may not exist yet, so the null test comes before its flag is read.
bool GameRun::started() const {
  const GameManager* game = GameManager::Instance().get();
  return startUpEnded() && game != nullptr && game->isGameInitialized;
}

GameManager& GameRun::game() const {
  // Asking too early gives an exception instead of a null dereference; callers can poll started()
  // first.
  if (!started()) throw std::logic_error("GameRun: the game scene has not started the game yet");
  return *GameManager::Instance();
}

// Goes through game(), so it throws the same std::logic_error before the start.
GameDatabase& GameRun::database() const { return *game().gameDatabase; }
