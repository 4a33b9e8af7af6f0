#pragma once
// A saved-state store in a fresh temporary folder, attached to DataManager
// for as long as it lives. Restart() closes the store (writing what is
// pending) and opens the same file again, as a new launch of the game would.

#include <filesystem>
#include <memory>

#include "platform/prefs/prefs.h"
#include "support/temp_dir.h"

namespace testsupport {

class DataStore {
 public:
  DataStore();
  ~DataStore();
  DataStore(const DataStore&) = delete;
  DataStore& operator=(const DataStore&) = delete;

  platform::Prefs& prefs() { return *prefs_; }
  std::filesystem::path file() const { return dir_.path() / platform::Prefs::kFileName; }
  void Restart();

 private:
  TempDir dir_;
  std::unique_ptr<platform::Prefs> prefs_;
};

}  // namespace testsupport
