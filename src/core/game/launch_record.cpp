/*
 * Brings the saved data up to date with the launch that is starting and reports what it found.
 * RecordLaunch works in a fixed order: a requested reset first, then the first-launch mark, then
 * the version comparison, so the later steps already see the store as the reset left it. Versions
 * are kept as text and also parsed into numbers where they have the right form.
 */
#include "core/game/launch_record.h"

#include <charconv>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"

std::optional<VersionNumber> VersionNumber::Parse(std::string_view text) {
  VersionNumber version;
  const char* at = text.data();
  const char* const end = text.data() + text.size();
  while (true) {
    if (version.count == static_cast<int>(version.components.size())) return std::nullopt;
    int& component = version.components[static_cast<std::size_t>(version.count)];
    const auto [next, error] = std::from_chars(at, end, component);
    // Refuses an empty component, as after the last dot of "1.2.", a number too large for int, and
    // a negative one, since from_chars accepts a minus sign. "1.2.3" passes here three times and
    // ends with count 3.
    if (error != std::errc() || next == at || component < 0) return std::nullopt;
    ++version.count;
    at = next;
    if (at == end) break;
    if (*at != '.') return std::nullopt;
    ++at;
  }
  if (version.count < 2) return std::nullopt;
  return version;
}

bool IsGameReset() { return DataManager::Get(SavedKeys::isReset); }

bool IsGrantConsent() { return DataManager::Get(SavedKeys::gdprAgreement) == 1; }

void GrantConsent() {
  DataManager::Set(SavedKeys::gdprAgreement, 1);
  DataManager::Save();
}

LaunchRecord RecordLaunch(std::string_view runningVersion, DateTime now) {
  if (IsGameReset()) {
    // The player's answer survives as it was: a refusal must not come back
    // as the default's consent.
    const std::string consentKey(SavedKeys::gdprAgreement.name);
    const std::optional<int> answer =
        DataManager::HasKey(consentKey) ? std::optional(DataManager::Get(SavedKeys::gdprAgreement)) : std::nullopt;
    DataManager::DeleteAllData();
    DataManager::Save();
    if (answer == 1) {
      GrantConsent();
    } else if (answer) {
      DataManager::Set(SavedKeys::gdprAgreement, *answer);
    }
    DataManager::Save();
  }

  LaunchRecord record;
  const std::string firstLaunchKey(SavedKeys::firstTimeGameStart.name);
  // Asked before the key is set below. A reset deletes the key, so the launch that carries it out
  // counts as a first one again.
  record.isAppOpenFirstTime = !DataManager::HasKey(firstLaunchKey);
  if (record.isAppOpenFirstTime) DataManager::Set(SavedKeys::firstTimeGameStart, now);

  const std::string running(runningVersion);
  // With no saved version the running one stands in, so a fresh store reports no upgrade.
  const std::string last = DataManager::GetString(std::string(SavedKeys::lastAppVersion.name), running);
  Constants::APP_VERSION() = running;
  record.versionInfo = {.isVersionUpgrade = last != running,
                        .lastVersion = last,
                        .lastVersionObj = VersionNumber::Parse(last),
                        .newVersion = running,
                        .newVersionObj = VersionNumber::Parse(running)};
  DataManager::Set(SavedKeys::lastAppVersion, running);
  return record;
}
