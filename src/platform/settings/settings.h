#pragma once
// The settings of a deployment: where remote configuration, the store page,
// the privacy policy and support live, the keys of the outside SDKs, which
// advert manager the game uses, transfer time-outs, deadlines and the
// archive cache's bound, and how the advert
// stand-in behaves. They come from content/settings.json; each can be
// overridden on the command line with "--set key=value" (repeatable).
//
// Every default is valid: with no file the game runs on built-in remote
// defaults, opens no addresses and shows stand-in adverts that never load
// (no key). Secrets (adSdkKey, socialAppId) never reach a log or an error.

#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/json/json_record.h"

namespace platform {

struct Settings {
  std::string remoteConfigUrl;          // empty: no fetch, built-in defaults only
  std::string storePageUrl;             // http(s), or empty
  std::string privacyPolicyUrl;         // http(s), or empty
  std::string supportMail;              // recipient of the support mail, or empty
  std::string adSdkKey;                 // secret: 8 hexadecimal digits, or empty
  std::string socialAppId;              // secret
  std::string adManager = "mediation";  // "mediation" or "dummy"
  double connectTimeoutSeconds = 10;    // a transfer gives up connecting after this
  double stallTimeoutSeconds = 30;      // a transfer gives up when no byte arrived for this long
  // The launch waits this long at most for the remote configuration, then
  // for the data files (all of them together), and starts on what it has.
  double remoteConfigDeadlineSeconds = 5;
  double dataFilesDeadlineSeconds = 30;
  double archiveDeadlineSeconds = 600;  // one model archive's download
  double archiveCacheMegabytes = 256;   // all cached model archives together
  double adFill = 1;                    // stand-in: chance that a requested video loads, 0 to 1
  double adVideoSeconds = 5;            // stand-in: length of a video
  double adFailRate = 0;                // stand-in: chance that a loaded video fails to show, 0 to 1
};
QUILLORY_JSON_RECORD(Settings, remoteConfigUrl, storePageUrl, privacyPolicyUrl, supportMail, adSdkKey, socialAppId,
                     adManager, connectTimeoutSeconds, stallTimeoutSeconds, remoteConfigDeadlineSeconds,
                     dataFilesDeadlineSeconds, archiveDeadlineSeconds, archiveCacheMegabytes, adFill, adVideoSeconds,
                     adFailRate)

// The text of a settings file. origin names it in errors. Throws
// std::invalid_argument for text that is not a JSON object, an unknown key, a
// value of the wrong type or out of range.
Settings ReadSettings(std::string_view text, std::string_view origin = "settings.json");
// The file; an absent file gives the defaults (with a warning in the log).
Settings LoadSettings(const std::filesystem::path& file);
// Applies each "key=value" of the command line's --set options, in order.
// Same errors as ReadSettings.
void ApplyOverrides(Settings& settings, std::span<const std::string> overrides);
// Throws std::invalid_argument for the first value out of range.
void Validate(const Settings& settings, std::string_view origin);
// One line for the log; secrets read "(set)" or "(not set)".
std::string DescribeForLog(const Settings& settings);

}  // namespace platform
