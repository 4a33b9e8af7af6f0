/*
 * Tests the remote configuration sections without a service or network: remote texts are put
 * straight into a value source, the sections run through their three phases, and the outcome is
 * read from the GameConfig record, the prefs and the captured log. The fixture's Apply drives the
 * phases, and tables of cases feed it one remote value at a time together with the error expected.
 * The remaining tests hold the built-in content and the numeric bounds to the same rules, and
 * compare the bounds with the architecture page.
 */
#include "config/remote_config_sections.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "config/built_in_resource_names.h"
#include "config/config_manager.h"
#include "config/record_bounds.h"
#include "core/numbers/number_pattern.h"
#include "platform/files/built_in_resources.h"
#include "platform/log/log.h"
#include "platform/prefs/prefs.h"
#include "support/catalogue.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"

namespace {

using platform::LogLevel;

// The service as the sections see it: registered defaults, overlaid by the
// remote values in force.
using FakeRemoteValues = DictionaryValueSource;

class RemoteConfigSectionsTest : public testing::Test {
 protected:
  // The sections reach their record through ConfigManager, so each test registers a new one there
  // and reads the results from config_.
  void SetUp() override { ConfigManager::Instance().AddConfig(config_); }

  // The three phases over every section, with these remote values in force.
  void Apply(std::map<std::string, std::string> remote) {
    // All sections finish one phase before the next begins. The first phase fills
    // values_.defaults, which the last one falls back on for keys without a remote value.
    const auto sections = MakeRemoteConfigSections(context_);
    for (const auto& section : sections) section->BeforeRemoteConfigFetch(values_.defaults);
    RemoteConfigDictionary unused;
    for (const auto& section : sections) section->AfterRemoteConfigFetchButNotActivated(unused);
    // Set between the second and third phase, so that the remote values come into force only after
    // the step that runs before activation.
    values_.remote = std::move(remote);
    for (const auto& section : sections) section->AfterRemoteConfigFetch(unused);
  }

  testsupport::TempDir dir_;
  testsupport::LogCapture log_;
  // The store lies inside dir_, which is declared earlier and so outlives it.
  platform::Prefs prefs_{dir_.path() / "prefs.sqlite"};
  platform::BuiltInResources resources_{QUILLORY_CONTENT_DIR};
  FakeRemoteValues values_;
  // Has to refer to values_, not hold a copy: Apply fills the defaults and remote values long
  // after this member was built, and the sections must see them.
  RemoteConfigSectionContext context_{values_, prefs_, resources_,
                                      testsupport::ContentCatalogue().BalanceTableTitles()};
  std::shared_ptr<GameConfig> config_ = std::make_shared<GameConfig>();
};

// ElementsAre compares the order as well as the names, so adding or moving a section means
// changing this list. There are twelve sections for thirteen keys, because
// RemoteConfigForLevelAndCircleBonus handles two.
TEST_F(RemoteConfigSectionsTest, SectionsRunInTheirFixedOrder) {
  std::vector<std::string> names;
  for (const auto& section : MakeRemoteConfigSections(context_)) names.emplace_back(section->Name());
  EXPECT_THAT(names, testing::ElementsAre(
                         "RemoteConfig2xSpeed", "RemoteConfigABTest", "RemoteConfigContentPack", "RemoteConfigDNA",
                         "RemoteConfigForLevelAndCircleBonus", "RemoteConfigGameDefaultSettings",
                         "RemoteConfigModelPrice", "RemoteConfigModelSortingOrder", "RemoteConfigModelValues",
                         "RemoteConfigShopScreen", "RemoteConfigTimeTravel", "RemoteConfigWelcomeScreen"));
}

TEST_F(RemoteConfigSectionsTest, EveryKeyIsRegisteredWithItsBuiltInDefault) {
  Apply({});
  std::vector<std::string> keys;
  for (const auto& [key, value] : values_.defaults) keys.push_back(key);
  // The set has to match exactly but in any order; a key registered in addition fails the test
  // just as a missing one does.
  EXPECT_THAT(keys, testing::UnorderedElementsAre(
                        "SPEED_2X", "ab_test_variant", "ASSET_BUNDLE", "DNA_SETTINGS", "LEVEL_UP_SYSTEM",
                        "BONUSES_SYSTEM", "GAME_DEFAULT_SETTINGS", "MODEL_PRICE", "MODEL_ORDER", "MODEL_CSV_VALUES",
                        "CELL_USING_DIAMONDS", "TIME_TRAVEL_VALUE", "WELCOME_SCREEN_SETTINGS"));
  // The member names are what a remote value must use.
  EXPECT_EQ(values_.defaults["SPEED_2X"], R"({"enable":true,"increase_timer_value_by_for_2x":160})");
  EXPECT_EQ(values_.defaults["DNA_SETTINGS"], R"({"dna_upgrade_ad_interval":4})");
  // The text does not mention default_cell_production_on_free_cell; a remote value for that member
  // is ignored, as one of the cases below shows.
  EXPECT_EQ(values_.defaults["GAME_DEFAULT_SETTINGS"],
            R"({"diamonds_get_value_using_ad":5,"default_cell_generaion_per_second":1,)"
            R"("default_cell_in_game_starting":100,"default_free_user_diamonds_count":10,)"
            R"("time_travel_value_using_ad":300})");
  EXPECT_EQ(values_.defaults["TIME_TRAVEL_VALUE"],
            R"({"time_travel_value":[1000,5000,12000,30000],"time_travel_diamond_price":[15,45,80,150],)"
            R"("time_travel_value_using_ad":150})");
  EXPECT_EQ(values_.defaults["ab_test_variant"], "A");
  // The default is the resource text itself, character for character, not a record written out
  // again.
  EXPECT_EQ(values_.defaults["MODEL_PRICE"], resources_.Text(BuiltInResourceNames::ModelPrice));
  EXPECT_THAT(values_.defaults["LEVEL_UP_SYSTEM"], testing::HasSubstr(R"("enable":true)"));
  // The key is spelled "eanble" in the text too, so a remote value must use that spelling to be
  // read.
  EXPECT_THAT(values_.defaults["BONUSES_SYSTEM"], testing::HasSubstr(R"("eanble":true)"));
}

TEST_F(RemoteConfigSectionsTest, WithNoRemoteValueEverySectionHoldsItsBuiltInDefault) {
  Apply({});
  const GameConfig& c = *config_;
  EXPECT_TRUE(c.speed2XConfig.enable);
  EXPECT_TRUE(c.levelUpMechanismConfig.enable);
  EXPECT_EQ(c.levelUpMechanismConfig.level_progression_time, 35.0F);
  EXPECT_TRUE(c.bonusSystemConfig.eanble);
  EXPECT_EQ(c.bonusSystemConfig.bonuses_speed_power, 1.1F);
  // The six rows come from the registered default text, which is applied like a remote value. A
  // freshly made record has none, which is why the cases with a refused shop value expect an empty
  // list.
  EXPECT_EQ(c.cellUsingDiamonds.dataArray.size(), 6U);
  EXPECT_EQ(c.modelSoringOrder.datas.size(), 7U);
  EXPECT_EQ(c.modelUnlockPriceData.data.size(), 6U);
  EXPECT_FALSE(c.contentPackData.assetInfoForModels.empty());
  ASSERT_TRUE(c.modelUrlConfig.has_value());
  EXPECT_EQ(c.gameDefaultSettings.default_cell_in_game_starting, 100);
  EXPECT_EQ(c.welcomeScreenConfig.max_offline_cell_capacity, 120);
  // The variant goes to the prefs, not into the GameConfig record.
  EXPECT_EQ(prefs_.GetString("ab_test_variant"), "A");
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

// A case overrides a single key; the other sections run on their registered defaults, so any error
// line must come from that key.
struct SectionCase {
  std::string name;
  std::string key;
  std::string value;
  std::string expectedError;  // empty: no error line at all
  std::function<void(const GameConfig&, const platform::Prefs&)> check;
};
std::ostream& operator<<(std::ostream& out, const SectionCase& c) { return out << c.name; }

class RemoteValueTest : public RemoteConfigSectionsTest, public testing::WithParamInterface<SectionCase> {};

TEST_P(RemoteValueTest, IsAppliedOrFallsBack) {
  const SectionCase& c = GetParam();
  // Runs the full sequence for all sections, not just the one under test, so a case also shows
  // that the others stay quiet.
  Apply({{c.key, c.value}});
  if (c.expectedError.empty()) {
    EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  } else {
    // One matching line and a count of one together rule out that a bad value is reported twice or
    // sets off a second error elsewhere.
    EXPECT_TRUE(log_.Has(LogLevel::Error, c.expectedError));
    EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  }
  c.check(*config_, prefs_);
}

// Leaves out the mermaid on purpose: with the full catalogue a single missing title refuses the
// set.
constexpr const char* kSixAddresses =
    R"({"male":"http://127.0.0.1/m.csv","female":"f","alien":"a","cyborg":"c","zombie":"z","yeti":"y"})";

// Covers valid texts, texts that are not JSON, members of the wrong type and values outside their
// limits. What remains after a refusal differs by section: most keep a default record, while some
// read a built-in resource, keep an empty list or switch a feature off.
const SectionCase kSectionCases[] = {
    {"Speed2xValid", "SPEED_2X", R"({"enable":false})", "",
     [](const GameConfig& c, const auto&) {
       // A member that the remote object leaves out keeps its default, here 160, while the one it
       // gives is applied.
       EXPECT_FALSE(c.speed2XConfig.enable);
       EXPECT_EQ(c.speed2XConfig.increase_timer_value_by_for_2x, 160);
     }},
    {"Speed2xNotJson", "SPEED_2X", "{oops", "Remote config, Invalid Data RemoteConfig2xSpeed",
     [](const GameConfig& c, const auto&) { EXPECT_TRUE(c.speed2XConfig.enable); }},
    {"Speed2xWrongMemberType", "SPEED_2X", R"({"enable":false,"increase_timer_value_by_for_2x":"ten"})",
     "Remote config, Invalid Data RemoteConfig2xSpeed",
     [](const GameConfig& c, const auto&) { EXPECT_TRUE(c.speed2XConfig.enable); }},
    {"DnaValid", "DNA_SETTINGS", R"({"dna_upgrade_ad_interval":7,"unknown":[1]})", "",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.dNASettings.dna_upgrade_ad_interval, 7); }},
    {"DnaInvalid", "DNA_SETTINGS", "7", "Remote config, Invalid Data RemoteConfigDNA",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.dNASettings.dna_upgrade_ad_interval, 4); }},
    {"GameDefaultsIgnoreTheFreeCellAmount", "GAME_DEFAULT_SETTINGS",
     R"({"default_cell_in_game_starting":5,"default_cell_production_on_free_cell":3})", "",
     [](const GameConfig& c, const auto&) {
       EXPECT_EQ(c.gameDefaultSettings.default_cell_in_game_starting, 5);
       // The remote 3 is not taken over although the starting amount in the same object is.
       EXPECT_EQ(c.gameDefaultSettings.default_cell_production_on_free_cell, MyCurrency::Decimal(100));
     }},
    {"TimeTravelValid", "TIME_TRAVEL_VALUE",
     R"({"time_travel_value":[1,2],"time_travel_diamond_price":[3,4],"time_travel_value_using_ad":9})", "",
     [](const GameConfig& c, const auto&) {
       // Lists are replaced as a whole: two jumps and two prices take the place of the four of
       // each in the default.
       EXPECT_EQ(c.timeTravelConfig.time_travel_value, (std::vector<std::int32_t>{1, 2}));
       EXPECT_EQ(c.timeTravelConfig.time_travel_diamond_price, (std::vector<std::int32_t>{3, 4}));
       EXPECT_EQ(c.timeTravelConfig.time_travel_value_using_ad, 9);
     }},
    // Two jumps against four prices would price a button past its list.
    {"TimeTravelListsOfDifferentLengths", "TIME_TRAVEL_VALUE",
     R"({"time_travel_value":[1,2],"time_travel_value_using_ad":9})",
     "Remote config, Invalid Data RemoteConfigTimeTravel: time_travel_value lists 2 jumps and "
     "time_travel_diamond_price 4 prices; the default is kept",
     [](const GameConfig& c, const auto&) {
       // The remote object gives two jumps and no prices, so the four prices of the error text are
       // the default ones. The valid 9 is lost along with the rest, unlike a single number out of
       // bounds, which costs only its own member.
       EXPECT_EQ(c.timeTravelConfig.time_travel_value.size(), 4U);
       EXPECT_EQ(c.timeTravelConfig.time_travel_value_using_ad, 150) << "the whole record is refused";
     }},
    {"TimeTravelNegativePrice", "TIME_TRAVEL_VALUE", R"({"time_travel_diamond_price":[15,-45,80,150]})",
     "time_travel_diamond_price holds -45",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.timeTravelConfig.time_travel_diamond_price[1], 45); }},
    {"ShopRowFree", "CELL_USING_DIAMONDS",
     R"({"dataArray":[{"cellAmount":"1-8","diamondsPrice":50},{"cellAmount":"1-9","diamondsPrice":0},)"
     R"({"cellAmount":"1-9","diamondsPrice":5},{"cellAmount":"1-9","diamondsPrice":5},)"
     R"({"cellAmount":"1-9","diamondsPrice":5},{"cellAmount":"1-9","diamondsPrice":5},)"
     R"({"cellAmount":"1-9","diamondsPrice":5}]})",
     "Remote config, Invalid Data RemoteConfigShopScreen: dataArray[1].diamondsPrice 0 would give cells away",
     [](const GameConfig& c, const auto&) { EXPECT_TRUE(c.cellUsingDiamonds.dataArray.empty()); }},
    {"ShopRowUnreadable", "CELL_USING_DIAMONDS",
     R"({"dataArray":[{"cellAmount":"lots","diamondsPrice":50},{"cellAmount":"1-9","diamondsPrice":9},)"
     R"({"cellAmount":"1-9","diamondsPrice":5},{"cellAmount":"1-9","diamondsPrice":5},)"
     R"({"cellAmount":"1-9","diamondsPrice":5},{"cellAmount":"1-9","diamondsPrice":5},)"
     R"({"cellAmount":"1-9","diamondsPrice":5}]})",
     "dataArray[0].cellAmount \"lots\" is not an amount",
     [](const GameConfig& c, const auto&) { EXPECT_TRUE(c.cellUsingDiamonds.dataArray.empty()); }},
    {"WelcomeNegativeFactor", "WELCOME_SCREEN_SETTINGS", R"({"get_more_offline_energy_after_watching_ad":-1})",
     "get_more_offline_energy_after_watching_ad -1 is outside 0 to 100",
     [](const GameConfig& c, const auto&) {
       // The factor stays at its default of 0.5; -1 is not pulled up to the lower limit of 0.
       EXPECT_FLOAT_EQ(c.welcomeScreenConfig.get_more_offline_energy_after_watching_ad, 0.5F);
     }},
    {"DnaIntervalZero", "DNA_SETTINGS", R"({"dna_upgrade_ad_interval":0})", "dna_upgrade_ad_interval 0 is outside",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.dNASettings.dna_upgrade_ad_interval, 4); }},
    {"WelcomeInvalid", "WELCOME_SCREEN_SETTINGS", "[]", "Remote config, Invalid Data RemoteConfigWelcomeScreen",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.welcomeScreenConfig.max_offline_cell_capacity, 120); }},
    {"LevelUpNotJsonSwitchesTheBarOff", "LEVEL_UP_SYSTEM", "on",
     "Remote config, Invalid Data RemoteConfigForLevelAndCircleBonus",
     [](const GameConfig& c, const auto&) {
       // One section handles both keys but reads them separately, so a level-up text that is not
       // JSON leaves the bonuses on.
       EXPECT_FALSE(c.levelUpMechanismConfig.enable);
       EXPECT_TRUE(c.bonusSystemConfig.eanble);
     }},
    {"LevelUpWithoutItsSwitchIsOff", "LEVEL_UP_SYSTEM", R"({"level_reward":2})", "",
     [](const GameConfig& c, const auto&) {
       // Here a missing switch means off, though the registered default is on and the 2x speed
       // treats absent members differently. The rest of the object still applies, as the reward of
       // 2 shows.
       EXPECT_FALSE(c.levelUpMechanismConfig.enable);
       EXPECT_EQ(c.levelUpMechanismConfig.level_reward, 2.0F);
     }},
    {"BonusValid", "BONUSES_SYSTEM", R"({"eanble":true,"bonuses_frequency":5})", "",
     [](const GameConfig& c, const auto&) {
       EXPECT_TRUE(c.bonusSystemConfig.eanble);
       EXPECT_EQ(c.bonusSystemConfig.bonuses_frequency, 5.0F);
     }},
    {"BonusInvalid", "BONUSES_SYSTEM", "", "Remote config, Invalid Data RemoteConfigForLevelAndCircleBonus",
     [](const GameConfig& c, const auto&) {
       // An empty text is not valid JSON, so it counts as a bad value and not as an absent one.
       EXPECT_FALSE(c.bonusSystemConfig.eanble);
       EXPECT_TRUE(c.levelUpMechanismConfig.enable);
     }},
    {"ModelPriceValid", "MODEL_PRICE", R"({"data":[{"modelType":2,"currencyValue":"2-15"}]})", "",
     [](const GameConfig& c, const auto&) {
       ASSERT_EQ(c.modelUnlockPriceData.data.size(), 1U);
       // The part after the dash is the exponent, so "2-15" gives 15. A leading minus makes the
       // price negative, as in "-1-8", which is refused.
       EXPECT_EQ(c.modelUnlockPriceData.data[0].cellPrice().Exp(), 15);
     }},
    {"ModelPriceInvalidReadsTheBuiltInPrices", "MODEL_PRICE", "nope",
     "Remote config, Invalid Data RemoteConfigModelPrice",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.modelUnlockPriceData.data.size(), 6U); }},
    {"ModelPriceNegativeDiamondsReadsTheBuiltInPrices", "MODEL_PRICE",
     R"({"data":[{"modelType":1,"diamondsPrice":-5,"currencyValue":"1-8"}]})",
     "data[0].diamondsPrice -5 is outside 0 to 1000000",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.modelUnlockPriceData.data.size(), 6U); }},
    {"ModelPriceNegativeCellsReadsTheBuiltInPrices", "MODEL_PRICE",
     R"({"data":[{"modelType":1,"diamondsPrice":5,"currencyValue":"-1-8"}]})",
     "data[0].currencyValue \"-1-8\" is a negative price",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.modelUnlockPriceData.data.size(), 6U); }},
    {"ModelOrderValid", "MODEL_ORDER", R"({"datas":[{"modelType":6,"order":0}]})", "",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.modelSoringOrder.OrderOf(ModelType::Mermaid), 0); }},
    {"ModelOrderInvalidKeepsTheBuiltInOrder", "MODEL_ORDER", R"({"datas":5})",
     "Remote config, Invalid Data RemoteConfigModelSortingOrder",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.modelSoringOrder.datas.size(), 7U); }},
    {"ShopValid", "CELL_USING_DIAMONDS", R"({"dataArray":[{"cellAmount":"3-4","diamondsPrice":1}]})", "",
     [](const GameConfig& c, const auto&) {
       // A valid list replaces the default of six rows even when it is shorter.
       ASSERT_EQ(c.cellUsingDiamonds.dataArray.size(), 1U);
       EXPECT_EQ(c.cellUsingDiamonds.dataArray[0].GetCurrency().Exp(), 4);
     }},
    {"ShopInvalidKeepsTheRecord", "CELL_USING_DIAMONDS", "{", "Remote config, Invalid Data RemoteConfigShopScreen",
     [](const GameConfig& c, const auto&) { EXPECT_TRUE(c.cellUsingDiamonds.dataArray.empty()); }},
    {"ContentPackValid", "ASSET_BUNDLE", R"({"assetInfoForModels":[{"modelType":4,"assetBundleUrl":"u"}]})", "",
     [](const GameConfig& c, const auto&) {
       // One remote entry replaces the six of the built-in list; the two are not merged.
       ASSERT_EQ(c.contentPackData.assetInfoForModels.size(), 1U);
       EXPECT_EQ(c.contentPackData.assetInfoForModels[0].assetBundleUrl, "u");
     }},
    {"ContentPackInvalidReadsTheBuiltInList", "ASSET_BUNDLE", "x",
     "Remote config, Invalid Data RemoteConfigContentPack",
     [](const GameConfig& c, const auto&) { EXPECT_EQ(c.contentPackData.assetInfoForModels.size(), 6U); }},
    {"ModelValuesValid", "MODEL_CSV_VALUES",
     R"({"male":"m","female":"f","alien":"a","cyborg":"c","zombie":"z","yeti":"y","mermaid":"w"})", "",
     [](const GameConfig& c, const auto&) {
       // These texts are not fetched, so plain letters will do; the section passes each on under
       // its title.
       ASSERT_TRUE(c.modelUrlConfig);
       EXPECT_EQ(*c.modelUrlConfig->Address("yeti"), "y");
       EXPECT_EQ(*c.modelUrlConfig->Address("mermaid"), "w");
     }},
    {"ModelValuesLackingMermaidUseEveryBuiltInAddress", "MODEL_CSV_VALUES", kSixAddresses, "'mermaid' is missing",
     [](const GameConfig& c, const auto&) {
       // Neither the male nor the female address from the remote text survives. Mixing remote and
       // built-in addresses is ruled out by taking all of them from the built-in text.
       ASSERT_TRUE(c.modelUrlConfig);
       EXPECT_EQ(*c.modelUrlConfig->Address("male"), "");
       EXPECT_EQ(*c.modelUrlConfig->Address("female"), "");
     }},
    {"AbTestVariantIsSaved", "ab_test_variant", "B", "",
     [](const GameConfig&, const platform::Prefs& prefs) { EXPECT_EQ(prefs.GetString("ab_test_variant"), "B"); }},
};

INSTANTIATE_TEST_SUITE_P(Sections, RemoteValueTest, testing::ValuesIn(kSectionCases),
                         [](const testing::TestParamInfo<SectionCase>& info) { return info.param.name; });

TEST_F(RemoteConfigSectionsTest, TheVariantIsSavedWhenEveryOtherValueIsInvalid) {
  std::map<std::string, std::string> remote;
  // Twelve keys, everything except the variant. No text among them is valid JSON, so each section
  // has to cope with a failure of its own while the others carry on.
  for (const char* key : {"SPEED_2X", "ASSET_BUNDLE", "DNA_SETTINGS", "LEVEL_UP_SYSTEM", "BONUSES_SYSTEM",
                          "GAME_DEFAULT_SETTINGS", "MODEL_PRICE", "MODEL_ORDER", "MODEL_CSV_VALUES",
                          "CELL_USING_DIAMONDS", "TIME_TRAVEL_VALUE", "WELCOME_SCREEN_SETTINGS"}) {
    remote[key] = "<garbage>";
  }
  remote["ab_test_variant"] = "B";
  Apply(remote);
  EXPECT_EQ(prefs_.GetString("ab_test_variant"), "B");
  // Ten names for eleven of the keys, as the level-up and bonus values are reported under one
  // section. The table addresses are checked apart because their error names the key.
  for (const char* section :
       {"RemoteConfig2xSpeed", "RemoteConfigContentPack", "RemoteConfigDNA", "RemoteConfigForLevelAndCircleBonus",
        "RemoteConfigGameDefaultSettings", "RemoteConfigModelPrice", "RemoteConfigModelSortingOrder",
        "RemoteConfigShopScreen", "RemoteConfigTimeTravel", "RemoteConfigWelcomeScreen"}) {
    EXPECT_TRUE(log_.Has(LogLevel::Error, std::string("Remote config, Invalid Data ") + section)) << section;
  }
  EXPECT_TRUE(log_.Has(LogLevel::Error, "MODEL_CSV_VALUES"));
  // The record still gets addresses, taken from the built-in text.
  EXPECT_TRUE(config_->modelUrlConfig.has_value());
}

TEST_F(RemoteConfigSectionsTest, TheTableAddressesHoldTheCataloguesTablesAlone) {
  // The titles are given in a different order from the remote object, and the five other tables
  // are left out. No error may follow, because completeness is judged by these titles alone.
  const RemoteConfigSectionContext twoModels{values_, prefs_, resources_, {"female", "male"}};
  RemoteConfigModelValues section(twoModels);
  values_.remote = {{"MODEL_CSV_VALUES", R"({"male":"m","female":"f"})"}};
  // Runs just the last phase. That is enough here since the remote value is set and no default is
  // needed.
  RemoteConfigDictionary unused;
  section.AfterRemoteConfigFetch(unused);
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  ASSERT_TRUE(config_->modelUrlConfig.has_value());
  // The comparator is part of the map's type, so the expected map has to name std::less<> as well
  // or the two could not be compared.
  EXPECT_EQ(config_->modelUrlConfig->addresses,
            (std::map<std::string, std::string, std::less<>>{{"female", "f"}, {"male", "m"}}));
}

TEST(BuiltInResourcesTest, TheBuiltInTextsReadAsTheirRecords) {
  const platform::BuiltInResources resources{QUILLORY_CONTENT_DIR};
  const auto prices = platform::json::Read<ModelUnlockPriceData>(resources.Text(BuiltInResourceNames::ModelPrice));
  for (const ModelUnlockPrice& price : prices.data) {
    // The check tells a price that did not read by its exponent, which is expected to lie below
    // 100000 for a real price.
    EXPECT_LT(price.cellPrice().Exp(), 100000) << price.modelName << " has no readable cell price";
  }
  const auto order = platform::json::Read<ModelSortingOrder>(resources.Text(BuiltInResourceNames::ModelOrder));
  for (ModelType model : kModelTypes) {
    // kModelTypes includes Unknown, which stands for no model and needs no place in the order.
    if (model != ModelType::Unknown) {
      EXPECT_TRUE(order.OrderOf(model).has_value()) << ToString(model);
    }
  }
  // Decode refuses a text that lacks one of the titles, so a model added to the catalogue also
  // needs an entry in this resource, even an empty one.
  EXPECT_NO_THROW(ModelUrlConfig::Decode(resources.Text(BuiltInResourceNames::ModelCsvUrl),
                                         testsupport::ContentCatalogue().BalanceTableTitles()));
  const auto packs = platform::json::Read<AssetInfoForModelWrapper>(resources.Text(BuiltInResourceNames::ContentPacks));
  for (const AssetInfoForModel& pack : packs.assetInfoForModels) {
    // The hash also names the folder of a cached pack, so a malformed one would affect more than
    // this list.
    EXPECT_EQ(pack.assetBundleHash.size(), 32U) << pack.modelName;
    EXPECT_FALSE(pack.prefabNames.empty()) << pack.modelName;
  }
}

TEST(BuiltInResourcesTest, AMissingResourceIsAnErrorNamingTheFile) {
  testsupport::TempDir empty;
  const platform::BuiltInResources resources{empty.path()};
  // The inner handler checks the message and throws again, so EXPECT_THROW can still check the
  // type. If nothing is thrown, the outer macro fails and the message check is skipped.
  EXPECT_THROW(
      {
        try {
          resources.Text(BuiltInResourceNames::ModelOrder);
        } catch (const std::runtime_error& error) {
          EXPECT_THAT(error.what(), testing::HasSubstr("ModelOrder.json"));
          throw;
        }
      },
      std::runtime_error);
}

}  // namespace

namespace {

// A number outside its record's bounds keeps the member's default with one
// error line; the rest of the value applies.
struct BoundsCase {
  std::string name;
  std::string key;
  std::string value;
  // Boils the record down to one number. Where a case has to prove two things, the function adds a
  // penalty or a weight, so that a single comparison with `expected` covers both.
  std::function<double(const GameConfig&)> read;
  double expected;
  std::string member;  // named by the error line
};

std::ostream& operator<<(std::ostream& out, const BoundsCase& c) { return out << c.name; }

class RemoteConfigBoundsTest : public RemoteConfigSectionsTest, public testing::WithParamInterface<BoundsCase> {};

TEST_P(RemoteConfigBoundsTest, AValueOutsideItsBoundsKeepsTheDefault) {
  const BoundsCase& c = GetParam();
  Apply({{c.key, c.value}});
  // The fallback must be the exact default, not the nearest limit, so the values are compared
  // without a tolerance.
  EXPECT_EQ(c.read(*config_), c.expected);
  EXPECT_EQ(log_.Count(LogLevel::Error), 1);
  EXPECT_TRUE(log_.Has(LogLevel::Error, "Remote config, Invalid Data ")) << c.name;
  EXPECT_TRUE(log_.Contains(c.member)) << c.name;
}

// The numbers range from slightly outside a limit to far beyond what an integer or float can hold.
// In ATimeJumpInAList a single bad entry costs the whole list: the fourth element is still the
// default 30000, whereas the remote list has two.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteConfigBoundsTest,
    testing::Values(
        BoundsCase{"LevelReward", "LEVEL_UP_SYSTEM", R"({"enable":true,"level_reward":1e38,"level_progression_time":20})",
                   [](const GameConfig& c) {
                     // Gives 150 when the bad reward fell back to its default and the valid time
                     // of 20 was applied. If the time had been dropped too, the result would be
                     // 1150.
                     return c.levelUpMechanismConfig.level_reward +
                            (c.levelUpMechanismConfig.level_progression_time == 20.0F ? 0 : 1000);
                   },
                   150, "level_reward 1E+38 is outside 0 to 1000000"},
        BoundsCase{"StartingCellsBeyondAnInteger", "GAME_DEFAULT_SETTINGS",
                   R"({"default_cell_in_game_starting":1e12,"diamonds_get_value_using_ad":7})",
                   [](const GameConfig& c) {
                     // The same scheme: 100 for the default starting cells, and 1100 if the valid
                     // 7 beside them had been lost.
                     return c.gameDefaultSettings.default_cell_in_game_starting +
                            (c.gameDefaultSettings.diamonds_get_value_using_ad == 7 ? 0 : 1000);
                   },
                   100, "default_cell_in_game_starting"},
        BoundsCase{"TimerIncrease", "SPEED_2X", R"({"enable":true,"increase_timer_value_by_for_2x":1e30})",
                   [](const GameConfig& c) { return c.speed2XConfig.increase_timer_value_by_for_2x; }, 160,
                   "increase_timer_value_by_for_2x"},
        BoundsCase{"Production", "GAME_DEFAULT_SETTINGS", R"({"default_cell_generaion_per_second":2147483647})",
                   [](const GameConfig& c) { return c.gameDefaultSettings.default_cell_generaion_per_second; }, 1,
                   "default_cell_generaion_per_second 2147483647"},
        BoundsCase{"ATimeJumpInAList", "TIME_TRAVEL_VALUE", R"({"time_travel_value":[10,-3]})",
                   [](const GameConfig& c) { return c.timeTravelConfig.time_travel_value.at(3); }, 30000,
                   "time_travel_value holds -3"},
        BoundsCase{"PackSize", "ASSET_BUNDLE", R"({"assetInfoForModels":[{"sizeInMB":1e82},{"sizeInMB":7}]})",
                   [](const GameConfig& c) {
                     // Both entries have to survive. The refused size reads as 0 and the second as
                     // 7, so 0 * 100 + 7 gives 7; an entry dropped from the list would make at(1)
                     // throw.
                     return c.contentPackData.assetInfoForModels.at(0).sizeInMB * 100 +
                            c.contentPackData.assetInfoForModels.at(1).sizeInMB;
                   },
                   7, "assetInfoForModels[0].sizeInMB"},
        BoundsCase{"AdvertInterval", "DNA_SETTINGS", R"({"dna_upgrade_ad_interval":0})",
                   [](const GameConfig& c) { return c.dNASettings.dna_upgrade_ad_interval; }, 4,
                   "dna_upgrade_ad_interval 0 is outside 1 to 1000"}),
    [](const auto& info) { return info.param.name; });

TEST(RemoteRecordBoundsTest, EveryDefaultLiesWithinItsBounds) {
  // A new record holds the defaults of the code; writing it out as JSON lets the bounds be checked
  // in the same form as a remote value.
  GameConfig defaults;
  const std::map<std::string_view, std::string> texts = {
      {"SPEED_2X", platform::json::Write(defaults.speed2XConfig)},
      {"LEVEL_UP_SYSTEM", platform::json::Write(defaults.levelUpMechanismConfig)},
      {"BONUSES_SYSTEM", platform::json::Write(defaults.bonusSystemConfig)},
      {"GAME_DEFAULT_SETTINGS", platform::json::Write(defaults.gameDefaultSettings)},
      {"TIME_TRAVEL_VALUE", platform::json::Write(defaults.timeTravelConfig)},
      {"WELCOME_SCREEN_SETTINGS", platform::json::Write(defaults.welcomeScreenConfig)},
      {"DNA_SETTINGS", platform::json::Write(defaults.dNASettings)},
  };
  const platform::BuiltInResources resources{QUILLORY_CONTENT_DIR};
  // These four take their defaults from a resource or from GetDefault, so checking a new
  // GameConfig would not cover them.
  const std::map<std::string_view, std::string> builtIn = {
      {"MODEL_ORDER", resources.Text(BuiltInResourceNames::ModelOrder)},
      {"MODEL_PRICE", resources.Text(BuiltInResourceNames::ModelPrice)},
      {"CELL_USING_DIAMONDS", platform::json::Write(CellShopByDiamondsSetting::GetDefault())},
      {"ASSET_BUNDLE", resources.Text(BuiltInResourceNames::ContentPacks)},
  };
  for (const RemoteRecordBounds& record : AllRemoteRecordBounds()) {
    // A key found in neither map makes at() throw, so a record that gains bounds also needs its
    // default text added above.
    const auto text = texts.contains(record.key) ? texts.at(record.key) : builtIn.at(record.key);
    nlohmann::ordered_json json = platform::json::Parse(text);
    // DropOutOfBounds works on the parsed text and reports what it took out; an empty report means
    // that every number of the default was within its limits.
    EXPECT_THAT(DropOutOfBounds(json, record.bounds), testing::IsEmpty()) << record.key;
  }
}

// docs/architecture.md carries the bounds as a table of "| `KEY` | `member` | lo | hi |" rows.
TEST(RemoteRecordBoundsTest, TheArchitecturePageListsEveryBound) {
  // If the page cannot be opened the text stays empty, no row is found, and each expected row then
  // fails below.
  std::ifstream page(std::string(QUILLORY_SOURCE_DIR) + "/docs/architecture.md");
  std::stringstream text;
  text << page.rdbuf();
  std::vector<std::string> documented;
  std::string line;
  while (std::getline(text, line)) {
    // Four columns make five bars, which sorts out rows of other tables on the page that also
    // begin with a code word.
    if (line.starts_with("| `") && std::count(line.begin(), line.end(), '|') == 5) documented.push_back(line);
  }
  std::vector<std::string> expected;
  for (const RemoteRecordBounds& record : AllRemoteRecordBounds()) {
    for (const MemberBounds& b : record.bounds) {
      // The row has to match to the character, including the spaces and the way FormatGeneral
      // writes numbers: limits of 1 and 1000 become the cells 1 and 1000, without separators.
      expected.push_back("| `" + std::string(record.key) + "` | `" + std::string(b.member) + "` | " +
                         MyCurrency::FormatGeneral(b.lo) + " | " + MyCurrency::FormatGeneral(b.hi) + " |");
    }
  }
  // Checked row by row, so a failure names the bound whose line is absent or differs.
  for (const std::string& row : expected) EXPECT_THAT(documented, testing::Contains(row));
}

}  // namespace
