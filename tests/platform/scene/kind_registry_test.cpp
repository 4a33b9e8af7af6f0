/*
 * Checks the two-way mapping between types and names in KindRegistry: exact, case-sensitive
 * lookup, one name per type and one type per name. The registry is reached through static calls,
 * so entries persist from one test to the next within a process.
 */
#include "platform/scene/kind_registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace platform {
namespace {

struct Registered {};
struct Other {};
struct Unnamed {};

TEST(KindRegistryTest, AKindIsFoundByTheNameItRegisteredUnder) {
  KindRegistry::Register<Registered>("RegistryTestKind");
  KindRegistry::Register<Registered>("RegistryTestKind");  // again, same name: nothing changes

  EXPECT_EQ(KindRegistry::Find("RegistryTestKind"), std::type_index(typeid(Registered)));
  EXPECT_EQ(KindRegistry::NameOf<Registered>(), "RegistryTestKind");
  EXPECT_FALSE(KindRegistry::Find("registrytestkind").has_value());
  EXPECT_FALSE(KindRegistry::Find("").has_value());
}

TEST(KindRegistryTest, ANameServesOneKindAndAKindOneName) {
  // Registers the pair again so that this test works alone as well as after the previous one,
  // where it is a repeat without effect.
  KindRegistry::Register<Registered>("RegistryTestKind");
  EXPECT_THROW(KindRegistry::Register<Other>("RegistryTestKind"), std::logic_error);
  EXPECT_THROW(KindRegistry::Register<Registered>("RegistryTestAlias"), std::logic_error);
  // The refused registration must not leave its name behind.
  EXPECT_FALSE(KindRegistry::Find("RegistryTestAlias").has_value());
}

TEST(KindRegistryTest, AnUnregisteredKindIsNamedByTheCompiler) {
  EXPECT_EQ(KindRegistry::NameOf<Unnamed>(), typeid(Unnamed).name());
}

}  // namespace
}  // namespace platform
