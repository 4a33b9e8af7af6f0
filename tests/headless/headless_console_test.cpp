/*
 * Plays the headless console as a user would, with a script as standard input and checks on the
 * exit code, the output and the error text. Two tables drive most of it: one runs commands under
 * optional settings, the other runs exchanges for a player whose starting diamonds come from a
 * local HTTP server. The single tests below them cover wrong input, saving, start-up options and
 * altered content. Runs made through one HeadlessRun share a data folder, so a later run continues
 * the game an earlier one saved.
 */
#include "headless/headless_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "support/case_name.h"
#include "support/file_text.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

// One run of the program on a script, in its own data folder.
class HeadlessRun {
 public:
  // Clears the text of the previous run but keeps the data folder, so Out() and err describe the
  // latest run while the saved game carries over. The extra arguments follow the default
  // --data-dir, which lets a test give its own folder by passing the option again.
  int Run(const std::string& script, std::vector<std::string> extra = {}) {
    std::vector<std::string> args = {"--headless", "--data-dir", dir.path().string()};
    args.insert(args.end(), extra.begin(), extra.end());
    std::istringstream in(script);
    out.str("");
    err.str("");
    return RunHeadless(args, in, out, err);
  }
  std::string Out() const { return out.str(); }

  testsupport::TempDir dir;
  testsupport::LogCapture log;  // the stand-ins' notes stay out of the test output
  std::ostringstream out;
  std::ostringstream err;
};

// The output holds each of `lines`, in that order.
void ExpectInOrder(const std::string& out, const std::vector<std::string>& lines) {
  std::size_t at = 0;
  for (const std::string& line : lines) {
    const std::size_t found = out.find(line, at);
    ASSERT_NE(found, std::string::npos) << "missing, in order: " << line << "\n--- output:\n" << out;
    // Searching resumes after the match, so a line listed twice has to be printed twice, as the
    // boost row expects of "2x boost: 160 s left".
    at = found + line.size();
  }
}

struct ScriptCase {
  std::string name;
  std::string script;
  std::vector<std::string> expected;  // lines the output holds, in order
  // Each entry is a key=value pair that is handed to the program behind its own --set.
  std::vector<std::string> settings = {};
  friend std::ostream& operator<<(std::ostream& out, const ScriptCase& c) { return out << c.name; }
};

class HeadlessScriptTest : public testing::TestWithParam<ScriptCase> {};

TEST_P(HeadlessScriptTest, AnswersEachCommand) {
  const ScriptCase& c = GetParam();
  HeadlessRun run;
  std::vector<std::string> extra;
  for (const std::string& setting : c.settings) extra.insert(extra.end(), {"--set", setting});
  // A refused or mistyped command still ends with exit code 0; a different code means the program
  // itself failed to start or run.
  ASSERT_EQ(run.Run(c.script, extra), 0) << run.err.str();
  ExpectInOrder(run.Out(), c.expected);
}

// Rows with adManager=dummy are paid at once; without it an advert has to play, so those scripts
// wait 6 s before looking for the reward, and adFill=0 leaves no advert to show. The level bar
// rows pin the border: 34.5 s gives 98% and a refusal, and half a second more shows 100%, which
// must then be claimable. The advert triples the level reward, from 150 to 450 cells. "2x boost:
// 15" is a prefix that accepts 150 to 159 s, as part of the wait has already used up some of the
// 160 s.
INSTANTIATE_TEST_SUITE_P(
    Commands, HeadlessScriptTest,
    testing::Values(
        ScriptCase{"help", "help\n", {"add <element> [taps]", "wait <seconds>", "quit "}},
        ScriptCase{"fill_and_refuse",
                   "add 1 3\nadd 2\n",
                   {"Leg Bones +3 cells (3/", "refused: ", " is locked: it needs ", " cells of Leg Bones (3 now)"}},
        ScriptCase{"one_cell_and_the_names_of_the_language",
                   "elements\nadd leg bones\n",
                   {"Adam, 0% built", "1. Leg Bones open 0/", "Leg Bones +1 cell (1/"}},
        ScriptCase{"multiplier", "mul 10\nmul 1\n", {"multiplier x10", "multiplier x1"}},
        ScriptCase{"models_offered_and_refused",
                   "models\nswitch eve\nunlock eve cells\nunlock female diamonds\nunlock nobody cells\nunlock eve\n",
                   {"Adam (playing): 0% built", "Eve: locked, 30M cells or 300 diamonds", "Marina: locked, ",
                    "refused: Eve is locked; unlock it first", "refused: Eve needs more than 30M cells, you have ",
                    "refused: Eve costs 300 diamonds, you have 10", "error: no model 'nobody'; see models",
                    "error: usage: unlock <model> <cells|diamonds>"}},
        ScriptCase{"time_passes", "wait 2.5\nwallet\n", {"waited 2.5 s", "cells ", "level 1"}},
        ScriptCase{"dna_bought_then_refused",
                   "dna regen\ndna regen\ndna regen\n",
                   {"DNA regen level 1 for ", "refused: DNA regen level ", " cells, you have "}},
        ScriptCase{"level_claim",
                   "claim\nwait 36\nclaim\nwallet\n",
                   {"refused: the level bar is at 0%", "level 2, +150 cells", "level 2 (0% of the bar)"}},
        ScriptCase{"the_bar_shown_full_is_claimed",
                   "wait 34.5\nclaim\nwait 0.5\nwallet\nclaim\n",
                   {"refused: the level bar is at 98%", "(100% of the bar, claim it)", "level 2, +150 cells"}},
        ScriptCase{"level_claim_with_an_advert",
                   "wait 36\nclaim ad\nwallet\n",
                   {"level 2, +450 cells", "level 2 (0% of the bar)"},
                   {"adManager=dummy"}},
        ScriptCase{"level_claim_after_the_video",
                   "wait 36\nclaim ad\nwait 6\nwallet\n",
                   {"an advert is playing; the level reward comes once it has been watched",
                    "level 2, +450 cells (the advert's reward)", "level 2 ("}},
        ScriptCase{"level_claim_with_no_advert",
                   "wait 36\nclaim ad\nwallet\n",
                   {"notice: ", "refused: no advert is ready for the level reward", "level 1 (100% of the bar, claim it)"},
                   {"adFill=0"}},
        ScriptCase{"boost_with_the_dummy_manager",
                   "boost\nwallet\n",
                   {"2x boost: 160 s left", "cells ", ", x2 while boosted)", "2x boost: 160 s left"},
                   {"adManager=dummy"}},
        ScriptCase{
            "boost_after_the_video", "wait 2\nboost\nwait 6\nwallet\n", {"an advert is playing", "2x boost: 15"}},
        ScriptCase{"boost_while_a_video_plays",
                   "wait 2\nboost\nboost\n",
                   {"an advert is playing", "an advert is already playing"}},
        ScriptCase{"dna_tracks",
                   "dna\n",
                   {"cap: the most DNA you can hold; level 0, 14.4K DNA, next level ", "regen: DNA gained every second",
                    "power: discount", "offline: DNA gained every second while the game is closed"}},
        ScriptCase{"free_cells", "free\nfree\n", {"+100 cells; cells 2", "+100 cells; cells 3"}},
        ScriptCase{"no_advert", "boost\n", {"notice: "}, {"adFill=0"}},
        ScriptCase{"quit_ends_the_script", "quit\nhelp\n", {"saved; bye"}}),
    [](const testing::TestParamInfo<ScriptCase>& info) { return info.param.name; });

// The economy's commands for a new player holding `diamonds` (served as the
// remote starting diamonds); adverts pay at once.
struct EconomyCase {
  std::string name;
  int diamonds = 10;
  std::string script;
  std::vector<std::string> expected;  // lines the output holds, in order
  // Text that must appear nowhere in the output, whatever its position.
  std::vector<std::string> absent = {};
  friend std::ostream& operator<<(std::ostream& out, const EconomyCase& c) { return out << c.name; }
};

class HeadlessEconomyTest : public testing::TestWithParam<EconomyCase> {};

TEST_P(HeadlessEconomyTest, AnswersEachExchange) {
  const EconomyCase& c = GetParam();
  testsupport::HttpServer server;
  // Served before the run starts, because the program fetches its remote configuration while
  // starting up. The server is a local of the test, so it stays up for the whole run.
  server.Serve("/config.json", R"({"GAME_DEFAULT_SETTINGS": {"default_free_user_diamonds_count": )" +
                                   std::to_string(c.diamonds) + "}}");
  HeadlessRun run;
  ASSERT_EQ(run.Run(c.script, {"--set", "adManager=dummy", "--set", "remoteConfigUrl=" + server.Url("/config.json")}),
            0)
      << run.err.str();
  const std::string out = run.Out();
  ExpectInOrder(out, c.expected);
  // Looks through the whole output, unlike the ordered check, so a forbidden line is caught
  // wherever it is printed.
  for (const std::string& line : c.absent) EXPECT_EQ(out.find(line), std::string::npos) << line << "\n" << out;
}

// The 79 and 80 diamond rows, like the 49 and 50 ones, sit on both sides of a price: one diamond
// short is refused, the exact sum leaves 0. A new player makes 1 cell a second, so 12000 s adds
// 12K to the first 100 cells and shows 12.1K. An hour away pays 120 s at 11 cells, 1320, and 112 +
// 1320 shows as 1.43K. Paying diamonds for the welcome-back claim doubles the cells: 26 hours
// still count as 120 s, and 2 x 120 gives 240.
INSTANTIATE_TEST_SUITE_P(
    Exchanges, HeadlessEconomyTest,
    testing::Values(
        EconomyCase{"jump 2 with 79 diamonds", 79, "jump 3\nwallet\n",
                    {"refused: time jump 3 costs 80 diamonds, you have 79", "diamonds 79"}},
        EconomyCase{"jump 2 with 80 diamonds", 80, "jump 3\nwallet\n",
                    {"time jump 3, 12000 s of production, for 80 diamonds: +12K cells +0 DNA; diamonds 0",
                     "cells 12.1K"}},
        EconomyCase{"store 1 with 49 diamonds", 49, "store 1\n",
                    {"refused: pack 1 costs 50 diamonds, you have 49"}},
        EconomyCase{"store 1 with 50 diamonds", 50, "store 1\nwallet\n",
                    {"pack 1, for 50 diamonds: +100M cells +0 DNA; diamonds 0", "cells 100M"}},
        // Ten taps leave 271 DNA and 11 cells a second (the cells are the new
        // player's 100, the start-up's tick and a second's 11); an hour at
        // 0.1 DNA a second would be 360 DNA.
        EconomyCase{"an hour away credits 120 s of cells and DNA up to the cap", 10,
                    "add 1 10\nwait 1\naway 3600\nwelcome plain\nwallet\nwelcome plain\n",
                    {"waited 1 s; cells 112, DNA 14.2K", "welcome back after 1 h 0 min 0 s", "  plain +1.32K cells",
                     "the welcome-back claim: +1.32K cells +197 DNA", "cells 1.43K", "DNA 14.4K/14.4K",
                     "refused: no welcome-back offer is open"}},
        EconomyCase{"a day and two hours away shows 26 hours", 30, "away 93600\nwelcome diamonds\n",
                    {"welcome back after 26 h 0 min 0 s", "the welcome-back claim, for 18 diamonds: +240 cells"}},
        // The 101st cell is the tick as the game starts, not an absence.
        EconomyCase{"the clock moved back credits nothing", 10, "away -3600\nwelcome plain\nwallet\n",
                    {"away -3600 s; back", "refused: no welcome-back offer is open", "cells 101 "},
                    {"welcome back after"}},
        EconomyCase{"the free jump once, then the advert jump and free diamonds", 10,
                    "jump free\njump free\njump ad\ndiamonds ad\njump\n",
                    {"the free time jump, 150 s of production: +150 cells", "refused: the free time jump has been taken",
                     "the time jump, 300 s of production: +300 cells", "free diamonds: +5 diamonds; diamonds 15",
                     "jump 4: 30000 s for 150 diamonds", "jump ad: 300 s"},
                    {"jump free: "}},
        EconomyCase{"a DNA level for an advert at level 4", 100,
                    "store 1\nstore 1\ndna regen ad\ndna regen\ndna regen\ndna regen\ndna regen\ndna\n"
                    "dna regen\ndna regen ad\ndna regen ad\n",
                    {"refused: DNA regen level 1 is bought with cells", "DNA regen level 4 for ",
                     "regen: DNA gained every second; level 4, ", "next level for an advert (dna regen ad)",
                     "refused: DNA regen level 5 is offered for an advert: dna regen ad",
                     "DNA regen level 5: +1 level", "refused: DNA regen level 6 is bought with cells"}}),
    testsupport::CaseNames());

TEST(HeadlessConsoleTest, AnAdvertStillPlayingPaysWhenItHasBeenWatched) {
  HeadlessRun run;
  // No dummy manager here, so the first advert is still playing when "jump ad" asks for another.
  // That request is turned down and must not replace the waiting reward: after the 6 s the 10
  // starting diamonds become 15.
  ASSERT_EQ(run.Run("wait 2\ndiamonds ad\njump ad\nwait 6\nwallet\n"), 0);
  const std::string out = run.Out();
  EXPECT_NE(out.find("an advert is playing; free diamonds comes once it has been watched"), std::string::npos) << out;
  EXPECT_NE(out.find("an advert is already playing"), std::string::npos) << out;
  EXPECT_NE(out.find("free diamonds (the advert's reward): +5 diamonds; diamonds 15"), std::string::npos) << out;
}

TEST(HeadlessConsoleTest, AWrongCommandSaysWhatToTypeAndChangesNothing) {
  HeadlessRun run;
  // Covers unknown words, missing and surplus arguments, text where a number belongs, and numbers
  // out of range.
  const std::vector<std::string> wrong = {"fly",         "add",       "add 99",    "add 1 0",     "add 1 x",
                                          "mul 7",       "dna wings", "wait -3",   "wait x",      "wait 100000",
                                          "wallet 2",    "add 1 2 3", "store 7",   "jump 5",      "jump later",
                                          "diamonds",    "away",      "away 1e10", "welcome gift", "dna regen cells", "claim x"};
  // The same two listings before and after the wrong commands show the state on both sides. They
  // can be compared as text because no command between them lets game time pass.
  std::string script = "wallet\nelements\n";
  for (const std::string& line : wrong) script += line + "\n";
  script += "wallet\nelements\n";
  ASSERT_EQ(run.Run(script), 0);
  std::istringstream lines(run.Out());
  std::vector<std::string> errors;
  std::string before;
  std::string after;
  // Lines ahead of the first error belong to the first listing, the later ones to the second. The
  // line naming the program and the one for the end of input are left out, since they would
  // otherwise stand on one side only.
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with("error: ")) {
      errors.push_back(line);
    } else if (line.find("Quillory") == std::string::npos && line.find("end of input") == std::string::npos) {
      (errors.empty() ? before : after) += line + "\n";
    }
  }
  // One error line for each wrong command, so none is accepted quietly and none is reported twice.
  EXPECT_EQ(errors.size(), wrong.size());
  EXPECT_EQ(before, after);
  EXPECT_NE(run.Out().find("error: unknown command 'fly'; type help for the commands"), std::string::npos);
}

// The first row of the element list: "1. Name open cells/limit, a tap adds n for …".
struct FirstRow {
  std::string name;
  int cells = 0;
  int limit = 0;
  int perTap = 0;
};

// Takes the row apart by position. For "1. Leg Bones open 0/50, a tap adds 5 for", the row starts
// after the newline and "1. ", the name ends before " open ", and the stream then reads 0, '/',
// 50, ',', the words "a", "tap" and "adds", and 5. A change to the wording of the list has to be
// followed here.
FirstRow ReadFirstRow(const std::string& out) {
  // The leading newline ties the match to the start of a line, so "11. " is not taken for the
  // first row.
  const std::size_t at = out.find("\n1. ");
  EXPECT_NE(at, std::string::npos) << out;
  const std::string row = out.substr(at + 4, out.find('\n', at + 1) - at - 4);
  const std::size_t status = row.find(" open ");
  EXPECT_NE(status, std::string::npos) << row;
  FirstRow first{.name = row.substr(0, status)};
  std::istringstream rest(row.substr(status + 6));
  char slash = 0;
  char comma = 0;
  std::string a, tap, adds;
  rest >> first.cells >> slash >> first.limit >> comma >> a >> tap >> adds >> first.perTap;
  return first;
}

TEST(HeadlessConsoleTest, TheListShowsWhatATapAddsAndElementsAnswerToTheirNames) {
  HeadlessRun run;
  ASSERT_EQ(run.Run("mul 100\nelements\n"), 0);
  const FirstRow first = ReadFirstRow(run.Out());
  // A new game has no cells in the first element yet, so the cells left equal its limit.
  EXPECT_EQ(first.perTap, std::min(100, first.limit)) << "the multiplier, capped by the cells left";
  std::string lower = first.name;
  // The cast to unsigned char is needed because std::tolower is undefined for negative values
  // other than EOF.
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // This second run gives no "mul", so adding the full perTap cells also shows that the x100
  // multiplier was saved with the game.
  ASSERT_EQ(run.Run("add " + lower + "\n"), 0);
  EXPECT_NE(run.Out().find(first.name + " +" + std::to_string(first.perTap) + " cells"), std::string::npos)
      << run.Out();
}

TEST(HeadlessConsoleTest, QuitAndTheEndOfInputBothSave) {
  HeadlessRun run;
  // The first run saves by quitting with 2 cells and the second by running out of input with 1
  // more, so the third finds 3. Losing either save would give a smaller number.
  ASSERT_EQ(run.Run("add 1 2\nquit\n"), 0);
  ASSERT_EQ(run.Run("add 1\n"), 0);  // ends with the input
  ASSERT_EQ(run.Run("elements\n"), 0);
  EXPECT_EQ(ReadFirstRow(run.Out()).cells, 3) << run.Out();
}

TEST(HeadlessConsoleTest, AnUnknownOptionIsRefused) {
  HeadlessRun run;
  // Exit code 2 marks a wrong command line, as opposed to the 0 of a run whose commands were
  // refused.
  EXPECT_EQ(run.Run("help\n", {"--fast"}), 2);
  EXPECT_NE(run.err.str().find("unknown option '--fast'"), std::string::npos);
}

TEST(HeadlessConsoleTest, HelpShowsTheHeadlessOptionsAndStartsNothing) {
  HeadlessRun run;
  // TempDir has already made the folder, so it is removed first; if it exists afterwards, the
  // program created it.
  std::filesystem::remove_all(run.dir.path());
  EXPECT_EQ(run.Run("add 1\n", {"--help"}), 0);
  EXPECT_NE(run.Out().find("--data-dir"), std::string::npos) << run.Out();
  EXPECT_NE(run.Out().find("--verbose"), std::string::npos) << run.Out();
  EXPECT_FALSE(std::filesystem::exists(run.dir.path())) << "no data folder for a help";
}

TEST(HeadlessConsoleTest, ADataFolderThatIsAFileIsRefusedBeforeAnyPlay) {
  HeadlessRun run;
  const std::filesystem::path file = run.dir.path() / "not-a-folder";
  std::ofstream(file) << "x";
  // This --data-dir comes after the one Run adds and takes its place. The script would print
  // "saved" on quitting, so the absence of that word below shows that the game was never played.
  EXPECT_NE(run.Run("add 1\nquit\n", {"--data-dir", file.string()}), 0);
  EXPECT_NE(run.err.str().find("is a file"), std::string::npos) << run.err.str();
  EXPECT_EQ(run.Out().find("saved"), std::string::npos) << run.Out();
}

TEST(HeadlessConsoleTest, ATapThatCanNeverPaySaysWhatToChange) {
  // A content folder whose DNA cap is 20: a tap of the first element costs
  // 16 DNA at x1, 160 at x10.
  HeadlessRun run;
  const std::filesystem::path content = run.dir.path() / "content";
  // The test edits a copy, so the content the other tests read stays as it is.
  std::filesystem::copy(QUILLORY_CONTENT_DIR, content, std::filesystem::copy_options::recursive);
  std::string table = testsupport::ReadText(content / "tables/dna_values.csv");
  // Replaces the text up to the first newline, the cap's row, and leaves the other tracks alone. A
  // cap of 20 lies between the two tap costs, so x1 can be paid and the advice to use "mul 1"
  // holds.
  table.replace(0, table.find('\n'), "0,cap value,300,20,1,CostIncrementSystem.IncrementalCostCalculationSystemLinear");
  testsupport::WriteText(content / "tables/dna_values.csv", table);
  // The saved game goes to its own folder beside the content copy. The refusal is an ordinary
  // answer, so the run still ends with 0.
  ASSERT_EQ(run.Run("mul 10\nadd 1\n", {"--content", content.string(), "--data-dir", (run.dir.path() / "d").string()}),
            0)
      << run.err.str();
  EXPECT_NE(
      run.Out().find("refused: a tap on Leg Bones at x10 costs 160 DNA, at least your DNA cap of 20: choose a smaller "
                     "multiplier (mul 1)"),
      std::string::npos)
      << run.Out();
}

}  // namespace
