/*
 * Runs the whole game headless on a temporary data folder and checks what survives when a run
 * ends, and that nothing of the run is left behind. A launch on the same folder reads what the
 * earlier one saved, so each test destroys its first game before it starts a second. The
 * relaunched game is examined in a callback during start-up, before production can change the
 * numbers. One test copies the store's files from under a running game to stand for a kill.
 */
#include "run/game_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/game/player_moves.h"
#include "headless/headless_game.h"
#include "platform/engine/engine.h"
#include "platform/engine/run_context.h"
#include "platform/prefs/prefs.h"
#include "services/analytics/analytics_manager.h"
#include "support/temp_dir.h"

namespace {

using MyCurrency::IdleCurrency;

class GameRunTest : public testing::Test {
 protected:
  std::unique_ptr<HeadlessGame> Launch() { return Launch(dir_.path()); }
  // `loaded` sees the game as the start-up loaded it, in the frame it comes
  // up, before the gameplay screen's first production tick.
  std::unique_ptr<HeadlessGame> Launch(const std::filesystem::path& dataDir,
                                       std::function<void(GameManager&)> loaded = {}) {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dataDir;
    options.settings.adManager = "dummy";
    options.settings.socialAppId = "test-app";
    // The hook may run on several frames, so `seen` lets `loaded` through once, on the first frame
    // where the game exists and is initialised. The lambda is mutable because it keeps that flag
    // itself.
    options.onStartingFrame = [loaded = std::move(loaded), seen = false](GameRun&) mutable {
      GameManager* game = GameManager::Instance().get();
      if (seen || !loaded || game == nullptr || !game->isGameInitialized) return;
      seen = true;
      loaded(*game);
    };
    return std::make_unique<HeadlessGame>(std::move(options));
  }

  testsupport::TempDir dir_;
};

// Every way a run ends saves cells, DNA and the game data without anyone
// calling Save first.
struct EndCase {
  const char* name;
  // Takes the owning pointer by reference, so that an ending can destroy the game as well as post
  // an event to it.
  std::function<void(std::unique_ptr<HeadlessGame>&)> end;
  // GoogleTest finds this by argument lookup and prints the case's name in messages in place of
  // its raw bytes.
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEndTest : public GameRunTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RunEndTest, KeepsCellsDnaAndGameData) {
  auto game = Launch();
  game->StepFrames(2);  // the launch's own production tick (the first, as the timer starts) is past
  // Three different amounts, so that a value saved under another's key would show.
  game->database().SetTotalUserCells(IdleCurrency(4321));
  game->database().dnaConfigData->dnaCurrentValue = IdleCurrency(77);
  game->database().gameData.userDiamonds(55);
  GetParam().end(game);
  {
    // What the file holds at that moment: the ending's one write has all of it.
    const platform::Prefs file(dir_.path() / platform::Prefs::kFileName);
    EXPECT_EQ(file.GetString("user_total_cell"), IdleCurrency::GetAsStringToSave(IdleCurrency(4321)));
    EXPECT_EQ(file.GetString("dnaCurrentValue"), IdleCurrency::GetAsStringToSave(IdleCurrency(77)));
    EXPECT_NE(file.GetString("gameData").find("\"m_userDiamonds\":55"), std::string::npos);
  }
  // Only now is the game destroyed, after the file was read, so in the quit and background cases
  // the write is owed to the event and not to the teardown. After "torn_down" the pointer is
  // already null and this does nothing.
  game.reset();

  // The checks sit in the callback because the relaunched game is a temporary, gone at the end of
  // this statement.
  Launch(dir_.path(), [](GameManager& again) {
    EXPECT_EQ(again.Database().totalUserCells, IdleCurrency(4321));
    EXPECT_EQ(again.Database().dnaConfigData->GetCurrentDNA(), IdleCurrency(77));
    EXPECT_EQ(again.Database().gameData.userDiamonds(), 55);
  });
}

// The names become part of the test names, where GoogleTest takes only letters, digits and
// underscores, hence "torn_down".
INSTANTIATE_TEST_SUITE_P(Endings, RunEndTest,
                         testing::Values(EndCase{.name = "quit",
                                                 .end =
                                                     [](std::unique_ptr<HeadlessGame>& game) {
                                                       game->engine().Post(platform::AppEvent::Quit);
                                                       game->StepFrames(2);
                                                     }},
                                         EndCase{.name = "background",
                                                 .end =
                                                     [](std::unique_ptr<HeadlessGame>& game) {
                                                       game->engine().Post(platform::AppEvent::Background);
                                                       game->StepFrames(2);
                                                     }},
                                         EndCase{.name = "torn_down",
                                                 .end = [](std::unique_ptr<HeadlessGame>& game) { game.reset(); }}),
                         [](const testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// What a relaunch shows of a game: the wallet, the DNA and the fills of the
// active model's elements.
struct Shown {
  IdleCurrency cells;
  IdleCurrency dna;
  std::vector<int> fills;
  // Equal only if the cells, the DNA and every fill in order agree, so a mix of two different
  // moments matches neither.
  bool operator==(const Shown&) const = default;
};

Shown ShownBy(GameManager& game) {
  GameDatabase& database = game.Database();
  Shown shown{.cells = database.totalUserCells, .dna = database.dnaConfigData->GetCurrentDNA(), .fills = {}};
  for (const auto& element : database.GetModelInfo(game.currentActveModel).bodyPartsData)
    shown.fills.push_back(element->data->currentTotalActiveCells);
  return shown;
}

TEST_F(GameRunTest, KilledAfterThePeriodicWriteItRelaunchesOnAMomentOfTheGame) {
  auto game = Launch();
  auto& elements = game->database().GetModelInfo(game->game().currentActveModel).bodyPartsData;
  const auto open = std::find_if(elements.begin(), elements.end(),
                                 [](const auto& e) { return e->data->elementStatus() == ElementStatus::Unlocked; });
  ASSERT_NE(open, elements.end());
  // Kept as an index because the iterator dies with the first game, while ShownBy lists the fills
  // in the same order after the relaunch.
  const auto tapped = static_cast<std::size_t>(open - elements.begin());
  for (int tap = 0; tap < 5; ++tap) ASSERT_EQ(TapElement(game->game(), **open).cells, 1);

  // Every moment the game is in, a frame at a time, until past the store's next write.
  std::vector<Shown> moments = {ShownBy(game->game())};
  // Runs one second past the store's interval at 60 frames a second: an interval of 10 s would
  // give 660 frames.
  for (int frame = 0; frame < static_cast<int>(platform::Prefs::kAutoSaveSeconds + 1) * 60; ++frame) {
    game->StepFrames(1);
    moments.push_back(ShownBy(game->game()));
  }
  // The files as a kill now would leave them.
  const std::filesystem::path killed = dir_.path() / "killed";
  std::filesystem::create_directories(killed);
  // SQLite in write-ahead mode may hold the latest commits only in the -wal file, so the main file
  // alone could be out of date. The copy must come before the reset below, since ending the run
  // saves again. copy_file throws if either file is absent.
  for (const char* name : {platform::Prefs::kFileName, "prefs.sqlite-wal"})
    std::filesystem::copy_file(dir_.path() / name, killed / name);
  game.reset();

  Shown shown;
  Launch(killed, [&shown](GameManager& again) { shown = ShownBy(again); });
  // `at` throws if the callback never filled `shown`, where an index in brackets would read past
  // an empty vector.
  EXPECT_EQ(shown.fills.at(tapped), 5) << "written after the taps";
  EXPECT_NE(std::find(moments.begin(), moments.end(), shown), moments.end())
      << "the fills with the DNA they cost, not the DNA of before the taps";
}

TEST_F(GameRunTest, AnalyticsRunWithTheirThreeBackEnds) {
  auto game = Launch();
  game->StepFrames(10);
  EXPECT_TRUE(AnalyticsManager::isReadyForAnalyticsEvents());
  EXPECT_EQ(AnalyticsManager::services().size(), 3U);
}

TEST_F(GameRunTest, ARunEndsWithAFreshRunState) {
  // The game is a temporary destroyed at the end of this statement, so the checks below see the
  // process-wide state after the run.
  Launch()->StepFrames(1);
  EXPECT_FALSE(GameManager::Instance());
  EXPECT_EQ(platform::Engine::CurrentOrNull(), nullptr);
  EXPECT_FALSE(AnalyticsManager::isReadyForAnalyticsEvents());
}

}  // namespace
