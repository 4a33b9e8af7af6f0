/*
 * Sends each device request to its seam when one is set, and otherwise uses the file system, the
 * environment or a record kept in the Device. Seams are looked up at each call, so SetSeams
 * affects the next request. Refusals and failures go to the log and come back as false or an empty
 * result where the method returns one.
 */
#include "platform/device/device.h"

#include <sys/statvfs.h>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include "platform/device/app_version.h"
#include "platform/device/url.h"
#include "platform/log/log.h"

namespace platform {
namespace {

constexpr const char* kModule = "DEVICE";
constexpr long long kMegabyte = 1024 * 1024;

}  // namespace

Device::Device(std::filesystem::path dataFolder, DeviceSeams seams)
    : dataFolder_(std::move(dataFolder)), seams_(std::move(seams)) {
  std::error_code error;
  // The error_code overload keeps a failure from throwing: it is logged and the Device is still
  // constructed. A folder that already exists is not an error.
  std::filesystem::create_directories(dataFolder_, error);
  if (error) Log::Error(kModule, "cannot create the data folder '" + dataFolder_.string() + "': " + error.message());
}

std::optional<DiskSpace> Device::QueryDiskSpace() const {
  // The seam's answer is final, even when it is empty; statvfs is not tried after it.
  if (seams_.diskSpace) return seams_.diskSpace();
  struct statvfs info {};
  if (statvfs(dataFolder_.c_str(), &info) != 0) {
    Log::Error(kModule, "cannot query the disk space of '" + dataFolder_.string() + "': " + std::strerror(errno));
    return std::nullopt;
  }
  // statvfs counts blocks in units of f_frsize. Multiplying before dividing matters, as 4096 /
  // kMegabyte alone would be 0: 256000 blocks of 4096 bytes give 1000 MB.
  const auto block = static_cast<long long>(info.f_frsize);
  // f_bavail leaves out blocks reserved for privileged processes, while f_bfree includes them, so
  // freeMb and usedMb may add up to less than totalMb.
  return DiskSpace{
      .freeMb = static_cast<long long>(info.f_bavail) * block / kMegabyte,
      .usedMb = static_cast<long long>(info.f_blocks - info.f_bfree) * block / kMegabyte,
      .totalMb = static_cast<long long>(info.f_blocks) * block / kMegabyte,
  };
}

// Calling an empty std::function throws, so the seam is tested before it is asked.
bool Device::IsHapticSupported() const { return seams_.hapticsSupported && seams_.hapticsSupported(); }

void Device::HapticLightImpact() {
  if (IsHapticSupported() && seams_.hapticLightImpact) seams_.hapticLightImpact();
}

void Device::Share(const std::string& title, const std::string& text) {
  if (seams_.setClipboard) {
    // Only the text reaches the clipboard; the title appears in the log alone.
    const bool copied = seams_.setClipboard(text);
    if (copied)
      Log::Info(kModule, "share '" + title + "': text copied to the clipboard: " + text);
    else
      Log::Warning(kModule, "share '" + title + "': the clipboard did not take the text");
    return;
  }
  sharedTexts_.push_back({title, text});
  Log::Info(kModule, "share '" + title + "' (no clipboard): " + text);
}

bool Device::CopyToClipboard(const std::string& text) {
  if (seams_.setClipboard) {
    const bool copied = seams_.setClipboard(text);
    if (!copied) Log::Warning(kModule, "the clipboard did not take the text");
    return copied;
  }
  clipboard_ = text;
  return true;
}

// Fill both clipboard seams or neither: text taken by setClipboard is not stored in clipboard_,
// which is what this reads without getClipboard.
std::string Device::ClipboardText() const { return seams_.getClipboard ? seams_.getClipboard() : clipboard_; }

bool Device::OpenUrl(const std::string& url) {
  const std::string scheme = UrlScheme(url);
  if ((scheme != "http" && scheme != "https" && scheme != "mailto") || HasControlOrSpace(url)) {
    Log::Warning(kModule,
                 "refused to open an address that is not an http, https or mailto link without spaces: '" + url + "'");
    return false;
  }
  if (seams_.openUrl) {
    const bool opened = seams_.openUrl(url);
    if (!opened) Log::Warning(kModule, "the system could not open '" + url + "'");
    return opened;
  }
  openedUrls_.push_back(url);
  Log::Info(kModule, "open '" + url + "' (no system browser)");
  return true;
}

void Device::MinimizeApp() {
  if (seams_.minimize) {
    seams_.minimize();
    return;
  }
  ++minimizeCount_;
  Log::Info(kModule, "minimise requested (no window)");
}

std::string Device::SystemLanguage() const {
  if (seams_.preferredLanguage) {
    std::string tag = NormalizeLanguageTag(seams_.preferredLanguage());
    // An unknown preference, or one such as "C" that normalises to nothing, falls through to the
    // locale variables.
    if (!tag.empty()) return tag;
  }
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value == nullptr || *value == '\0') continue;
    // The first variable that is set decides, as the C library does.
    std::string tag = NormalizeLanguageTag(value);
    // LC_ALL=C therefore gives "en" even when LANG names another language.
    return tag.empty() ? "en" : tag;
  }
  return "en";
}

std::string_view Device::ApplicationVersion() const { return AppVersion(); }

std::string NormalizeLanguageTag(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  if (locale.empty() || locale == "C" || locale == "POSIX") return {};
  std::string tag;
  size_t part = 0;
  // Stepping past each separator ends the loop: for "zh_TW", start goes 0, 3, 6, and 6 is beyond
  // the size of 5. The min turns the npos of the last part into the end of the text.
  for (size_t start = 0; start <= locale.size(); ++part) {
    const size_t end = std::min(locale.find_first_of("_-", start), locale.size());
    std::string piece(locale.substr(start, end - start));
    for (size_t i = 0; i < piece.size(); ++i) {
      const auto c = static_cast<unsigned char>(piece[i]);
      // Length decides the case after the first part: two letters are a region in upper case, four
      // a script with a capital first letter. "ZH_hant_tw" becomes "zh-Hant-TW".
      const bool upper = part > 0 && (piece.size() == 2 || (piece.size() == 4 && i == 0));
      piece[i] = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
    }
    if (!piece.empty()) tag += (tag.empty() ? "" : "-") + piece;
    start = end + 1;
  }
  return tag;
}

}  // namespace platform
