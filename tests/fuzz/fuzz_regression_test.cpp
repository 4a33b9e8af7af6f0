// Every input a fuzzer once found a fault with is replayed here, in every
// build: fuzz/regressions/<target>/ holds them, one file each.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

const std::filesystem::path kRegressions = std::filesystem::path(QUILLORY_SOURCE_DIR) / "fuzz" / "regressions";

// Reads the file unformatted, so whitespace and zero bytes reach the target exactly as stored.
std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The replay below walks the targets, not the folders, so a misspelt folder would be passed over
// in silence without this check.
TEST(FuzzRegressionTest, EveryFolderNamesATarget) {
  for (const auto& entry : std::filesystem::directory_iterator(kRegressions)) {
    EXPECT_NE(fuzz::FindTarget(entry.path().filename().string()), nullptr) << entry.path();
  }
}

TEST(FuzzRegressionTest, EveryFoundInputReadsWithoutFault) {
  int replayed = 0;
  for (const fuzz::Target& target : fuzz::Targets()) {
    const std::filesystem::path folder = kRegressions / target.name;
    // A target with no recorded inputs has no folder, which is fine.
    if (!std::filesystem::is_directory(folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      SCOPED_TRACE(entry.path().string());
      const std::vector<std::uint8_t> bytes = Bytes(entry.path());
      target.run(bytes);
      ++replayed;
    }
  }
  // Keeps the test from passing without having replayed anything, as it would if no target had a
  // folder.
  EXPECT_GT(replayed, 0);
}

}  // namespace
