// The built game program, killed with SIGKILL at 40 seeded moments of a
// session of exchanges (free diamonds, time jumps, cell packs, welcome-back
// claims, DNA levels), relaunches every time with cells, DNA and diamonds
// that the whole session passes through: both sides of an exchange, or
// neither, never diamonds paid without their cells. The relaunch is read in
// this process, as the start-up loads the save.
//
// Why every write is such a moment: the store writes at the services step of
// a frame, before that frame's tick, and frames run only inside `wait` and
// `away`; an exchange sets both its sides between frames. So a write holds
// the game as some command, or the background frame of an `away`, left it,
// and the session without a kill prints the wallet after each.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <tuple>
#include <utility>
#include <vector>

#include "support/game_program.h"
#include "support/log_capture.h"
#include "support/opened_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameProgram;

constexpr int kKills = 40;
const std::vector<std::string> kDummyAdverts = {"--set", "adManager=dummy"};

struct Wallet {
  std::string cells;
  std::string dna;
  std::string diamonds;
  auto operator<=>(const Wallet&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Wallet& w) {
    return out << "cells " << w.cells << ", DNA " << w.dna << ", diamonds " << w.diamonds;
  }
};

// Every wallet the output shows in full ("cells …", "DNA …", "diamonds …").
std::vector<Wallet> Wallets(const std::string& output) {
  std::vector<Wallet> wallets;
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(output.substr(at, end - at));
  for (std::size_t i = 0; i + 2 < lines.size(); ++i) {
    if (!lines[i].starts_with("cells ") || !lines[i + 1].starts_with("DNA ") || !lines[i + 2].starts_with("diamonds "))
      continue;
    wallets.push_back({lines[i].substr(6, lines[i].find(" (+") - 6), lines[i + 1].substr(4, lines[i + 1].find('/') - 4),
                       lines[i + 2].substr(9)});
  }
  return wallets;
}

std::string Session() {
  std::string script = "wallet\n";
  const auto act = [&](const std::string& command) { script += command + "\nwallet\n"; };
  for (int round = 0; round < 12; ++round) {
    for (int advert = 0; advert < 6; ++advert) act("diamonds ad");
    if (round % 2 == 0) act("jump 1");
    if (round == 7 || round == 11) act("store 1");
    if (round == 4) act("jump free");
    act("add 1");
    act("away 40");
    act(round % 2 == 0 ? "welcome diamonds" : "welcome plain");
    act("dna regen");
    for (int frame = 0; frame < 20; ++frame) act("wait 0.01");
  }
  return script + "quit\n";
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(HeadlessEconomyKillTest, EveryRelaunchHoldsBothSidesOfEachExchangeOrNeither) {
  testsupport::TempDir dir;
  const fs::path session = dir.path() / "session.txt";
  const testsupport::LogCapture log;  // the relaunches' stand-ins stay out of the output
  WriteText(session, Session());

  // A launch that only looks: the wallet the saved game opens on.
  const auto relaunch = [](const fs::path& data) {
    const testsupport::OpenedGame opened = testsupport::OpenSavedGame(data);
    return std::pair(Wallet{opened.cells, opened.dna, opened.diamonds}, opened.hadGame);
  };
  const Wallet fresh = relaunch(dir.path() / "fresh").first;

  // The whole session once: every wallet it passes through, and its length.
  std::set<Wallet> passedThrough;
  std::size_t sessionLines = 0;
  {
    GameProgram whole(dir.path() / "whole", session, kDummyAdverts);
    ASSERT_EQ(whole.Finish(), 0);
    sessionLines = static_cast<std::size_t>(std::count(whole.output().begin(), whole.output().end(), '\n'));
    const std::vector<Wallet> wallets = Wallets(whole.output());
    passedThrough.insert(wallets.begin(), wallets.end());
    ASSERT_GT(wallets.size(), 300U);
    for (const char* done : {"time jump 1, 1000 s", "pack 1, for 50 diamonds", "the welcome-back claim, for 18",
                             "the welcome-back claim: +", "the free time jump"}) {
      ASSERT_NE(whole.output().find(done), std::string::npos) << done << " in\n" << whole.output();
    }
  }

  std::mt19937 random(20261225);
  std::uniform_int_distribution<std::size_t> line(0, sessionLines);
  std::uniform_int_distribution<int> jitter(0, 300);
  std::set<Wallet> relaunchedOn;
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run));
    const fs::path data = dir.path() / ("killed-" + std::to_string(run));
    {
      GameProgram program(data, session, kDummyAdverts);
      program.ReadLines(line(random));
      std::this_thread::sleep_for(std::chrono::microseconds(jitter(random)));
      program.Kill();
      program.Finish();
    }
    const auto [after, hadGame] = relaunch(data);
    if (!hadGame) {
      EXPECT_EQ(after, fresh) << "the store had not taken the game yet: a new player's";
    } else {
      EXPECT_TRUE(passedThrough.contains(after)) << "relaunched on " << after << ", which the session never held";
    }
    relaunchedOn.insert(after);
  }
  RecordProperty("wallets_relaunched_on", static_cast<int>(relaunchedOn.size()));
}

}  // namespace
