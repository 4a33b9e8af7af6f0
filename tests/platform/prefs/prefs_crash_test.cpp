// A store killed in the middle of a save reopens with either every old value
// or every new one. Each run forks a child that changes 10 000 keys and
// saves; the parent kills it with SIGKILL after a seeded random delay that
// spans the length of a save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "platform/prefs/prefs.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

namespace fs = std::filesystem;

constexpr int kKeys = 10000;
constexpr int kRuns = 50;

std::string Key(int i) { return "element-" + std::to_string(i) + "-currentTotalActiveCells"; }

void WriteNewValues(Prefs& prefs) {
  for (int i = 0; i < kKeys; ++i) prefs.SetInt(Key(i), kKeys + i);
}

enum class Generation { Old, New, Mixed };

Generation Read(const fs::path& file) {
  Prefs prefs(file);
  int old = 0, fresh = 0;
  for (int i = 0; i < kKeys; ++i) {
    const int value = prefs.GetInt(Key(i), -1);
    old += value == i;
    fresh += value == kKeys + i;
  }
  if (old == kKeys) return Generation::Old;
  if (fresh == kKeys) return Generation::New;
  return Generation::Mixed;
}

void CopyStore(const fs::path& from, const fs::path& to) {
  for (const char* companion : {"", "-wal", "-shm"}) fs::remove(to.string() + companion);
  fs::copy_file(from, to);
}

TEST(PrefsCrashTest, AStoreKilledDuringSaveHoldsAllOldOrAllNewValues) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  const fs::path seed = dir.path() / "seed.sqlite";
  const fs::path file = dir.path() / Prefs::kFileName;
  {
    Prefs prefs(seed);
    for (int i = 0; i < kKeys; ++i) prefs.SetInt(Key(i), i);
    ASSERT_TRUE(prefs.Save());
  }

  // How long one save takes on this machine and build, to spread the kills over it.
  CopyStore(seed, file);
  std::chrono::microseconds saveTime{};
  {
    Prefs prefs(file);
    WriteNewValues(prefs);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_TRUE(prefs.Save());
    saveTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  }

  std::mt19937 random(20240611);
  std::uniform_int_distribution<long> delay(0, saveTime.count() * 3 / 2);
  int killedOld = 0, finishedNew = 0;
  for (int run = 0; run < kRuns; ++run) {
    CopyStore(seed, file);
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      close(ready[0]);
      Prefs prefs(file);
      WriteNewValues(prefs);
      const char go = 'g';
      if (write(ready[1], &go, 1) != 1) _exit(2);
      _exit(prefs.Save() ? 0 : 1);
    }
    close(ready[1]);
    char go = 0;
    ASSERT_EQ(read(ready[0], &go, 1), 1);
    close(ready[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);

    const Generation found = Read(file);
    ASSERT_NE(found, Generation::Mixed) << "run " << run;
    (found == Generation::Old ? killedOld : finishedNew)++;
  }
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  RecordProperty("runs_with_old_values", killedOld);
  RecordProperty("runs_with_new_values", finishedNew);
}

}  // namespace
}  // namespace platform
