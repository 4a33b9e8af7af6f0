/*
 * Runs whole launches of the game against a local HTTP server and checks which configuration and
 * data files each one ends up with. A test decides what the server answers, starts a Launch
 * through NextLaunch, steps frames until the game scene is active, and then reads the GameConfig
 * record, the saved addresses, the stored copies and the catalogue. The data folder outlives a
 * Launch, so a second NextLaunch finds what the first one saved; the tests for unchanged and
 * failed downloads rest on that. Settings and served content must be in place before the launch
 * they are meant for.
 */
#include "config/remote_config_manager.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "config/config_manager.h"
#include "config/content_pack_utility.h"
#include "config/data_file_encoding.h"
#include "config/remote_confg_data_file_download.h"
#include "core/data/data_manager.h"
#include "core/data/dna_database.h"
#include "core/data/model_catalogue_loader.h"
#include "core/game/game_manager.h"
#include "platform/audio/audio.h"
#include "platform/files/built_in_resources.h"
#include "platform/json/json_record.h"
#include "platform/log/my_debug.h"
#include "platform/net/net_services.h"
#include "platform/prefs/prefs.h"
#include "platform/sdk/ad_mediation_stand_in.h"
#include "scenes/loading_scene.h"
#include "services/ads/ads_manager.h"
#include "support/catalogue.h"
#include "support/engine_harness.h"
#include "support/file_text.h"
#include "support/fresh_run.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "ui/screens/loading_view.h"

namespace {

using platform::LogLevel;
using testsupport::HttpFault;

// Ends in a line break so that a test can append one row and have a complete table, as the retry
// test does with a cost of 888.
constexpr const char* kBalanceHeader = "index,enumIndex,name,cost,baseMul,boost,maxLimit\n";
// The male lungs (element type 1) at 777 cells.
constexpr const char* kMaleTable = "index,enumIndex,name,cost,baseMul,boost,maxLimit\n1,1,Lungs,777,2,3,60\n";
// A DNA table whose cap starts at 250.
constexpr const char* kDnaTable =
    "0,cap value,100,250,20,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "1,cap price,100,1.5,100,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n"
    "2,regeneration value,100,1,0.5,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "3,regeneration price,100,1.5,150,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n"
    "4,power value,100,0,0.5,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "5,power price,100,1.5,200,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n"
    "6,offline value,100,0.1,0.1,CostIncrementSystem.IncrementalCostCalculationSystemLinear\n"
    "7,offline price,100,1.5,100,CostIncrementSystem.IncrementalCostCalculationSystemExponential\n";

// One launch of the game up to its game scene, over a data folder that
// outlives it, as the next launch would find it.
class Launch {
 public:
  // The initialisers depend on the order of the members: net_ needs the harness's engine, and
  // services_ is filled from the prefs, the net services, the catalogue and the two members before
  // it, so it has to stay last.
  Launch(const std::filesystem::path& dataFolder, const platform::Settings& settings,
         const platform::BuiltInResources& resources, CharacterViseModelData catalogue)
      : prefs_(dataFolder / platform::Prefs::kFileName),
        net_(std::make_unique<platform::NetServices>(harness_.engine(), settings, dataFolder)),
        catalogue_(std::move(catalogue)),
        services_{.net = *net_,
                  .prefs = prefs_,
                  .resources = resources,
                  .settings = settings,
                  .adSdk = adSdk_,
                  .audio = &audio_,
                  .catalogue = catalogue_,
                  .dataFolder = dataFolder} {
    // DataManager::Get takes no store as an argument, so a test can read saved values only while a
    // Launch has its prefs attached here.
    DataManager::Attach(&prefs_);
    ContentPackUtility::Attach(&net_->archives());
  }
  ~Launch() {
    // The archives are reached through net_, so the pointer to them is cleared before net_ is
    // reset. The prefs are detached last, after the harness has shut down, so that a save made
    // during shutdown would still find a store.
    ContentPackUtility::Attach(nullptr);
    net_.reset();
    harness_.ShutDown();
    DataManager::Attach(nullptr);
  }

  platform::Scene GameScene() {
    // One object is enough: the sequence needs a scene to end in, and InGame recognises it by the
    // name "game".
    return {.name = "game", .build = [] { platform::GameObject::Create("Game"); }};
  }
  // Takes effect without a frame being stepped: the loading view tests look up their objects
  // straight after this call. Calling it again on the same Launch plays a reset within one run.
  void LoadLoadingScene() { harness_.engine().LoadScene(LoadingScene(services_, GameScene())); }
  bool InGame() { return harness_.engine().activeSceneName() == "game"; }

  // Frames, with a short pause for the local server, until the game scene
  // is in place.
  bool RunToGame() {
    // The limit of 5000 frames, each followed by a pause of at least a millisecond, makes a stuck
    // launch return false after some seconds instead of hanging the test program.
    for (int frame = 0; frame < 5000 && !InGame(); ++frame) {
      harness_.StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return InGame();
  }
  bool Run() {
    LoadLoadingScene();
    return RunToGame();
  }

  testsupport::EngineHarness& harness() { return harness_; }
  platform::Prefs& prefs() { return prefs_; }
  // Goes through the definitions in catalogue order and returns the first record of element type
  // 1, so the male model may stand anywhere in the list. The launch updates these same records, so
  // a cost of 777 here shows that the served table was handed over. The reference ends with this
  // Launch.
  const BaseValidation& MaleLungs() const {
    for (const auto& definition : catalogue_.modelInfos) {
      for (const auto& record : definition->validationsData) {
        if (record->elementType == static_cast<ElementType>(1)) return *record;
      }
    }
    throw std::logic_error("the catalogue has no male lungs");
  }

 private:
  // Declared first, so it is set up before the engine and the stores and torn down after them.
  testsupport::FreshRun fresh_;
  testsupport::EngineHarness harness_;
  platform::Prefs prefs_;
  // Held by pointer so that the destructor can end it before the harness shuts down, ahead of the
  // normal order of the members.
  std::unique_ptr<platform::NetServices> net_;
  platform::AdMediationStandIn adSdk_;
  platform::SilentAudio audio_;
  CharacterViseModelData catalogue_;
  LoadingSceneServices services_;
};

// Keeps one data folder and one server for all launches of a test. GoogleTest builds a new fixture
// for each test, so neither saved values nor served content carry over to the next.
class LoadingSequenceTest : public testing::Test {
 protected:
  LoadingSequenceTest() {
    settings_.adManager = "dummy";
    settings_.privacyPolicyUrl = "https://quillory.example/privacy";
    settings_.supportMail = "help@quillory.example";
  }

  // Serves the remote configuration; `values` is the JSON object's members.
  void ServeConfig(const std::string& values) {
    // Adds the outer braces itself, so `values` may be empty or a comma-separated list of members.
    // Calling it again replaces the object served at the same address, which a later launch then
    // fetches.
    server_.Serve("/config.json", "{" + values + "}", "application/json");
    settings_.remoteConfigUrl = server_.Url("/config.json");
  }
  // "MODEL_CSV_VALUES" with the male table at `male`, the others empty.
  static std::string MaleTableAt(const std::string& male) {
    // Returns a member list without braces, ready for ServeConfig. Callers that append
    // DNA_CSV_PATH start with a comma, and their raw literal leaves the quote of the value open,
    // which is why they end with a closing quote of their own.
    return R"("MODEL_CSV_VALUES": {"male":")" + male +
           R"(","female":"","alien":"","cyborg":"","zombie":"","yeti":"","mermaid":""})";
  }

  Launch& NextLaunch(CharacterViseModelData catalogue = testsupport::ContentCatalogue()) {
    // The old launch has to be gone before the new one is built: its destructor detaches the
    // shared stores and would otherwise cut off those the new constructor had just attached.
    launch_.reset();
    launch_ = std::make_unique<Launch>(data_.path(), settings_, resources_, std::move(catalogue));
    return *launch_;
  }
  // Looks the record up on each call, because a run puts a fresh GameConfig in place; a reference
  // kept from before that run is out of date afterwards.
  const GameConfig& Config() const { return *ConfigManager::Instance().GetConfig(); }
  // Reads "--" as long as no download of that file has succeeded. After a success it is the
  // address the stored copy came from, and a later failure leaves it unchanged.
  std::string SavedAddress(const std::string& title) { return DataManager::Get(SavedKeys::DataFileAddress(title)); }
  std::filesystem::path StoredCopy(const std::string& logicalName) const {
    // A test that plants or looks up a copy has to go through HexFileName too, since the logical
    // name is not the name on disk.
    return data_.path() / HexFileName(logicalName);
  }
  std::string StoredText(const std::string& logicalName) const {
    // When the copy does not decode, the marker text takes its place, so the comparison fails with
    // something readable to print.
    return FromBase64(testsupport::ReadText(StoredCopy(logicalName))).value_or("<not Base64>");
  }

  // The DNA record handed over is the one the built-in table gives.
  void ExpectBuiltInDnaTable() const {
    // Takes hold of the launch's record before the built-in table is read into a second
    // DNADatabase, and puts it back into the static afterwards, so the shared record is left as it
    // was found.
    const std::shared_ptr<CurrencyDNAConfigData> handed = DNADatabase::dnaDataStatic();
    ASSERT_NE(handed, nullptr);
    DNADatabase builtIn;
    ASSERT_TRUE(builtIn.SetData("built-in", resources_.File("tables/dna_values.csv")));
    DNADatabase::dnaDataStatic() = handed;
    // The two records were read separately, so their pointers differ by nature; a sample of four
    // fields from three of the groups is compared instead.
    EXPECT_EQ(handed->maxAmount.startingAmount, builtIn.dnaData->maxAmount.startingAmount);
    EXPECT_EQ(handed->maxAmount.valueCalculationFormula, builtIn.dnaData->maxAmount.valueCalculationFormula);
    EXPECT_EQ(handed->power.multiplierForPrice, builtIn.dnaData->power.multiplierForPrice);
    EXPECT_EQ(handed->regeneration.maxUpgradePossible, builtIn.dnaData->regeneration.maxUpgradePossible);
  }

  testsupport::TempDir data_;
  testsupport::HttpServer server_;
  // One capture covers every launch of a test, so an error count is the total over all of them.
  testsupport::LogCapture log_;
  platform::BuiltInResources resources_{QUILLORY_CONTENT_DIR};
  platform::Settings settings_;
  // The last member, so it is destroyed first, while the folder, server, resources and settings it
  // was built on still exist.
  std::unique_ptr<Launch> launch_;
};

// [no service, no network] ----------------------------------------------------

class OfflineLaunchTest : public LoadingSequenceTest, public testing::WithParamInterface<const char*> {};

// An empty address and one that refuses the connection end alike: the service counts as
// initialised and no error line is logged. An address with an unsuitable scheme is treated
// differently, as the next test shows.
TEST_P(OfflineLaunchTest, StartsOnTheBuiltInDefaultsAndFiles) {
  settings_.remoteConfigUrl = GetParam();
  ASSERT_TRUE(NextLaunch().Run());

  EXPECT_EQ(log_.Count(LogLevel::Error), 0) << "a fetch that cannot happen is a warning, nothing more";
  EXPECT_TRUE(log_.Contains("Game Continue With local value"));
  EXPECT_TRUE(RemoteConfigManager::IsRemoteServiceInitialized());
  EXPECT_FALSE(platform::MyDebug::IsDebugOn());
  ASSERT_NE(AdsManager::instance().get(), nullptr);
  EXPECT_TRUE(AdsManager::instance()->IsInitialized());

  EXPECT_TRUE(Config().levelUpMechanismConfig.enable);
  EXPECT_EQ(Config().modelSoringOrder.datas.size(), 7U);
  EXPECT_EQ(Config().gameSettings.privacy_policy_link, settings_.privacyPolicyUrl);
  EXPECT_EQ(Config().gameSettings.support_mail, settings_.supportMail);
  ASSERT_TRUE(Config().modelUrlConfig.has_value());
  // The built-in address of a table is empty, which asks for no download.
  EXPECT_EQ(*Config().modelUrlConfig->Address("male"), "");

  // A copy is stored even when nothing was downloaded: the built-in text in its Base64 form, with
  // "--" saved as its address.
  for (const ConfigInfo& entry : DataFileEntries(resources_, testsupport::ContentCatalogue())) {
    EXPECT_EQ(StoredText(entry.path), entry.defaultFile) << entry.title;
    EXPECT_EQ(SavedAddress(entry.title), "--") << entry.title;
  }
  ExpectBuiltInDnaTable();
}

INSTANTIATE_TEST_SUITE_P(NoService, OfflineLaunchTest, testing::Values("", "http://127.0.0.1:1/config.json"),
                         [](const testing::TestParamInfo<const char*>& info) {
                           // The empty address is told by its first character. GoogleTest accepts
                           // letters, digits and underscores in these names, so the address itself
                           // could not serve as one.
                           return std::string(*info.param == '\0' ? "NoAddress" : "NothingListens");
                         });

TEST_F(LoadingSequenceTest, AServiceThatFailsItsCheckIsSkipped) {
  // The scheme is refused, which is logged as an error, unlike a server that merely cannot be
  // reached. The launch still goes on with the built-in record.
  settings_.remoteConfigUrl = "ftp://quillory.example/config.json";
  ASSERT_TRUE(NextLaunch().Run());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "InvalidAddress"));
  EXPECT_FALSE(RemoteConfigManager::IsRemoteServiceInitialized());
  EXPECT_TRUE(Config().speed2XConfig.enable);
}

TEST_F(LoadingSequenceTest, AServerThatNeverAnswersDelaysTheLaunchOnlyByTheTimeOut) {
  // In the first launch the configuration arrives and both tables get stuck; in the second the
  // configuration itself does. The short time-out lets both launches reach the game scene within
  // the frame limit of RunToGame.
  settings_.stallTimeoutSeconds = 0.3;
  ServeConfig(MaleTableAt(server_.Url("/male.csv")) + R"(, "DNA_CSV_PATH": ")" + server_.Url("/dna.csv") + "\"");
  server_.Serve("/male.csv", kMaleTable);
  server_.SetFault("/male.csv", HttpFault::Hang);
  server_.Serve("/dna.csv", kDnaTable);
  server_.SetFault("/dna.csv", HttpFault::Stall);
  ASSERT_TRUE(NextLaunch().Run());
  EXPECT_EQ(SavedAddress("male"), "--");
  EXPECT_EQ(SavedAddress("DNA Values"), "--");

  server_.SetFault("/config.json", HttpFault::Hang);
  ASSERT_TRUE(NextLaunch().Run()) << "the fetch gives up after the stall time-out";
  EXPECT_TRUE(log_.Contains("Game Continue With local value"));
}

TEST_F(LoadingSequenceTest, ATricklingServerDelaysTheLaunchOnlyByItsNetworkBudget) {
  // Data that keeps arriving a little at a time need not trip a stall time-out, so an overall
  // deadline has to end the transfer. One second covers the configuration, another covers both
  // tables together.
  settings_.remoteConfigDeadlineSeconds = 1;
  settings_.dataFilesDeadlineSeconds = 1;
  ServeConfig(MaleTableAt(server_.Url("/male.csv")) + R"(, "DNA_CSV_PATH": ")" + server_.Url("/dna.csv") + "\"");
  for (const char* table : {"/male.csv", "/dna.csv"}) {
    // The DNA address serves the male table as well; its content does not matter, because the
    // deadline ends the transfer before it could be read.
    server_.Serve(table, kMaleTable);
    server_.SetFault(table, HttpFault::Trickle);
  }
  ASSERT_TRUE(NextLaunch().Run()) << "the data files get a second together";
  EXPECT_TRUE(log_.Has(LogLevel::Error, "not done within its deadline"));
  EXPECT_EQ(SavedAddress("male"), "--");
  EXPECT_EQ(SavedAddress("DNA Values"), "--");
  ExpectBuiltInDnaTable();

  // The configuration is slowed down only now, so that the first launch meets the deadline of the
  // data files and this one the deadline of the configuration.
  server_.SetFault("/config.json", HttpFault::Trickle);
  ASSERT_TRUE(NextLaunch().Run()) << "the remote configuration gets a second";
  EXPECT_TRUE(log_.Contains("Game Continue With local value"));
}

TEST_F(LoadingSequenceTest, ADataFileAddressFromARemoteValueMustBeAWebAddress) {
  // A valid table with the telltale cost of 777: if the file: address were followed, the cost and
  // the stored copy checked below would show it. The other address names a device that can be read
  // without end.
  testsupport::WriteText(data_.path() / "tables" / "male.csv", kMaleTable);
  ServeConfig(MaleTableAt("file://" + (data_.path() / "tables" / "male.csv").string()) +
              R"(, "DNA_CSV_PATH": "file:///dev/zero")");
  ASSERT_TRUE(NextLaunch().Run());

  EXPECT_EQ(log_.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log_.Has(LogLevel::Error, "a file: address is not accepted here"));
  EXPECT_EQ(StoredText("male.csv"), resources_.File("tables/male.csv"));
  EXPECT_NE(launch_->MaleLungs().cost(), 777);
  EXPECT_EQ(SavedAddress("male"), "--");
  EXPECT_EQ(SavedAddress("DNA Values"), "--");
  ExpectBuiltInDnaTable();
}

// [remote values] ---------------------------------------------------------------

struct RemoteCase {
  // Becomes part of the test's name, so it must be unique and made of letters, digits and
  // underscores.
  std::string name;
  std::string values;               // members of the served object
  // An error expected from two values has to be listed twice, since the number of error lines must
  // equal the size of this list.
  std::vector<std::string> errors;  // each in an error line; none else
  std::function<void(const GameConfig&, const platform::Prefs&)> check;
};
// Lets GoogleTest print the name of the case instead of the raw bytes of the struct.
std::ostream& operator<<(std::ostream& out, const RemoteCase& c) { return out << c.name; }

class RemoteValuesTest : public LoadingSequenceTest, public testing::WithParamInterface<RemoteCase> {};

TEST_P(RemoteValuesTest, AreAppliedOrFallBack) {
  const RemoteCase& c = GetParam();
  ServeConfig(c.values);
  ASSERT_TRUE(NextLaunch().Run());
  for (const std::string& error : c.errors) EXPECT_TRUE(log_.Has(LogLevel::Error, error)) << error;
  // Catches what the loop cannot: an unexpected error line, or one logged more often than listed.
  // The twelve entries of EverySectionInvalid, two of them the same text, need exactly twelve
  // lines.
  EXPECT_EQ(log_.Count(LogLevel::Error), static_cast<int>(c.errors.size()));
  c.check(Config(), launch_->prefs());
}

// Keys that a case leaves out fall back to their registered defaults. Nothing listens at the
// addresses on port 1, so a download that is tried there adds a "Fail =>" line, and its absence
// shows that none was tried.
const RemoteCase kRemoteCases[] = {
    {"EverySectionValid",
     R"("SPEED_2X": {"enable": false}, "ab_test_variant": "B",
        "ASSET_BUNDLE": {"assetInfoForModels": [{"modelType": 4, "assetBundleUrl": "http://quillory.example/yeti.zip"}]},
        "DNA_SETTINGS": {"dna_upgrade_ad_interval": 9}, "LEVEL_UP_SYSTEM": {"enable": true, "level_reward": 7},
        "BONUSES_SYSTEM": {"eanble": false}, "GAME_DEFAULT_SETTINGS": {"default_cell_in_game_starting": 55},
        "MODEL_PRICE": {"data": [{"modelType": 2, "currencyValue": "2-15"}]},
        "MODEL_ORDER": {"datas": [{"modelType": 6, "order": 0}]},
        "MODEL_CSV_VALUES": {"male": "", "female": "", "alien": "", "cyborg": "", "zombie": "", "yeti": "",
                             "mermaid": "http://127.0.0.1:1/m.csv"},
        "CELL_USING_DIAMONDS": {"dataArray": [{"cellAmount": "3-4", "diamondsPrice": 1}]},
        "TIME_TRAVEL_VALUE": {"time_travel_value_using_ad": 99},
        "WELCOME_SCREEN_SETTINGS": {"max_offline_cell_capacity": 600})",
     {"Fail =>"},  // nothing listens where the mermaid table is
     [](const GameConfig& c, const platform::Prefs& prefs) {
       // The served values differ from the defaults, where the speed-up is on, the upgrade
       // interval is 4 and the starting cells are 100, so a section that was passed over would
       // show.
       EXPECT_FALSE(c.speed2XConfig.enable);
       EXPECT_EQ(prefs.GetString("ab_test_variant"), "B");
       ASSERT_EQ(c.contentPackData.assetInfoForModels.size(), 1U);
       EXPECT_EQ(c.dNASettings.dna_upgrade_ad_interval, 9);
       EXPECT_EQ(c.levelUpMechanismConfig.level_reward, 7.0F);
       EXPECT_FALSE(c.bonusSystemConfig.eanble);
       EXPECT_EQ(c.gameDefaultSettings.default_cell_in_game_starting, 55);
       ASSERT_EQ(c.modelUnlockPriceData.data.size(), 1U);
       EXPECT_EQ(c.modelSoringOrder.OrderOf(ModelType::Mermaid), 0);
       // The address stays in the record although the download from it failed.
       EXPECT_EQ(*c.modelUrlConfig->Address("mermaid"), "http://127.0.0.1:1/m.csv");
       ASSERT_EQ(c.cellUsingDiamonds.dataArray.size(), 1U);
       EXPECT_EQ(c.timeTravelConfig.time_travel_value_using_ad, 99);
       EXPECT_EQ(c.welcomeScreenConfig.max_offline_cell_capacity, 600);
     }},
    {"EverySectionInvalid",
     R"("SPEED_2X": "x", "ab_test_variant": "B", "ASSET_BUNDLE": "x", "DNA_SETTINGS": "x",
        "LEVEL_UP_SYSTEM": "x", "BONUSES_SYSTEM": "x", "GAME_DEFAULT_SETTINGS": "x", "MODEL_PRICE": "x",
        "MODEL_ORDER": "x", "MODEL_CSV_VALUES": "x", "CELL_USING_DIAMONDS": "x", "TIME_TRAVEL_VALUE": "x",
        "WELCOME_SCREEN_SETTINGS": "x")",
     {"Invalid Data RemoteConfig2xSpeed", "Invalid Data RemoteConfigContentPack", "Invalid Data RemoteConfigDNA",
      "Invalid Data RemoteConfigForLevelAndCircleBonus", "Invalid Data RemoteConfigForLevelAndCircleBonus",
      "Invalid Data RemoteConfigGameDefaultSettings", "Invalid Data RemoteConfigModelPrice",
      "Invalid Data RemoteConfigModelSortingOrder", "MODEL_CSV_VALUES", "Invalid Data RemoteConfigShopScreen",
      "Invalid Data RemoteConfigTimeTravel", "Invalid Data RemoteConfigWelcomeScreen"},
     [](const GameConfig& c, const platform::Prefs& prefs) {
       // The variant is plain text, not JSON, so "B" is valid even among values that are not.
       EXPECT_EQ(prefs.GetString("ab_test_variant"), "B");
       EXPECT_TRUE(c.speed2XConfig.enable);
       // For these two an unreadable value differs from an absent one: both are on by default and
       // get switched off here, while the 2x speed above keeps its default of on.
       EXPECT_FALSE(c.levelUpMechanismConfig.enable);
       EXPECT_FALSE(c.bonusSystemConfig.eanble);
       EXPECT_EQ(c.modelSoringOrder.datas.size(), 7U);
       EXPECT_EQ(c.modelUnlockPriceData.data.size(), 6U);
       EXPECT_EQ(*c.modelUrlConfig->Address("male"), "");
       EXPECT_EQ(c.timeTravelConfig.time_travel_value_using_ad, 150);
     }},
    {"LevelUpNotJsonSwitchesTheBarOff",
     R"("LEVEL_UP_SYSTEM": "on")",
     {"Remote config, Invalid Data RemoteConfigForLevelAndCircleBonus"},
     [](const GameConfig& c, const platform::Prefs&) {
       // Both records come from the same section, yet a bad level-up value leaves the bonus record
       // alone.
       EXPECT_FALSE(c.levelUpMechanismConfig.enable);
       EXPECT_TRUE(c.bonusSystemConfig.eanble);
     }},
    {"LevelUpAbsentLeavesTheBarOn",
     R"("SPEED_2X": {"enable": true})",
     {},
     [](const GameConfig& c, const platform::Prefs&) { EXPECT_TRUE(c.levelUpMechanismConfig.enable); }},
    {"ModelTablesLackingOneMemberUseEveryBuiltInAddress",
     R"("MODEL_CSV_VALUES": {"male": "http://127.0.0.1:1/male.csv", "female": "", "alien": "", "cyborg": "",
                             "zombie": "", "yeti": ""})",
     {"'mermaid' is missing"},
     [](const GameConfig& c, const platform::Prefs&) {
       // One absent member turns down the whole set, so the male address is replaced by the empty
       // built-in one as well. Had it been used, a second error line would break the expected
       // count of one.
       EXPECT_EQ(*c.modelUrlConfig->Address("male"), "") << "no download was tried, so no failure was logged";
     }},
};

INSTANTIATE_TEST_SUITE_P(Sections, RemoteValuesTest, testing::ValuesIn(kRemoteCases),
                         [](const testing::TestParamInfo<RemoteCase>& info) { return info.param.name; });

// [data files] ------------------------------------------------------------------

TEST_F(LoadingSequenceTest, AChangedAddressIsDownloadedStoredHandedOverAndSaved) {
  // The served tables carry values of their own, a cost of 777 and a cap starting at 250, which
  // tell them from the built-in ones.
  server_.Serve("/male.csv", kMaleTable);
  server_.Serve("/dna.csv", kDnaTable);
  ServeConfig(MaleTableAt(server_.Url("/male.csv")) + R"(, "DNA_CSV_PATH": ")" + server_.Url("/dna.csv") + "\"");
  ASSERT_TRUE(NextLaunch().Run());

  EXPECT_EQ(StoredText("male.csv"), kMaleTable);
  EXPECT_EQ(StoredText("dna_values.csv"), kDnaTable);
  EXPECT_EQ(SavedAddress("male"), server_.Url("/male.csv"));
  EXPECT_EQ(SavedAddress("DNA Values"), server_.Url("/dna.csv"));
  EXPECT_EQ(launch_->MaleLungs().cost(), 777) << "handed over in the same launch";
  EXPECT_EQ(DNADatabase::dnaDataStatic()->maxAmount.startingAmount, 250.0F);
  EXPECT_TRUE(log_.Contains("Update for male"));

  // The same addresses: no transfer at all, the stored copies are handed over.
  ASSERT_TRUE(NextLaunch().Run());
  // A total of one request means that the second launch made none, because the saved address
  // equalled the remote one.
  EXPECT_EQ(server_.RequestCount("/male.csv"), 1);
  EXPECT_EQ(server_.RequestCount("/dna.csv"), 1);
  EXPECT_EQ(launch_->MaleLungs().cost(), 777);
  EXPECT_EQ(DNADatabase::dnaDataStatic()->maxAmount.startingAmount, 250.0F);
}

TEST_F(LoadingSequenceTest, TheDataFilesAndTheirAddressesFollowTheCatalogueByTitle) {
  // Two models, the female first: entries and addresses come from the
  // catalogue, and the male table still reaches the male records.
  CharacterViseModelData catalogue = testsupport::ContentCatalogue();
  // The new list is copied together before the old one is replaced, so the same vector can be read
  // on the right-hand side.
  catalogue.modelInfos = {catalogue.modelInfos.at(1), catalogue.modelInfos.at(0)};
  server_.Serve("/male.csv", kMaleTable);
  // Two members are enough here because the titles required come from the catalogue; with the full
  // catalogue this object would be refused for lacking the others.
  ServeConfig(R"("MODEL_CSV_VALUES": {"female": "", "male": ")" + server_.Url("/male.csv") + "\"}");
  ASSERT_TRUE(NextLaunch(catalogue).Run());

  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
  EXPECT_EQ(SavedAddress("male"), server_.Url("/male.csv"));
  EXPECT_EQ(StoredText("male.csv"), kMaleTable);
  EXPECT_EQ(launch_->MaleLungs().cost(), 777);
  EXPECT_EQ(StoredText("female.csv"), resources_.File("tables/female.csv"));
  EXPECT_FALSE(std::filesystem::exists(StoredCopy("alien.csv"))) << "no model of the catalogue takes it";
  ExpectBuiltInDnaTable();
}

// A download can fail in transit, by `fault`, or arrive in full with a `body` that is not a
// balance table. Both have to end the same way.
struct FailedDownload {
  const char* name;
  HttpFault fault;
  std::string body;
};
std::ostream& operator<<(std::ostream& out, const FailedDownload& c) { return out << c.name; }

class FailedDownloadTest : public LoadingSequenceTest, public testing::WithParamInterface<FailedDownload> {};

TEST_P(FailedDownloadTest, KeepsThePreviousTextAndIsTriedAgainNextLaunch) {
  // A first table from an earlier address is stored and in use.
  server_.Serve("/old.csv", kMaleTable);
  ServeConfig(MaleTableAt(server_.Url("/old.csv")));
  ASSERT_TRUE(NextLaunch().Run());

  server_.Serve("/new.csv", GetParam().body);
  server_.SetFault("/new.csv", GetParam().fault);
  ServeConfig(MaleTableAt(server_.Url("/new.csv")));
  ASSERT_TRUE(NextLaunch().Run());
  EXPECT_TRUE(log_.Has(LogLevel::Error, "Fail =>" + StoredCopy("male.csv").string()));
  // The stored text, the cost in use and the saved address stay together at the old table. Keeping
  // the old address is what lets the next launch see a difference and try again.
  EXPECT_EQ(StoredText("male.csv"), kMaleTable);
  EXPECT_EQ(launch_->MaleLungs().cost(), 777);
  EXPECT_EQ(SavedAddress("male"), server_.Url("/old.csv"));

  server_.Serve("/new.csv", std::string(kBalanceHeader) + "1,1,Lungs,888,2,3,60\n");
  server_.SetFault("/new.csv", HttpFault::None);
  ASSERT_TRUE(NextLaunch().Run());
  // One request in the failing launch and one now: a failed download is not repeated within the
  // same launch.
  EXPECT_EQ(server_.RequestCount("/new.csv"), 2);
  EXPECT_EQ(launch_->MaleLungs().cost(), 888);
  EXPECT_EQ(SavedAddress("male"), server_.Url("/new.csv"));
}

// The first four name a good table as their body and fail by their fault. The last three arrive
// without a fault and are turned down for their content: a page over several lines, a page on one
// line, and nothing at all.
INSTANTIATE_TEST_SUITE_P(
    Faults, FailedDownloadTest,
    testing::Values(FailedDownload{"NotFound", HttpFault::NotFound, kMaleTable},
                    FailedDownload{"ServerError", HttpFault::ServerError, kMaleTable},
                    FailedDownload{"Dropped", HttpFault::Drop, kMaleTable},
                    FailedDownload{"Endless", HttpFault::Endless, kMaleTable},
                    FailedDownload{"NotATable", HttpFault::None, "<html>\n<body>maintenance</body></html>\n"},
                    FailedDownload{"OneLinePage", HttpFault::None, "<html><body>maintenance</body></html>"},
                    FailedDownload{"Empty", HttpFault::None, ""}),
    [](const testing::TestParamInfo<FailedDownload>& info) { return info.param.name; });

TEST_F(LoadingSequenceTest, AStoredCopyThatDoesNotReadIsKeptAsideAndWrittenAnewFromTheBuiltInCopy) {
  struct Case {
    const char* name;
    std::string stored;
    const char* says;
  };
  // Each text fails at a different step: the first does not decode, the second decodes to no rows,
  // and the third decodes to a page that counts as a single row.
  const Case cases[] = {
      {"NotBase64", "%%%", "it is not Base64"},
      {"Empty", "", "has 0 rows"},
      {"NotATable", ToBase64("<html><body>maintenance</body></html>"), "has 1 rows"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round has a folder and a log of its own, so the count of one error holds per case. The
    // Launch is built directly because NextLaunch is tied to data_, and being declared later it
    // ends before its folder does.
    testsupport::TempDir folder;
    testsupport::LogCapture log;
    const std::filesystem::path stored = folder.path() / HexFileName("dna_values.csv");
    testsupport::WriteText(stored, c.stored);
    Launch launch(folder.path(), settings_, resources_, testsupport::ContentCatalogue());
    ASSERT_TRUE(launch.Run());

    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_TRUE(log.Has(LogLevel::Error, "stored copy of 'DNA Values'"));
    EXPECT_TRUE(log.Has(LogLevel::Error, c.says));
    // Exactly one file set aside holds the old bytes unchanged, while the original path gets the
    // built-in text.
    const std::vector<std::filesystem::path> aside = testsupport::KeptAside(stored);
    ASSERT_EQ(aside.size(), 1U);
    EXPECT_EQ(testsupport::ReadText(aside[0]), c.stored);
    EXPECT_EQ(FromBase64(testsupport::ReadText(stored)), resources_.File("tables/dna_values.csv"));
    ExpectBuiltInDnaTable();
  }
}

TEST_F(LoadingSequenceTest, RemovesTheCachedPacksNoEntryOfTheListInForceUses) {
  // The built-in list's zombie pack, and a version it does not name.
  const std::string listed =
      platform::json::Read<AssetInfoForModelWrapper>(resources_.Text("ContentPacks")).assetInfoForModels.at(0).assetBundleHash;
  // Guards the setup: if the built-in list used this hash, both folders would be the same and
  // there would be nothing to remove.
  ASSERT_NE(listed, "00000000000000000000000000000040");
  const std::filesystem::path zombie = data_.path() / "_AppCache" / "zombie";
  testsupport::WriteText(zombie / listed / "archive.zip", "listed");
  testsupport::WriteText(zombie / "00000000000000000000000000000040" / "archive.zip", "unlisted");
  ASSERT_TRUE(NextLaunch().Run());
  EXPECT_EQ(testsupport::FilesBelow(data_.path() / "_AppCache"),
            std::vector<std::string>{"zombie/" + listed + "/archive.zip"});
}

// [running again, the loading view] ---------------------------------------------

TEST_F(LoadingSequenceTest, RunningAgainInTheSameRunAppliesTheValuesInForceWithoutFetching) {
  ServeConfig(R"("DNA_SETTINGS": {"dna_upgrade_ad_interval": 9})");
  Launch& launch = NextLaunch();
  ASSERT_TRUE(launch.Run());
  // Holding on to the old record keeps its memory occupied, so the new one cannot get the same
  // address and the pointer comparison below means something.
  const std::shared_ptr<GameConfig> first = ConfigManager::Instance().GetConfig();
  // Must not be seen: another fetch would show as an interval of 3 and a request count of 2.
  ServeConfig(R"("DNA_SETTINGS": {"dna_upgrade_ad_interval": 3})");

  ASSERT_TRUE(launch.Run());  // a reset loads the loading scene again
  EXPECT_NE(ConfigManager::Instance().GetConfig(), first) << "a fresh record";
  EXPECT_EQ(Config().dNASettings.dna_upgrade_ad_interval, 9);
  EXPECT_EQ(server_.RequestCount("/config.json"), 1);
  EXPECT_TRUE(Config().modelUrlConfig.has_value());
  EXPECT_EQ(log_.Count(LogLevel::Error), 0);
}

TEST_F(LoadingSequenceTest, TheBarCreepsToAtMostFourTenthsThenFollowsTheSceneLoadToEightTenths) {
  Launch& launch = NextLaunch();
  launch.LoadLoadingScene();
  GameLoadingProgressView* bar = RemoteConfigManager::instance()->progressSlider.get();
  ASSERT_NE(bar, nullptr);
  // A step of 100 brings the bar to 0.1. A further 1000 at that pace would give 1.1, but the bar
  // is held at 0.4.
  launch.harness().StepFrame(100);
  EXPECT_FLOAT_EQ(bar->sliderProgress(), 0.1F);
  launch.harness().StepFrame(1000);
  EXPECT_FLOAT_EQ(bar->sliderProgress(), 0.4F);

  // Read at the end of every frame, before a loaded scene replaces this one.
  float highest = 0;
  float whenLoadStarted = -1;
  // The handler writes to locals of this test by reference, so frames may be stepped only while
  // the test body runs. The manager is gone once the game scene has taken over, hence the null
  // check.
  launch.harness().engine().onEndOfFrame.Add([&] {
    const RemoteConfigManager* manager = RemoteConfigManager::instance().get();
    if (manager == nullptr) return;
    highest = std::max(highest, manager->progressSlider->sliderProgress());
    // A negative value means that no load has been seen yet. The first frame with an
    // asyncOperation records the peak so far, so later movement of the bar cannot change it.
    if (whenLoadStarted < 0 && manager->asyncOperation) whenLoadStarted = highest;
  });
  ASSERT_TRUE(launch.RunToGame());
  EXPECT_FLOAT_EQ(whenLoadStarted, 0.4F);
  EXPECT_FLOAT_EQ(highest, 0.8F) << "the loaded scene reads 0.9, the bar stops at 0.8";
}

TEST_F(LoadingSequenceTest, TheSavedThemePicksTheLoadingView) {
  for (const bool blue : {true, false}) {
    Launch& launch = NextLaunch();
    // Has to come after NextLaunch, which attaches the prefs, and before the scene is loaded,
    // which picks the view. In the second round it overwrites the theme saved in the same folder
    // by the first.
    DataManager::Set(SavedKeys::theme, blue);
    launch.LoadLoadingScene();
    const platform::GameObject& view = launch.harness().Object("Canvas/LoadingView");
    const platform::GameObject& expected =
        platform::Instantiate(GameLoadingProgressViewTemplate(blue ? LoadingViewTheme::Blue : LoadingViewTheme::Brown));
    EXPECT_EQ(view.GetComponent<platform::Image>()->color, expected.GetComponent<platform::Image>()->color)
        << (blue ? "blue" : "brown");
    EXPECT_EQ(GameManager::currentThemeIsBlue(), blue) << "the game's theme for the whole run";
  }
}

// A repeated key is refused instead of letting one value win: "a" given as 1 and then as 2 throws.
TEST(MergeDictionaryTest, KeepsEveryEntryAndRefusesAKeyGivenTwice) {
  EXPECT_EQ(RemoteConfigManager::MergeDictionary({{{"a", "1"}}, {{"b", "2"}, {"c", "3"}}}),
            (RemoteConfigDictionary{{"a", "1"}, {"b", "2"}, {"c", "3"}}));
  EXPECT_THROW(RemoteConfigManager::MergeDictionary({{{"a", "1"}}, {{"a", "2"}}}), std::invalid_argument);
}

}  // namespace
