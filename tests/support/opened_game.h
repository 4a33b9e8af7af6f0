#pragma once
// What a data folder's save opens on, as the game's start-up loads it, read
// in this process: the wallet and the active model's fills in the console's
// texts. The start-up's own production tick, under the loading view, comes a
// few frames later, so this is the saved game itself, comparable with what
// a killed session had printed.

#include <filesystem>
#include <string>
#include <vector>

namespace testsupport {

struct OpenedGame {
  // The store held a game: every write of one records the moment last seen.
  bool hadGame = false;
  std::string cells;  // as the console prints amounts
  std::string dna;
  std::string diamonds;
  std::vector<std::string> fills;  // the active model's, in list order
  std::vector<std::string> unlockedModels;  // by type name, in catalogue order
};

// The content's settings with the adverts of the dummy manager.
OpenedGame OpenSavedGame(const std::filesystem::path& dataDir);

}  // namespace testsupport
