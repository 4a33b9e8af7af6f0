#pragma once
// What a launch records before the game starts: a reset the settings asked
// for (consent to data protection survives it), the first launch, and the
// application's version against the one seen last time.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/data/date_time.h"

// A dotted version of two to four numbers: major, minor, build, revision.
struct VersionNumber {
  std::array<int, 4> components{};
  int count = 0;

  // Empty for anything else ("1", "1.2.x", "1..2", "1.2.3.4.5").
  static std::optional<VersionNumber> Parse(std::string_view text);
  friend bool operator==(const VersionNumber&, const VersionNumber&) = default;
};

struct VersionInfo {
  bool isVersionUpgrade = false;
  std::string lastVersion;
  std::optional<VersionNumber> lastVersionObj;  // empty when the saved text is not a version
  std::string newVersion;
  std::optional<VersionNumber> newVersionObj;
};

struct LaunchRecord {
  VersionInfo versionInfo;
  bool isAppOpenFirstTime = false;
};

// The saved "IsReset" flag.
bool IsGameReset();
// Consent ("sdkbundle_gdpr_agreement", 1 unless told otherwise) is recorded.
bool IsGrantConsent();
void GrantConsent();

// Runs a requested reset (every key deleted, the consent answer kept), records the
// first launch at `now`, sets Constants::APP_VERSION() to `runningVersion`
// and stores it as the version seen last.
LaunchRecord RecordLaunch(std::string_view runningVersion, DateTime now);
