// quillory-sim: the balance simulator. See sim/balance_sim.h for what it
// plays and scripts/sim for the usual way to start it.

#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "sim/balance_sim.h"
#include "sim/sim_report.h"

namespace {

constexpr std::string_view kHelp =
    "usage: quillory-sim [--policy greedy|casual] [--seed N] [--hours H] [--out DIR] [--content DIR]\n"
    "  Plays the game core on the built-in content without a window, as fast as it can.\n"
    "  --policy   greedy: every best affordable move, every second (default);\n"
    "             casual: sessions of 5-20 minutes with 2-8 hours away\n"
    "  --seed     the casual sessions' seed (default 1)\n"
    "  --hours    game time to simulate (default 12)\n"
    "  --out      where sim.csv, sim.svg and the player's save go (default sim-out; scripts/sim passes build/sim)\n"
    "  --content  the content folder (default: the source tree's)\n";

struct Arguments {
  SimOptions sim;
  std::filesystem::path out = "sim-out";
};

template <typename T>
bool ReadNumber(std::string_view text, T& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// The arguments, or an error message; "help" asks for the usage.
std::variant<Arguments, std::string> Parse(const std::vector<std::string>& args) {
  Arguments parsed;
  parsed.sim.contentDir = QUILLORY_DEFAULT_CONTENT_DIR;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") return std::string("help");
    if (i + 1 >= args.size()) return name + " needs a value; see --help";
    const std::string& value = args[++i];
    if (name == "--policy") {
      const auto policy = SimPolicyFromName(value);
      if (!policy) return "--policy is greedy or casual, not '" + value + "'";
      parsed.sim.policy = *policy;
    } else if (name == "--seed") {
      if (!ReadNumber(value, parsed.sim.seed)) return "--seed takes a whole number, not '" + value + "'";
    } else if (name == "--hours") {
      if (!ReadNumber(value, parsed.sim.hours) || !(parsed.sim.hours > 0) || parsed.sim.hours > 10000) {
        return "--hours takes a number above 0 and at most 10000, not '" + value + "'";
      }
    } else if (name == "--out") {
      parsed.out = value;
    } else if (name == "--content") {
      parsed.sim.contentDir = value;
    } else {
      return "unknown option " + name + "; see --help";
    }
  }
  parsed.sim.dataDir = parsed.out / "save";
  return parsed;
}

void Write(const std::filesystem::path& file, const std::string& text) {
  std::ofstream out(file, std::ios::binary);
  out << text;
  if (!out) throw std::runtime_error("cannot write " + file.string());
}

void ShowProgress(double share) {
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(share * kWidth);
  std::fprintf(stderr, "\r[%-*s] %3d%%", kWidth, std::string(static_cast<std::size_t>(filled), '#').c_str(),
               static_cast<int>(share * 100));
  if (share >= 1.0) std::fputc('\n', stderr);
  std::fflush(stderr);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  const auto parsed = Parse(args);
  if (const std::string* message = std::get_if<std::string>(&parsed)) {
    if (*message == "help") {
      std::cout << kHelp;
      return 0;
    }
    std::cerr << "quillory-sim: " << *message << "\n";
    return 2;
  }
  const Arguments& arguments = std::get<Arguments>(parsed);
  try {
    std::filesystem::create_directories(arguments.out);
    const auto start = std::chrono::steady_clock::now();
    const SimResult result = RunBalanceSim(arguments.sim, ShowProgress);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const std::string title = "Quillory, " + std::string(ToString(arguments.sim.policy)) + " player, seed " +
                              std::to_string(arguments.sim.seed);
    Write(arguments.out / "sim.csv", SamplesCsv(result));
    Write(arguments.out / "sim.svg", ChartSvg(result, title));
    std::cout << ModelSummary(result) << "csv: " << (arguments.out / "sim.csv").string()
              << "\nchart: " << (arguments.out / "sim.svg").string() << "\n"
              << FigureLines(result, static_cast<double>(result.seconds) / std::max(wall, 1e-9));
  } catch (const std::exception& error) {
    std::cerr << "quillory-sim: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
