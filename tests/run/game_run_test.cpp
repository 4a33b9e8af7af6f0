#include "run/game_run.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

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
  std::unique_ptr<HeadlessGame> Launch() {
    HeadlessOptions options;
    options.contentDir = QUILLORY_CONTENT_DIR;
    options.dataDir = dir_.path();
    options.settings.adManager = "dummy";
    options.settings.socialAppId = "test-app";
    return std::make_unique<HeadlessGame>(std::move(options));
  }

  testsupport::TempDir dir_;
};

// Every way a run ends saves cells, DNA and the game data without anyone
// calling Save first.
struct EndCase {
  const char* name;
  std::function<void(std::unique_ptr<HeadlessGame>&)> end;
  friend void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }
};

class RunEndTest : public GameRunTest, public testing::WithParamInterface<EndCase> {};

TEST_P(RunEndTest, KeepsCellsDnaAndGameData) {
  auto game = Launch();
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
  game.reset();

  const auto again = Launch();
  EXPECT_EQ(again->database().totalUserCells, IdleCurrency(4321));
  EXPECT_EQ(again->database().dnaConfigData->GetCurrentDNA(), IdleCurrency(77));
  EXPECT_EQ(again->database().gameData.userDiamonds(), 55);
}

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

TEST_F(GameRunTest, AnalyticsRunWithTheirThreeBackEnds) {
  auto game = Launch();
  game->StepFrames(10);
  EXPECT_TRUE(AnalyticsManager::isReadyForAnalyticsEvents());
  EXPECT_EQ(AnalyticsManager::services().size(), 3U);
}

TEST_F(GameRunTest, ARunEndsWithAFreshRunState) {
  Launch()->StepFrames(1);
  EXPECT_FALSE(GameManager::Instance());
  EXPECT_EQ(platform::Engine::CurrentOrNull(), nullptr);
  EXPECT_FALSE(AnalyticsManager::isReadyForAnalyticsEvents());
}

}  // namespace
