/*
 * Checks what the game learns from its stored keys at start-up: whether this is the first launch,
 * whether the version has gone up, and whether a requested reset must clear the data. Each test
 * prepares the store, calls RecordLaunch with a fixed time, and looks at both the returned record
 * and the keys left behind. Calls depend on earlier ones, because each launch stores what the next
 * one compares with.
 */
#include "core/game/launch_record.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "support/case_name.h"
#include "support/data_store.h"

namespace {

const DateTime kNow = DateTime::FromParts(2026, 12, 25, 9, 30, 0);

class LaunchRecordTest : public testing::Test {
 protected:
  testsupport::DataStore store_;
};

TEST_F(LaunchRecordTest, TheFirstLaunchIsRecordedOnce) {
  const LaunchRecord first = RecordLaunch("1.2", kNow);
  EXPECT_TRUE(first.isAppOpenFirstTime);
  EXPECT_FALSE(first.versionInfo.isVersionUpgrade) << "the version seen last defaults to the running one";
  EXPECT_TRUE(DataManager::HasKey(std::string(SavedKeys::firstTimeGameStart.name)));

  // Reloading from the file shows that the first launch was written to disk and not just
  // remembered.
  store_.Restart();
  EXPECT_FALSE(RecordLaunch("1.2", kNow).isAppOpenFirstTime);
}

TEST_F(LaunchRecordTest, AnUpdateIsSeenAndTheNewVersionStored) {
  DataManager::Set(SavedKeys::lastAppVersion, "1.1");
  const VersionInfo info = RecordLaunch("1.2.3", kNow).versionInfo;
  EXPECT_TRUE(info.isVersionUpgrade);
  EXPECT_EQ(info.lastVersion, "1.1");
  // Missing parts are filled with 0, and the second field keeps how many were given, so 1.1 is
  // held as 1, 1, 0, 0 with a count of 2.
  EXPECT_EQ(info.lastVersionObj, (VersionNumber{{1, 1, 0, 0}, 2}));
  EXPECT_EQ(info.newVersionObj, (VersionNumber{{1, 2, 3, 0}, 3}));
  EXPECT_EQ(Constants::APP_VERSION(), "1.2.3");
  EXPECT_EQ(DataManager::Get(SavedKeys::lastAppVersion), "1.2.3");
}

struct ResetCase {
  const char* name;
  std::optional<int> answer;  // the consent stored before the reset
  int expected;
  bool keyAfter;
};

class ResetTest : public LaunchRecordTest, public testing::WithParamInterface<ResetCase> {};

// The stored version 1.1 is wiped too, so the running 1.2 is compared with itself and no upgrade
// is reported.
TEST_P(ResetTest, AResetClearsEverythingButTheConsentAnswer) {
  DataManager::Set(SavedKeys::isReset, true);
  DataManager::Set(SavedKeys::lastAppVersion, "1.1");
  DataManager::Set(SavedKeys::firstTimeGameStart, kNow);
  DataManager::SetString("gameData", "{}");
  if (GetParam().answer) DataManager::Set(SavedKeys::gdprAgreement, *GetParam().answer);

  const LaunchRecord record = RecordLaunch("1.2", kNow);
  EXPECT_TRUE(record.isAppOpenFirstTime);
  EXPECT_FALSE(record.versionInfo.isVersionUpgrade);
  EXPECT_FALSE(IsGameReset()) << "the reset happens once";
  EXPECT_FALSE(DataManager::HasKey("gameData"));
  // Without a stored answer the value reads as 1 by default, the same as real consent. Only the
  // presence of the key tells the two apart.
  EXPECT_EQ(DataManager::Get(SavedKeys::gdprAgreement), GetParam().expected);
  EXPECT_EQ(DataManager::HasKey(std::string(SavedKeys::gdprAgreement.name)), GetParam().keyAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, ResetTest,
                         testing::Values(ResetCase{"consent", 1, 1, true}, ResetCase{"refusal", 0, 0, true},
                                         ResetCase{"never asked", std::nullopt, 1, false}),
                         testsupport::CaseNames());

// Any other shape gives no value: empty parts, signs, letters, spaces, or a fifth number.
TEST(VersionNumberTest, TwoToFourNumbersSeparatedByDots) {
  EXPECT_EQ(VersionNumber::Parse("1.2"), (VersionNumber{{1, 2, 0, 0}, 2}));
  EXPECT_EQ(VersionNumber::Parse("10.0.7.42"), (VersionNumber{{10, 0, 7, 42}, 4}));
  for (const char* text : {"", "1", "1.", ".1", "1..2", "1.2.x", "1.2.3.4.5", "-1.2", "1.2 ", "v1.2"}) {
    EXPECT_FALSE(VersionNumber::Parse(text).has_value()) << text;
  }
}

}  // namespace
