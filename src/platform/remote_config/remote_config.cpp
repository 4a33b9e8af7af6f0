/*
 * Keeps text settings by key in layers: reads look in the active values first, then in the
 * defaults. Fetch downloads a JSON object into a waiting set, and Activate later moves that set
 * over the active one, so a download alone changes no value being read. Dependency checks, new
 * defaults and activation are queued and take effect in Poll, so their tasks stay unfinished until
 * it runs. The active set, the waiting set and the fetch time are saved to a file that the
 * constructor loads; the defaults are not, and must be set on each launch.
 */
#include "platform/remote_config/remote_config.h"

#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/files/atomic_file.h"
#include "platform/files/keep_aside.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr std::string_view kModule = "REMOTE_CONFIG";

// Values go out as JSON strings, so they come back from FromJson unchanged: a fetched 5 is held as
// the text 5, saved as "5" and loaded as 5 again.
nlohmann::json ToJson(const RemoteConfig::Values& values) {
  nlohmann::json object = nlohmann::json::object();
  for (const auto& [key, value] : values) object[key] = value;
  return object;
}

// A JSON string is kept as its content, any other value as its JSON text.
RemoteConfig::Values FromJson(const nlohmann::json& object) {
  RemoteConfig::Values values;
  for (const auto& [key, value] : object.items()) {
    // A null counts as a missing key, so reads of it fall through to the default.
    if (value.is_null()) continue;
    values[key] = value.is_string() ? value.get<std::string>() : value.dump();
  }
  return values;
}

}  // namespace

std::string_view ToString(DependencyStatus status) {
  switch (status) {
    case DependencyStatus::Available: return "Available";
    case DependencyStatus::InvalidAddress: return "InvalidAddress";
    case DependencyStatus::DataFolderUnwritable: return "DataFolderUnwritable";
  }
  return "?";
}

RemoteConfig::RemoteConfig(const std::filesystem::path& dataFolder, WebClient& web, RemoteConfigSettings settings)
    : file_(dataFolder / "remote_config.json"), web_(web), settings_(std::move(settings)) {
  Load();
}

ServiceTask<DependencyStatus> RemoteConfig::CheckDependencies() {
  auto task = ServiceTask<DependencyStatus>::Started();
  due_.push_back([this, task] {
    std::error_code error;
    std::filesystem::path folder = file_.parent_path();
    std::filesystem::create_directories(folder, error);
    // An empty address is not reported as invalid: the check moves on to the folder, and it is
    // Fetch that fails for it.
    if (!settings_.address.empty() && !web_.AddressProblem(settings_.address, settings_.limits).empty()) {
      task.Complete(DependencyStatus::InvalidAddress);
    } else if (error || ::access(folder.c_str(), W_OK) != 0) {
      task.Complete(DependencyStatus::DataFolderUnwritable);
    } else {
      task.Complete(DependencyStatus::Available);
    }
  });
  return task;
}

ServiceTask<> RemoteConfig::SetDefaults(Values defaults) {
  auto task = ServiceTask<>::Started();
  // The lambda is mutable so the captured map can be moved out. It replaces the earlier defaults
  // whole; nothing is merged.
  due_.push_back([this, task, defaults = std::move(defaults)]() mutable {
    defaults_ = std::move(defaults);
    task.Complete();
  });
  return task;
}

ServiceTask<> RemoteConfig::Fetch(std::chrono::seconds cacheExpiration) {
  // A call during a running fetch shares that fetch's task, and its own cacheExpiration is not
  // looked at.
  if (fetchRequest_.IsValid() && !fetchRequest_.IsDone()) return fetchTask_;
  auto task = ServiceTask<>::Started();
  if (settings_.address.empty()) {
    task.Fail("no remote configuration address is set; the game runs on its defaults");
    Log::Warning(kModule, task.ErrorText());
    return task;
  }
  auto now = std::chrono::system_clock::now();
  // With an expiration of 3600 s and a fetch 600 s ago, no request is sent and the task completes
  // in the next Poll. Zero or less always asks the server.
  if (cacheExpiration.count() > 0 && fetchedAt_ && now - *fetchedAt_ < cacheExpiration) {
    due_.push_back([task] { task.Complete(); });
    return task;
  }
  // Set before the callback is registered, because FinishFetch finishes the task it finds here.
  fetchTask_ = task;
  fetchRequest_ = web_.GetText(settings_.address, settings_.limits);
  // This object owns the request, so the callback never outlives it.
  fetchRequest_.OnDone([this] { FinishFetch(); });
  return task;
}

void RemoteConfig::FinishFetch() {
  ServiceTask<> task = fetchTask_;
  if (!fetchRequest_.Succeeded()) {
    task.Fail("fetch failed: " + fetchRequest_.ErrorText());
    Log::Warning(kModule, task.ErrorText());
    return;
  }
  // With exceptions off, malformed text gives a discarded value, which is not an object either, so
  // one test covers both cases.
  nlohmann::json answer = nlohmann::json::parse(fetchRequest_.Text(), nullptr, false);
  if (!answer.is_object()) {
    task.Fail("the answer from " + settings_.address + " is not one JSON object of key to value; values not taken");
    Log::Warning(kModule, task.ErrorText());
    return;
  }
  fetched_ = FromJson(answer);
  // Moves only on success: a failed fetch leaves the earlier values and time as they were.
  fetchedAt_ = std::chrono::system_clock::now();
  // Saved before activation, so a set fetched in this run can still be activated in the next.
  Save();
  task.Complete();
}

ServiceTask<bool> RemoteConfig::Activate() {
  auto task = ServiceTask<bool>::Started();
  due_.push_back([this, task] {
    // False means either that nothing was waiting or that the waiting set equals the active one.
    if (!fetched_) return task.Complete(false);
    bool changed = *fetched_ != active_;
    active_ = std::move(*fetched_);
    // Moving from the contents leaves the optional engaged; without the reset the next Activate
    // would put a moved-from map over the active values.
    fetched_.reset();
    Save();
    task.Complete(changed);
  });
  return task;
}

// Active keys a and b with defaults b and c give a, b, c: a key in both sets is listed once.
std::vector<std::string> RemoteConfig::Keys() const {
  std::vector<std::string> keys;
  for (const auto& entry : active_) keys.push_back(entry.first);
  for (const auto& entry : defaults_) {
    if (!active_.contains(entry.first)) keys.push_back(entry.first);
  }
  std::sort(keys.begin(), keys.end());
  return keys;
}

// An unknown key reads as empty text, the same as a key whose value is empty.
std::string RemoteConfig::GetValue(const std::string& key) const {
  if (auto found = active_.find(key); found != active_.end()) return found->second;
  if (auto found = defaults_.find(key); found != defaults_.end()) return found->second;
  return {};
}

void RemoteConfig::Poll() {
  // Work queued by a task that runs now waits for the next Poll.
  std::vector<std::function<void()>> due = std::move(due_);
  // A moved-from vector has no promised contents, so it is emptied before the work below can add
  // to it.
  due_.clear();
  for (auto& work : due) work();
}

void RemoteConfig::Load() {
  std::ifstream in(file_);
  if (!in) return;  // first launch
  std::stringstream text;
  text << in.rdbuf();
  nlohmann::json saved = nlohmann::json::parse(text.str(), nullptr, false);
  if (!saved.is_object()) {
    std::string error;
    const std::filesystem::path aside = KeepAside(file_, error);
    Log::Error(kModule, file_.string() + " is not readable; " +
                            (aside.empty() ? error : "kept aside as " + aside.filename().string()) +
                            "; starting from the defaults");
    return;
  }
  // Each part is read on its own: one that is missing or of the wrong type is skipped and the
  // others still load.
  if (auto active = saved.find("active"); active != saved.end() && active->is_object()) active_ = FromJson(*active);
  if (auto fetched = saved.find("fetched"); fetched != saved.end() && fetched->is_object())
    fetched_ = FromJson(*fetched);
  if (auto at = saved.find("fetchedAt"); at != saved.end() && at->is_number_integer()) {
    // A time the clock cannot hold, or one still to come, would stop every
    // later fetch until then: such a file counts as never fetched.
    const auto now = std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::system_clock::now().time_since_epoch());
    const auto seconds = at->get<std::int64_t>();  // above 2^63 wraps to a negative time
    if (seconds >= 0 && seconds <= now.count())
      fetchedAt_ = std::chrono::system_clock::time_point(std::chrono::seconds(seconds));
    else
      Log::Warning(kModule, file_.string() + ": the time of the last fetch is not a past time; fetching anew");
  }
}

void RemoteConfig::Save() {
  nlohmann::json saved = {{"active", ToJson(active_)}};
  if (fetched_) saved["fetched"] = ToJson(*fetched_);
  // Cutting to whole seconds rounds down, so a time of 1000.9 is saved as 1000 and does not load
  // as one still to come.
  if (fetchedAt_)
    saved["fetchedAt"] =
        std::chrono::duration_cast<std::chrono::seconds>(fetchedAt_->time_since_epoch()).count();
  std::string error = WriteFileAtomically(file_, saved.dump(2));
  // A failed write is only logged; the values in memory stay in use for this run.
  if (!error.empty()) Log::Error(kModule, "activated values not kept for the next launch: " + error);
}

}  // namespace platform
