// A save with values the game cannot hold starts anyway: each value is
// brought into its range or to its default, the stored text is kept under
// the key + "_unreadable", and one error line says so.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <sstream>
#include <string>

#include "core/data/data_manager.h"
#include "core/data/model_catalogue_loader.h"
#include "core/progression/level_up_system.h"
#include "headless/headless_console.h"
#include "headless/headless_game.h"
#include "platform/prefs/prefs.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// The key ids of the first male element, as the shipped catalogue has them.
std::string FirstMaleId() {
  const CharacterViseModelData catalogue = LoadModelCatalogue(std::filesystem::path(QUILLORY_CONTENT_DIR) / "models");
  return catalogue.modelInfos.at(0)->validationsData.at(0)->GetKeyIdForData();
}

BaseValidation& FirstMale(HeadlessGame& game) {
  return *game.database().characterViseModelData.modelInfos.at(0)->validationsData.at(0);
}

struct Case {
  std::string name;
  std::function<void(platform::Prefs&)> store;  // the damage
  std::string key;                              // the key repaired
  std::string keptAside;                        // its stored text, kept aside
  std::function<double(HeadlessGame&)> read;    // what the game holds after the start
  double expected;
};

std::ostream& operator<<(std::ostream& out, const Case& c) { return out << c.name; }

const std::string kGameData = "gameData";

std::vector<Case> Cases() {
  const std::string id = FirstMaleId();
  // As loaded: the start-up's first production tick has added a second's worth.
  const auto cells = [](HeadlessGame& g) {
    return static_cast<double>(g.database().totalUserCells) - static_cast<double>(g.database().cellPerSecond);
  };
  const auto active = [](HeadlessGame& g) { return static_cast<double>(FirstMale(g).currentTotalActiveCells); };
  const auto limit = [](HeadlessGame& g) { return static_cast<double>(FirstMale(g).cellMaxLimit()); };
  const auto level = [](HeadlessGame& g) { return static_cast<double>(g.game().levelUpSystem->currentLevel()); };
  const std::string activeKey = id + "-currentTotalActiveCells";
  const std::string statusKey = id + "-elementStatus";
  return {
      {"NanCells", [](platform::Prefs& p) { p.SetString("user_total_cell", "nan-3"); }, "user_total_cell", "nan-3",
       cells, 100},
      {"CellsOfHugeExponent", [](platform::Prefs& p) { p.SetString("user_total_cell", "0-2147483647"); },
       "user_total_cell", "0-2147483647", cells, 100},
      {"NegativeActiveCells", [=](platform::Prefs& p) { p.SetInt(activeKey, -5); }, activeKey, "-5", active, 0},
      {"ActiveCellsBeyondTheLimit", [=](platform::Prefs& p) { p.SetInt(activeKey, 2147483647); }, activeKey,
       "2147483647", [=](HeadlessGame& g) { return active(g) - limit(g); }, 0},
      {"UnknownElementStatus", [=](platform::Prefs& p) { p.SetInt(statusKey, 99); }, statusKey, "99",
       [](HeadlessGame& g) { return static_cast<double>(FirstMale(g).elementStatus() <= ElementStatus::LockedAndNeedToActivate); },
       1},
      {"NegativeLevel", [](platform::Prefs& p) { p.SetInt("user_level", -5); }, "user_level", "-5", level, 1},
      {"LevelBeyondTheTop", [](platform::Prefs& p) { p.SetInt("user_level", 2147483647); }, "user_level",
       "2147483647", level, 1},
      {"NullLevelProgress",
       [](platform::Prefs& p) { p.SetFloat("user_level_progress", std::numeric_limits<float>::quiet_NaN()); },
       "user_level_progress", "NaN",
       // The bar starts again from 0 (the start-up's frames fill a little).
       [](HeadlessGame& g) { return g.game().levelUpSystem->currentProgress() < 0.01F ? 0.0 : 1.0; }, 0},
      {"NegativeDnaLevel", [](platform::Prefs& p) { p.SetInt("DNAMaxAmountUpgrade", -5); }, "DNAMaxAmountUpgrade",
       "-5", [](HeadlessGame& g) { return static_cast<double>(g.database().dnaConfigData->maxAmount.currentUpgradeValue); },
       0},
      {"TimerFor2xBeyondAFloat",
       [](platform::Prefs& p) { p.SetString(kGameData, R"({"timerFor2xValue":1e39,"elementUnlockCount":4})"); },
       kGameData, R"({"timerFor2xValue":1e39,"elementUnlockCount":4})",
       [](HeadlessGame& g) {
         return g.database().gameData.timerFor2xValue + (g.database().gameData.elementUnlockCount == 4 ? 0 : 1000);
       },
       0},
      {"TimerFor2xOfCenturies",
       [](platform::Prefs& p) { p.SetString(kGameData, R"({"timerFor2xValue":1e30})"); }, kGameData,
       R"({"timerFor2xValue":1e30})", [](HeadlessGame& g) { return g.database().gameData.timerFor2xValue; }, 0},
      {"DiamondsBeyondAnInteger",
       [](platform::Prefs& p) { p.SetString(kGameData, R"({"m_userDiamonds":1e10,"tapOnDnaCounter":7})"); },
       kGameData, R"({"m_userDiamonds":1e10,"tapOnDnaCounter":7})",
       [](HeadlessGame& g) {
         return g.database().gameData.userDiamonds() + (g.database().gameData.tapOnDnaCounter == 7 ? 0 : 1000);
       },
       0},
  };
}

// Error lines about saved values (the test runs without the deployment's
// social app id, which is an error of its own).
int DataErrors(const testsupport::LogCapture& log) {
  int count = 0;
  for (const platform::LogLine& line : log.lines()) count += line.level == platform::LogLevel::Error && line.module == "DATA";
  return count;
}

class SavedValueChecksTest : public testing::TestWithParam<Case> {};

TEST_P(SavedValueChecksTest, AValueOutOfRangeIsRepairedKeptAsideAndLoggedOnce) {
  const Case& c = GetParam();
  testsupport::TempDir dir;
  {
    platform::Prefs prefs(dir.path() / "prefs.sqlite");
    c.store(prefs);
    ASSERT_TRUE(prefs.Save());
  }
  testsupport::LogCapture log;
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = dir.path();
  options.settings.adManager = "dummy";
  HeadlessGame game(options);

  EXPECT_EQ(c.read(game), c.expected);
  EXPECT_EQ(DataManager::GetString(c.key + "_unreadable"), c.keptAside);
  EXPECT_EQ(DataErrors(log), 1);
  EXPECT_TRUE(log.Contains("saved value '" + c.key + "'"));

  // The game plays on, and the repaired value is what the store now holds:
  // reading it again logs nothing.
  std::ostringstream out;
  HeadlessConsole console(game, out);
  EXPECT_TRUE(console.Execute("wait 2"));
  EXPECT_TRUE(console.Execute("wallet"));
  EXPECT_EQ(out.str().find("error"), std::string::npos) << out.str();
  EXPECT_EQ(DataErrors(log), 1);
}

INSTANTIATE_TEST_SUITE_P(Damage, SavedValueChecksTest, testing::ValuesIn(Cases()),
                         [](const auto& info) { return info.param.name; });

}  // namespace
