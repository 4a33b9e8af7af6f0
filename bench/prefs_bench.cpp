/*
 * Times two uses of a preference store kept in a temporary file: reading and rewriting single
 * integers, and saving a batch of changed keys. Each benchmark starts from a fresh file, fills the
 * store before its timed loop, and closes it before removing the file. Both register their time as
 * a headline figure.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/prefs/prefs.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

// The process id keeps concurrent runs apart. SQLite's "-wal" and "-shm" companions go too, so
// leftovers can't leak into a new database.
fs::path BenchFile(const char* name) {
  const fs::path file = fs::temp_directory_path() / ("quillory-bench-" + std::to_string(getpid()) + "-" + name);
  for (const char* companion : {"", "-wal", "-shm"}) fs::remove(file.string() + companion);
  return file;
}

std::vector<std::string> Keys(int count) {
  std::vector<std::string> keys;
  for (int i = 0; i < count; ++i) keys.push_back("element-" + std::to_string(i) + "-currentTotalActiveCells");
  return keys;
}

// One read and one write of keys already in memory, as the game does every tick.
void BM_PrefsGetSet(benchmark::State& state) {
  // The inner block destroys the store before its file is removed.
  const fs::path file = BenchFile("get-set.sqlite");
  {
    platform::Prefs prefs(file);
    const auto keys = Keys(1000);
    for (const auto& key : keys) prefs.SetInt(key, 1);
    size_t i = 0;
    for (auto _ : state) {
      const std::string& key = keys[i++ % keys.size()];
      prefs.SetInt(key, prefs.GetInt(key) + 1);
    }
    prefs.DeleteAll();
  }
  fs::remove(file);
}
BENCHMARK(BM_PrefsGetSet)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "prefs_get_set_ns", .benchmark = "BM_PrefsGetSet", .unit = "ns", .counter = ""});

// A save of 100 changed keys in a store of 2 000.
void BM_PrefsSave100(benchmark::State& state) {
  const fs::path file = BenchFile("save.sqlite");
  {
    platform::Prefs prefs(file);
    const auto keys = Keys(2000);
    for (const auto& key : keys) prefs.SetString(key, "0.15-4");
    prefs.Save();
    int round = 0;
    for (auto _ : state) {
      state.PauseTiming();
      ++round;
      // Each round rewrites the next 100 keys, wrapping at 2 000: round 1 takes keys 100 to 199,
      // round 20 takes 0 to 99. Writing the round number makes every value differ from the one
      // stored, and the timer is paused meanwhile.
      for (int i = 0; i < 100; ++i) prefs.SetInt(keys[(round * 100 + i) % keys.size()], round);
      state.ResumeTiming();
      if (!prefs.Save()) state.SkipWithError("save failed");
    }
  }
  for (const char* companion : {"", "-wal", "-shm"}) fs::remove(file.string() + companion);
}
BENCHMARK(BM_PrefsSave100)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "prefs_save_100_ms", .benchmark = "BM_PrefsSave100", .unit = "ms", .counter = ""});

}  // namespace
