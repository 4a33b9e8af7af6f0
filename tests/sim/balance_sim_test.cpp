// Short balance simulations on the shipped content: a few simulated minutes,
// deterministic, so they pin the opening's pacing and the reports' shape.

#include "sim/balance_sim.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "sim/sim_report.h"
#include "support/temp_dir.h"

namespace {

SimResult Simulate(SimPolicy policy, double hours, std::uint64_t seed, const std::filesystem::path& folder) {
  return RunBalanceSim({.policy = policy,
                        .seed = seed,
                        .hours = hours,
                        .contentDir = QUILLORY_CONTENT_DIR,
                        .dataDir = folder / "save"});
}

TEST(BalanceSimTest, TheGreedyOpeningCompletesAnElementInTwoMinutesAndOpensFourInTen) {
  const testsupport::TempDir folder;
  const SimResult result = Simulate(SimPolicy::Greedy, 10.0 / 60, 1, folder.path());
  EXPECT_EQ(result.seconds, 600);
  EXPECT_EQ(result.playedSeconds, 600);
  EXPECT_EQ(result.samples.size(), 10U) << "one sample a simulated minute";
  ASSERT_TRUE(result.firstElementCompleted.has_value());
  EXPECT_LE(*result.firstElementCompleted, 120);
  ASSERT_TRUE(result.fourElementsOpen.has_value());
  EXPECT_LE(*result.fourElementsOpen, 600);
  EXPECT_LT(result.longestIdle, 600);
  EXPECT_FALSE(result.maleCompleted.has_value());
  EXPECT_GT(result.samples.back().production, result.samples.front().production);
}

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

TEST(BalanceSimTest, ReportsHoldARowPerMinuteAMarkPerCompletedElementAndTheFigureLines) {
  const testsupport::TempDir folder;
  const SimResult result = Simulate(SimPolicy::Greedy, 5.0 / 60, 1, folder.path());
  const std::string csv = SamplesCsv(result);
  EXPECT_EQ(csv.substr(0, csv.find('\n')), "minute,cells,production,dna,dna_cap,elements_completed,models_completed");
  EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 1 + 5);

  const std::string svg = ChartSvg(result, "opening");
  const auto completed = std::count_if(result.events.begin(), result.events.end(), [](const SimEvent& e) {
    return e.kind == SimEvent::Kind::ElementCompleted;
  });
  EXPECT_GT(completed, 0);
  std::size_t marks = 0;
  for (std::size_t at = svg.find("<circle"); at != std::string::npos; at = svg.find("<circle", at + 1)) ++marks;
  EXPECT_EQ(marks, static_cast<std::size_t>(completed));
  EXPECT_NE(svg.find("<polyline"), std::string::npos);

  const std::string figures = FigureLines(result, 250000);
  for (const char* line : {"figure sim_first_element_s ", "figure sim_four_open_s ", "figure sim_male_complete_s none s",
                           "figure sim_longest_idle_s ", "figure sim_speed 250000 x"}) {
    EXPECT_NE(figures.find(line), std::string::npos) << line;
  }
}

TEST(BalanceSimTest, PolicyNamesReadBack) {
  for (SimPolicy policy : {SimPolicy::Greedy, SimPolicy::Casual}) {
    EXPECT_EQ(SimPolicyFromName(ToString(policy)), policy);
  }
  EXPECT_FALSE(SimPolicyFromName("lazy").has_value());
}

}  // namespace
