#include "support/data_store.h"

#include "core/data/data_manager.h"

namespace testsupport {

DataStore::DataStore() : prefs_(std::make_unique<platform::Prefs>(file())) { DataManager::Attach(prefs_.get()); }

// The store closes while still attached: its last write takes what the game
// still holds.
DataStore::~DataStore() {
  prefs_.reset();
  DataManager::Attach(nullptr);
}

void DataStore::Restart() {
  prefs_.reset();
  prefs_ = std::make_unique<platform::Prefs>(file());
  DataManager::Attach(prefs_.get());
}

}  // namespace testsupport
