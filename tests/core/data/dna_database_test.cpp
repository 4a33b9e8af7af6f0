/*
 * Checks how a comma-separated table becomes the four DNA upgrade tracks. SetData reads eight rows
 * as four pairs, a value row followed by a price row, fills dnaData and makes the same object
 * reachable through dnaDataStatic. A fault in a field that a track uses rejects the whole table:
 * SetData returns false, logs one error and leaves the defaults in place, but still publishes
 * them. Faults in fields that no track reads change nothing.
 */
#include "core/data/dna_database.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "support/case_name.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::Decimal;

// Columns are index, name, level count, starting value, coefficient and curve name. Suffixes scale
// a number: 1k is 1000 and 1.5M is 1500000. The first pair has different level counts, 120 and
// 999, so a test can tell which row the track took it from. The other tests build their tables
// from this one.
constexpr const char* kTable =
    "0,cap value,120,50,10,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "1,cap price,999,1k,1.5, CostIncrementSystem.IncrementalCostCalculationSystemExponential \n"
    "2,regeneration value,80,2,0.5,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "3,regeneration price,80,3,2,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n"
    "4,power value,50,0,1,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "5,power price,50,4,2.5,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n"
    "6,offline value,60,0.25,0.25,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "7,offline price,60,1.5M,1.1,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n";

class DNADatabaseTest : public testing::Test {
 protected:
  DNADatabase reader;
};

TEST_F(DNADatabaseTest, PairsOfRowsSetTheFourTracks) {
  ASSERT_TRUE(reader.SetData("DNA Values", kTable));
  // In each pair the value row gives startingAmount, multiplierForValue, maxUpgradePossible and
  // valueCalculationFormula; the price row gives baseCost, multiplierForPrice and
  // costCalculationFormula.
  const CurrencyDNAConfigData& dna = *reader.dnaData;
  EXPECT_EQ(dna.maxAmount.startingAmount, 50.0F);
  EXPECT_EQ(dna.maxAmount.multiplierForValue, 10.0F);
  EXPECT_EQ(dna.maxAmount.maxUpgradePossible, 120) << "the value row's level count; the price row's is unused";
  EXPECT_EQ(dna.maxAmount.valueCalculationFormula, "CostIncrementSystem.IncrementalCostCalculationSystemLinear");
  EXPECT_EQ(dna.maxAmount.baseCost, 1000.0F);
  EXPECT_EQ(dna.maxAmount.multiplierForPrice, 1.5F);
  EXPECT_EQ(dna.maxAmount.costCalculationFormula, "CostIncrementSystem.IncrementalCostCalculationSystemExponential")
      << "spaces around the name go";
  EXPECT_EQ(dna.regeneration.startingAmount, 2.0F);
  EXPECT_EQ(dna.regeneration.baseCost, 3.0F);
  EXPECT_EQ(dna.power.maxUpgradePossible, 50);
  EXPECT_EQ(dna.power.multiplierForPrice, 2.5F);
  EXPECT_EQ(dna.offlineGeneration.startingAmount, 0.25F);
  EXPECT_EQ(dna.offlineGeneration.baseCost, 1.5e6F);
  EXPECT_EQ(dna.offlineGeneration.costCalculationFormula, "CostIncrementSystem.IncrementalCostCalculationSystemLinear");
  EXPECT_EQ(DNADatabase::dnaDataStatic(), reader.dnaData);
}

TEST_F(DNADatabaseTest, RowsAfterTheEighthAreIgnored) {
  ASSERT_TRUE(reader.SetData("DNA Values", std::string(kTable) + "8,extra,1,1,1,Anything\n"));
  // The track keeps the eighth row's 1.1; the ninth row carries a coefficient of 1 and a curve
  // name no other row uses.
  EXPECT_EQ(reader.dnaData->offlineGeneration.multiplierForPrice, 1.1F);
}

TEST_F(DNADatabaseTest, RowsAreReadWithTheirTexts) {
  const std::vector<DNADatabase::CSVData> rows = DNADatabase::ParseTable(kTable);
  ASSERT_EQ(rows.size(), 8U);
  EXPECT_EQ(rows[1].index, 1);
  EXPECT_EQ(rows[1].name, "cap price");
  EXPECT_EQ(rows[1].maxLevels, 999);
  EXPECT_EQ(rows[1].startingValue, Decimal(1000));
  EXPECT_EQ(rows[7].startingValue, Decimal(1500000));
}

struct BadDna {
  const char* what;
  std::string text;
  const char* message;
  friend std::ostream& operator<<(std::ostream& os, const BadDna& c) { return os << c.what; }
};

// Returns kTable with one line swapped, counting lines from 1. The line break stays, so an empty
// replacement leaves a blank line: WithLine(8, "") gives a table that is reported as having 7
// rows. The line must exist, because a failed find yields npos, and npos + 1 wraps to 0, back to
// the first line.
std::string WithLine(int line, const std::string& replacement) {
  std::string text = kTable;
  std::size_t start = 0;
  for (int i = 1; i < line; ++i) start = text.find('\n', start) + 1;
  const std::size_t end = text.find('\n', start);
  return text.replace(start, end - start, replacement);
}

class RejectedDnaTableTest : public DNADatabaseTest, public testing::WithParamInterface<BadDna> {};

TEST_P(RejectedDnaTableTest, KeepsTheDefaultsLogsOneLineAndStillPublishes) {
  const CurrencyDNAConfigData defaults;
  testsupport::LogCapture log;
  EXPECT_FALSE(reader.SetData("DNA Values", GetParam().text));
  // Stops the test here when nothing was logged, since the next line reads the first entry.
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  const std::string line = log.lines().at(0).message;
  EXPECT_NE(line.find("DNA table 'DNA Values'"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
  const CurrencyDNAConfigData& dna = *reader.dnaData;
  EXPECT_EQ(dna.maxAmount.startingAmount, defaults.maxAmount.startingAmount);
  EXPECT_EQ(dna.maxAmount.valueCalculationFormula, defaults.maxAmount.valueCalculationFormula);
  EXPECT_EQ(dna.offlineGeneration.costCalculationFormula, defaults.offlineGeneration.costCalculationFormula);
  EXPECT_EQ(dna.power.maxUpgradePossible, defaults.power.maxUpgradePossible);
  EXPECT_EQ(DNADatabase::dnaDataStatic(), reader.dnaData);
}

// Slips where the tracks take nothing: the table still applies, silently.
struct HarmlessDna {
  const char* what;
  std::string text;
  friend std::ostream& operator<<(std::ostream& os, const HarmlessDna& c) { return os << c.what; }
};

class HarmlessDnaSlipTest : public DNADatabaseTest, public testing::WithParamInterface<HarmlessDna> {};

TEST_P(HarmlessDnaSlipTest, LeavesTheTableApplied) {
  testsupport::LogCapture log;
  EXPECT_TRUE(reader.SetData("DNA Values", GetParam().text));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(reader.dnaData->maxAmount.baseCost, 1000.0F);
  EXPECT_EQ(reader.dnaData->offlineGeneration.multiplierForPrice, 1.1F);
  // Holds for the two cases with a ninth row as well: that row is not returned, even when its
  // fields cannot be read.
  EXPECT_EQ(DNADatabase::ParseTable(GetParam().text).size(), 8U);
}

constexpr const char* kExponential = "CostIncrementSystem.IncrementalCostCalculationSystemExponential";

// Each case damages something no track takes: the index, the name, the price row's level count, a
// seventh column or a ninth row. The same bad level count in a value row is a fault, as the
// "levels" case of the next suite shows.
INSTANTIATE_TEST_SUITE_P(
    Unread, HarmlessDnaSlipTest,
    testing::Values(
        HarmlessDna{"index", WithLine(2, std::string("x,cap price,999,1k,1.5,") + kExponential)},
        HarmlessDna{"empty name", WithLine(2, std::string("1,,999,1k,1.5,") + kExponential)},
        HarmlessDna{"price row levels", WithLine(2, std::string("1,cap price,lots,1k,1.5,") + kExponential)},
        HarmlessDna{"extra column", WithLine(2, std::string("1,cap price,999,1k,1.5,") + kExponential + ",note")},
        HarmlessDna{"short ninth row", std::string(kTable) + "8,notes\n"},
        HarmlessDna{"unreadable ninth row", std::string(kTable) + "x,extra,many,1zz,y,Quadratic\n"}),
    testsupport::CaseNames());

INSTANTIATE_TEST_SUITE_P(
    Faults, RejectedDnaTableTest,
    testing::Values(
        BadDna{"seven rows", WithLine(8, ""), "has 7 rows, expected at least 8"}, BadDna{"empty", "", "has 0 rows"},
        BadDna{"missing columns", WithLine(3, "2,regeneration value,80,2"), "line 3 has 4 columns, expected 6"},
        BadDna{"levels", WithLine(5, "4,power,lots,1,1,CostIncrementSystem.IncrementalCostCalculationSystemLinear"),
               "line 5, column 2 (maxLevels)"},
        BadDna{"coefficient",
               WithLine(7, "6,offline,1,1,1.2.3,CostIncrementSystem.IncrementalCostCalculationSystemLinear"),
               "line 7, column 4 (coefficient)"},
        BadDna{"suffix", WithLine(1, "0,cap,1,5zz,1,CostIncrementSystem.IncrementalCostCalculationSystemLinear"),
               "unknown magnitude suffix \"zz\""},
        BadDna{"curve", WithLine(6, "5,power price,1,1,1,CostIncrementSystem.Quadratic"),
               "line 6: unknown curve \"CostIncrementSystem.Quadratic\""}),
    testsupport::CaseNames());

}  // namespace
