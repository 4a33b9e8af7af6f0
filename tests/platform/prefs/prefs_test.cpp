#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <limits>
#include <ostream>

#include "platform/json/json_record.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      moved.push_back(entry.path());
  return moved;
}

class PrefsTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / "data" / Prefs::kFileName; }
  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
};

TEST_F(PrefsTest, ValuesOfEveryKindSurviveAReopen) {
  const std::string binary("a\0b\xff", 4);
  {
    Prefs prefs(File());
    prefs.SetInt("min", std::numeric_limits<int>::min());
    prefs.SetInt("max", std::numeric_limits<int>::max());
    prefs.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
    prefs.SetFloat("inf", -std::numeric_limits<float>::infinity());
    prefs.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
    prefs.SetString("text", "Größe – 大");
    prefs.SetString("binary", binary);
    prefs.SetString("", "empty key");
    prefs.SetString("'; DROP TABLE prefs; --", "quoted key");
    prefs.SetInt("Case", 1);
    prefs.SetInt("case", 2);
    ASSERT_TRUE(prefs.Save());
  }
  Prefs prefs(File());
  EXPECT_EQ(prefs.GetInt("min"), std::numeric_limits<int>::min());
  EXPECT_EQ(prefs.GetInt("max"), std::numeric_limits<int>::max());
  EXPECT_EQ(prefs.GetFloat("tiny"), std::numeric_limits<float>::denorm_min());
  EXPECT_EQ(prefs.GetFloat("inf"), -std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1)));
  EXPECT_EQ(prefs.GetString("text"), "Größe – 大");
  EXPECT_EQ(prefs.GetString("binary"), binary);
  EXPECT_EQ(prefs.GetString(""), "empty key");
  EXPECT_EQ(prefs.GetString("'; DROP TABLE prefs; --"), "quoted key");
  EXPECT_EQ(prefs.GetInt("Case"), 1);
  EXPECT_EQ(prefs.GetInt("case"), 2);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, AKeyReadAsAnotherKindYieldsTheDefault) {
  Prefs prefs(File());
  prefs.SetInt("int", 5);
  prefs.SetFloat("float", 2.5f);
  prefs.SetString("text", "7");
  EXPECT_EQ(prefs.GetFloat("int", -1), -1);
  EXPECT_EQ(prefs.GetString("int", "d"), "d");
  EXPECT_EQ(prefs.GetInt("float", -1), -1);
  EXPECT_EQ(prefs.GetInt("text", -1), -1);
  EXPECT_EQ(prefs.GetInt("absent", 9), 9);
  EXPECT_EQ(prefs.GetString("absent"), "");
  // A later write of another kind replaces the value.
  prefs.SetString("int", "now text");
  EXPECT_EQ(prefs.GetInt("int", -1), -1);
  EXPECT_EQ(prefs.GetString("int"), "now text");
}

TEST_F(PrefsTest, DeletionsReachTheFile) {
  {
    Prefs prefs(File());
    prefs.SetInt("kept", 1);
    prefs.SetInt("gone", 2);
    prefs.Save();
    prefs.DeleteKey("gone");
    EXPECT_FALSE(prefs.HasKey("gone"));
    prefs.Save();
  }
  {
    Prefs prefs(File());
    EXPECT_TRUE(prefs.HasKey("kept"));
    EXPECT_FALSE(prefs.HasKey("gone"));
    prefs.DeleteAll();
    prefs.SetInt("after", 3);
    prefs.Save();
  }
  Prefs prefs(File());
  EXPECT_FALSE(prefs.HasKey("kept"));
  EXPECT_EQ(prefs.GetInt("after"), 3);
}

TEST_F(PrefsTest, PollWritesAFewSecondsAfterAChange) {
  Prefs prefs(File());
  prefs.Poll(10.0);
  prefs.SetInt("level", 4);
  prefs.Poll(10.5);
  prefs.Poll(10.5 + Prefs::kAutoSaveSeconds - 0.1);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  EXPECT_FALSE(Prefs(File()).HasKey("level"));

  prefs.Poll(10.5 + Prefs::kAutoSaveSeconds);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(Prefs(File()).GetInt("level"), 4);
}

TEST_F(PrefsTest, BackgroundQuitAndDestructionWrite) {
  {
    Prefs prefs(File());
    prefs.SetInt("background", 1);
    prefs.OnBackground();
    EXPECT_EQ(Prefs(File()).GetInt("background"), 1);
    prefs.SetInt("quit", 1);
    prefs.OnQuit();
    EXPECT_EQ(Prefs(File()).GetInt("quit"), 1);
    prefs.SetInt("destroyed", 1);
  }
  EXPECT_EQ(Prefs(File()).GetInt("destroyed"), 1);
}

TEST_F(PrefsTest, SettingTheStoredValueAgainIsNoChange) {
  Prefs prefs(File());
  prefs.SetInt("a", 1);
  prefs.SetFloat("b", 0.5f);
  prefs.Save();
  prefs.SetInt("a", 1);
  prefs.SetFloat("b", 0.5f);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  prefs.SetFloat("b", -0.5f);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
}

TEST_F(PrefsTest, AFileThatCannotBeOpenedKeepsValuesUntilItCan) {
  // A folder where the file should be: nothing can be opened or written.
  fs::create_directories(File());
  Prefs prefs(File());
  prefs.SetInt("coins", 12);
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "cannot open"));
  EXPECT_EQ(prefs.GetInt("coins"), 12);
  EXPECT_TRUE(prefs.HasUnsavedChanges());

  fs::remove(File());
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(File()).GetInt("coins"), 12);
}

struct Progress {
  int level = 1;
  std::string model = "male";
};
QUILLORY_JSON_RECORD(Progress, level, model)

TEST_F(PrefsTest, AnUnreadableJsonValueGivesAClearErrorAndLosesNothing) {
  {
    Prefs prefs(File());
    prefs.SetString("gameData", json::Write(Progress{4, "alien"}));
    prefs.SetInt("user_level", 4);
    prefs.Save();
    prefs.SetString("gameData", R"({"level":"four")");
    prefs.Save();
  }
  Prefs prefs(File());
  try {
    json::Read<Progress>(prefs.GetString("gameData"));
    FAIL() << "read an unreadable record";
  } catch (const json::JsonError& error) {
    EXPECT_NE(std::string(error.what()).find("JSON: parse error"), std::string::npos) << error.what();
  }
  EXPECT_EQ(prefs.GetString("gameData"), R"({"level":"four")");
  EXPECT_EQ(prefs.GetInt("user_level"), 4);
}

struct UnreadableCase {
  std::string name;
  // Turns the bytes of a healthy store file into the damaged ones.
  std::string (*damage)(const std::string& healthy);
};

std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.name; }

class PrefsUnreadableFileTest : public PrefsTest, public ::testing::WithParamInterface<UnreadableCase> {};

TEST_P(PrefsUnreadableFileTest, IsMovedAsideAndTheStoreStartsEmpty) {
  {
    Prefs prefs(File());
    for (int i = 0; i < 500; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'x'));
    ASSERT_TRUE(prefs.Save());
  }
  const std::string damaged = GetParam().damage(ReadBytes(File()));
  WriteBytes(File(), damaged);

  {
    Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(log_.Has(LogLevel::Error, "is not a readable database"));
    const auto moved = MovedAside(File().parent_path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(log_.Has(LogLevel::Error, moved[0].filename().string()));
    EXPECT_EQ(ReadBytes(moved[0]), damaged);

    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
  }
  log_.Clear();
  EXPECT_EQ(Prefs(File()).GetInt("fresh"), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsUnreadableFileTest,
    ::testing::Values(
        UnreadableCase{"Garbage", [](const std::string&) { return std::string("this is not a database\n", 23); }},
        UnreadableCase{"GarbageOfPageSize", [](const std::string&) { return std::string(8192, '\x5a'); }},
        UnreadableCase{"TruncatedHeader", [](const std::string& healthy) { return healthy.substr(0, 60); }},
        UnreadableCase{"TruncatedHalf", [](const std::string& healthy) { return healthy.substr(0, healthy.size() / 2); }},
        UnreadableCase{"PagesScrambled",
                       [](const std::string& healthy) {
                         std::string bytes = healthy;
                         for (size_t i = 4096 + 17; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(~bytes[i]);
                         return bytes;
                       }}),
    [](const auto& info) { return info.param.name; });

TEST_F(PrefsTest, ADatabaseOfAnotherShapeIsMovedAside) {
  fs::create_directories(File().parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE prefs(name TEXT)", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);

  Prefs prefs(File());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "is not a readable database"));
  EXPECT_EQ(MovedAside(File().parent_path()).size(), 1u);
  prefs.SetInt("fresh", 1);
  EXPECT_TRUE(prefs.Save());
}

}  // namespace
}  // namespace platform
