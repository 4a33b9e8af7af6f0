#pragma once
// The protocol of a configuration section. A section knows one remote key (or
// two), supplies its built-in default, and turns the value in force into its
// record of the active GameConfig. The loading sequence calls the three
// phases in order, each with a dictionary from key to value:
//   1. BeforeRemoteConfigFetch: add the key with its built-in default;
//   2. AfterRemoteConfigFetchButNotActivated: after the fetch, before the
//      values are activated (no section needs it);
//   3. AfterRemoteConfigFetch: read the value in force from the service and
//      store the parsed record (the dictionary is not used).

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace platform {
class BuiltInResources;
class Prefs;
}  // namespace platform

using RemoteConfigDictionary = std::map<std::string, std::string>;

// What a section reads from the remote-configuration service: the keys it
// knows (remote or default) and the value in force for a key as text.
class RemoteValueSource {
 public:
  virtual ~RemoteValueSource() = default;
  virtual std::vector<std::string> Keys() const = 0;
  virtual std::string GetValue(const std::string& key) const = 0;
};

// The values of two dictionaries: the remote ones over the registered
// defaults, as the service reads them; for running the sections without it.
class DictionaryValueSource final : public RemoteValueSource {
 public:
  RemoteConfigDictionary defaults;
  std::map<std::string, std::string> remote;

  std::vector<std::string> Keys() const override;
  std::string GetValue(const std::string& key) const override;
};

// What the sections work with; it outlives them.
struct RemoteConfigSectionContext {
  const RemoteValueSource& values;
  platform::Prefs& prefs;
  const platform::BuiltInResources& resources;
  // The titles of the catalogue's balance tables: the members of the table
  // addresses' value.
  std::vector<std::string> balanceTables;
};

class IRemoteConfig {
 public:
  virtual ~IRemoteConfig() = default;

  // The section's type name, as the log names it.
  virtual std::string_view Name() const = 0;

  virtual void BeforeRemoteConfigFetch(RemoteConfigDictionary& dict) = 0;
  virtual void AfterRemoteConfigFetchButNotActivated(RemoteConfigDictionary& /*dict*/) {}
  virtual void AfterRemoteConfigFetch(RemoteConfigDictionary& dict) = 0;
};
