#pragma once
// The fuzz targets: each reads one input of outside bytes the way the game
// reads them, and must come back without a crash, a leak or undefined
// behaviour whatever the bytes. Each libFuzzer program (fuzz_main.cpp) runs
// one of them; the test program replays the inputs in fuzz/regressions/
// through the same table, in every build.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

namespace fuzz {

using Input = std::span<const std::uint8_t>;

struct Target {
  std::string_view name;
  void (*run)(Input);
};

std::span<const Target> Targets();
// nullptr for a name no target has.
const Target* FindTarget(std::string_view name);

// [shared by the targets]
std::string_view Text(Input input);
// A fresh run state, once per input.
void BeginInput();
// A folder of the process's own, emptied at every call.
const std::filesystem::path& ScratchFolder();
// The shipped content folder (the build's source tree).
std::filesystem::path ContentFolder();

// The bodies, one per reader of outside bytes.
void AmountText(Input input);
void DecimalText(Input input);
void JsonRecords(Input input);
void BalanceTable(Input input);
void DnaTable(Input input);
void LanguageFile(Input input);
void Archive(Input input);
void RemoteConfigFile(Input input);
void StoreFile(Input input);
void HeadlessCommands(Input input);
void CommandLine(Input input);
void DataFileCopy(Input input);
void BodyPlan(Input input);
void SaveCodeText(Input input);

}  // namespace fuzz
