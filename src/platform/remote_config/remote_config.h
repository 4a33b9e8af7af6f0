#pragma once
// The remote-configuration service client. Its server is any web server (or
// a file:// address) serving one JSON object of key to value; a value may be
// a JSON text or any other JSON value, and is kept as text (a JSON string as
// its content, anything else as its JSON form; null counts as absent). Its
// address is the deployment's own, so it may be a local file inside the
// folders the web client reads.
//
// Operations return tasks the game polls once per frame. Local work (the
// dependency check, registering defaults, activation) is done in Poll(); a
// fetch completes when its transfer ends, in the web client's Poll. Every
// fetch therefore ends by its deadline, and its answer is capped in size.
//
// Activated values, the fetched values not yet activated and the time of the
// last fetch persist in the data folder (remote_config.json, written whole
// and atomically), so values activated at one launch are in force at the next.
// A file that cannot be read is kept aside, not overwritten.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/web_client.h"
#include "platform/remote_config/service_task.h"

namespace platform {

struct RemoteConfigSettings {
  // Where the values come from; empty means no service: fetches fail at once.
  std::string address;
  TransferLimits limits{.deadlineSeconds = 5, .maxBytes = kMebibyte, .localFiles = true};
};

enum class DependencyStatus { Available, InvalidAddress, DataFolderUnwritable };
std::string_view ToString(DependencyStatus status);

class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string>;

  RemoteConfig(const std::filesystem::path& dataFolder, WebClient& web, RemoteConfigSettings settings = {});
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  void SetSettings(RemoteConfigSettings settings) { settings_ = std::move(settings); }

  // Whether the service can work here: an address the web client accepts
  // (or none) and a writable data folder.
  ServiceTask<DependencyStatus> CheckDependencies();
  // Replaces the defaults; a key read with no active value reads its default.
  ServiceTask<> SetDefaults(Values defaults);
  // Asks the server for its values unless the last successful fetch is
  // younger than the expiration (zero always asks). Fails at once with no
  // address; a fetch asked while one runs shares its task.
  ServiceTask<> Fetch(std::chrono::seconds cacheExpiration);
  // Makes the fetched values the active ones; true when that changed them.
  ServiceTask<bool> Activate();

  // Every key with an active or a default value, in order.
  std::vector<std::string> Keys() const;
  // The active value, else the default, else empty.
  std::string GetValue(const std::string& key) const;

  // Completes due tasks; call once per frame from the game thread.
  void Poll();

 private:
  void FinishFetch();
  void Load();
  void Save();

  std::filesystem::path file_;
  WebClient& web_;
  RemoteConfigSettings settings_;

  Values defaults_;
  Values active_;
  std::optional<Values> fetched_;  // fetched, not yet activated
  std::optional<std::chrono::system_clock::time_point> fetchedAt_;

  WebRequest fetchRequest_;
  ServiceTask<> fetchTask_;
  std::vector<std::function<void()>> due_;  // local work for the next Poll, in order
};

}  // namespace platform
