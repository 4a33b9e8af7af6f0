#pragma once
// Keeps the remotely updatable data files. Each has a built-in copy, a stored
// copy in the data folder (hexadecimal file name, Base64 content: see
// data_file_encoding.h) and a download address. StartDownloading makes sure
// every file has a stored copy its receiver can read (one that does not is
// kept aside and written anew from the built-in copy), reads it, and
// downloads again only the files whose address changed (isAnyUpdate, set by
// the loading sequence). A download that succeeds replaces the stored copy
// and the current text; one that fails, or brings a text its receiver cannot
// read, leaves both as they were. Each outcome goes to the file's
// donwloadResult.
//
// The addresses come from remote values, so they must be http or https. All
// downloads of one StartDownloading share one deadline: past it, the launch
// goes on with the copies it has.

#include <chrono>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "config/config_info.h"
#include "platform/net/web_client.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"

class RemoteConfgDataFileDownload final : public platform::Component {
 public:
  // `limits`' deadline is the budget of all the downloads together.
  RemoteConfgDataFileDownload(platform::WebClient& web, std::filesystem::path dataFolder,
                              platform::TransferLimits limits = {})
      : web_(web), dataFolder_(std::move(dataFolder)), limits_(limits) {}

  std::vector<ConfigInfo> configInfo;  // set in the scene
  std::string path;                    // the data folder, taken when downloading starts
  std::vector<bool> runningFlags;      // per file: its download runs

  void StartDownloading();
  // True while any file's download runs.
  bool IsRunning() const;
  platform::Routine DownloadFileAndStore(std::size_t index);

  // The first entry with that title, or nullptr.
  ConfigInfo* Find(std::string_view title);

 private:
  // The stored copy's text; a missing one is written from the built-in copy,
  // an unreadable one kept aside first.
  std::string ReadStoredCopy(const ConfigInfo& info) const;

  platform::WebClient& web_;
  std::filesystem::path dataFolder_;
  platform::TransferLimits limits_;
  std::chrono::steady_clock::time_point budgetEnd_;
};
