// The built-in balance tables and the DNA table in content/tables must read
// cleanly, and each balance table must carry the numbers its model's
// catalogue holds, so a launch that applies the table plays the catalogue.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "core/data/dna_database.h"
#include "core/data/model_catalogue_loader.h"
#include "core/data/set_remote_data.h"
#include "support/file_text.h"
#include "support/log_capture.h"

namespace {

const std::filesystem::path kContent = QUILLORY_CONTENT_DIR;

// Takes the title without folder or extension: "male" reads tables/male.csv.
std::string Table(const std::string& name) { return testsupport::ReadText(kContent / "tables" / (name + ".csv")); }

TEST(ContentTablesTest, EveryBalanceTableListsEachElementOfItsModelWithTheCataloguesNumbers) {
  const CharacterViseModelData catalogue = LoadModelCatalogue(kContent / "models");
  for (const auto& definition : catalogue.modelInfos) {
    // Adds the table's title to the failures below, whose own messages name only an element.
    SCOPED_TRACE(definition->balanceTable);
    const std::vector<SetRemoteData::CSVData> rows = SetRemoteData::ParseTable(Table(definition->balanceTable));
    std::map<ElementType, const BaseValidation*> own;
    for (const auto& record : definition->validationsData) own[record->elementType] = record.get();
    // Each row must belong to the model and appear once, so when the number of rows listed equals
    // the number of records, no element is missing from the table.
    std::set<ElementType> listed;
    for (const SetRemoteData::CSVData& row : rows) {
      // Stops the test before own.at() would throw on an element of another model.
      ASSERT_TRUE(own.contains(row.enumIndex)) << ToString(row.enumIndex);
      EXPECT_TRUE(listed.insert(row.enumIndex).second) << ToString(row.enumIndex) << " listed twice";
      const BaseValidation& record = *own.at(row.enumIndex);
      EXPECT_EQ(row.name, record.elementnName());
      EXPECT_EQ(row.index, record.sortingOrder) << record.name;
      EXPECT_EQ(row.maxLimit, record.cellMaxLimit()) << record.name;
      // The record's price is converted to a Decimal, so the two are compared exactly. The
      // multiplier below is a float and is compared with gtest's small tolerance for rounding.
      EXPECT_EQ(row.cost, MyCurrency::Decimal(record.cost())) << record.name;
      EXPECT_EQ(row.boost, MyCurrency::Decimal(record.defaultCellsBoostPerUpgrade())) << record.name;
      EXPECT_FLOAT_EQ(row.baseMul, record.baseCostMultiplier()) << record.name;
    }
    EXPECT_EQ(listed.size(), own.size());
  }
}

TEST(ContentTablesTest, TheDnaTableAppliesAndUsesBothCurves) {
  const std::string text = Table("dna_values");
  // Starts before SetData(), so that errors logged while the table is read are counted.
  testsupport::LogCapture log;
  DNADatabase reader;
  EXPECT_TRUE(reader.SetData("DNA Values", text));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  const std::vector<DNADatabase::CSVData> rows = DNADatabase::ParseTable(text);
  ASSERT_EQ(rows.size(), 8U) << "a value row and a price row for each of the four tracks";
  std::set<std::string> curves;
  // The set reduces the eight rows to the distinct formula names, so the check needs both curves
  // to be used and no third one to appear.
  for (const DNADatabase::CSVData& row : rows) curves.insert(row.formula);
  EXPECT_EQ(curves, (std::set<std::string>{"CostIncrementSystem.IncrementalCostCalculationSystemLinear",
                                           "CostIncrementSystem.IncrementalCostCalculationSystemExponential"}));
  // A discount of 100 % would make every element free.
  CurrencyDNAConfigData& dna = *reader.dnaData;
  // The discount is checked at the track's last level, after Init(). The bound is strict: a value
  // of 99 passes, 100 does not.
  dna.power.Init();
  EXPECT_LT(dna.power.CalculateValueFor(dna.power.maxUpgradePossible), MyCurrency::IdleCurrency(100));
}

}  // namespace
