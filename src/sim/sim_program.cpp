/*
 * Turns the command line into one simulation run and its reports. ReadSimArguments parses the
 * options, with a check on each given value, then tries the content files and hands back either
 * filled SimArguments or an exit status. RunSimProgram stops at a status; otherwise it makes the
 * output folder, runs the simulation with a timing callback, writes the CSV and the chart and only
 * then prints the summary. The exit status is 0 for success or help, 2 for a bad command line and
 * 1 for a failure while simulating or writing.
 */
#include "sim/sim_program.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <ostream>

#include "core/data/model_catalogue_loader.h"
#include "platform/settings/settings.h"
#include "run/run_command_line.h"
#include "sim/sim_report.h"

namespace {

namespace fs = std::filesystem;

// A value check for CLI11: empty when the text fits, else what is wrong
// (CLI11 puts the option's name before it).
CLI::Validator Check(std::function<std::string(const std::string&)> check) {
  // CLI11 passes the text as a mutable string because its validators may rewrite it; these checks
  // only read it. The check is moved into the lambda, which therefore owns it for as long as the
  // option lives.
  return CLI::Validator([check = std::move(check)](std::string& text) { return check(text); }, "", "");
}

// Reads a number only when the entire text is one. from_chars skips no leading spaces and takes no
// plus sign, and it ignores the locale, so "1.5" reads the same everywhere.
template <typename T>
bool ReadWhole(const std::string& text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // Both halves are needed: "12x" reads 12 without an error but stops before the x, while a number
  // too large for T uses up its digits and reports an error.
  return error == std::errc() && end == text.data() + text.size();
}

std::string CheckPolicy(const std::string& text) {
  return SimPolicyFromName(text) ? "" : "greedy or casual, not '" + text + "'";
}

std::string CheckSeed(const std::string& text) {
  std::uint64_t seed = 0;
  // The type is unsigned, so from_chars refuses "-1" instead of wrapping it to a huge seed.
  return ReadWhole(text, seed) ? "" : "a whole number from 0 to 18446744073709551615, not '" + text + "'";
}

std::string CheckHours(const std::string& text) {
  double hours = 0;
  // The range test also turns away the words from_chars accepts for a double: "inf" is above
  // 10000, and "nan" fails both comparisons. "1e3" passes as 1000.
  return ReadWhole(text, hours) && hours > 0 && hours <= 10000 ? ""
                                                               : "a number above 0 and at most 10000, not '" + text + "'";
}

std::string CheckContent(const std::string& text) {
  // The error_code overload reports an unreadable path as "not a folder" instead of throwing out
  // of the parser.
  std::error_code error;
  return fs::is_directory(text, error) ? "" : "no folder at '" + text + "'";
}

// --out is a folder, or one to make inside a folder that exists: a mistyped
// path never grows a tree of folders somewhere.
std::string CheckOut(const std::string& text) {
  std::error_code error;
  const fs::path out(text);
  if (fs::exists(out, error)) return fs::is_directory(out, error) ? "" : "'" + text + "' is not a folder";
  // A bare name such as "sim-out" has an empty parent path, which stands for the current folder.
  // With "a/b/c" the folder a/b must already be there, since RunSimProgram makes one level only.
  const fs::path parent = out.parent_path().empty() ? fs::path(".") : out.parent_path();
  return fs::is_directory(parent, error) ? "" : "no folder at '" + parent.string() + "' to make '" + text + "' in";
}

// The content folder's catalogue and settings load, so a wrong folder is
// refused before the save folder is emptied.
std::string CheckContentFiles(const fs::path& content) {
  try {
    // The loaded catalogue and settings are thrown away; only whether loading throws matters here.
    // The message of the exception becomes the problem text, and an empty text means the folder
    // will do.
    LoadModelCatalogue(content / "models");
    // The settings file is optional: a folder without one passes, but one that is present must
    // load.
    if (fs::exists(content / "settings.json")) platform::LoadSettings(content / "settings.json");
  } catch (const std::exception& error) {
    return error.what();
  }
  return "";
}

void Write(const fs::path& file, const std::string& text) {
  // Binary mode keeps line ends as they are in the text on every platform. A file that cannot be
  // opened leaves the stream failed, so the check after the output throws, and RunSimProgram turns
  // that into status 1.
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ShowProgress(std::ostream& err, double share) {
  constexpr int kWidth = 40;
  // The share must lie in 0…1: 0.5 gives 20 marks and 20 blanks, while more than 1 would make the
  // count of blanks wrap round, as it is unsigned.
  const auto filled = static_cast<std::size_t>(share * kWidth);
  char percent[8];
  std::snprintf(percent, sizeof percent, "%3d%%", static_cast<int>(share * 100));
  // The carriage return puts each bar over the one before, and the percentage is padded to three
  // digits so a redraw has the same width. Only the full bar ends its line, which keeps later
  // output off it.
  err << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, ' ') << "] " << percent;
  if (share >= 1.0) err << '\n';
  err.flush();
}

}  // namespace

std::variant<SimArguments, int> ReadSimArguments(std::span<const std::string> args, const fs::path& defaultContentDir,
                                                 std::ostream& out, std::ostream& err) {
  // Seed and hours are bound straight to their fields, so the defaults in SimOptions hold when the
  // options are left out. Policy, content and output folder go through strings and are converted
  // once parsing has succeeded.
  SimArguments parsed;
  std::string policy = "greedy";
  std::string content = defaultContentDir.string();
  std::string outFolder = parsed.out.string();

  CLI::App app("The balance simulator: plays the game core without a window, as fast as it can.", "quillory-sim");
  // The last of a repeated option counts, so a script's default can be overridden.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.add_option("--policy", policy, "greedy (default): every best move, every second;\n"
                                     "casual: sessions of 5-20 minutes, 2-8 hours apart")
      ->type_name("greedy|casual")
      ->check(Check(CheckPolicy));
  app.add_option("--seed", parsed.sim.seed, "the casual sessions' seed (default 1)")->type_name("N")->check(Check(CheckSeed));
  app.add_option("--hours", parsed.sim.hours, "game time to simulate, above 0, at most 10000 (default 12)")
      ->type_name("H")
      ->check(Check(CheckHours));
  app.add_option("--out", outFolder, "where the reports and the save go (default sim-out):\n"
                                     "a folder, or one to make in a folder that exists")
      ->type_name("DIR")
      ->check(Check(CheckOut));
  app.add_option("--content", content, "the content folder (default: the source tree's)")
      ->type_name("DIR")
      ->check(Check(CheckContent));
  bool everySecond = false;
  app.add_flag("--every-second", everySecond,
               "every second through the engine's tick, also those without a possible\n"
               "move (the same results, slower)");
  app.footer("Writes <out>/sim.csv (a row per simulated minute) and <out>/sim.svg (the\n"
             "production chart), plays in <out>/save (emptied first), then prints when each\n"
             "model was unlocked and completed and the pacing as 'figure' lines.");

  try {
    ParseCommandLine(app, args);
  } catch (const CommandLineHelp& help) {
    out << help.what();
    return 0;
  } catch (const std::invalid_argument& error) {
    err << "quillory-sim: " << error.what() << "\n";
    return 2;
  }
  // This runs after parsing because it must also cover the default folder, which the check on
  // --content sees only when the option is given.
  if (const std::string problem = CheckContentFiles(content); !problem.empty()) {
    err << "quillory-sim: --content: " << problem << "\n";
    return 2;
  }
  // The optional can be read without a test: the name is either the default "greedy" or one that
  // CheckPolicy let through.
  parsed.sim.policy = *SimPolicyFromName(policy);
  parsed.sim.skipQuietSeconds = !everySecond;
  parsed.sim.contentDir = content;
  parsed.out = outFolder;
  // Derived from the final output folder, so "--out runs/a" plays in runs/a/save.
  parsed.sim.dataDir = parsed.out / "save";
  return parsed;
}

int RunSimProgram(std::span<const std::string> args, const fs::path& defaultContentDir, std::ostream& out,
                  std::ostream& err, bool progressBar) {
  const auto read = ReadSimArguments(args, defaultContentDir, out, err);
  if (const int* status = std::get_if<int>(&read)) return *status;
  const SimArguments& arguments = std::get<SimArguments>(read);
  try {
    // Makes only the last folder of the path and accepts one that exists. The save folder lies
    // inside it, so this comes before the run.
    fs::create_directory(arguments.out);
    // The speed counts the simulating alone, from the first share heard to the
    // last: opening and closing the game (its store's writes wait for the
    // disk) are a figure of their own.
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    std::optional<Clock::time_point> started;
    Clock::time_point finished;
    const auto progress = [&](double share) {
      // The time is taken before the bar is drawn, so the last redraw is not counted. The first
      // call sets both times, and each later one moves only the finish.
      finished = Clock::now();
      if (!started) started = finished;
      if (progressBar) ShowProgress(err, share);
    };
    const SimResult result = RunBalanceSim(arguments.sim, progress);
    const Clock::time_point end = Clock::now();
    // If no share was ever heard, both ends are the same moment and the time is 0 rather than a
    // reading of an empty optional.
    const double wall = std::chrono::duration<double>(finished - started.value_or(finished)).count();
    // What is left of the whole call once the simulating is taken off: 500 ms in all with 0.2 s of
    // simulating leaves 300 ms.
    const double openClose = std::chrono::duration<double, std::milli>(end - start).count() - wall * 1000;
    const std::string title = "Quillory, " + std::string(ToString(arguments.sim.policy)) + " player, seed " +
                              std::to_string(arguments.sim.seed);
    // The reports are written after the run has returned, so a run that throws leaves the files of
    // an earlier one as they were.
    Write(arguments.out / "sim.csv", SamplesCsv(result));
    Write(arguments.out / "sim.svg", ChartSvg(result, title));
    out << ModelSummary(result) << "csv: " << (arguments.out / "sim.csv").string()
        << "\nchart: " << (arguments.out / "sim.svg").string() << "\n"
        << FigureLines(result, static_cast<double>(result.seconds) / std::max(wall, 1e-9))
        << "figure sim_open_close_ms " << std::llround(openClose) << " ms\n";
  } catch (const std::exception& error) {
    err << "quillory-sim: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
