/*
 * Checks how DataManager stores typed values in a store of simple ones and what it returns when a
 * value is absent or cannot be read. Booleans become integers; longs, decimals, dates, amounts and
 * records become text. Reads of absent or damaged values give a default, and damaged amounts are
 * also copied to a second key and logged. The fixture supplies a store for each test, and its
 * Restart() is used to prove that values were really saved. Without an attached store a read
 * throws.
 */
#include "core/data/data_manager.h"

#include <gtest/gtest.h>

#include <ostream>

#include "core/data/game_data.h"
#include "platform/engine/engine.h"
#include "platform/prefs/prefs.h"
#include "support/case_name.h"
#include "support/data_store.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::Decimal;
using MyCurrency::IdleCurrency;

// gtest builds a new fixture for each test, so keys written in one test are not seen in the next.
class DataManagerTest : public testing::Test {
 protected:
  testsupport::DataStore store;
};

// Only the integer 1 reads as true: a saved 2 is false even when the default is true. The default
// counts only when the key is absent or holds another kind of value, such as the text "1".
TEST_F(DataManagerTest, BooleansAreTheIntegersOneAndZero) {
  DataManager::SetBool("flag", true);
  EXPECT_EQ(DataManager::GetInt("flag", 0), 1);
  DataManager::SetBool("flag", false);
  EXPECT_EQ(DataManager::GetInt("flag", 7), 0);
  DataManager::SetInt("flag", 2);
  EXPECT_FALSE(DataManager::GetBool("flag", true));
  DataManager::SetInt("flag", 1);
  EXPECT_TRUE(DataManager::GetBool("flag", false));
  EXPECT_TRUE(DataManager::GetBool("absent", true));
  DataManager::SetString("text", "1");
  EXPECT_TRUE(DataManager::GetBool("text", true)) << "a key of another kind reads as the default";
}

// Text that is not a number, or a number too large for 64 bits such as the twenty nines here,
// gives the default and is not cut to fit.
TEST_F(DataManagerTest, LongsAreDecimalText) {
  DataManager::SetLong("long", -9'000'000'000LL);
  EXPECT_EQ(DataManager::GetString("long"), "-9000000000");
  EXPECT_EQ(DataManager::GetLong("long", 0), -9'000'000'000LL);
  DataManager::SetString("long", "abc");
  EXPECT_EQ(DataManager::GetLong("long", 5), 5);
  DataManager::SetString("long", "99999999999999999999");
  EXPECT_EQ(DataManager::GetLong("long", 6), 6);
  EXPECT_EQ(DataManager::GetLong("absent", 4), 4);
}

// The text keeps the trailing zero of 12.50, while the comparison goes by value. A comma is not
// accepted as the decimal point.
TEST_F(DataManagerTest, DecimalsAreTheirText) {
  DataManager::SetDecimal("dec", Decimal::Parse("12.50"));
  EXPECT_EQ(DataManager::GetString("dec"), "12.50");
  EXPECT_EQ(DataManager::GetDecimal("dec", Decimal(0)), Decimal::Parse("12.5"));
  DataManager::SetString("dec", "");
  EXPECT_EQ(DataManager::GetDecimal("dec", Decimal(7)), Decimal(7));
  DataManager::SetString("dec", "1,5");
  EXPECT_EQ(DataManager::GetDecimal("dec", Decimal(8)), Decimal(8));
  EXPECT_EQ(DataManager::GetDecimal("absent", Decimal(9)), Decimal(9));
}

// The fraction of 0.3 seconds is lost in the text, so the date read back equals the whole second.
// StringToDateTime() itself throws on bad text, so direct callers must handle that.
TEST_F(DataManagerTest, DatesAreMonthFirstTextToTheSecond) {
  const DateTime when = DateTime::FromParts(2021, 3, 5, 17, 4, 9);
  DataManager::SetDate("when", when.AddSeconds(0.3));
  EXPECT_EQ(DataManager::GetString("when"), "03/05/2021 17:04:09");
  EXPECT_EQ(DataManager::GetDate("when"), when);
  EXPECT_EQ(DataManager::GetDate("absent", when), when);
  EXPECT_THROW(DataManager::StringToDateTime("yesterday"), std::invalid_argument);
}

TEST_F(DataManagerTest, AnAbsentDateIsNowAndAnUnreadableOneTheDefault) {
  const DateTime now = DateTime::FromParts(2025, 6, 1, 8, 0, 0);
  // Fixes the current time while this object lives, which makes "now" predictable in the checks
  // below.
  platform::Engine engine(std::make_unique<platform::ManualClock>(), std::make_unique<platform::ManualWallClock>(now));
  EXPECT_EQ(DataManager::GetDate("absent"), now);
  // A year-first date is not the saved form, so it counts as unreadable. No default is passed
  // here, so the result is the current time.
  DataManager::SetString("when", "2021-03-05");
  testsupport::LogCapture log;
  EXPECT_EQ(DataManager::GetDate("when"), now);
  EXPECT_TRUE(log.Contains("when"));
}

// The saved form is mantissa, dash, exponent: 1500 is 0.15 x 10^4, hence "0.15-4". Text without
// the dash is not taken as a plain number: "123" gives the fallback.
TEST_F(DataManagerTest, IdleCurrencyIsItsSavedText) {
  DataManager::SetIdleCurrency("cells", IdleCurrency(1500));
  EXPECT_EQ(DataManager::GetString("cells"), "0.15-4");
  EXPECT_EQ(DataManager::GetIdleCurrency("cells"), IdleCurrency(1500));
  const IdleCurrency fallback(42);
  DataManager::SetString("cells", "");
  EXPECT_EQ(DataManager::GetIdleCurrency("cells", fallback), fallback);
  DataManager::SetString("cells", "123");
  EXPECT_EQ(DataManager::GetIdleCurrency("cells", fallback), fallback);
  EXPECT_EQ(DataManager::GetIdleCurrency("absent"), IdleCurrency::Zero);
}

TEST_F(DataManagerTest, ADamagedAmountReadsAsTheDefaultAndIsLogged) {
  DataManager::SetString("cells", "x-y");
  testsupport::LogCapture log;
  EXPECT_EQ(DataManager::GetIdleCurrency("cells", IdleCurrency(3)), IdleCurrency(3));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "cells"));
}

struct DamagedAmount {
  const char* what;
  const char* text;
  friend std::ostream& operator<<(std::ostream& os, const DamagedAmount& c) { return os << c.what; }
};

// Adds the parameter through WithParamInterface, since TestWithParam would bring in a second
// testing::Test base beside the one from the fixture.
class DamagedAmountTest : public DataManagerTest, public testing::WithParamInterface<DamagedAmount> {};

TEST_P(DamagedAmountTest, IsKeptAsideOnceAndReadsAsTheDefault) {
  DataManager::SetString("cells", GetParam().text);
  testsupport::LogCapture log;
  EXPECT_EQ(DataManager::GetIdleCurrency("cells", IdleCurrency(3)), IdleCurrency(3));
  EXPECT_EQ(DataManager::GetIdleCurrency("cells", IdleCurrency(3)), IdleCurrency(3));
  EXPECT_EQ(DataManager::GetString("cells_unreadable", "<none>"), GetParam().text);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "'cells_unreadable'"));
}

INSTANTIATE_TEST_SUITE_P(Texts, DamagedAmountTest,
                         testing::Values(DamagedAmount{"mantissa", "x-3"}, DamagedAmount{"exponent", "1.5-y"},
                                         DamagedAmount{"exponent beyond 32 bits", "0.5-9999999999"},
                                         DamagedAmount{"other form", "2:z"}, DamagedAmount{"no separator", "123"},
                                         DamagedAmount{"empty", ""}),
                         testsupport::CaseNames());

// An absent key is normal for a new player and must not be treated as damage, so it creates no
// second key and no error.
TEST_F(DataManagerTest, AnAbsentOrReadableAmountKeepsNothingAside) {
  testsupport::LogCapture log;
  EXPECT_EQ(DataManager::GetIdleCurrency("absent", IdleCurrency(3)), IdleCurrency(3));
  DataManager::SetIdleCurrency("cells", IdleCurrency(1500));
  EXPECT_EQ(DataManager::GetIdleCurrency("cells"), IdleCurrency(1500));
  EXPECT_FALSE(DataManager::HasKey("absent_unreadable"));
  EXPECT_FALSE(DataManager::HasKey("cells_unreadable"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

// Without a fallback, an absent, empty or unreadable record gives an empty optional, which has to
// be checked before use. The overload with a fallback returns that record instead.
TEST_F(DataManagerTest, RecordsAreJsonText) {
  GameData data;
  data.userDiamonds(3);
  DataManager::SetObject("record", data);
  const std::optional<GameData> read = DataManager::GetObject<GameData>("record");
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->userDiamonds(), 3);

  DataManager::SetString("record", "not json");
  EXPECT_FALSE(DataManager::GetObject<GameData>("record").has_value());
  GameData fallback;
  fallback.userDiamonds(9);
  EXPECT_EQ(DataManager::GetObject("record", fallback).userDiamonds(), 9);
  DataManager::SetString("record", "");
  EXPECT_FALSE(DataManager::GetObject<GameData>("record").has_value());
  EXPECT_FALSE(DataManager::GetObject<GameData>("absent").has_value());
}

TEST_F(DataManagerTest, SettingsSwitchesDefaultToOn) {
  EXPECT_TRUE(DataManagerExtension::SOUND());
  EXPECT_TRUE(DataManagerExtension::MUSIC());
  EXPECT_TRUE(DataManagerExtension::HAPTIC());
  DataManagerExtension::MUSIC(false);
  // The default of -1 shows that the 0 was really written and is not just what an absent key
  // gives.
  EXPECT_EQ(DataManager::GetInt("music", -1), 0);
  EXPECT_FALSE(DataManagerExtension::MUSIC());
  EXPECT_TRUE(DataManagerExtension::SOUND());
}

// Nothing has been saved, so each value comes from the key's own definition and the caller passes
// no default.
TEST_F(DataManagerTest, TypedKeysReadTheTablesDefaults) {
  EXPECT_EQ(DataManager::Get(SavedKeys::userLevel), 1);
  EXPECT_EQ(DataManager::Get(SavedKeys::currentLanguageId), -1);
  EXPECT_EQ(DataManager::Get(SavedKeys::gameData), "##");
  EXPECT_EQ(DataManager::Get(SavedKeys::abTestVariant), "A");
  EXPECT_TRUE(DataManager::Get(SavedKeys::theme));
  EXPECT_EQ(DataManager::Get(SavedKeys::DataFileAddress("DNA Values")), "--");
}

// The values sit at the edges of their types: the largest 64-bit integer, the 29-digit decimal
// 2^96 - 1, text with quotes and a non-ASCII letter, and an exponent of 4000. Reading happens
// after Restart(), so nothing can be answered from memory left by the writes.
TEST_F(DataManagerTest, ValuesReadBackExactlyAfterARestart) {
  const IdleCurrency third = IdleCurrency(1.0 / 3.0) * IdleCurrency(1000);  // not short in 15 digits
  const IdleCurrency tiny(0.05, -3);                                        // below 0.1
  const DateTime when = DateTime::FromParts(2022, 11, 30, 6, 7, 8);
  DataManager::SetInt("int", -12);
  DataManager::SetFloat("float", 0.1F);
  DataManager::SetString("text", "héllo, \"world\"");
  DataManager::SetBool("bool", true);
  DataManager::SetLong("long", 9'223'372'036'854'775'807LL);
  DataManager::SetDecimal("dec", Decimal::Parse("79228162514264337593543950335"));
  DataManager::SetDate("date", when);
  DataManager::SetIdleCurrency("third", third);
  DataManager::SetIdleCurrency("tiny", tiny);
  DataManager::SetIdleCurrency("big", IdleCurrency(0.123456789, 4000));
  store.Restart();
  EXPECT_EQ(DataManager::GetInt("int", 0), -12);
  EXPECT_EQ(DataManager::GetFloat("float", 0), 0.1F);
  EXPECT_EQ(DataManager::GetString("text"), "héllo, \"world\"");
  EXPECT_TRUE(DataManager::GetBool("bool", false));
  EXPECT_EQ(DataManager::GetLong("long", 0), 9'223'372'036'854'775'807LL);
  EXPECT_EQ(DataManager::GetDecimal("dec", Decimal(0)).ToString(), "79228162514264337593543950335");
  EXPECT_EQ(DataManager::GetDate("date"), when);
  EXPECT_TRUE(DataManager::GetIdleCurrency("third").Equals(third));
  EXPECT_TRUE(DataManager::GetIdleCurrency("tiny").Equals(tiny));
  EXPECT_TRUE(DataManager::GetIdleCurrency("big").Equals(IdleCurrency(0.123456789, 4000)));
}

TEST_F(DataManagerTest, KeysCanBeDeletedOneOrAll) {
  DataManager::SetInt("a", 1);
  DataManager::SetInt("b", 2);
  DataManager::DeleteKey("a");
  EXPECT_FALSE(DataManager::HasKey("a"));
  EXPECT_TRUE(DataManager::HasKey("b"));
  DataManager::DeleteAllData();
  EXPECT_FALSE(DataManager::HasKey("b"));
  EXPECT_TRUE(DataManager::Save());
}

// A plain TEST, because the DataManagerTest fixture would supply a store. Detaching it first makes
// the result independent of the tests that ran before.
TEST(DataManagerWithoutStoreTest, RefusesToRun) {
  DataManager::Attach(nullptr);
  EXPECT_THROW(DataManager::GetInt("a", 0), std::logic_error);
}

}  // namespace
