/*
 * Keeps a two-way table between type identities and registered names, one map for each direction.
 * Registration fills both maps and lookups read one, under the same mutex.
 */
#include "platform/scene/kind_registry.h"

#include <map>
#include <mutex>
#include <stdexcept>
#include <unordered_map>

namespace platform {
namespace {

struct Table {
  std::mutex mutex;
  // The transparent comparator lets Find search with a string_view without building a string.
  std::map<std::string, std::type_index, std::less<>> byName;
  std::unordered_map<std::type_index, std::string> byKind;
};

Table& Kinds() {
  // Built on first use, so registering during static initialization works too.
  static Table table;
  return table;
}

}  // namespace

void KindRegistry::Register(std::type_index kind, std::string name) {
  Table& table = Kinds();
  const std::lock_guard lock(table.mutex);
  if (const auto named = table.byKind.find(kind); named != table.byKind.end()) {
    if (named->second == name) return;
    throw std::logic_error("kind '" + named->second + "' registered again as '" + name + "'");
  }
  // Both conflict checks come before either insertion, so a rejected registration leaves the maps
  // in agreement.
  if (table.byName.contains(name)) throw std::logic_error("two kinds registered as '" + name + "'");
  table.byName.emplace(name, kind);
  table.byKind.emplace(kind, std::move(name));
}

std::optional<std::type_index> KindRegistry::Find(std::string_view name) {
  Table& table = Kinds();
  const std::lock_guard lock(table.mutex);
  const auto found = table.byName.find(name);
  if (found == table.byName.end()) return std::nullopt;
  return found->second;
}

std::string KindRegistry::NameOf(std::type_index kind) {
  Table& table = Kinds();
  const std::lock_guard lock(table.mutex);
  const auto found = table.byKind.find(kind);
  return found != table.byKind.end() ? found->second : std::string(kind.name());
}

}  // namespace platform
