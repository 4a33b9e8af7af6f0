// The simulator's command line: every wrong option is refused with a message
// naming it before anything is written; the right ones run and report.

#include "sim/sim_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "support/file_text.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct SimRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs the program in this process with string streams in place of the console. The progress bar
// is off by default because it is drawn on the error stream, which most callers compare.
SimRun RunSim(const std::vector<std::string>& args, bool progressBar = false) {
  std::ostringstream out;
  std::ostringstream err;
  const int status = RunSimProgram(args, QUILLORY_CONTENT_DIR, out, err, progressBar);
  return {status, out.str(), err.str()};
}

// "{tmp}" in an argument stands for the test's own folder.
struct RefusedCase {
  // Also becomes the name of the test case, so it may hold only characters that are valid there.
  std::string name;
  std::vector<std::string> args;
  std::string message;  // the line on standard error, without the program's name
};
std::ostream& operator<<(std::ostream& out, const RefusedCase& c) { return out << c.name; }

// Each message is compared as the start of the error line, so a case may give just a beginning, as
// ContentWithoutCatalogue does. The upper limit for the seed is the largest unsigned 64-bit
// number.
const RefusedCase kRefused[] = {
    {"UnknownOption", {"--bogus"}, "unknown option '--bogus'; see --help"},
    {"UnknownOptionWithAValue", {"--bogus", "3"}, "unknown option '--bogus', '3'; see --help"},
    {"StrayArgument", {"greedy"}, "unknown option 'greedy'; see --help"},
    {"MissingValue", {"--hours"}, "--hours: 1 required H missing; see --help"},
    {"UnknownPolicy", {"--policy", "lazy"}, "--policy: greedy or casual, not 'lazy'; see --help"},
    {"NegativeSeed", {"--seed", "-1"}, "--seed: a whole number from 0 to 18446744073709551615, not '-1'; see --help"},
    {"ZeroHours", {"--hours", "0"}, "--hours: a number above 0 and at most 10000, not '0'; see --help"},
    {"TooManyHours", {"--hours", "10001"}, "--hours: a number above 0 and at most 10000, not '10001'; see --help"},
    {"HoursNotANumber", {"--hours", "ten"}, "--hours: a number above 0 and at most 10000, not 'ten'; see --help"},
    {"MissingContent", {"--content", "/nonexistent"}, "--content: no folder at '/nonexistent'; see --help"},
    {"ContentWithoutCatalogue", {"--content", "{tmp}"}, "--content: "},
    {"OutInAMissingFolder",
     {"--out", "{tmp}/missing/out"},
     "--out: no folder at '{tmp}/missing' to make '{tmp}/missing/out' in; see --help"},
    {"OutIsAFile", {"--out", "{tmp}/file"}, "--out: '{tmp}/file' is not a folder; see --help"},
};

class SimRefusedTest : public testing::TestWithParam<RefusedCase> {};

// Each case must end with status 2, an empty standard output and exactly one error line.
TEST_P(SimRefusedTest, SaysWhyAndWritesNothing) {
  const testsupport::TempDir folder;
  const std::string tmp = folder.path().string();
  // Serves the OutIsAFile case, and is the one entry that may be in the folder at the end.
  testsupport::WriteText(folder.path() / "file", "not a folder");
  const auto place = [&](std::string text) {
    // Replaces each "{tmp}", 5 characters long, with the real path. The search goes on from the
    // same place, which ends because the path does not hold the mark itself. It is used on the
    // arguments and on the expected message alike.
    for (std::size_t at = text.find("{tmp}"); at != std::string::npos; at = text.find("{tmp}", at)) {
      text.replace(at, 5, tmp);
    }
    return text;
  };
  // A good --out first: the case's own options come after and count.
  std::vector<std::string> args = {"--hours", "0.01", "--out", tmp + "/out"};
  for (const std::string& arg : GetParam().args) args.push_back(place(arg));

  const SimRun run = RunSim(args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix.
  EXPECT_EQ(run.err.rfind("quillory-sim: " + place(GetParam().message), 0), 0U) << run.err;
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
  std::vector<fs::path> left;
  for (const auto& entry : fs::directory_iterator(folder.path())) left.push_back(entry.path().filename());
  EXPECT_EQ(left, std::vector<fs::path>{"file"}) << "nothing is made for a refused command line";
}

INSTANTIATE_TEST_SUITE_P(CommandLines, SimRefusedTest, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

TEST(SimProgramTest, HelpPrintsTheUsageAndDoesNothingElse) {
  const testsupport::TempDir folder;
  // The zero hours before --help and the unknown option after it would each be refused on their
  // own; help wins wherever it stands.
  const SimRun run = RunSim({"--out", (folder.path() / "out").string(), "--hours", "0", "--help", "--bogus"});
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.err, "");
  for (const char* part : {"Usage: quillory-sim [OPTIONS]", "--policy greedy|casual", "--seed N", "--hours H",
                           "--out DIR", "--content DIR"}) {
    EXPECT_NE(run.out.find(part), std::string::npos) << part << " in\n" << run.out;
  }
  EXPECT_FALSE(fs::exists(folder.path() / "out"));
}

// "elsewhere" gives way to the second --out, and --hours=2.5 shows that a value may also be joined
// with an equals sign. The save folder is derived from the --out that counts.
TEST(SimProgramTest, OptionsReadIntoTheRunAndTheLastOfARepeatedOneCounts) {
  const testsupport::TempDir folder;
  std::ostringstream out;
  std::ostringstream err;
  const std::vector<std::string> args = {"--out",  "elsewhere", "--policy", "casual", "--seed", "7", "--hours=2.5",
                                         "--out",  (folder.path() / "out").string()};
  const auto read = ReadSimArguments(args, QUILLORY_CONTENT_DIR, out, err);
  // Reading gives either the arguments or something else that ends the program, so the kind is
  // asserted before std::get, which would throw on the wrong one.
  ASSERT_TRUE(std::holds_alternative<SimArguments>(read)) << err.str();
  const SimArguments& arguments = std::get<SimArguments>(read);
  EXPECT_EQ(arguments.sim.policy, SimPolicy::Casual);
  EXPECT_EQ(arguments.sim.seed, 7U);
  EXPECT_EQ(arguments.sim.hours, 2.5);
  EXPECT_EQ(arguments.sim.contentDir, fs::path(QUILLORY_CONTENT_DIR));
  EXPECT_EQ(arguments.out, folder.path() / "out");
  EXPECT_EQ(arguments.sim.dataDir, folder.path() / "out" / "save");
  EXPECT_FALSE(fs::exists(folder.path() / "out")) << "reading the options makes nothing";
}

TEST(SimProgramTest, EverySecondStepsEachSecondThroughTheEngine) {
  std::ostringstream out;
  std::ostringstream err;
  for (const bool everySecond : {false, true}) {
    // Built anew in each pass, so the first has no flag and shows the default, which is to skip
    // quiet seconds.
    std::vector<std::string> args = {"--hours", "1"};
    if (everySecond) args.emplace_back("--every-second");
    const auto read = ReadSimArguments(args, QUILLORY_CONTENT_DIR, out, err);
    ASSERT_TRUE(std::holds_alternative<SimArguments>(read)) << err.str();
    EXPECT_EQ(std::get<SimArguments>(read).sim.skipQuietSeconds, !everySecond);
  }
}

// Both passes write to the same folder, so the second also shows that an existing output folder is
// accepted. 0.05 hours is 180 simulated seconds.
TEST(SimProgramTest, ARunWritesItsReportsAndDrawsTheBarOnlyWhenAsked) {
  const testsupport::TempDir folder;
  const fs::path out = folder.path() / "out";
  for (const bool bar : {false, true}) {
    const SimRun run = RunSim({"--hours", "0.05", "--out", out.string()}, bar);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(fs::is_regular_file(out / "sim.csv"));
    EXPECT_TRUE(fs::is_regular_file(out / "sim.svg"));
    EXPECT_TRUE(fs::is_directory(out / "save"));
    EXPECT_NE(run.out.find("figure sim_speed "), std::string::npos) << run.out;
    // The bar is the only thing a good run may put on the error stream: nothing is there without
    // it, and with it the last step ends in a line break.
    EXPECT_EQ(run.err.empty(), !bar) << run.err;
    if (bar) {
      EXPECT_NE(run.err.find("100%\n"), std::string::npos) << run.err;
    }
  }
}

}  // namespace
