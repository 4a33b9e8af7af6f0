#pragma once
// Device services: the data folder, disk space, haptics, share, opening an
// address, sending the app to the background, the system language and the
// application version.
//
// What needs the window system goes through seams that the app fills with
// SDL (clipboard, opening an address, minimising, preferred locales). A seam
// left empty gives the headless behaviour: the request is recorded (tests
// read it) and reported in the engine log. Addresses are never handed to a
// shell.

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct DiskSpace {
  long long freeMb = 0;  // what the app may still use
  long long usedMb = 0;
  long long totalMb = 0;
};

struct DeviceSeams {
  std::function<bool(const std::string& text)> setClipboard{};
  // The clipboard's text; empty when it holds none.
  std::function<std::string()> getClipboard{};
  std::function<bool(const std::string& url)> openUrl{};
  std::function<void()> minimize{};
  // The user's preferred language as a tag ("zh-TW"); empty when unknown.
  std::function<std::string()> preferredLanguage{};
  // Phones fill these; a desktop has no haptics.
  std::function<bool()> hapticsSupported{};
  std::function<void()> hapticLightImpact{};
  // The platform's own measure of the app's storage; empty: the file system
  // that holds the data folder.
  std::function<std::optional<DiskSpace>()> diskSpace{};
};

struct SharedText {
  std::string title;
  std::string text;
};

class Device {
 public:
  // The folder is created when missing.
  explicit Device(std::filesystem::path dataFolder, DeviceSeams seams = {});

  const std::filesystem::path& DataFolder() const { return dataFolder_; }
  void SetSeams(DeviceSeams seams) { seams_ = std::move(seams); }

  // Space of the file system that holds the data folder; nothing when it
  // cannot be queried (logged).
  std::optional<DiskSpace> QueryDiskSpace() const;

  bool IsHapticSupported() const;
  void HapticLightImpact();

  // On a desktop the text goes to the clipboard.
  void Share(const std::string& title, const std::string& text);
  // With no clipboard seam, the device keeps the text itself, so a paste in
  // the same run reads it back. False when the system did not take it.
  bool CopyToClipboard(const std::string& text);
  std::string ClipboardText() const;
  // Opens a web page (http, https) or a mail link (mailto); any other scheme
  // is refused. False when refused or when the system could not open it.
  bool OpenUrl(const std::string& url);
  void MinimizeApp();

  // A language tag such as "zh-TW" or "en": the system's preference, else the
  // locale variables (LC_ALL, LC_MESSAGES, LANG), else "en".
  std::string SystemLanguage() const;
  std::string_view ApplicationVersion() const;

  // What was requested with no seam to take it.
  const std::vector<std::string>& OpenedUrls() const { return openedUrls_; }
  const std::vector<SharedText>& SharedTexts() const { return sharedTexts_; }
  int MinimizeCount() const { return minimizeCount_; }

 private:
  std::filesystem::path dataFolder_;
  DeviceSeams seams_;
  std::vector<std::string> openedUrls_;
  std::vector<SharedText> sharedTexts_;
  int minimizeCount_ = 0;
  std::string clipboard_;
};

// "zh_TW.UTF-8" or "zh-Hant-TW" to "zh-TW"/"zh-Hant-TW": '-' between parts,
// language in lower case, region in upper case, encoding and modifier
// dropped. "C", "POSIX" and empty text give empty text.
std::string NormalizeLanguageTag(std::string_view locale);

}  // namespace platform
