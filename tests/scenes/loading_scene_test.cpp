/*
 * Checks how the list of data files is derived from a model catalogue: the models' balance tables
 * in catalogue order, then the DNA table, with the receiver type that takes the data and the
 * built-in file to fall back on.
 */
#include "scenes/loading_scene.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "config/data_file_receivers.h"
#include "platform/files/built_in_resources.h"
#include "support/catalogue.h"

namespace {

const platform::BuiltInResources kResources{QUILLORY_CONTENT_DIR};

TEST(DataFileEntriesTest, OneEntryPerBalanceTableOfTheCatalogueThenTheDnaTable) {
  const std::vector<ConfigInfo> entries = DataFileEntries(kResources, testsupport::FixtureCatalogue());
  std::vector<std::string> titles;
  for (const ConfigInfo& entry : entries) titles.push_back(entry.title);
  EXPECT_EQ(titles, (std::vector<std::string>{"male", "female", "DNA Values"}));
  EXPECT_EQ(entries[1].path, "female.csv");
  EXPECT_EQ(entries[1].setDataType, BalanceTableReceiver::kDataType);
  EXPECT_EQ(entries[1].defaultFile, kResources.File("tables/female.csv"));
  EXPECT_EQ(entries[2].path, "dna_values.csv");
  EXPECT_EQ(entries[2].setDataType, DnaTableReceiver::kDataType);
  EXPECT_TRUE(entries[2].url.empty()) << "addresses come from the remote configuration";
}

TEST(DataFileEntriesTest, ATableTheBuildDoesNotShipIsABuildFault) {
  CharacterViseModelData catalogue = testsupport::FixtureCatalogue();
  // DataFileEntries throws when the build ships no file for the table, so a wrong name stops here
  // rather than at some later load.
  catalogue.modelInfos[1]->balanceTable = "robot";
  EXPECT_THROW(DataFileEntries(kResources, catalogue), std::runtime_error);
}

}  // namespace
