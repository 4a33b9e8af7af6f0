#pragma once
// Kinds by name: the screen and popup classes a template row or a button
// names as text ("StoreView"). C++ cannot look a class up by its name, so
// each kind that may be named registers itself once, before it is looked up:
//
//   platform::KindRegistry::Register<StoreView>("StoreView");
//   std::optional<std::type_index> kind = platform::KindRegistry::Find("StoreView");
//
// The registry is a table of the program's types, like their type
// information, so it is not state of a run: a restart keeps it.

#include <optional>
#include <string>
#include <string_view>
#include <typeindex>

namespace platform {

class KindRegistry {
 public:
  KindRegistry() = delete;

  // Registering a kind again under its own name does nothing; a name taken
  // by another kind, or a second name for one kind, throws std::logic_error.
  template <class T>
  static void Register(std::string name) {
    Register(std::type_index(typeid(T)), std::move(name));
  }
  static void Register(std::type_index kind, std::string name);

  static std::optional<std::type_index> Find(std::string_view name);
  // The registered name, or the compiler's name of the type when it has none.
  static std::string NameOf(std::type_index kind);
  template <class T>
  static std::string NameOf() {
    return NameOf(std::type_index(typeid(T)));
  }
};

}  // namespace platform
