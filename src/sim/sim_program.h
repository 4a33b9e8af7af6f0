#pragma once
// The quillory-sim program apart from main(): its command line, checked
// whole before anything is written, then one simulation and its reports.

#include <filesystem>
#include <iosfwd>
#include <span>
#include <string>
#include <variant>

#include "sim/balance_sim.h"

struct SimArguments {
  SimOptions sim;  // its dataDir is <out>/save
  std::filesystem::path out = "sim-out";
};

// The arguments (program name left out), checked: values in range, a content
// folder whose catalogue loads, an --out that is a folder or can be made as
// one in an existing folder. Or the exit status once the usage (0) or an
// error naming the option (2) is printed.
std::variant<SimArguments, int> ReadSimArguments(std::span<const std::string> args,
                                                 const std::filesystem::path& defaultContentDir, std::ostream& out,
                                                 std::ostream& err);

// The whole program: reads the arguments, simulates, writes sim.csv and
// sim.svg into --out and prints the summary. `progressBar` draws the share
// done on `err`, for a terminal.
int RunSimProgram(std::span<const std::string> args, const std::filesystem::path& defaultContentDir, std::ostream& out,
                  std::ostream& err, bool progressBar);
