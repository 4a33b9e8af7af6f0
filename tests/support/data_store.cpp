#include "support/data_store.h"

#include "core/data/data_manager.h"

namespace testsupport {

DataStore::DataStore() : prefs_(std::make_unique<platform::Prefs>(file())) { DataManager::Attach(prefs_.get()); }

DataStore::~DataStore() { DataManager::Attach(nullptr); }

void DataStore::Restart() {
  DataManager::Attach(nullptr);
  prefs_.reset();
  prefs_ = std::make_unique<platform::Prefs>(file());
  DataManager::Attach(prefs_.get());
}

}  // namespace testsupport
