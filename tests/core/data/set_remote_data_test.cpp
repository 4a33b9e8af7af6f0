/*
 * Checks how balance tables, given as comma separated text, are written into the records of a
 * catalogue. The fixture builds a reader from the catalogue and starts it; SetData then takes a
 * table name and its text, and the tests read the outcome back from the catalogue's own records. A
 * table with an unreadable line is refused whole, while a row for an element outside the model is
 * logged and skipped. Where errors are checked, the log capture is set up before the call that may
 * write them.
 */
#include "core/data/set_remote_data.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "core/data/data_manager.h"
#include "support/case_name.h"
#include "support/catalogue.h"
#include "support/data_store.h"
#include "support/log_capture.h"

namespace {

using MyCurrency::Decimal;

constexpr const char* kHeader = "index,enumIndex,name,cost,baseMul,boost,maxLimit\n";

class SetRemoteDataTest : public testing::Test {
 protected:
  SetRemoteDataTest() : catalogue(testsupport::FixtureCatalogue()), reader(SetRemoteData::FromCatalogue(catalogue)) {
    reader.Start();
  }
  // By the fixture's order, 0 is the stomach, 1 the lungs and 2 the heart.
  BaseValidation& Male(std::size_t i) { return *catalogue.modelInfos[0]->validationsData[i]; }

  // Must stay declared before reader: members are built in declaration order, and reader's
  // initialiser reads the catalogue.
  CharacterViseModelData catalogue;
  SetRemoteData reader;
};

TEST_F(SetRemoteDataTest, RowsOverwriteTheBalanceOfTheirElements) {
  testsupport::LogCapture log;
  // The second column picks the element and the first becomes its sorting order: "5,0" gives the
  // stomach, element 0, the order 5. The cost 1.2k is read as 1200.
  ASSERT_TRUE(reader.SetData("male", std::string(kHeader) +
                                         "5,0,Stomach,10,1.5,1,40\n"
                                         "1,1,Lungs,1.2k,12,20,60\n"));
  EXPECT_EQ(Male(0).sortingOrder, 5);
  const BaseValidation& lungs = Male(1);
  EXPECT_EQ(lungs.sortingOrder, 1);
  EXPECT_EQ(lungs.cellMaxLimit(), 60);
  EXPECT_EQ(lungs.cost(), 1200);
  EXPECT_EQ(lungs.baseCostMultiplier(), 12.0F);
  EXPECT_EQ(lungs.defaultCellsBoostPerUpgrade(), 20);
  // Elements no row names keep their authored values.
  EXPECT_EQ(Male(2).cost(), 1000);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

struct RoundCase {
  const char* amount;
  std::int64_t expected;
  friend std::ostream& operator<<(std::ostream& os, const RoundCase& c) { return os << c.amount; }
};

class TableRoundingTest : public SetRemoteDataTest, public testing::WithParamInterface<RoundCase> {};

TEST_P(TableRoundingTest, AmountsRoundToTheNearestIntegerHalvesToEven) {
  const std::string amount = GetParam().amount;
  // The amount goes into both the cost and the boost column, so the two are held to the same
  // rounding. A half goes to the even neighbour, 2.5 to 2 and 3.5 to 4. The suffix counts before
  // rounding: 1.5k is 1500, not 2000.
  ASSERT_TRUE(reader.SetData("male", std::string(kHeader) + "0,0,Stomach," + amount + ",1," + amount + ",40\n"));
  EXPECT_EQ(Male(0).cost(), GetParam().expected);
  EXPECT_EQ(Male(0).defaultCellsBoostPerUpgrade(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Amounts, TableRoundingTest, testing::Values(
    RoundCase{"2.5", 2},
    RoundCase{"3.5", 4},
    RoundCase{"0.5", 0},
    RoundCase{"2.6", 3},
    RoundCase{"1.5k", 1500},
    RoundCase{"2.5M", 2500000},
    RoundCase{"7", 7}),
                         testsupport::CaseNames());

TEST_F(SetRemoteDataTest, AHeaderAloneChangesNothing) {
  // A table without rows is accepted, not treated as a fault, and the authored 100 and 1 stay.
  ASSERT_TRUE(reader.SetData("male", kHeader));
  EXPECT_EQ(Male(1).cost(), 100);
  EXPECT_EQ(Male(1).sortingOrder, 1);
}

TEST_F(SetRemoteDataTest, TheLaterOfTwoRowsForOneElementStands) {
  ASSERT_TRUE(reader.SetData("male", std::string(kHeader) + "0,1,Lungs,10,1,1,40\n9,1,Lungs,20,2,2,80\n"));
  EXPECT_EQ(Male(1).cost(), 20);
  EXPECT_EQ(Male(1).cellMaxLimit(), 80);
  EXPECT_EQ(Male(1).sortingOrder, 9);
}

TEST_F(SetRemoteDataTest, RowsNamingElementsOutsideTheModelAreLoggedAndSkipped) {
  testsupport::LogCapture log;
  // 37 is a real element type, but of the female model, so the log gives its name; 999 is no
  // element type, so the log gives the number. Neither row makes SetData fail, and the row after
  // them still sets the cost to 77.
  ASSERT_TRUE(reader.SetData("male", std::string(kHeader) +
                                         "0,37,Stomach,5,1,1,40\n"
                                         "0,999,Nothing,5,1,1,40\n"
                                         "0,0,Stomach,77,1,1,40\n"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Not found : FEMALE_STOMACH"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "Not found : 999"));
  EXPECT_EQ(Male(0).cost(), 77);
  EXPECT_EQ(catalogue.modelInfos[1]->validationsData[0]->cost(), 10) << "the female stomach is not touched";
}

TEST_F(SetRemoteDataTest, WindowsLineEndsAndBlankLinesAreRead) {
  // A carriage return left on a row would end up in its last column, so the limit of 12 shows that
  // it is dropped. Blank lines are not counted as rows with missing columns.
  ASSERT_TRUE(reader.SetData("female", "index,enumIndex,name,cost,baseMul,boost,maxLimit\r\n\r\n"
                                       "3,74,Handbag,1k,0.5,8,12\r\n\r\n"));
  const BaseValidation& handbag = *catalogue.modelInfos[1]->validationsData[1];
  EXPECT_EQ(handbag.cost(), 1000);
  EXPECT_EQ(handbag.cellMaxLimit(), 12);
  EXPECT_EQ(handbag.baseCostMultiplier(), 0.5F);
}

struct BadTable {
  const char* what;
  const char* rows;     // after the header, which is line 1
  const char* message;  // part of the one error line
  friend std::ostream& operator<<(std::ostream& os, const BadTable& c) { return os << c.what; }
};

class RejectedTableTest : public SetRemoteDataTest, public testing::WithParamInterface<BadTable> {};

TEST_P(RejectedTableTest, IsRefusedWholeWithOneLineNamingTheTableAndTheLine) {
  testsupport::LogCapture log;
  EXPECT_FALSE(reader.SetData("male", std::string(kHeader) + "0,0,Stomach,55,9,9,99\n" + GetParam().rows));
  // One fault gives one error line, and the at(0) below needs that line to exist.
  ASSERT_EQ(log.Count(platform::LogLevel::Error), 1);
  const std::string line = log.lines().at(0).message;
  EXPECT_NE(line.find("balance table 'male'"), std::string::npos) << line;
  EXPECT_NE(line.find(GetParam().message), std::string::npos) << line;
  EXPECT_NE(line.find("table not applied"), std::string::npos) << line;
  // The good row before the faulty one is not applied either.
  EXPECT_EQ(Male(0).cost(), 10);
  EXPECT_EQ(Male(0).cellMaxLimit(), 40);
}

// A limit must be a whole number, so 40.5 is refused there, although an amount such as 2.5 in the
// cost column would be rounded. An empty amount is a fault and does not count as zero.
INSTANTIATE_TEST_SUITE_P(Faults, RejectedTableTest, testing::Values(
    BadTable{"missing columns", "1,1,Lungs,10\n", "line 3 has 4 columns, expected 7"},
    BadTable{"integer that does not parse", "1,one,Lungs,10,1,1,40\n", "line 3, column 1 (enumIndex)"},
    BadTable{"fractional limit", "1,1,Lungs,10,1,1,40.5\n", "line 3, column 6 (maxLimit)"},
    BadTable{"float that does not parse", "1,1,Lungs,10,fast,1,40\n", "line 3, column 4 (baseMul)"},
    BadTable{"amount that does not parse", "1,1,Lungs,1..2,1,1,40\n", "line 3, column 3 (cost)"},
    BadTable{"empty amount", "1,1,Lungs,,1,1,40\n", "line 3, column 3 (cost)"},
    BadTable{"unknown suffix", "1,1,Lungs,10,1,3x,40\n", "unknown magnitude suffix \"x\""},
    BadTable{"suffix in other case", "1,1,Lungs,7Thousand,1,1,40\n", "unknown magnitude suffix \"Thousand\""},
    BadTable{"amount beyond 64 bits", "1,1,Lungs,1sx,1,1,40\n", "is out of range"}),
                         testsupport::CaseNames());

TEST_F(SetRemoteDataTest, ATableNoModelTakesIsRefused) {
  testsupport::LogCapture log;
  EXPECT_FALSE(reader.SetData("elf", std::string(kHeader) + "0,0,Stomach,55,9,9,99\n"));
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "balance table 'elf'"));
  EXPECT_EQ(Male(0).cost(), 10);
}

TEST_F(SetRemoteDataTest, ModelsNamingOneTableAllTakeIt) {
  // Changed before a second reader is built, because the fixture's reader was made while the two
  // models still named different tables.
  catalogue.modelInfos[1]->balanceTable = "male";
  SetRemoteData shared = SetRemoteData::FromCatalogue(catalogue);
  ASSERT_EQ(shared.modelElementsData.size(), 1U);
  testsupport::LogCapture log;
  // The row for element 37 is an error when the male model alone takes this table; here the female
  // model takes it too, so the row finds its element and nothing is logged.
  ASSERT_TRUE(shared.SetData("male", std::string(kHeader) + "0,37,Stomach,5,1,1,40\n0,0,Stomach,77,1,1,40\n"));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_EQ(catalogue.modelInfos[1]->validationsData[0]->cost(), 5);
  EXPECT_EQ(Male(0).cost(), 77);
}

TEST_F(SetRemoteDataTest, ANewDefaultProductionReachesOnlyElementsNeverSaved) {
  testsupport::DataStore store;
  Male(1).Init();
  Male(1).LoadData();
  Male(1).SaveData();  // lungs were played: production 20 saved
  // The table arrives after the lungs were saved and before the stomach was ever loaded. It offers
  // 3 and 30 as new defaults: the stomach takes the 3, while the lungs keep their saved 20.
  ASSERT_TRUE(reader.SetData("male", std::string(kHeader) + "0,0,Stomach,10,1,3,40\n1,1,Lungs,10,1,30,60\n"));
  for (std::size_t i = 0; i < 2; ++i) {
    Male(i).Init();
    Male(i).LoadData();
  }
  EXPECT_EQ(Male(0).cellsBoostPerUpgrade, Decimal(3));
  EXPECT_EQ(Male(1).cellsBoostPerUpgrade, Decimal(20));
}

}  // namespace
