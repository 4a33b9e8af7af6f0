/*
 * Tests the Prefs store through its file. Values are set in memory and written by a save, a poll,
 * an application event or the destructor; a second Prefs on the same path then shows what really
 * reached the disk. The later part damages the store's files, the main one or its write-ahead log,
 * and checks what a reopened store holds, what it logs and which files it keeps. Those tests
 * depend on when a store closes, since SQLite folds the log into the main file at that point, so
 * the inner blocks matter.
 */
#include "platform/prefs/prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <ostream>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/json/json_record.h"
#include "support/case_name.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, with no error of its own.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The stream is a temporary, so it is flushed and closed by the end of the statement and the bytes
// are on file for the next reader.
void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

// Finds the stores that were set aside as unreadable. Their -wal and -shm companions are skipped,
// so a store moved together with its log counts once.
std::vector<fs::path> MovedAside(const fs::path& folder) {
  std::vector<fs::path> moved;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().filename().string().find(".unreadable-") != std::string::npos &&
        !entry.path().string().ends_with("-wal") && !entry.path().string().ends_with("-shm"))
      moved.push_back(entry.path());
  return moved;
}

// Gives each test its own folder and captures the log for as long as the test lasts. The store
// sits in a "data" folder of its own, so that MovedAside lists nothing but files around it.
class PrefsTest : public ::testing::Test {
 protected:
  fs::path File() const { return dir_.path() / "data" / Prefs::kFileName; }
  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
};

TEST_F(PrefsTest, ValuesOfEveryKindSurviveAReopen) {
  // The length is given because the text holds a zero byte: a, 0, b and 0xff make four bytes,
  // where the plain constructor would stop after the first.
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
    // An empty key is a key like others, and the next one would break any SQL statement built by
    // pasting keys into its text.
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
  // NaN is unequal to itself, so it is tested with isnan; the default of 1 makes a lost key fail
  // the test.
  EXPECT_TRUE(std::isnan(prefs.GetFloat("nan", 1)));
  EXPECT_EQ(prefs.GetString("text"), "Größe – 大");
  EXPECT_EQ(prefs.GetString("binary"), binary);
  EXPECT_EQ(prefs.GetString(""), "empty key");
  EXPECT_EQ(prefs.GetString("'; DROP TABLE prefs; --"), "quoted key");
  EXPECT_EQ(prefs.GetInt("Case"), 1);
  EXPECT_EQ(prefs.GetInt("case"), 2);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// Kinds are not converted into each other: the int 5 is not read as 5.0, nor the text "7" as 7. A
// mismatch looks to the caller just like an absent key.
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
    // Saved before the deletion, so that the next save has to remove a row already in the file and
    // not merely forget a pending one.
    prefs.Save();
    prefs.DeleteKey("gone");
    EXPECT_FALSE(prefs.HasKey("gone"));
    prefs.Save();
  }
  {
    Prefs prefs(File());
    EXPECT_TRUE(prefs.HasKey("kept"));
    EXPECT_FALSE(prefs.HasKey("gone"));
    // The deletion and the later write go into one save, which has to keep their order: "kept"
    // disappears and "after" stays.
    prefs.DeleteAll();
    prefs.SetInt("after", 3);
    prefs.Save();
  }
  Prefs prefs(File());
  EXPECT_FALSE(prefs.HasKey("kept"));
  EXPECT_EQ(prefs.GetInt("after"), 3);
}

TEST_F(PrefsTest, PollWritesEveryFewSeconds) {
  Prefs prefs(File());
  prefs.Poll(10.0);  // the first poll starts the count
  prefs.SetInt("level", 4);
  prefs.Poll(10.0 + Prefs::kAutoSaveSeconds - 0.1);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  // The temporary store reads the file on its own and so sees saved values only, not what the
  // first store still holds in memory.
  EXPECT_FALSE(Prefs(File()).HasKey("level"));

  prefs.Poll(10.0 + Prefs::kAutoSaveSeconds);
  EXPECT_FALSE(prefs.HasUnsavedChanges());
  EXPECT_EQ(Prefs(File()).GetInt("level"), 4);

  prefs.SetInt("level", 5);
  // The next interval counts from the write before it: the second one falls due two intervals
  // after the poll at 10.0, and 0.1 s earlier nothing is written.
  prefs.Poll(10.0 + 2 * Prefs::kAutoSaveSeconds - 0.1);
  EXPECT_TRUE(prefs.HasUnsavedChanges());
  prefs.Poll(10.0 + 2 * Prefs::kAutoSaveSeconds);
  EXPECT_EQ(Prefs(File()).GetInt("level"), 5);
}

TEST_F(PrefsTest, TheLastGoodCopysLogIsCheckpointedAndStopsGrowing) {
  // Every write copies the whole file, here about 130 pages, into the copy's
  // log; checkpoints every 1000 pages keep it to some 8 copies of the value.
  const std::string value(512 * 1024, 'x');
  Prefs prefs(File());
  prefs.SetString("picture", value);
  for (int write = 0; write < 40; ++write) {
    prefs.SetInt("write", write);
    ASSERT_TRUE(prefs.Save());
  }
  // The bound is 16 times 512 KiB, or 8 MiB. Without checkpoints the 40 writes would leave at
  // least 40 times 512 KiB, 20 MiB, in the log.
  EXPECT_LT(fs::file_size(prefs.GoodCopyFile().string() + "-wal"), 16 * value.size());
  EXPECT_EQ(Prefs(prefs.GoodCopyFile()).GetInt("write"), 39) << "the copy holds the last write";
}

// Every way the store writes takes what its listeners hold at that moment.
TEST_F(PrefsTest, EveryWriteFirstTakesWhatItsListenersHold) {
  // Both counters outlive the store on purpose, as its destructor runs the listener once more.
  int cells = 0;
  int raised = 0;
  {
    Prefs prefs(File());
    // The first argument is the listener's key, the one Remove takes to end the subscription.
    prefs.beforeWrite.Add(this, [&] {
      ++raised;
      prefs.SetInt("cells", cells);
      prefs.Save();  // part of the write under way
    });
    const std::vector<std::pair<const char*, std::function<void()>>> writes = {
        {"save", [&] { prefs.Save(); }},
        {"background", [&] { prefs.OnBackground(); }},
        {"quit", [&] { prefs.OnQuit(); }},
        {"poll", [&] {
           // The first poll only starts the count, so this entry raises the event once, at the
           // second poll.
           prefs.Poll(0);
           prefs.Poll(Prefs::kAutoSaveSeconds);
         }}};
    for (const auto& [name, write] : writes) {
      SCOPED_TRACE(name);
      ++cells;
      write();
      EXPECT_EQ(Prefs(File()).GetInt("cells"), cells);
    }
    // One per entry in the list: the listener's own Save must not raise the event again, or it
    // would call itself without end.
    EXPECT_EQ(raised, 4);
    // Changed without telling the store. Only the listener, called by the write at destruction,
    // can carry the 99 into the file.
    cells = 99;
  }
  EXPECT_EQ(Prefs(File()).GetInt("cells"), 99) << "the store's last write as it closes";
}

TEST_F(PrefsTest, AListenerThatFailsStopsTheWrite) {
  Prefs prefs(File());
  prefs.SetInt("cells", 1);
  prefs.beforeWrite.Add(this, [&] {
    // The change made before the exception stays in memory, but neither it nor "cells" may reach
    // the file: what a failed listener leaves behind could be half a state.
    prefs.SetInt("dna", 2);
    throw std::runtime_error("half a state");
  });
  EXPECT_FALSE(prefs.Save());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "half a state"));
  EXPECT_FALSE(Prefs(File()).HasKey("cells"));
  // With the failing listener gone the same pending values are written, including the 2 for "dna"
  // that was set just before the exception.
  prefs.beforeWrite.Remove(this);
  EXPECT_TRUE(prefs.Save()) << "kept for the next write";
  EXPECT_EQ(Prefs(File()).GetInt("dna"), 2);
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

// A set value is compared with the stored one and marks the store as changed only when it differs,
// which spares a write for a game that sets the same values over and over.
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

  // This removes a folder only if it is empty, so the failed attempts must have left nothing
  // inside. The same Prefs object then opens the file at its next save.
  fs::remove(File());
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(Prefs(File()).GetInt("coins"), 12);
}

struct Progress {
  int level = 1;
  std::string model = "male";
};
// Tells the JSON code which fields make up the record, for the Write and Read calls of the next
// test.
QUILLORY_JSON_RECORD(Progress, level, model)

TEST_F(PrefsTest, AnUnreadableJsonValueGivesAClearErrorAndLosesNothing) {
  {
    Prefs prefs(File());
    prefs.SetString("gameData", json::Write(Progress{4, "alien"}));
    prefs.SetInt("user_level", 4);
    prefs.Save();
    // The closing brace is missing, so parsing fails before the wrong kind of "level" can matter.
    // To the store this is ordinary text, saved and returned as it stands.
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

// One kind of damage to a store file, with the text the log must then contain. The damage is a
// plain function pointer, so its lambda cannot capture anything.
struct UnreadableCase {
  std::string name;
  // Turns the bytes of a healthy store file into the damaged ones.
  std::string (*damage)(const std::string& healthy);
  std::string logged = "is not a readable database";
  bool sqliteSeesIt = true;  // false: the file passes SQLite's own integrity check
};

std::ostream& operator<<(std::ostream& out, const UnreadableCase& c) { return out << c.name; }

// Returns "ok" for a sound file, otherwise the first problem SQLite reports, or "cannot open" if
// opening, preparing or stepping fails.
std::string IntegrityCheck(const fs::path& file) {
  sqlite3* db = nullptr;
  std::string answer = "cannot open";
  if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    sqlite3_stmt* check = nullptr;
    if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
        sqlite3_step(check) == SQLITE_ROW)
      answer = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
    // The column's text belongs to the statement, so it has been copied into answer before this
    // call. After a failed prepare the statement is null, which finalize accepts.
    sqlite3_finalize(check);
  }
  sqlite3_close(db);
  return answer;
}

class PrefsUnreadableFileTest : public PrefsTest, public ::testing::WithParamInterface<UnreadableCase> {
 protected:
  // A store of 500 values written and closed, then damaged: the damaged bytes.
  std::string SaveThenDamage() {
    {
      // The block closes the store before its bytes are read, so that the values are in the main
      // file and not still in the log.
      Prefs prefs(File());
      for (int i = 0; i < 500; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'x'));
      // An EXPECT, because the ASSERT macros return without a value and cannot stand in a function
      // that returns a string.
      EXPECT_TRUE(prefs.Save());
    }
    const std::string damaged = GetParam().damage(ReadBytes(File()));
    WriteBytes(File(), damaged);
    // Proves that this damage is invisible to SQLite, so that finding it is down to the store's
    // own checksum.
    if (!GetParam().sqliteSeesIt) {
      EXPECT_EQ(IntegrityCheck(File()), "ok");
    }
    return damaged;
  }
};

// A first launch's file, or one whose copy is gone too.
TEST_P(PrefsUnreadableFileTest, WithoutALastGoodCopyIsMovedAsideAndTheStoreStartsEmpty) {
  const std::string damaged = SaveThenDamage();
  fs::remove(File().string() + Prefs::kGoodCopySuffix);

  {
    Prefs prefs(File());
    EXPECT_FALSE(prefs.HasKey("key1"));
    EXPECT_TRUE(log_.Has(LogLevel::Error, GetParam().logged));
    EXPECT_TRUE(log_.Has(LogLevel::Error, "starting with an empty store"));
    const auto moved = MovedAside(File().parent_path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_TRUE(log_.Has(LogLevel::Error, moved[0].filename().string()));
    // The damaged file is set aside byte for byte, so whatever can still be rescued from it is
    // kept.
    EXPECT_EQ(ReadBytes(moved[0]), damaged);

    prefs.SetInt("fresh", 1);
    EXPECT_TRUE(prefs.Save());
  }
  // Cleared so that the next opening is judged alone: recovery must happen once, not at each
  // start.
  log_.Clear();
  EXPECT_EQ(Prefs(File()).GetInt("fresh"), 1);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_P(PrefsUnreadableFileTest, IsMovedAsideAndTheLastGoodCopyOpensInItsPlace) {
  const std::string damaged = SaveThenDamage();

  {
    Prefs prefs(File());
    // The last of the 500 keys, which shows that the copy holds the whole save and not just its
    // beginning.
    EXPECT_EQ(prefs.GetString("key499"), std::string(200, 'x'));
    EXPECT_TRUE(log_.Has(LogLevel::Error, GetParam().logged));
    EXPECT_TRUE(log_.Has(LogLevel::Error, "opening the last good copy"));
    const auto moved = MovedAside(File().parent_path());
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(ReadBytes(moved[0]), damaged);
  }
  log_.Clear();
  EXPECT_EQ(Prefs(File()).GetString("key0"), std::string(200, 'x'));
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
                         // The first 4096 bytes stay whole, so the header still looks right. From
                         // offset 4113 on, every 97th byte is inverted, which damages the pages
                         // behind it.
                         for (size_t i = 4096 + 17; i < bytes.size(); i += 97) bytes[i] = static_cast<char>(~bytes[i]);
                         return bytes;
                       }},
        // Inside a value the pages stay whole: 300 cells would read as 300M.
        UnreadableCase{"AByteOfAValueFlipped",
                       [](const std::string& healthy) {
                         std::string bytes = healthy;
                         // Changes the 101st character of the first value found: 100 times x, one
                         // y, then 99 times x. Length and page structure stay the same.
                         bytes[bytes.find(std::string(200, 'x')) + 100] = 'y';
                         return bytes;
                       },
                       "holds values that do not match their checksum", false},
        UnreadableCase{"Empty", [](const std::string&) { return std::string(); }, "is empty (0 bytes)"}),
    [](const auto& info) { return info.param.name; });

// The files as a killed game leaves them: the store still open, its latest
// saves only in the write-ahead log, the last good copy beside it.
void CopyOpenStore(const fs::path& from, const fs::path& to) {
  // The shared-memory file is left out since SQLite rebuilds it from the log. The target must be a
  // fresh folder, because copy_file throws if a file is already there.
  fs::create_directories(to.parent_path());
  for (const std::string name : {"", Prefs::kGoodCopySuffix})
    for (const char* companion : {"", "-wal"})
      if (fs::exists(from.string() + name + companion))
        fs::copy_file(from.string() + name + companion, to.string() + name + companion);
}

// Byte offsets of the log's frames that end a save (SQLite's frame layout).
std::vector<size_t> CommitFrames(const std::string& log) {
  // Reads four bytes as a big-endian number. The casts to unsigned char keep bytes from 0x80 up
  // from being widened as negative values.
  const auto word = [&](size_t at) {
    return std::uint32_t{static_cast<unsigned char>(log[at])} << 24 |
           std::uint32_t{static_cast<unsigned char>(log[at + 1])} << 16 |
           std::uint32_t{static_cast<unsigned char>(log[at + 2])} << 8 | static_cast<unsigned char>(log[at + 3]);
  };
  // The log's header holds the page size at offset 8, and each frame is a 24-byte header plus one
  // page: 4096 gives 4120. The log must therefore have its header in place.
  const size_t frame = 24 + word(8);
  std::vector<size_t> commits;
  // Frames begin after the 32-byte log header. The second word of a frame header is nonzero only
  // in a frame that ends a transaction; an incomplete frame at the end is not looked at.
  for (size_t at = 32; at + frame <= log.size(); at += frame)
    if (word(at + 4) != 0) commits.push_back(at);
  return commits;
}

struct LogCase {
  std::string name;
  bool goodCopy = true;
  int damagedSave = 3;  // the save whose last frame is damaged, from 0
  bool cut = false;     // the log cut inside that frame, as a write stopped midway
  int level = 0;        // what the store reopens with
  LogLevel logged = LogLevel::Error;
  std::string text;
  friend std::ostream& operator<<(std::ostream& out, const LogCase& c) { return out << c.name; }
};

class PrefsLogTest : public PrefsTest, public ::testing::WithParamInterface<LogCase> {};

TEST_P(PrefsLogTest, ADamagedWriteAheadLogIsNeverPassedOverInSilence) {
  const LogCase& c = GetParam();
  const fs::path killed = dir_.path() / "killed" / Prefs::kFileName;
  {
    Prefs prefs(File());
    for (int save = 0; save < 5; ++save) {
      prefs.SetInt("level", save);
      prefs.SetString("notes" + std::to_string(save), std::string(300, 'n'));
      ASSERT_TRUE(prefs.Save());
    }
    // Copied while the store is open, since closing it would move the saves out of the log and
    // delete the log.
    CopyOpenStore(File(), killed);
  }
  if (!c.goodCopy) fs::remove(killed.string() + Prefs::kGoodCopySuffix);
  std::string log = ReadBytes(killed.string() + "-wal");
  const std::vector<size_t> commits = CommitFrames(log);
  ASSERT_GE(commits.size(), 5u);  // the tables' creation, then the five saves
  // Counted from the end, because the commits that create the tables come first. With six commits
  // and damagedSave 3 the index is 6 - 5 + 3 = 4, the fourth save's frame. Adding 24 skips the
  // frame header and 200 more lands inside the page.
  const size_t damaged = commits[commits.size() - 5 + static_cast<size_t>(c.damagedSave)] + 24 + 200;
  if (c.cut) {
    // Leaves the frame with 200 bytes of its page, the state of a write that stopped midway.
    log.resize(damaged);
  } else {
    log[damaged] = static_cast<char>(~log[damaged]);
  }
  WriteBytes(killed.string() + "-wal", log);

  Prefs prefs(killed);
  EXPECT_EQ(prefs.GetInt("level", -1), c.level);
  EXPECT_TRUE(log_.Has(c.logged, c.text)) << c.text;
  // Exactly one error for real damage, and none for an unfinished write, which is only worth a
  // warning.
  EXPECT_EQ(log_.Count(LogLevel::Error), c.logged == LogLevel::Error ? 1 : 0);
  if (c.logged == LogLevel::Error) {
    EXPECT_EQ(ReadBytes(MovedAside(killed.parent_path()).at(0).string() + "-wal"), log) << "the damaged log is kept";
  }
}

// Saves 0 to 4 set the level to their number. Damage in save 3 makes SQLite stop replaying there,
// so the file alone yields 2, while the last good copy yields 4. A log cut in save 4 yields 3
// although a copy is present: an unfinished save is dropped and does not bring the copy into play.
INSTANTIATE_TEST_SUITE_P(
    Cases, PrefsLogTest,
    ::testing::Values(LogCase{.name = "damaged, with a last good copy",
                              .level = 4,
                              .text = "opening the last good copy"},
                      LogCase{.name = "damaged, without a copy: the saves before the damage",
                              .goodCopy = false,
                              .level = 2,
                              .text = "later saves are lost); a copy is kept at"},
                      LogCase{.name = "the last save cut midway",
                              .damagedSave = 4,
                              .cut = true,
                              .level = 3,
                              .logged = LogLevel::Warning,
                              .text = "ends in a write that never finished"}),
    testsupport::CaseNames());

TEST_F(PrefsTest, ADatabaseOfAnotherShapeIsMovedAside) {
  // SQLite creates a missing file but not a missing folder.
  fs::create_directories(File().parent_path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // A sound database with a table of the expected name but other columns. It has to be treated
  // like an unreadable file, and a new store must be usable in its place.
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
