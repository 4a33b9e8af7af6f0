// The built game program, killed with SIGKILL at seeded moments just after
// it unlocks the female model with cells, relaunches either with the model
// and the cells paid or with neither: never the model for free, never the
// cells lost without it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>

#include "headless/headless_game.h"
#include "platform/settings/settings.h"
#include "support/game_program.h"
#include "support/log_capture.h"
#include "support/opened_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr int kKills = 12;

// A saved game holding 500M cells, more than sixteen times the female's price.
void SaveRichGame(const fs::path& data) {
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = data;
  options.settings = platform::LoadSettings(fs::path(QUILLORY_CONTENT_DIR) / "settings.json");
  HeadlessGame game(std::move(options));
  game.database().totalUserCells = MyCurrency::IdleCurrency(5.0, 8);
  ASSERT_TRUE(game.Save());
}

bool FemaleUnlocked(const testsupport::OpenedGame& opened) {
  return std::find(opened.unlockedModels.begin(), opened.unlockedModels.end(), "Female") !=
         opened.unlockedModels.end();
}

TEST(ModelUnlockKillTest, ARelaunchHoldsTheUnlockAndItsCellsOrNeither) {
  const testsupport::TempDir dir;
  const testsupport::LogCapture log;
  const fs::path session = dir.path() / "session.txt";
  {
    std::ofstream script(session);
    script << "unlock female cells\n";
    for (int frame = 0; frame < 30; ++frame) script << "wait 0.02\n";
    script << "switch female\nelements\nquit\n";
  }
  std::mt19937 random(20261225);
  std::uniform_int_distribution<int> lines(1, 4);
  std::uniform_int_distribution<int> jitter(0, 3000);
  int unlockedRuns = 0;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run));
    const fs::path data = dir.path() / ("killed-" + std::to_string(run));
    SaveRichGame(data);
    {
      testsupport::GameProgram program(data, session);
      program.ReadLines(static_cast<std::size_t>(lines(random)));
      std::this_thread::sleep_for(std::chrono::microseconds(jitter(random)));
      program.Kill();
      program.Finish();
    }
    const testsupport::OpenedGame opened = testsupport::OpenSavedGame(data);
    const bool unlocked = FemaleUnlocked(opened);
    EXPECT_EQ(opened.cells, unlocked ? "470M" : "500M") << (unlocked ? "unlocked" : "locked");
    unlockedRuns += unlocked ? 1 : 0;
  }
  RecordProperty("relaunched_unlocked", unlockedRuns);
  // A whole session for comparison: the unlock is kept.
  const fs::path whole = dir.path() / "whole";
  SaveRichGame(whole);
  testsupport::GameProgram program(whole, session);
  ASSERT_EQ(program.Finish(), 0);
  for (const char* said : {"Eve unlocked for 30M cells", "playing Eve", "Eve, 0% built"}) {
    EXPECT_NE(program.output().find(said), std::string::npos) << said << " in\n" << program.output();
  }
  const testsupport::OpenedGame opened = testsupport::OpenSavedGame(whole);
  EXPECT_TRUE(FemaleUnlocked(opened));
  EXPECT_EQ(opened.cells, "470M");
}

}  // namespace
