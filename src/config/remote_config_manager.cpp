/*
 * Runs the loading sequence from the first frames to the start of the game scene. StartFetching is
 * its spine: it registers the configuration record, builds the sections, brings the remote service
 * up if this run has not done so, lets the sections fill the record, and then refreshes the data
 * files and passes them to their receivers. Failures of the service or of a download are logged
 * and the sequence carries on with the values it has. Meanwhile Update moves the progress bar,
 * switching its source once asyncOperation is set.
 */
#include "config/remote_config_manager.h"

#include "core/data/constants.h"

#include <algorithm>
#include <chrono>

#include "config/config_manager.h"
#include "config/content_pack_utility.h"
#include "config/game_loading_progress_view.h"
#include "config/i_set_data_wrapper.h"
#include "config/remote_confg_data_file_download.h"
#include "config/remote_config_sections.h"
#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "services/ads/ads_manager.h"

namespace {

constexpr std::string_view kModule = "CONFIG";

// The bar creeps up to 0.4 while the sequence works, then follows the game
// scene's load up to 0.8; the game scene's start-up takes it on from there.
constexpr float kBarBeforeLoad = 0.4F;
// At this rate the bar gains 0.01 in ten seconds and would need 400 seconds to reach
// kBarBeforeLoad.
constexpr float kBarCreepPerSecond = 0.001F;
constexpr float kBarInThisScene = 0.8F;

// The lambda keeps its own copy of the task, so the wait does not depend on the argument's
// lifetime. Completion includes failure; callers check Succeeded themselves.
template <class Task>
auto Completed(const Task& task) {
  return platform::WaitUntil([task] { return task.IsCompleted(); });
}

}  // namespace

// The sections read the values in force from the service.
class RemoteConfigManager::ServiceValues final : public RemoteValueSource {
 public:
  explicit ServiceValues(const platform::RemoteConfig& service) : service_(service) {}
  std::vector<std::string> Keys() const override { return service_.Keys(); }
  std::string GetValue(const std::string& key) const override { return service_.GetValue(key); }

 private:
  const platform::RemoteConfig& service_;
};

// context_ binds to *values_, so values_ must be declared before it in the class: members are
// initialised in declaration order, whatever the order written here.
RemoteConfigManager::RemoteConfigManager(platform::RemoteConfig& service, platform::Prefs& prefs,
                                         const platform::BuiltInResources& resources,
                                         std::vector<std::string> balanceTables, platform::Scene gameScene)
    : service_(service),
      gameScene_(std::move(gameScene)),
      values_(std::make_unique<ServiceValues>(service)),
      context_{*values_, prefs, resources, std::move(balanceTables)} {}

// Defined here because ServiceValues is a complete type in this source, which destroying a
// unique_ptr to it requires.
RemoteConfigManager::~RemoteConfigManager() = default;

namespace {

// Held outside the manager, so a later manager in the same run finds initialized still set and
// StartFetching skips the service start-up. The accessors below return references into this
// record, and assigning through them changes it.
struct RemoteConfigRunState {
  platform::Ref<RemoteConfigManager> instance;
  std::atomic<bool> initialized = false;
};

RemoteConfigRunState& RunState() { return platform::RunContext::Get<RemoteConfigRunState>(); }

}  // namespace

platform::Ref<RemoteConfigManager>& RemoteConfigManager::instance() { return RunState().instance; }
std::atomic<bool>& RemoteConfigManager::IsRemoteServiceInitialized() { return RunState().initialized; }

// Throws instead of returning null, so callers use the reference unchecked.
RemoteConfgDataFileDownload& RemoteConfigManager::Downloader() const {
  auto* downloader = GetComponent<RemoteConfgDataFileDownload>();
  if (downloader == nullptr) {
    throw std::logic_error("the remote configuration manager's object has no data file downloader");
  }
  return *downloader;
}

void RemoteConfigManager::Awake() {
  instance() = this;
  // The saved theme has to be read first, as it picks the template. If that template is not set,
  // progressSlider stays empty and Update does nothing.
  ConfigManager::Instance().themeIsBlue = DataManager::Get(SavedKeys::theme);
  const platform::Template& view = ConfigManager::Instance().themeIsBlue ? templateBlue : templateBrown;
  if (view) progressSlider = platform::Instantiate<GameLoadingProgressView>(view, viewParent.get());
}

void RemoteConfigManager::Start() { InitGame(); }

void RemoteConfigManager::Update() {
  GameLoadingProgressView* bar = progressSlider.get();
  if (bar == nullptr) return;
  const float fill = bar->sliderProgress();
  if (!asyncOperation) {
    // Unscaled time keeps the bar moving at the same rate whatever the game's time scale is.
    bar->sliderProgress(
        std::min(kBarBeforeLoad,
                 fill + static_cast<float>(platform::Engine::Current().time().unscaledDeltaTime) * kBarCreepPerSecond));
  } else {
    // Taking the larger value stops the bar from jumping back: a fill of 0.01 stays while the load
    // reports 0, and a progress of 0.9 is shown as 0.8.
    bar->sliderProgress(std::clamp(std::max(asyncOperation->progress(), fill), 0.0F, kBarInThisScene));
  }
}

void RemoteConfigManager::InitGame() {
  Constants::InitDebugger();
  StartRoutine(StartFetching());
}

platform::Routine RemoteConfigManager::StartFetching() {
  co_await platform::WaitFrames(5);

  if (AdsManager* ads = AdsManager::instance().get(); ads != nullptr && !ads->IsInitialized()) ads->Init();

  // Of the record's fields, gameSettings is the one copied from this component. The move into
  // AddConfig empties the local pointer, so later steps reach the record through
  // ActiveGameConfig().
  auto config = std::make_shared<GameConfig>();
  config->gameSettings = gameSettings;
  ConfigManager::Instance().AddConfig(std::move(config));
  configs = MakeRemoteConfigSections(context_);
  for (const auto& section : configs) platform::MyDebug::Log(section->Name());

  // Once the service is initialized in this run, the block is skipped and the values already in
  // force are loaded again without a fetch. If the dependency check failed, the flag stays false
  // and the next manager tries again.
  if (!IsRemoteServiceInitialized()) {
    InitializeRemoteService();
    co_await Completed(dependencyCheck_);
    const platform::DependencyStatus status = dependencyCheck_.Result();
    const bool available = dependencyCheck_.Succeeded() && status == platform::DependencyStatus::Available;
    if (available) {
      AfterRemoteServiceInitialized();
    } else {
      platform::Log::Error(kModule, "Could not resolve all remote configuration dependencies: " +
                                        std::string(platform::ToString(status)) +
                                        "; the game goes on with the values in force");
    }

    // Done whether or not the service is available, so the sections have values to read without a
    // fetch. The sections must exist by now, because LoadDefaultConfig collects the defaults from
    // them.
    const platform::ServiceTask<> defaults = service_.SetDefaults(LoadDefaultConfig());
    co_await Completed(defaults);

    // Affects just the log line below; the values are loaded the same way in both cases.
    bool remoteValues = false;
    if (available) {
      const platform::ServiceTask<> fetch = service_.Fetch(std::chrono::seconds(0));
      co_await Completed(fetch);
      // Has to stay between Fetch and Activate, while the values in force are still the earlier
      // ones. The result of the fetch is not examined, and activation is attempted even if it
      // failed.
      BeforActivatedRemoteConfig();
      const platform::ServiceTask<bool> activate = service_.Activate();
      co_await Completed(activate);
      remoteValues = activate.Succeeded() && activate.Result();
    }
    platform::Log::Info(kModule, remoteValues ? "Game Continue With Remote value" : "Game Continue With local value");
  }

  // Comes before UsePackList, since the sections fill contentPackData during this call.
  LoadRemoteConfigValues();
  ContentPackUtility::UsePackList(ActiveGameConfig().contentPackData);

  RemoteConfgDataFileDownload& downloader = Downloader();
  for (ConfigInfo& entry : downloader.configInfo) {
    platform::Ref<RemoteConfigManager> self = this;
    // The callback checks self, so a manager destroyed in the meantime is not called. It holds the
    // entry by reference, so the downloader's list must not grow, shrink or be reordered while a
    // download may still report.
    entry.donwloadResult = [self, &entry](bool succeeded) {
      if (succeeded && self) self->UpdateUrl(entry);
    };
  }

  // Without a decoded address table the entries keep their current addresses. Titles the table
  // does not know are passed over.
  if (const std::optional<ModelUrlConfig>& urls = ActiveGameConfig().modelUrlConfig) {
    for (ConfigInfo& entry : downloader.configInfo) {
      if (const std::string* address = urls->Address(entry.title)) CheckUrlUpdate(entry, *address);
    }
  }

  // Must follow the address checks, because it downloads just the entries they marked with
  // isAnyUpdate.
  downloader.StartDownloading();
  // Loading lasts at least this second even with nothing to download; the next wait ends when no
  // download flag is up.
  co_await platform::WaitSeconds(1);
  co_await platform::WaitUntil([&downloader] { return !downloader.IsRunning(); });

  // Receivers get their data after the downloads have ended, so each takes one final text: the new
  // one, or the previous copy if its download failed. An entry without a receiver is logged and
  // does not hold up the rest.
  for (const ConfigInfo& entry : downloader.configInfo) {
    if (ISetDataWrapper* receiver = entry.wrapperType.get()) {
      receiver->SetData(entry);
    } else {
      platform::Log::Error(kModule, "data file '" + entry.title + "': no receiver '" + entry.setDataType + "' on " +
                                        gameObject().path() + "; its text is not used");
    }
  }

  MoveToGame();
}

void RemoteConfigManager::InitializeRemoteService() { dependencyCheck_ = service_.CheckDependencies(); }

void RemoteConfigManager::AfterRemoteServiceInitialized() { IsRemoteServiceInitialized() = true; }

// The address set on the DNA entry serves as the default for its remote key, so without a remote
// value the entry keeps its own address. If there is no such entry, the default is an empty
// string.
RemoteConfigDictionary RemoteConfigManager::LoadDefaultConfig() {
  RemoteConfigDictionary dnaAddress;
  const ConfigInfo* dna = Downloader().Find(kDnaTitle);
  AddRemoteConfigEntry(dnaAddress, kDnaAddressKey, dna != nullptr ? dna->url : std::string());
  return MergeDictionary({dnaAddress, PreRemoteConfig()});
}

RemoteConfigDictionary RemoteConfigManager::PreRemoteConfig() {
  RemoteConfigDictionary dict;
  for (const auto& section : configs) section->BeforeRemoteConfigFetch(dict);
  return dict;
}

// The dictionary is dropped after the loop; what counts is the work each section does in its hook.
// PostRemoteConfig does the same.
void RemoteConfigManager::BeforActivatedRemoteConfig() {
  RemoteConfigDictionary dict;
  for (const auto& section : configs) section->AfterRemoteConfigFetchButNotActivated(dict);
}

void RemoteConfigManager::PostRemoteConfig() {
  RemoteConfigDictionary dict;
  for (const auto& section : configs) section->AfterRemoteConfigFetch(dict);
}

// Entries are added in list order, and AddRemoteConfigEntry decides what happens to a key that
// occurs twice.
RemoteConfigDictionary RemoteConfigManager::MergeDictionary(const std::vector<RemoteConfigDictionary>& dics) {
  RemoteConfigDictionary merged;
  for (const RemoteConfigDictionary& dict : dics) {
    for (const auto& [key, value] : dict) AddRemoteConfigEntry(merged, key, value);
  }
  return merged;
}

void RemoteConfigManager::LoadRemoteConfigValues() {
  if (platform::MyDebug::IsDebugOn()) {
    for (const std::string& key : service_.Keys()) platform::MyDebug::Log(key + " ==> " + service_.GetValue(key));
  }
  if (ConfigInfo* dna = Downloader().Find(kDnaTitle))
    CheckUrlUpdate(*dna, service_.GetValue(std::string(kDnaAddressKey)));
  PostRemoteConfig();
}

// Compares with the address saved after the last successful download. If A is saved and B arrives,
// the entry is marked; B is saved once its download succeeds, so a failed one is tried again at
// the next launch. An empty address is stored in the entry but does not mark it.
void RemoteConfigManager::CheckUrlUpdate(ConfigInfo& entry, const std::string& url) {
  entry.url = url;
  if (!url.empty() && DataManager::Get(SavedKeys::DataFileAddress(entry.title)) != url) entry.isAnyUpdate = true;
}

void RemoteConfigManager::UpdateUrl(const ConfigInfo& entry) {
  DataManager::Set(SavedKeys::DataFileAddress(entry.title), entry.url);
}

// Setting asyncOperation also switches Update from the slow creep to the scene's load progress.
void RemoteConfigManager::MoveToGame() { asyncOperation = platform::Engine::Current().LoadSceneAsync(gameScene_); }
