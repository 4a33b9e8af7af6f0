/*
 * Ties each target's name to its body in one table, finds targets in it, and gives the bodies
 * their shared helpers for text, run state and folders.
 */
#include "fuzz_targets.h"

#include <array>
#include <system_error>

#include <unistd.h>

#include "platform/engine/run_context.h"

namespace fuzz {

namespace {

// The size is fixed: with an entry too few, the last would have an empty name and a null run.
constexpr std::array<Target, 14> kTargets = {{
    {"amount_text", AmountText},
    {"decimal_text", DecimalText},
    {"json_records", JsonRecords},
    {"balance_table", BalanceTable},
    {"dna_table", DnaTable},
    {"language_file", LanguageFile},
    {"archive", Archive},
    {"remote_config_file", RemoteConfigFile},
    {"store_file", StoreFile},
    {"headless_commands", HeadlessCommands},
    {"command_line", CommandLine},
    {"data_file_copy", DataFileCopy},
    {"body_plan", BodyPlan},
    {"save_code", SaveCodeText},
}};

}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(std::string_view name) {
  for (const Target& target : kTargets) {
    if (target.name == name) return &target;
  }
  return nullptr;
}

std::string_view Text(Input input) {
  return {reinterpret_cast<const char*>(input.data()), input.size()};
}

void BeginInput() { platform::RunContext::Reset(); }

// The process id keeps fuzzers running side by side apart. The path stays the same, but a second
// call within one input deletes what the first call's user wrote.
const std::filesystem::path& ScratchFolder() {
  static const std::filesystem::path folder = std::filesystem::temp_directory_path() /
                                              ("quillory-fuzz-" + std::to_string(::getpid()));
  std::error_code ignored;
  std::filesystem::remove_all(folder, ignored);
  std::filesystem::create_directories(folder);
  return folder;
}

std::filesystem::path ContentFolder() { return QUILLORY_FUZZ_CONTENT_DIR; }

}  // namespace fuzz
