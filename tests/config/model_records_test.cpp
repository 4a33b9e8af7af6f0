/*
 * Checks how the model and shop records turn configured text into values. Amount texts go through
 * the price and offer accessors, which answer unreadable text with a fixed amount instead of
 * failing. Lists are read from JSON and searched by model, and the address table is decoded
 * against the table names the caller passes in. The address table is strict: one bad member
 * refuses the whole value.
 */
#include "config/model_records.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "config/cell_shop_by_diamonds_setting.h"
#include "support/case_name.h"

namespace {

// Shared by both amount suites; value and exp are the two parts expected back, compared
// separately.
struct AmountCase {
  std::string text;
  double value;
  int exp;
};
std::ostream& operator<<(std::ostream& out, const AmountCase& c) { return out << '"' << c.text << '"'; }

class ModelUnlockPriceTest : public testing::TestWithParam<AmountCase> {};

TEST_P(ModelUnlockPriceTest, CellPriceReadsTheSavedAmountFormOrANeverPaidPrice) {
  ModelUnlockPrice price;
  price.currencyValue = GetParam().text;
  EXPECT_EQ(price.cellPrice().Value(), GetParam().value);
  EXPECT_EQ(price.cellPrice().Exp(), GetParam().exp);
}

// Unreadable texts give 1 with exponent 100000, a price so large that a broken configuration
// cannot make a model cheap.
INSTANTIATE_TEST_SUITE_P(Texts, ModelUnlockPriceTest,
                         testing::Values(AmountCase{"2-15", 2, 15}, AmountCase{"1.5-3", 1.5, 3},
                                         AmountCase{"1,12", 1, 100000}, AmountCase{"", 1, 100000},
                                         AmountCase{"x-y", 1, 100000}, AmountCase{"2:15", 1, 100000},
                                         AmountCase{"1,5-3", 1, 100000}),
                         testsupport::CaseNames());

class CellShopAmountTest : public testing::TestWithParam<AmountCase> {};

// The 50 is only a filler diamond price; the amount is read from the text alone.
TEST_P(CellShopAmountTest, GetCurrencyReadsTheSavedAmountFormOrAHundred) {
  const CellShopByDiamondsSetting::Data offer{GetParam().text, 50};
  EXPECT_EQ(offer.GetCurrency().Value(), GetParam().value);
  EXPECT_EQ(offer.GetCurrency().Exp(), GetParam().exp);
}

// The fallback here is 1 with exponent 2, which is 100, so a broken offer still grants a small
// amount.
INSTANTIATE_TEST_SUITE_P(Texts, CellShopAmountTest,
                         testing::Values(AmountCase{"5-12", 5, 12}, AmountCase{"1,8", 1, 2}, AmountCase{"", 1, 2},
                                         AmountCase{"a-1", 1, 2}, AmountCase{"3:4", 1, 2}),
                         testsupport::CaseNames());

// Only the first and last offers are compared, which together with the count pins both ends of the
// list. The JSON check also fixes the member names and their order.
TEST(CellShopByDiamondsSettingTest, TheBuiltInOffersAreSixInDisplayOrder) {
  const CellShopByDiamondsSetting offers = CellShopByDiamondsSetting::GetDefault();
  ASSERT_EQ(offers.dataArray.size(), 6U);
  EXPECT_EQ(platform::json::Write(offers.dataArray.front()), R"({"cellAmount":"1,8","diamondsPrice":50})");
  EXPECT_EQ(offers.dataArray.back().cellAmount, "9,12");
  EXPECT_EQ(offers.dataArray.back().diamondsPrice, 1250);
}

// Alien is listed twice, with orders 5 and 9, and the earlier entry wins. A model without an entry
// gives nullopt from OrderOf and a null pointer from Find, so callers must check before use.
TEST(ModelRecordsTest, TheFirstEntryOfAModelIsItsEntry) {
  const auto order = platform::json::Read<ModelSortingOrder>(
      R"({"datas":[{"modelType":2,"order":5},{"modelType":2,"order":9},{"modelType":0,"order":1}]})");
  EXPECT_EQ(order.OrderOf(ModelType::Alien), 5);
  EXPECT_EQ(order.OrderOf(ModelType::Yeti), std::nullopt);

  // The second entry leaves out modelUnlockType and the list still reads, so that member is
  // optional.
  const auto prices = platform::json::Read<ModelUnlockPriceData>(
      R"({"data":[{"modelType":3,"diamondsPrice":7,"modelUnlockType":2},{"modelType":3,"diamondsPrice":8}]})");
  ASSERT_NE(prices.Find(ModelType::Cyborg), nullptr);
  EXPECT_EQ(prices.Find(ModelType::Cyborg)->diamondsPrice, 7);
  EXPECT_EQ(prices.Find(ModelType::Cyborg)->modelUnlockType, ModelUnlockType::Diamond);
  EXPECT_EQ(prices.Find(ModelType::Male), nullptr);
}

// The titles of the shipped catalogue's tables, the members deployed values use.
const std::vector<std::string> kSevenTables = {"male", "female", "alien", "cyborg", "zombie", "yeti", "mermaid"};

// Holds a null address and a member that is no table, so one value serves both the lenient and the
// strict cases.
constexpr const char* kAllAddresses =
    R"({"male":"m","female":"f","alien":"a","cyborg":"c","zombie":"z","yeti":"y","mermaid":null,"extra":1})";

// Address returns a pointer: a null member yields a pointer to an empty text, while a name outside
// the tables yields a null pointer.
TEST(ModelUrlConfigTest, DecodesAnAddressPerTableAndIgnoresFurtherMembers) {
  const ModelUrlConfig config = ModelUrlConfig::Decode(kAllAddresses, kSevenTables);
  ASSERT_EQ(config.addresses.size(), 7U);
  EXPECT_EQ(*config.Address("male"), "m");
  EXPECT_EQ(*config.Address("zombie"), "z");
  EXPECT_EQ(*config.Address("yeti"), "y");
  EXPECT_EQ(*config.Address("mermaid"), "") << "null is no address";
  EXPECT_EQ(config.Address("extra"), nullptr);
}

TEST(ModelUrlConfigTest, TheMembersAreTheCataloguesTables) {
  // A catalogue of two models needs only their members, whatever else the value holds.
  const std::vector<std::string> two = {"female", "male"};
  const ModelUrlConfig config = ModelUrlConfig::Decode(R"({"male":"m","female":"f"})", two);
  EXPECT_EQ(config.addresses.size(), 2U);
  EXPECT_EQ(*config.Address("female"), "f");
  // "alien" is present in the value, but it is not among the tables asked for, so it is not kept.
  EXPECT_EQ(ModelUrlConfig::Decode(kAllAddresses, two).Address("alien"), nullptr);
  // Another model's table is required once the catalogue names it.
  const std::vector<std::string> robot = {"male", "robot"};
  // Written out by hand because the message matters too: it must name the missing member.
  try {
    ModelUrlConfig::Decode(kAllAddresses, robot);
    FAIL() << "decoded without the robot's table";
  } catch (const std::invalid_argument& error) {
    EXPECT_STREQ(error.what(), "member 'robot' is missing");
  }
}

// In turn: "mermaid" is absent, "female" is a number, the value is an array, and the text is not
// JSON. A null member passes, but an absent one does not.
TEST(ModelUrlConfigTest, AMissingOrNonTextMemberRefusesTheWholeValue) {
  for (const char* text : {R"({"male":"m","female":"f","alien":"a","cyborg":"c","zombie":"z","yeti":"y"})",
                           R"({"male":"m","female":2,"alien":"a","cyborg":"c","zombie":"z","yeti":"y","mermaid":""})",
                           "[1,2]", "not json"}) {
    EXPECT_ANY_THROW(ModelUrlConfig::Decode(text, kSevenTables)) << text;
  }
}

}  // namespace
