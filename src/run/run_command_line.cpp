/*
 * Carries a front end's arguments from raw text to loaded settings. AddRunOptions ties the shared
 * options to the caller's struct, ParseCommandLine fills that struct through CLI11, and
 * LoadRunSettings then reads it, so the three are called in that order. CLI11's parse errors leave
 * here as CommandLineHelp or std::invalid_argument, so a front end need not catch the library's
 * own types.
 */
#include "run/run_command_line.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

std::filesystem::path DefaultContentDir() {
#ifdef QUILLORY_DEFAULT_CONTENT_DIR
  return QUILLORY_DEFAULT_CONTENT_DIR;
#else
  return "content";
#endif
}

std::filesystem::path DefaultDataDir() {
  // A variable that is set but empty counts as unset and falls through to the next choice.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
    return std::filesystem::path(xdg) / "Quillory" / "Quillory";
  }
  if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
    return std::filesystem::path(home) / ".local/share/Quillory/Quillory";
  }
  return std::filesystem::current_path() / "quillory-data";
}

void AddRunOptions(CLI::App& cli, RunCommandLine& line) {
  line.contentDir = DefaultContentDir();
  // CLI11 keeps references to the fields of `line`, so it must outlive the parse. TakeLast lets a
  // repeated --content override the earlier one.
  cli.add_option("--content", line.contentDir, "the content folder")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->check(CLI::ExistingDirectory.description(""))
      ->type_name("DIR");
  cli.add_option("--data-dir", line.dataDir, "the folder of the save, the logs and the downloads")
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeLast)
      ->type_name("DIR");
  // A vector option would otherwise also swallow the arguments after its value; this way each
  // --set takes exactly one.
  cli.add_option("--set", line.settingOverrides, "a deployment setting of content/settings.json (repeatable)")
      ->type_name("KEY=VALUE")
      ->allow_extra_args(false);
}

CLI::Validator WholeNumberIn(long long low, long long high) {
  const std::string range = "a whole number from " + std::to_string(low) + " to " + std::to_string(high);
  return CLI::Validator(
      [low, high, range](std::string& text) -> std::string {
        long long value = 0;
        // The number must use up the whole text: "12k" reads as 12 but stops at the k and is
        // refused, as is an empty text.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc() || end != text.data() + text.size() || value < low || value > high) {
          return range + ", not '" + text + "'";
        }
        return {};
      },
      "");
}

void ParseCommandLine(CLI::App& cli, std::span<const std::string> args) {
  // Help wins wherever it stands: CLI11 checks the values before it looks for it.
  if (std::ranges::any_of(args, [](const std::string& arg) { return arg == "--help" || arg == "-h"; })) {
    throw CommandLineHelp(cli.help());
  }
  // CLI11 takes the arguments last first.
  std::vector<std::string> reversed(args.rbegin(), args.rend());
  try {
    cli.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    throw CommandLineHelp(cli.help());
  } catch (const CLI::ExtrasError& error) {
    // ExtrasError derives from ParseError, so its handler has to come first. Several leftovers are
    // joined as '--foo', '--bar'.
    std::string unknown;
    for (const std::string& extra : cli.remaining()) unknown += (unknown.empty() ? "'" : ", '") + extra + "'";
    throw std::invalid_argument("unknown option " + unknown + "; see --help");
  } catch (const CLI::ParseError& error) {
    throw std::invalid_argument(std::string(error.what()) + "; see --help");
  }
}

platform::Settings LoadRunSettings(const RunCommandLine& line) {
  platform::Settings settings = platform::LoadSettings(line.contentDir / "settings.json");
  platform::ApplyOverrides(settings, line.settingOverrides);
  return settings;
}
