/*
 * Checks the table of saved keys for repeated keys and missing owners, compares a sample of its
 * rows with the expected kinds and defaults, and shows how a record's key is joined from id and
 * suffix.
 */
#include "core/data/saved_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(SavedKeysTest, NoKeyIsListedTwice) {
  std::set<std::string> seen;
  for (const SavedKeyInfo& row : SavedKeyTable()) {
    EXPECT_TRUE(seen.insert(std::string(row.key)).second) << row.key;
    EXPECT_FALSE(row.owner.empty()) << row.key;
  }
}

TEST(SavedKeysTest, TableCarriesTheDefaultsOfTheConstants) {
  struct Case {
    std::string_view key;
    SavedKind kind;
    std::string_view absent;
  };
  // Defaults are listed as text whatever the kind. Where the default depends on the element, the
  // column holds a phrase instead of a value.
  const Case cases[] = {
      {"gameData", SavedKind::Text, "##"},
      {"user_level", SavedKind::Int, "1"},
      {"currentLanguageID", SavedKind::Int, "-1"},
      {"sdkbundle_gdpr_agreement", SavedKind::Int, "1"},
      {"theme", SavedKind::Bool, "true"},
      {"END", SavedKind::Bool, "false"},
      {"user_level_progress", SavedKind::Float, "0"},
      {"ab_test_variant", SavedKind::Text, "A"},
      {"-cellsBoostPerUpgrade", SavedKind::Decimal, "the element's default production per cell"},
  };
  for (const Case& c : cases) {
    // Without this flag a key missing from the table would pass, since the loop would then compare
    // nothing.
    bool found = false;
    for (const SavedKeyInfo& row : SavedKeyTable()) {
      if (row.key != c.key) continue;
      found = true;
      EXPECT_EQ(row.kind, c.kind) << c.key;
      EXPECT_EQ(row.absentReadsAs, c.absent) << c.key;
    }
    EXPECT_TRUE(found) << c.key;
  }
}

TEST(SavedKeysTest, RecordKeysAreTheIdFollowedByTheSuffix) {
  EXPECT_EQ(SavedKeys::recordStatus.For("male_18"), "male_18-elementStatus");
  EXPECT_EQ(SavedKeys::DataFileAddress("DNA Values").name, "DNA Values");
  EXPECT_EQ(SavedKeys::DataFileAddress("DNA Values").defaultValue, "--");
}

}  // namespace
