#pragma once
// The loading sequence of the loading scene: it brings up the remote
// configuration service, registers every section's default, fetches and
// activates, lets each section parse its value into a fresh GameConfig,
// hands the pack list in force to the content packs, brings the data files
// up to date and hands them to their receivers, then loads the game scene.
// Meanwhile it drives the loading view's bar.
//
// The manager's object also carries the data file downloader and the
// receivers. The downloader's list holds an entry per balance table of the
// catalogue, titled as the table, and one titled "DNA Values"; addresses are
// matched to entries by title.
//
// A launch never hangs: each service task completes one poll after it is
// asked or, for the fetch, within the transfer time-outs; a service that
// fails its dependency check is skipped and the sections run on the values
// in force (the built-in defaults, or what an earlier launch activated).

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/balance_records.h"
#include "config/config_info.h"
#include "config/remote_config_section.h"
#include "platform/remote_config/remote_config.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"

class GameLoadingProgressView;
class RemoteConfgDataFileDownload;

namespace platform {
class BuiltInResources;
class Prefs;
}  // namespace platform

class RemoteConfigManager final : public platform::Component {
 public:
  static constexpr std::string_view kDnaTitle = "DNA Values";
  static constexpr std::string_view kDnaAddressKey = "DNA_CSV_PATH";

  // The live manager; empty once the loading scene has gone.
  static platform::Ref<RemoteConfigManager>& instance();
  // The service passed its dependency check in this run; set once. Atomic
  // because a service may report its check from another thread.
  static std::atomic<bool>& IsRemoteServiceInitialized();

  // `balanceTables`: the titles of the catalogue's balance tables.
  RemoteConfigManager(platform::RemoteConfig& service, platform::Prefs& prefs,
                      const platform::BuiltInResources& resources, std::vector<std::string> balanceTables,
                      platform::Scene gameScene);
  ~RemoteConfigManager() override;

  std::vector<std::unique_ptr<IRemoteConfig>> configs;
  // The fixed values every fresh GameConfig carries (the deployment's
  // addresses), set in the scene.
  GameSettings gameSettings;
  platform::Template templateBlue;
  platform::Template templateBrown;
  platform::Ref<platform::GameObject> viewParent;  // where the loading view is made: the scene's canvas
  std::optional<platform::SceneLoadOperation> asyncOperation;
  platform::Ref<GameLoadingProgressView> progressSlider;

  // The entry of the sequence, once the scene has started: switches the
  // diagnostic log off and starts StartFetching.
  void InitGame();
  platform::Routine StartFetching();

  void InitializeRemoteService();
  void AfterRemoteServiceInitialized();
  RemoteConfigDictionary LoadDefaultConfig();
  RemoteConfigDictionary PreRemoteConfig();
  void BeforActivatedRemoteConfig();
  void PostRemoteConfig();
  // Every entry of every dictionary, in order; std::invalid_argument for a
  // key given twice.
  static RemoteConfigDictionary MergeDictionary(const std::vector<RemoteConfigDictionary>& dics);
  void LoadRemoteConfigValues();
  // Sets the entry's address; marks it for download when the address differs
  // from the one it was last downloaded from. An empty address is nothing to
  // download and marks nothing. Never clears the mark.
  void CheckUrlUpdate(ConfigInfo& entry, const std::string& url);
  // Saves the entry's address as the one it was last downloaded from.
  void UpdateUrl(const ConfigInfo& entry);
  void MoveToGame();

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  class ServiceValues;

  RemoteConfgDataFileDownload& Downloader() const;

  platform::RemoteConfig& service_;
  platform::Scene gameScene_;
  std::unique_ptr<ServiceValues> values_;
  RemoteConfigSectionContext context_;
  platform::ServiceTask<platform::DependencyStatus> dependencyCheck_;
};
