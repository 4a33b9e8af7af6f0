/*
 * Loads each data file's current text and refreshes it from its address when asked.
 * StartDownloading prepares the entries in order, resolving the file path and receiver, loading a
 * usable text, and then starting a routine for each changed file. The routines share the deadline
 * in budgetEnd_ and report through runningFlags, which IsRunning polls. The receiver's CanRead
 * decides whether a stored or downloaded text is accepted; handing the text over with SetData is
 * left to the caller.
 */
#include "config/remote_confg_data_file_download.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "config/data_file_encoding.h"
#include "config/i_set_data_wrapper.h"
#include "platform/files/atomic_file.h"
#include "platform/files/keep_aside.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/net/web_client.h"

namespace {

constexpr std::string_view kModule = "DATA_FILE";

// An empty file yields an empty text, not nullopt, so the caller can tell it from a file that
// cannot be opened or read.
std::optional<std::string> ReadFile(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return text.str();
}

// The receiver on the downloader's object whose data type the entry names.
ISetDataWrapper* FindReceiver(const platform::GameObject& object, std::string_view dataType) {
  for (ISetDataWrapper* receiver : object.GetComponents<ISetDataWrapper>()) {
    if (receiver->DataTypeName() == dataType) return receiver;
  }
  return nullptr;
}

}  // namespace

ConfigInfo* RemoteConfgDataFileDownload::Find(std::string_view title) {
  const auto found =
      std::find_if(configInfo.begin(), configInfo.end(), [&](const ConfigInfo& info) { return info.title == title; });
  return found == configInfo.end() ? nullptr : &*found;
}

bool RemoteConfgDataFileDownload::IsRunning() const {
  return std::find(runningFlags.begin(), runningFlags.end(), true) != runningFlags.end();
}

void RemoteConfgDataFileDownload::StartDownloading() {
  path = dataFolder_.string();
  const std::chrono::duration<double> budget(limits_.deadlineSeconds);
  budgetEnd_ =
      std::chrono::steady_clock::now() + std::chrono::duration_cast<std::chrono::steady_clock::duration>(budget);
  // The flags must have their full size before a routine starts, since each one writes at its own
  // index.
  runningFlags.assign(configInfo.size(), false);
  for (std::size_t i = 0; i < configInfo.size(); ++i) {
    ConfigInfo& info = configInfo[i];
    info.index = static_cast<int>(i);
    info.encodedFileName = HexFileName(info.path);
    platform::MyDebug::Log(info.path + " => " + info.encodedFileName);
    info.fullpath = (dataFolder_ / info.encodedFileName).string();
    // ReadStoredCopy uses both fullpath and the receiver, so they are set before it is called.
    info.wrapperType = FindReceiver(gameObject(), info.setDataType);
    if (info.isAnyUpdate) platform::Log::Info(kModule, "Update for " + info.title);
    if (info.enableFileDownload) {
      // The stored text is loaded even when a download follows, so a failed download still leaves
      // usable data in the entry.
      info.data = ReadStoredCopy(info);
      if (!info.url.empty() && info.isAnyUpdate) StartRoutine(DownloadFileAndStore(i));
    } else {
      info.data = info.defaultFile;
    }
  }
}

std::string RemoteConfgDataFileDownload::ReadStoredCopy(const ConfigInfo& info) const {
  if (const std::optional<std::string> stored = ReadFile(info.fullpath)) {
    const std::optional<std::string> text = FromBase64(*stored);
    // This reason stands when decoding fails, because CanRead is then not called; otherwise
    // CanRead supplies its own. With no receiver, any text that decodes is accepted.
    std::string reason = "it is not Base64";
    ISetDataWrapper* receiver = info.wrapperType.get();
    if (text && (receiver == nullptr || receiver->CanRead(*text, reason))) return *text;
    // Kept aside rather than refused at every launch, so the built-in copy's
    // values hold until a download replaces it.
    std::string error;
    const std::filesystem::path aside = platform::KeepAside(info.fullpath, error);
    const std::string outcome =
        aside.empty() ? error + "; the built-in copy is used"
                      : "kept aside as " + aside.filename().string() + " and written anew from the built-in copy";
    platform::Log::Error(kModule, "stored copy of '" + info.title + "' (" + info.fullpath +
                                      ") does not read: " + reason + "; " + outcome);
    // The unreadable file could not be set aside, so return before the write below replaces it.
    if (aside.empty()) return info.defaultFile;
  }
  // Reached when there was no readable file or the bad one was set aside. A failed write is just
  // logged, since the built-in text is returned either way.
  const std::string error = platform::WriteFileAtomically(info.fullpath, ToBase64(info.defaultFile));
  if (!error.empty()) {
    platform::Log::Error(
        kModule, "stored copy of '" + info.title + "' cannot be written: " + error + "; the built-in copy is used");
  }
  return info.defaultFile;
}

// Relies on StartDownloading having sized runningFlags and set budgetEnd_.
platform::Routine RemoteConfgDataFileDownload::DownloadFileAndStore(std::size_t index) {
  runningFlags[index] = true;
  platform::TransferLimits limits = limits_;
  limits.localFiles = false;
  // What is left of the shared budget: with 30 seconds allowed and 12 gone, this request gets 18.
  // Past the end the difference is negative and is raised to 0.
  limits.deadlineSeconds =
      std::max(0.0, std::chrono::duration<double>(budgetEnd_ - std::chrono::steady_clock::now()).count());
  platform::WebRequest request = web_.GetText(configInfo[index].url, limits);
  co_await platform::WaitUntil([&request] { return request.IsDone(); });

  ConfigInfo& info = configInfo[index];
  std::string failure;
  if (!request.Succeeded()) {
    failure = request.ErrorText();
  } else if (ISetDataWrapper* receiver = info.wrapperType.get();
             receiver != nullptr && !receiver->CanRead(request.Text(), failure)) {
    failure = "the downloaded text does not read: " + failure;
  } else {
    // Replaces anything CanRead left in failure with the write's own result, which is empty on
    // success; the emptiness test below depends on that.
    failure = platform::WriteFileAtomically(info.fullpath, ToBase64(request.Text()));
  }
  const bool succeeded = failure.empty();
  if (succeeded) {
    // Changed after the file is written, so the text in memory does not get ahead of the stored
    // copy.
    info.data = request.Text();
    platform::Log::Info(kModule, "Done =>" + info.fullpath);
  } else {
    platform::Log::Error(kModule, "Fail =>" + info.fullpath + " (" + info.title + " from " + info.url + ": " + failure +
                                      "); the previous copy stays in use");
  }
  // Called before the flag is cleared, so whoever waits on IsRunning finds the callback's work
  // already done.
  if (info.donwloadResult) info.donwloadResult(succeeded);
  runningFlags[index] = false;
}
