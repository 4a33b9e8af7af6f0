#pragma once
// The command-line options every front end of a run shares (--content,
// --data-dir, --set key=value) and the parse of a whole command line with
// CLI11: --help prints the usage, an unknown option or a bad value is an
// error naming it.

#include <filesystem>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "platform/settings/settings.h"

struct RunCommandLine {
  std::filesystem::path contentDir;
  std::filesystem::path dataDir;              // empty: the front end's default
  std::vector<std::string> settingOverrides;  // key=value
};

// Thrown for --help; what() is the usage to print.
class CommandLineHelp : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The content folder the build found; --content overrides it.
std::filesystem::path DefaultContentDir();
// Where a desktop keeps the game's data ($XDG_DATA_HOME or ~/.local/share,
// then the organisation and the app), shared by the window and the headless
// game. Nothing is created.
std::filesystem::path DefaultDataDir();

// Adds --content, --data-dir and --set to `cli`, filling `line`; the content
// folder starts at DefaultContentDir().
void AddRunOptions(CLI::App& cli, RunCommandLine& line);

// A check for an option's value: a whole number from `low` to `high`, with a
// message that says so ("a whole number from 1 to 100000, not '3x'").
CLI::Validator WholeNumberIn(long long low, long long high);

// Parses `args` (without the program name). CommandLineHelp for --help or
// -h wherever it stands, even beside a bad value;
// std::invalid_argument with a message naming the option otherwise.
void ParseCommandLine(CLI::App& cli, std::span<const std::string> args);

// content/settings.json of the content folder, then the --set overrides;
// std::invalid_argument naming a bad key or value.
platform::Settings LoadRunSettings(const RunCommandLine& line);
