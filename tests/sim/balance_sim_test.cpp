// Short balance simulations on the shipped content: a few simulated minutes,
// deterministic, so they pin the opening's pacing and the reports' shape.

#include "sim/balance_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "headless/headless_game.h"
#include "sim/sim_report.h"
#include "support/temp_dir.h"

namespace {

// Keeps the save in a subfolder of the caller's folder. Several runs in one test may share that
// folder, so a run that carried on from an earlier save would break the seed comparison below.
SimResult Simulate(SimPolicy policy, double hours, std::uint64_t seed, const std::filesystem::path& folder) {
  return RunBalanceSim({.policy = policy,
                        .seed = seed,
                        .hours = hours,
                        .contentDir = QUILLORY_CONTENT_DIR,
                        .dataDir = folder / "save"});
}

// 10.0 / 60 hours is 600 seconds, and at one sample a minute that makes 10 samples. The greedy
// player is never away, so played time equals simulated time.
TEST(BalanceSimTest, TheGreedyOpeningCompletesAnElementInTwoMinutesAndOpensFourInTen) {
  const testsupport::TempDir folder;
  const SimResult result = Simulate(SimPolicy::Greedy, 10.0 / 60, 1, folder.path());
  EXPECT_EQ(result.seconds, 600);
  EXPECT_EQ(result.playedSeconds, 600);
  EXPECT_EQ(result.samples.size(), 10U) << "one sample a simulated minute";
  // Moments are optional and stay empty when never reached, so each is asserted to exist before it
  // is read.
  ASSERT_TRUE(result.firstElementCompleted.has_value());
  EXPECT_LE(*result.firstElementCompleted, 120);
  ASSERT_TRUE(result.fourElementsOpen.has_value());
  EXPECT_LE(*result.fourElementsOpen, 600);
  EXPECT_LT(result.longestIdle, 600);
  EXPECT_FALSE(result.maleCompleted.has_value());
  EXPECT_GT(result.samples.back().production, result.samples.front().production);
}

// Compares whole CSV texts, so a difference in any sample shows. Greedy runs must match across
// seeds 1 and 2, while casual runs must match for seed 7 twice and differ between 7 and 8.
TEST(BalanceSimTest, ARunIsTheSameForTheSameSeedAndCasualSessionsFollowTheSeed) {
  const testsupport::TempDir folder;
  const auto csv = [&](SimPolicy policy, std::uint64_t seed) {
    return SamplesCsv(Simulate(policy, 1, seed, folder.path()));
  };
  EXPECT_EQ(csv(SimPolicy::Greedy, 1), csv(SimPolicy::Greedy, 2)) << "the greedy player never draws";
  EXPECT_EQ(csv(SimPolicy::Casual, 7), csv(SimPolicy::Casual, 7));
  EXPECT_NE(csv(SimPolicy::Casual, 7), csv(SimPolicy::Casual, 8));

  const SimResult casual = Simulate(SimPolicy::Casual, 1, 7, folder.path());
  EXPECT_GE(casual.playedSeconds, 5 * 60) << "a session lasts at least five minutes";
  EXPECT_LT(casual.playedSeconds, casual.seconds) << "then the player goes away";
}

// The game as a run leaves it, every number exact (hexadecimal floats).
std::string EndState(HeadlessGame& headless) {
  GameDatabase& database = headless.database();
  GameManager& game = headless.game();
  std::ostringstream out;
  // Hexadecimal floats show each bit of a double, while the default six digits would hide a small
  // drift between two runs. The setting stays on the stream for everything written after it.
  out << std::hexfloat;
  const auto amount = [&](const char* name, const MyCurrency::IdleCurrency& value) {
    out << name << ' ' << value.Value() << " e" << value.Exp() << '\n';
  };
  amount("cells", database.totalUserCells);
  amount("production", database.cellPerSecond);
  amount("dna", database.dnaConfigData->dnaCurrentValue);
  for (const IncrementalCostCalculation* track : database.dnaConfigData->Tracks()) {
    out << "track level " << track->currentUpgradeValue << '\n';
  }
  out << "level " << game.levelUpSystem->currentLevel() << " bar " << game.levelUpSystem->currentProgress() << '\n'
      << "model " << ToString(game.currentActveModel) << '\n'
      << "game data " << nlohmann::ordered_json(database.gameData).dump() << '\n';
  for (const auto& element : database.allModelsBodyPartData) {
    out << ToString(element->elementType) << ' ' << element->data->currentTotalActiveCells << ' '
        << static_cast<int>(element->data->elementStatus()) << " x" << element->cellAddMultiplier << '\n';
  }
  // The wallet holds its own figures beside the database totals written above. Writing both shows
  // a run that brought one up to date and not the other.
  const UserData& wallet = game.lastUpdatedData;
  amount("wallet cells", wallet.totalCoin);
  amount("wallet production", wallet.cellPerSecond);
  out << wallet.totalCoinInText << ' ' << wallet.cellPerSecondInText << ' ' << wallet.diamondsInText << '\n';
  return out.str();
}

// Runs each policy twice with the same seed, once skipping quiet seconds and once stepping all of
// them, then compares the reported figures and the full end state. The skipping run is only a
// shortcut, so no result except the engine's own step count may differ.
TEST(BalanceSimTest, SkippingQuietSecondsLeavesTheFiguresAndTheGameOfSteppingEverySecond) {
  struct Case {
    SimPolicy policy;
    double hours;  // greedy: past the first model's completion and the next one's unlock
  };
  for (const Case& c : {Case{SimPolicy::Greedy, 9.5}, Case{SimPolicy::Casual, 12}}) {
    SCOPED_TRACE(std::string(ToString(c.policy)));
    const testsupport::TempDir folder;
    // The result holds figures only, so the state of the game is taken in the atEnd callback,
    // while the run still has the game at hand, and kept as text for the comparison.
    const auto run = [&](bool skip, std::string& state) {
      return RunBalanceSim({.policy = c.policy,
                            .seed = 3,
                            .hours = c.hours,
                            .contentDir = QUILLORY_CONTENT_DIR,
                            .dataDir = folder.path() / "save",
                            .skipQuietSeconds = skip,
                            .atEnd = [&](HeadlessGame& game) { state = EndState(game); }});
    };
    std::string skippedState;
    std::string steppedState;
    const SimResult skipped = run(true, skippedState);
    const SimResult stepped = run(false, steppedState);

    EXPECT_EQ(stepped.engineSeconds, stepped.playedSeconds);
    // Skipping must save at least a factor of 100: if all 9.5 greedy hours, 34200 seconds, are
    // played, the engine may step fewer than 342 of them.
    EXPECT_LT(skipped.engineSeconds * 100, skipped.playedSeconds) << "the engine steps the closing seconds";
    EXPECT_EQ(skipped.seconds, stepped.seconds);
    EXPECT_EQ(skipped.playedSeconds, stepped.playedSeconds);
    // Compared with == inside EXPECT_TRUE so that a failure prints two readable CSV tables.
    EXPECT_TRUE(skipped.samples == stepped.samples) << SamplesCsv(skipped) << "\n" << SamplesCsv(stepped);
    EXPECT_TRUE(skipped.events == stepped.events) << ModelSummary(skipped) << "\n" << ModelSummary(stepped);
    EXPECT_EQ(skipped.firstElementCompleted, stepped.firstElementCompleted);
    EXPECT_EQ(skipped.fourElementsOpen, stepped.fourElementsOpen);
    EXPECT_EQ(skipped.maleCompleted, stepped.maleCompleted);
    EXPECT_EQ(skipped.longestIdle, stepped.longestIdle);
    EXPECT_EQ(skipped.longestWithoutElement, stepped.longestWithoutElement);
    EXPECT_EQ(skipped.welcomeBackClaims, stepped.welcomeBackClaims);
    // Equal counts of zero would also pass the comparison above, so the casual run must really
    // have left and come back at least once.
    if (c.policy == SimPolicy::Casual) {
      EXPECT_GT(skipped.welcomeBackClaims, 0) << "offline earnings on coming back";
    }
    // Both get the same made-up speed, since the real speeds of the two runs would differ and so
    // would the lines.
    EXPECT_EQ(FigureLines(skipped, 1), FigureLines(stepped, 1));
    EXPECT_EQ(skippedState, steppedState);
  }
}

TEST(BalanceSimTest, ReportsHoldARowPerMinuteAMarkPerCompletedElementAndTheFigureLines) {
  const testsupport::TempDir folder;
  const SimResult result = Simulate(SimPolicy::Greedy, 5.0 / 60, 1, folder.path());
  const std::string csv = SamplesCsv(result);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "minute,cells,production,dna,dna_cap,elements_completed,models_completed");
  // One line break for the header and one for each of the 5 simulated minutes.
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 5);

  const std::string svg = ChartSvg(result, "opening");
  const auto completed = std::count_if(result.events.begin(), result.events.end(), [](const SimEvent& e) {
    return e.kind == SimEvent::Kind::ElementCompleted;
  });
  EXPECT_GT(completed, 0);
  std::size_t marks = 0;
  // The legend has circles of its own, so the search starts after the first closing group tag.
  // Moving on by one character each time finds the next circle and not the same one again.
  for (std::size_t at = svg.find("<circle", svg.find("</g>")); at != std::string::npos; at = svg.find("<circle", at + 1)) {
    ++marks;  // after the legend's
  }
  EXPECT_EQ(marks, static_cast<std::size_t>(completed));
  EXPECT_NE(svg.find("<polyline"), std::string::npos);

  const std::string figures = FigureLines(result, 250000);
  // The speed is the number passed in, not measured here. The last line starts with a line break
  // to prove it begins a line, and its hours are 5 / 60 printed with six digits.
  for (const char* line : {"figure sim_first_element_s ", "figure sim_four_open_s ", "figure sim_longest_idle_s ",
                           "figure sim_longest_without_element_s ",
                           "figure sim_speed 250000 x\n",
                           "\nno figure sim_male_complete_s: the Male model was not complete after 0.0833333 h of "
                           "game time\n"}) {
    EXPECT_NE(figures.find(line), std::string::npos) << line << " in\n" << figures;
  }
  // The space after the name matters: the "no figure" line checked above has a colon there, so it
  // does not match.
  EXPECT_EQ(figures.find("figure sim_male_complete_s "), std::string::npos) << "a moment never reached has no figure";
}

// The y of every <text> with the given class, in order.
std::vector<double> TextRows(const std::string& svg, const std::string& kind) {
  std::vector<double> rows;
  // The closing quote is part of the mark, so a longer class name that begins with the same word
  // is not taken.
  const std::string mark = "<text class=\"" + kind + "\"";
  for (std::size_t at = svg.find(mark); at != std::string::npos; at = svg.find(mark, at + 1)) {
    // Skips the 4 characters of the attribute's opening, and stod stops at the closing quote. The
    // leading space keeps an attribute such as dy from matching.
    rows.push_back(std::stod(svg.substr(svg.find(" y=\"", at) + 4)));
  }
  return rows;
}

TEST(BalanceSimTest, TheChartHasALegendAndModelNamesAboveTheLineApartFromEachOther) {
  // Three models completed within minutes, at the top of the production scale.
  SimResult result;
  // The result is built by hand, without a simulation: 180 samples whose production jumps from 10
  // to 1e6 at minute 60. The three completions fall at minutes 60, 61 and 62, just where the line
  // reaches its top and the names would crowd together.
  result.seconds = 3 * 3600;
  for (long long minute = 1; minute <= 180; ++minute) {
    result.samples.push_back({.second = minute * 60, .production = minute < 60 ? 10.0 : 1e6});
  }
  for (long long second : {3600LL, 3660LL, 3720LL}) {
    result.events.push_back(
        {.kind = SimEvent::Kind::ModelCompleted, .second = second, .production = 1e6, .model = ModelType::Male});
  }
  const std::string svg = ChartSvg(result, "three at once");

  const std::size_t legend = svg.find("<g class=\"legend\">");
  ASSERT_NE(legend, std::string::npos);
  for (const char* entry : {">cells per second<", ">element complete<", ">model complete<"}) {
    EXPECT_NE(svg.find(entry, legend), std::string::npos) << entry;
  }

  const std::string points = svg.substr(svg.find("points=\"") + 8);
  double top = 1e9;
  // Points are written as x,y pairs, so the number after each comma is a y. SVG counts y
  // downwards, so the smallest is the highest point. The first quote ends the list; when no comma
  // is left, find returns npos, which is not below it, and the loop stops.
  for (std::size_t comma = points.find(','); comma < points.find('"'); comma = points.find(',', comma + 1)) {
    top = std::min(top, std::stod(points.substr(comma + 1)));
  }
  const std::vector<double> labels = TextRows(svg, "model");
  ASSERT_EQ(labels.size(), 3U);
  for (double y : labels) EXPECT_LT(y, top - 4) << "a name's baseline above the line's highest point";
  // Only neighbours are compared, so the first and third names may share a row.
  EXPECT_NE(labels[0], labels[1]) << "names a minute apart take different rows";
  EXPECT_NE(labels[1], labels[2]);
}

// Each name must lead back to its own policy, and an unknown name gives an empty optional rather
// than a default policy.
TEST(BalanceSimTest, PolicyNamesReadBack) {
  for (SimPolicy policy : {SimPolicy::Greedy, SimPolicy::Casual}) {
    EXPECT_EQ(SimPolicyFromName(ToString(policy)), policy);
  }
  EXPECT_FALSE(SimPolicyFromName("lazy").has_value());
}

}  // namespace
