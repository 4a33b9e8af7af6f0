/*
 * Starts HeadlessGame directly, without the console, to check what its start-up loads and how it
 * measures time away. The fixture tests put a configuration on a local server and then construct
 * the game, whose constructor runs the loading sequence, so the served files must be in place
 * first. The absence test needs no server: it copies the store's files from a running game and
 * opens a second game on the copy at a later wall clock.
 */
#include "headless/headless_game.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/data/date_time.h"
#include "platform/prefs/prefs.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using testsupport::HttpFault;

class HeadlessGameTest : public testing::Test {
 protected:
  HeadlessOptions Options() {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adManager = "dummy";
    options.settings.remoteConfigUrl = server_.Url("/config.json");
    // Bounds the wait on a server that accepts a request and never answers, so the hanging case
    // takes about half a second.
    options.settings.stallTimeoutSeconds = 0.5;
    return options;
  }
  const BaseValidation& MaleLungs(HeadlessGame& game) {
    return *game.database().characterViseModelData.modelInfos.at(0)->validationsData.at(LungsIndex(game));
  }
  // Finds the record by its element type, so the tests do not depend on where the lungs stand in
  // the model's list.
  static std::size_t LungsIndex(HeadlessGame& game) {
    const auto& records = game.database().characterViseModelData.modelInfos.at(0)->validationsData;
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (records[i]->elementType == ElementType::MALE_LUNGS) return i;
    }
    throw std::logic_error("the male model has no lungs");
  }

  testsupport::TempDir dir_;
  testsupport::HttpServer server_;
  testsupport::LogCapture log_;
};

TEST_F(HeadlessGameTest, StartsOnWhatTheLoadingSequenceFetchedAndDownloaded) {
  server_.Serve("/male.csv", "index,enumIndex,name,cost,baseMul,boost,maxLimit\n1,1,Lungs,777,2,3,60\n");
  // Loading takes two steps: the configuration gives the address of the male table, which is then
  // downloaded. Checking both 4321 and the cost of 777 shows that each step reached the game.
  server_.Serve("/config.json", R"({"GAME_DEFAULT_SETTINGS": {"default_cell_in_game_starting": 4321},
      "MODEL_CSV_VALUES": {"male": ")" +
                                    server_.Url("/male.csv") +
                                    R"(", "female": "", "alien": "", "cyborg": "", "zombie": "", "yeti": "",
                           "mermaid": ""}})");
  HeadlessGame game(Options());
  EXPECT_EQ(game.game().gameConfig->gameDefaultSettings.default_cell_in_game_starting, 4321);
  EXPECT_EQ(MaleLungs(game).cost(), 777);
}

TEST_F(HeadlessGameTest, AConfigurationServerThatNeverAnswersOnlyDelaysTheStart) {
  server_.Serve("/config.json", "{}");
  server_.SetFault("/config.json", HttpFault::Hang);
  HeadlessGame game(Options());
  EXPECT_TRUE(game.game().isGameInitialized);
  // 100 is the local default, so nothing from the server was applied.
  EXPECT_EQ(game.game().gameConfig->gameDefaultSettings.default_cell_in_game_starting, 100);
  EXPECT_TRUE(log_.Contains("Game Continue With local value"));
}

// The files as a kill now would leave them, in a new folder.
std::filesystem::path CopyAsKilled(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::filesystem::create_directories(to);
  // SQLite keeps committed changes in the -wal file until a checkpoint moves them to the main
  // file, so copying the main file alone could lose the latest writes. The -wal file may be
  // absent, hence the check.
  for (const char* name : {platform::Prefs::kFileName, "prefs.sqlite-wal"}) {
    if (std::filesystem::exists(from / name)) std::filesystem::copy_file(from / name, to / name);
  }
  return to;
}

TEST(HeadlessAbsenceTest, AfterAKillTheAbsenceCountsFromTheKillNotFromTheLastBackground) {
  testsupport::TempDir dir;
  testsupport::LogCapture log;
  const platform::DateTime start = platform::DateTime::FromParts(2026, 3, 1, 9, 0, 0);
  const auto options = [&](const std::filesystem::path& data, platform::DateTime at) {
    return HeadlessOptions{
        .contentDir = QUILLORY_CONTENT_DIR, .dataDir = data, .settings = {}, .notify = {}, .wallClockStart = at};
  };
  std::filesystem::path killed;
  platform::DateTime killedAt;
  {
    HeadlessGame game(options(dir.path() / "session", start));
    game.Away(600);
    ASSERT_EQ(static_cast<int>(game.game().OfflineAbsenceSeconds()), 600);
    game.StepFrames(20 * 60);  // twenty seconds of play, with the store's periodic writes
    // Copied while the game is still open, so nothing written as it closes can get into the copy.
    killed = CopyAsKilled(dir.path() / "session", dir.path() / "killed");
    killedAt = LocalNow();  // the start-up's seconds, ten minutes away and the play after the start
  }
  // An hour after the kill; the relaunch notes the absence as it loads, before its loading bar.
  HeadlessGame relaunched(options(killed, killedAt.AddSeconds(3600)));
  // The last periodic write may be up to kAutoSaveSeconds older than the kill, so the absence can
  // exceed the hour by that much, plus a second of tolerance. Counting from the last background
  // instead would add the 20 s of play.
  const double absence = relaunched.game().OfflineAbsenceSeconds();
  EXPECT_GE(absence, 3600);
  EXPECT_LT(absence, 3600 + platform::Prefs::kAutoSaveSeconds + 1) << "not from the background 20 s before the kill";
}

}  // namespace
