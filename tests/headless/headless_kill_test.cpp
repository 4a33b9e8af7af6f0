// The built game program, killed with SIGKILL at 50 seeded moments of a
// scripted session, relaunches every time on a moment the session had shown
// before it died, never on a mix of two. The relaunch is read in this
// process, as the start-up loads the save.
//
// Why the check is exact: the store writes only inside frames, and frames run
// only inside `wait`; the console flushes each answer before it reads the next
// command. Each wait here is one frame, whose write comes before that frame's
// tick, so a write holds the game as it was after the command before the wait,
// which is already out: a complete moment (the wallet and the element list
// printed after every tap and purchase, the cells and DNA after every wait).
// The level bar moves every frame and is not compared.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/game_program.h"
#include "support/log_capture.h"
#include "support/opened_game.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::GameProgram;

constexpr int kKills = 50;

// What the player sees of the game: cells, DNA, and the fill of each element
// of the list, as the console prints them.
struct Moment {
  std::string cells;
  std::string dna;
  std::vector<std::string> fills;
  bool operator==(const Moment&) const = default;
  friend std::ostream& operator<<(std::ostream& out, const Moment& m) {
    out << "cells " << m.cells << ", DNA " << m.dna << ", fills";
    for (const std::string& fill : m.fills) out << " " << fill;
    return out;
  }
};

// The text between `after` and the next `until` in `line`.
std::string Between(std::string_view line, std::string_view after, std::string_view until) {
  const std::size_t from = line.find(after);
  if (from == std::string_view::npos) return {};
  const std::size_t start = from + after.size();
  return std::string(line.substr(start, line.find(until, start) - start));
}

// The complete lines of the output; a line the kill cut off does not count.
std::vector<std::string> Lines(const std::string& output) {
  std::vector<std::string> lines;
  for (std::size_t at = 0, end; (end = output.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(output.substr(at, end - at));
  return lines;
}

bool ListHeader(const std::string& line) { return line.ends_with("% built"); }

// Every complete moment the output shows, in order: one at the end of each
// element list (the wallet is printed just before it), one at each wait after
// the first list.
std::vector<Moment> Moments(const std::string& output, std::size_t listLength) {
  std::vector<Moment> moments;
  Moment now;
  std::optional<std::vector<std::string>> list;  // a list being read
  bool whole = false;                            // `now` holds a whole moment
  for (const std::string& line : Lines(output)) {
    if (list) {
      // "3. Hand Bones open 4/12, a tap adds …": the filled cells before the '/'.
      const std::string fill = line.substr(0, line.find(", "));
      const std::string cells = fill.substr(fill.rfind(' ') + 1);
      list->push_back(cells.substr(0, cells.find('/')));
      if (list->size() < listLength) continue;
      now.fills = *list;
      list.reset();
      whole = true;
      moments.push_back(now);
    } else if (ListHeader(line)) {
      list.emplace();
    } else if (line.starts_with("cells ") && line.find(" (+") != std::string::npos) {
      now.cells = Between(line, "cells ", " (+");
    } else if (line.starts_with("DNA ") && line.find(" (+") != std::string::npos) {
      now.dna = Between(line, "DNA ", "/");
    } else if (line.starts_with("waited ")) {
      now.cells = Between(line, "; cells ", ", DNA ");
      now.dna = line.substr(line.rfind(", DNA ") + 6);
      if (whole) moments.push_back(now);
    }
  }
  return moments;
}

// A tap or a purchase, then the moment in full.
void Act(std::string& script, const std::string& command) { script += command + "\nwallet\nelements\n"; }

std::string Session() {
  std::string script = "wallet\nelements\n";
  for (int round = 0; round < 20; ++round) {
    Act(script, "add " + std::to_string(round % 3 + 1));
    if (round % 5 == 4) Act(script, "dna regen");
    for (int frame = 0; frame < 30; ++frame) script += "wait 0.01\n";  // one frame each
  }
  return script + "quit\n";
}

void WriteText(const fs::path& file, const std::string& text) { std::ofstream(file, std::ios::binary) << text; }

TEST(HeadlessKillTest, EveryRelaunchShowsAMomentTheSessionHadShown) {
  testsupport::TempDir dir;
  const testsupport::LogCapture log;  // the relaunches' stand-ins stay out of the output
  const fs::path session = dir.path() / "session.txt";
  WriteText(session, Session());

  // A launch that only looks: the moment the saved game opens on.
  const auto moment = [](const testsupport::OpenedGame& opened) {
    return Moment{.cells = opened.cells, .dna = opened.dna, .fills = opened.fills};
  };
  const auto relaunch = [&moment](const fs::path& data) { return moment(testsupport::OpenSavedGame(data)); };
  const Moment fresh = relaunch(dir.path() / "fresh");
  const std::size_t listLength = fresh.fills.size();
  ASSERT_GT(listLength, 1U);

  // The whole session once, for its length in lines.
  std::size_t sessionLines = 0;
  {
    GameProgram whole(dir.path() / "whole", session);
    ASSERT_EQ(whole.Finish(), 0);
    sessionLines = static_cast<std::size_t>(std::count(whole.output().begin(), whole.output().end(), '\n'));
    const std::vector<Moment> moments = Moments(whole.output(), listLength);
    ASSERT_GT(moments.size(), 600U);
    ASSERT_EQ(moments.front().fills, fresh.fills) << "one start-up tick later";
    ASSERT_NE(moments.back().fills, fresh.fills) << "the session taps";
    EXPECT_EQ(relaunch(dir.path() / "whole"), moments.back());
  }

  std::mt19937 random(20250611);
  std::uniform_int_distribution<std::size_t> line(0, sessionLines);
  std::uniform_int_distribution<int> jitter(0, 300);
  int beforeAnyWrite = 0;
  std::set<std::size_t> relaunchedOn;  // which moments of the session, by their place in it
  for (int run = 0; run < kKills; ++run) {
    SCOPED_TRACE("kill " + std::to_string(run));
    const fs::path data = dir.path() / ("killed-" + std::to_string(run));
    std::vector<Moment> shownBeforeTheKill;
    {
      GameProgram program(data, session);
      program.ReadLines(line(random));
      std::this_thread::sleep_for(std::chrono::microseconds(jitter(random)));
      program.Kill();
      program.Finish();
      shownBeforeTheKill = Moments(program.output(), listLength);
    }
    const testsupport::OpenedGame opened = testsupport::OpenSavedGame(data);
    const Moment after = moment(opened);
    if (!opened.hadGame) {  // the store had not taken the game yet: a new player's
      ++beforeAnyWrite;
      EXPECT_EQ(after, fresh) << "killed before the store took the game";
    } else {
      EXPECT_NE(std::find(shownBeforeTheKill.begin(), shownBeforeTheKill.end(), after), shownBeforeTheKill.end())
          << "relaunched on " << after << ", never shown";
      relaunchedOn.insert(static_cast<std::size_t>(
          std::find(shownBeforeTheKill.begin(), shownBeforeTheKill.end(), after) - shownBeforeTheKill.begin()));
    }
  }
  RecordProperty("kills_before_the_first_write", beforeAnyWrite);
  RecordProperty("moments_relaunched_on", static_cast<int>(relaunchedOn.size()));
}

}  // namespace
