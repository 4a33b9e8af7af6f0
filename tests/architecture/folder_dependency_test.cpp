// The folders of src/ depend on each other in one direction: a file may
// include its own folder and the folders below it in this order, never one
// above (docs/architecture.md, "Map").

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace {

// Lowest first.
const std::vector<std::string> kLayers = {
    "platform",         "core/numbers", "core/data",    "services",     "config",
    "core/progression", "core/game",    "presentation", "ui/framework", "ui/screens",
    "scenes",           "run",          "headless",     "sim",          "app",
};

// The layer a path under src/ belongs to: the longest layer that prefixes it.
std::string LayerOf(const std::string& path) {
  std::string best;
  for (const std::string& layer : kLayers) {
    if ((path == layer || path.starts_with(layer + "/")) && layer.size() > best.size()) best = layer;
  }
  return best;
}

int Rank(const std::string& layer) {
  return static_cast<int>(std::find(kLayers.begin(), kLayers.end(), layer) - kLayers.begin());
}

// The window and the simulator are two front ends side by side; both may
// use the headless game below them, neither the other.
bool SideBySide(const std::string& from, const std::string& to) { return from == "app" && to == "sim"; }

// The path of a quoted include on this line, if it is one.
std::optional<std::string> QuotedInclude(const std::string& line) {
  const std::size_t hash = line.find_first_not_of(" \t");
  if (hash == std::string::npos || line[hash] != '#') return std::nullopt;
  const std::size_t word = line.find_first_not_of(" \t", hash + 1);
  if (word == std::string::npos || line.compare(word, 7, "include") != 0) return std::nullopt;
  const std::size_t open = line.find('"', word + 7);
  const std::size_t close = open == std::string::npos ? open : line.find('"', open + 1);
  if (close == std::string::npos) return std::nullopt;
  return line.substr(open + 1, close - open - 1);
}

std::vector<std::string> Violations(const std::filesystem::path& src) {
  std::vector<std::string> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(src)) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".h" && extension != ".cpp") continue;
    const std::string file = std::filesystem::relative(entry.path(), src).generic_string();
    const std::string from = LayerOf(file);
    if (from.empty()) {
      found.push_back(file + ": in no folder of the rule");
      continue;
    }
    std::ifstream in(entry.path());
    int number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::optional<std::string> included = QuotedInclude(line);
      if (!included) continue;
      const std::string& target = *included;
      if (!std::filesystem::exists(src / target)) continue;  // a library's header
      const std::string to = LayerOf(target);
      if (Rank(to) > Rank(from) || SideBySide(from, to)) {
        found.push_back(file + ":" + std::to_string(number) + ": " + from + " includes " + to + " (" + target + ")");
      }
    }
  }
  std::sort(found.begin(), found.end());
  return found;
}

TEST(FolderDependencyTest, EveryIncludePointsDownTheLayers) {
  EXPECT_EQ(Violations(std::filesystem::path(QUILLORY_SOURCE_DIR) / "src"), std::vector<std::string>{});
}

TEST(FolderDependencyTest, AnIncludeUpwardsIsFound) {
  const testsupport::TempDir dir;
  const std::filesystem::path& src = dir.path();
  std::filesystem::create_directories(src / "core/data");
  std::filesystem::create_directories(src / "core/game");
  std::ofstream(src / "core/game/game_manager.h") << "#pragma once\n";
  std::ofstream(src / "core/data/record.h")
      << "#pragma once\n#include <vector>\n#include \"core/game/game_manager.h\"\n";
  EXPECT_EQ(Violations(src), std::vector<std::string>{"core/data/record.h:3: core/data includes core/game "
                                                      "(core/game/game_manager.h)"});
}

}  // namespace
