/*
 * Runs the geometry manager against a fixture game and a local web server, from start-up through
 * displaying, filling and hiding a model to fetching a content pack. The male model is shipped and
 * built from a plan in memory; the female one has to be downloaded, checked and handed over before
 * it can be shown. Tests change the config and the server's answers first, then call Start, which
 * launches the game and waits for the manager. How full an element looks is read from its
 * material's cutoff.
 */
#include "presentation/geometry_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "config/content_pack_utility.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "platform/archive/archive_cache.h"
#include "platform/net/web_client.h"
#include "platform/render3d/mesh_renderer.h"
#include "presentation/body_template.h"
#include "support/case_name.h"
#include "support/game_world.h"
#include "support/http_server.h"
#include "support/log_capture.h"
#include "support/plan_text.h"
#include "support/temp_dir.h"
#include "support/zip_builder.h"

namespace {

using testsupport::HttpFault;

using testsupport::PlanText;

// The fixture catalogue knows these four, which is where the counts of 4 bindings and views in the
// tests come from.
const std::vector<std::string> kMaleElements = {"MALE_STOMACH", "MALE_LUNGS", "MALE_HEART", "MALE_JEANS"};
// The part's file name is the template name of the catalogue entry, "FemaleBody", with ".json"
// added; a pack without that file is refused.
const std::string kFemalePack = testsupport::MakeZip(
    {{"FemaleBody.json", PlanText("Female", {"FEMALE_STOMACH", "FEMALE_HANDBAG"})}});
// A version has to be 32 hexadecimal digits, or the manager leaves the model without an address.
const char* const kFemaleVersion = "000000000000000000000000000000f1";

// The game with the fixture catalogue, a pack cache on a local web server,
// and a geometry manager for the male (shipped) and the female (a pack).
class GeometryManagerTest : public testsupport::GameWorldTest {
 protected:
  GeometryManagerTest() {
    // The web client is polled as a service of the engine, so a transfer makes progress for the
    // game while frames are stepped.
    engine().AddService("web", [this](const platform::Time&) { web_.Poll(); });
    ContentPackUtility::Attach(&cache_);
    server_.Serve("/female.zip", kFemalePack);
    config->contentPackData.assetInfoForModels = {FemaleEntry(kFemaleVersion)};
  }
  // The utility is attached to a cache owned by this fixture. The destructor's body runs before
  // the members are destroyed, so it lets go of the cache while that still exists.
  ~GeometryManagerTest() override { ContentPackUtility::Attach(nullptr); }

  // The size of 1 MB is the figure the storage test compares free space with.
  AssetInfoForModel FemaleEntry(std::string version, std::string path = "/female.zip") const {
    AssetInfoForModel entry;
    entry.modelType = ModelType::Female;
    entry.prefabNames = {"FemaleBody"};
    entry.assetBundleUrl = server_.Url(path);
    entry.assetBundleHash = std::move(version);
    entry.sizeInMB = 1;
    return entry;
  }

  // Launches the game and the manager and waits for its start-up.
  GeometryManager& Start(std::vector<std::string> maleElements = kMaleElements) {
    // The config set by the constructor or the test is what start-up works from, so changes to the
    // catalogue's packs belong before this call.
    Launch();
    platform::GameObject& scene = platform::GameObject::Create("Presentation");
    manager_ = &scene.AddComponent<GeometryManager>(&device);
    // Looks up manager_ when it is called, so manager_ has to be set before a template uses it.
    auto limits = [this](ElementType type) { return manager_->CellLimitOf(type); };
    auto malePlan = std::make_shared<const BodyPlan>(ReadBodyPlan(PlanText("Male", maleElements), "male"));
    GeometryManager::ModelInfo male{.modelType = ModelType::Male, .model = &scene.AddChild("Male")};
    male.templates.push_back(BodyTemplate("MaleBody", malePlan, limits));
    // Has no templates, address or version yet: start-up copies the last two from the config entry
    // with the same model type, and the templates come with the pack.
    GeometryManager::ModelInfo female{.index = 1,
                                      .modelType = ModelType::Female,
                                      .model = &scene.AddChild("Female"),
                                      .contentPackType = ContentPackType::ContentPack};
    manager_->modelInfos = {std::move(male), std::move(female)};
    // An EXPECT, since gtest's ASSERT macros return without a value and cannot be used in a
    // function that returns a reference.
    EXPECT_TRUE(StepUntil([this] { return manager_->IsInitialized(); }, 40));
    return *manager_;
  }

  // What a download reported. succeeded is empty until the end is reported, which keeps "no
  // answer" apart from "failed".
  struct Download {
    std::optional<bool> succeeded;
    std::shared_ptr<platform::AssetArchive> pack;
    std::vector<float> progress;
  };

  Download DownloadFemale() {
    Download result;
    manager_->DownloadContentPack(
        ModelType::Female, [&](float fraction) { result.progress.push_back(fraction); },
        [&](bool succeeded, std::shared_ptr<platform::AssetArchive> pack) {
          result.succeeded = succeeded;
          result.pack = std::move(pack);
        });
    // Frames step faster than real time, so without the pause all 3000 could pass before the
    // server has answered. With it the wait lasts up to 3 seconds or more.
    for (int frame = 0; frame < 3000 && !result.succeeded; ++frame) {
      StepFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));  // the transfer runs on its own
    }
    return result;
  }

  // The model's part objects and the renderer of one element.
  std::size_t PartCount(ModelType type) { return manager_->GetModelInfo(type).model->childCount(); }
  // The parts hang below one root per template, named after the model: for the male lungs the path
  // is "MaleBody/MALE_LUNGS". That is why PartCount gives 1 for a model with four meshes.
  platform::MeshRenderer& Renderer(ModelType type, std::string_view element) {
    platform::GameObject* part = manager_->GetModelInfo(type).model->Find(std::string(ToString(type)) + "Body/" +
                                                                          std::string(element));
    EXPECT_NE(part, nullptr) << element;
    return *part->GetComponent<platform::MeshRenderer>();
  }
  // The cutoff falls as the element fills: 1.01 - 1.02 × filled share, so 1.01 is empty, 0.5 is
  // half full and -0.01 is full.
  float Cutoff(std::string_view element) {
    return Renderer(ModelType::Male, element).sharedMaterial()->GetFloat(platform::Material::kCutoff);
  }

  // The order of these members matters: the cache is built with the web client, so it is declared
  // after it and destroyed before it.
  testsupport::HttpServer server_;
  platform::WebClient web_;
  platform::ArchiveCache cache_{dataDir(), web_};
  GeometryManager* manager_ = nullptr;
};

TEST_F(GeometryManagerTest, StartUpMakesShippedModelsReadyAndCopiesThePackEntry) {
  GeometryManager& manager = Start();
  EXPECT_TRUE(manager.GetModelInfo(ModelType::Male).isReady);
  const GeometryManager::ModelInfo& female = manager.GetModelInfo(ModelType::Female);
  EXPECT_FALSE(female.isReady) << "a pack model waits for its pack";
  EXPECT_EQ(female.url, server_.Url("/female.zip"));
  EXPECT_EQ(female.hash128Obj, platform::Hash128::Parse(kFemaleVersion));
  EXPECT_EQ(female.templateNames, std::vector<std::string>{"FemaleBody"});
  EXPECT_EQ(female.sizeOfTheBundle, 1);
  // A model without an entry in modelInfos is an error for the caller, not an empty result.
  EXPECT_THROW(manager.GetModelInfo(ModelType::Yeti), std::out_of_range);
}

TEST_F(GeometryManagerTest, DisplayBindsEveryElementAtItsCountAndRemembersTheModel) {
  GeometryManager& manager = Start();
  SetElement(ElementType::MALE_LUNGS, 1);
  // The limit is the divisor of the fill: 1 cell of 1000 gives a share of 0.001 and a cutoff of
  // 1.00898.
  Element(ElementType::MALE_LUNGS).data->m_cellMaxLimit = 1000;
  SetElement(ElementType::MALE_HEART, 50);
  manager.DisplayModel(ModelType::Male);

  GeometryManager::ModelInfo& male = manager.GetModelInfo(ModelType::Male);
  EXPECT_EQ(manager.activeModel, &male);
  ASSERT_EQ(male.viewBinderWithDataArray.size(), 4U);
  ASSERT_NE(male.GetMeshData(ElementType::MALE_HEART), nullptr);
  EXPECT_EQ(male.GetMeshData(ElementType::MALE_HEART)->bodyPart.get(), &Element(ElementType::MALE_HEART));
  EXPECT_FALSE(Renderer(ModelType::Male, "MALE_STOMACH").enabled()) << "no cell, no mesh";
  // No frame has been stepped since DisplayModel, so the first fill is set directly and not
  // animated.
  EXPECT_NEAR(Cutoff("MALE_LUNGS"), 1.01 - 1.02 * 0.001, 1e-6) << "one cell of a thousand, at once";
  EXPECT_NEAR(Cutoff("MALE_HEART"), -0.01, 1e-6) << "full";
  EXPECT_EQ(Renderer(ModelType::Male, "MALE_LUNGS").mesh->values().size() % 4, 0U);
  EXPECT_EQ(DataManager::Get(SavedKeys::lastPlayedModel), static_cast<int>(ModelType::Male));
}

TEST_F(GeometryManagerTest, AModelDisplayedUnderAHiddenRootShowsItsFillAtOnceWhenShown) {
  GeometryManager& manager = Start();
  SetElement(ElementType::MALE_HEART, 50);
  manager.GetModelInfo(ModelType::Male).model->SetActive(false);
  manager.DisplayModel(ModelType::Male);
  // No frame follows here either: displaying and activating must between them leave the right
  // fill, without waiting for an update.
  manager.GetModelInfo(ModelType::Male).model->SetActive(true);
  EXPECT_NEAR(Cutoff("MALE_HEART"), -0.01, 1e-6);
  EXPECT_TRUE(Renderer(ModelType::Male, "MALE_HEART").enabled());
}

// Wraps the number of cells so that a case prints as "jump of 10" and not as a bare number.
struct Jump {
  int cells;
  friend std::ostream& operator<<(std::ostream& out, const Jump& jump) { return out << "jump of " << jump.cells; }
};

class GeometryFillTest : public GeometryManagerTest, public testing::WithParamInterface<Jump> {};

// Closing 2 × frame time of the gap with the count truncated to whole cells
// would never move at all for 10 cells at 60 frames a second, and stop at
// 71 on the way to 100.
TEST_P(GeometryFillTest, AJumpFillsUpCellByCellAndArrives) {
  GeometryManager& manager = Start();
  Element(ElementType::MALE_LUNGS).data->m_cellMaxLimit = 100;
  manager.DisplayModel(ModelType::Male);
  const MaterialProperty& property =
      *manager.GetModelInfo(ModelType::Male).GetMeshData(ElementType::MALE_LUNGS)->meshView->materialProperties[0];
  // Set after the model is displayed, so that the change is animated; a count set before would be
  // shown at once.
  SetElement(ElementType::MALE_LUNGS, GetParam().cells);
  std::vector<std::int64_t> shown;
  // property refers into the model's bindings, which hold as long as the model is not hidden. The
  // bound of 600 frames turns a fill that stalls into a failed check below.
  for (int frame = 0; frame < 600 && property.currentTotalCell != GetParam().cells; ++frame) {
    StepFrame();
    shown.push_back(property.currentTotalCell);
  }
  EXPECT_EQ(property.currentTotalCell, GetParam().cells);
  EXPECT_GT(shown.size(), 10U) << "animated, not at once";
  // Equal neighbours count as sorted, so a frame may add no cell, but the count must not step
  // back.
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end()));
  // With the limit at 100, a jump of 10 ends at a cutoff of 0.908 and one of 100 at -0.01.
  EXPECT_NEAR(Cutoff("MALE_LUNGS"), 1.01 - 1.02 * GetParam().cells / 100.0, 1e-6);
}

// These two sizes are where truncating fails. At 60 frames a second 2 × frame time is 1/30: a gap
// of 10 gives 0.33, so 0 cells, from the very start. On the way to 100 a gap of 30 still gives 1,
// but at 71 the gap of 29 gives 0.97 and the fill would stand still.
INSTANTIATE_TEST_SUITE_P(Jumps, GeometryFillTest, testing::Values(Jump{10}, Jump{100}), testsupport::CaseNames());

TEST_F(GeometryManagerTest, DisplayingTwiceKeepsOneSetOfParts) {
  GeometryManager& manager = Start();
  manager.DisplayModel(ModelType::Male);
  manager.DisplayModel(ModelType::Male);
  EXPECT_EQ(PartCount(ModelType::Male), 1U);
  // The views and bindings are counted besides the part, since a second display could add to these
  // lists even when the objects are not doubled.
  EXPECT_EQ(manager.GetModelInfo(ModelType::Male).bodyPartMeshViews.size(), 4U);
  EXPECT_EQ(manager.GetModelInfo(ModelType::Male).viewBinderWithDataArray.size(), 4U);
}

TEST_F(GeometryManagerTest, HidingDropsTheBindingsWithTheParts) {
  testsupport::LogCapture log;
  GeometryManager& manager = Start();
  manager.DisplayModel(ModelType::Male);
  manager.HideModel(ModelType::Male);
  EXPECT_TRUE(manager.GetModelInfo(ModelType::Male).viewBinderWithDataArray.empty());
  // The count changes while the model has no parts, and frames run after it, so a binding left
  // behind would come into play here. The log must stay free of errors.
  SetElement(ElementType::MALE_LUNGS, 30);
  StepFrames(5);
  EXPECT_EQ(PartCount(ModelType::Male), 0U);
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  manager.DisplayModel(ModelType::Male);
  EXPECT_EQ(PartCount(ModelType::Male), 1U) << "made anew";
  // The new parts take the 30 cells that were set while the model was hidden.
  EXPECT_TRUE(Renderer(ModelType::Male, "MALE_LUNGS").enabled());
}

TEST_F(GeometryManagerTest, AMeshOfAnElementTheGameLacksIsSkippedAndLogged) {
  testsupport::LogCapture log;
  std::vector<std::string> elements = kMaleElements;
  // Placed second, so that elements after it still have to be bound: one that is skipped must not
  // end the binding. The plan itself reads, because the type is a known one and is missing just
  // from the catalogue.
  elements.insert(elements.begin() + 1, "MALE_KIDNEYS");  // not in the fixture catalogue
  GeometryManager& manager = Start(elements);
  manager.DisplayModel(ModelType::Male);
  EXPECT_EQ(manager.GetModelInfo(ModelType::Male).viewBinderWithDataArray.size(), 4U) << "the others are bound";
  EXPECT_TRUE(log.Has(platform::LogLevel::Warning, "no element MALE_KIDNEYS"));
  EXPECT_FALSE(Renderer(ModelType::Male, "MALE_KIDNEYS").enabled());
}

TEST_F(GeometryManagerTest, APackIsFetchedTakenInAndThenServedFromTheCache) {
  GeometryManager& manager = Start();
  // Nothing has been displayed yet, so this is the model given when no other is remembered.
  EXPECT_EQ(manager.LoadModelNameAsLastUsed(), ModelType::Male);
  manager.DisplayModel(ModelType::Female);
  EXPECT_EQ(PartCount(ModelType::Female), 0U) << "not ready: nothing shown";

  Download first = DownloadFemale();
  ASSERT_EQ(first.succeeded, true);
  // Downloading does not make the model ready by itself; the pack has to be handed over, and this
  // call builds the templates DisplayModel works from.
  ASSERT_TRUE(manager.OnContentPackReceived(ModelType::Female, first.pack));
  EXPECT_TRUE(manager.GetModelInfo(ModelType::Female).isReady);
  manager.DisplayModel(ModelType::Female);
  EXPECT_EQ(manager.GetModelInfo(ModelType::Female).viewBinderWithDataArray.size(), 2U);
  EXPECT_EQ(manager.LoadModelNameAsLastUsed(), ModelType::Female) << "its version is cached";

  // Takes back the packs and with them the readiness, but not the objects already in the scene. To
  // make the model ready again its pack has to be fetched and handed over once more.
  manager.ReleaseContentPacks();
  EXPECT_FALSE(manager.GetModelInfo(ModelType::Female).isReady);
  EXPECT_EQ(PartCount(ModelType::Female), 1U) << "what was made stays";
  Download again = DownloadFemale();
  EXPECT_EQ(again.succeeded, true);
  // The server was asked once for two downloads, so the second was answered by the version kept on
  // disk.
  EXPECT_EQ(server_.RequestCount("/female.zip"), 1) << "the second time from the cache";
}

// One way for a pack to be unusable. serve changes what the server answers, and logged is the part
// of the error message that names the reason.
struct PackFault {
  std::string name;
  std::function<void(testsupport::HttpServer&)> serve;
  std::string logged;
  friend std::ostream& operator<<(std::ostream& out, const PackFault& fault) { return out << fault.name; }
};

class GeometryPackFaultTest : public GeometryManagerTest, public testing::WithParamInterface<PackFault> {};

TEST_P(GeometryPackFaultTest, FailsTheDownloadAndLeavesTheModelUnready) {
  testsupport::LogCapture log;
  // Replaces the good pack the constructor put at the same address, before anything has asked for
  // it.
  GetParam().serve(server_);
  GeometryManager& manager = Start();
  const Download result = DownloadFemale();
  // The pack's content is checked as part of the download, so a file that arrives whole but holds
  // a wrong plan is reported as a failed download with no pack.
  EXPECT_EQ(result.succeeded, false);
  EXPECT_EQ(result.pack, nullptr);
  EXPECT_FALSE(manager.GetModelInfo(ModelType::Female).isReady);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, GetParam().logged)) << GetParam().logged;
}

// The cases fail at different depths: a pack without the part, text that does not parse, a plan
// that names an unknown element, a plan that reads but belongs to another model, and no file at
// all.
INSTANTIATE_TEST_SUITE_P(
    Faults, GeometryPackFaultTest,
    testing::Values(
        PackFault{"missing part",
                  [](testsupport::HttpServer& s) { s.Serve("/female.zip", testsupport::MakeZip({{"Other.json", "{}"}})); },
                  "no part \"FemaleBody.json\""},
        PackFault{"part that is not a plan",
                  [](testsupport::HttpServer& s) {
                    s.Serve("/female.zip", testsupport::MakeZip({{"FemaleBody.json", "{\"format\": 1"}}));
                  },
                  "not JSON"},
        PackFault{"unknown element",
                  [](testsupport::HttpServer& s) {
                    s.Serve("/female.zip",
                            testsupport::MakeZip({{"FemaleBody.json", PlanText("Female", {"FEMALE_WINGS"})}}));
                  },
                  "unknown element type \"FEMALE_WINGS\""},
        PackFault{"body of another model",
                  [](testsupport::HttpServer& s) {
                    s.Serve("/female.zip", testsupport::MakeZip({{"FemaleBody.json", PlanText("Male", {"MALE_SKIN"})}}));
                  },
                  "is the body of Male"},
        PackFault{"not found", [](testsupport::HttpServer& s) { s.SetFault("/female.zip", HttpFault::NotFound); },
                  "content pack"}),
    testsupport::CaseNames());

TEST_F(GeometryManagerTest, APackTakenInWithoutDownloadIsCheckedToo) {
  testsupport::LogCapture log;
  GeometryManager& manager = Start();
  // A missing pack is turned down with false and not with an exception.
  EXPECT_FALSE(manager.OnContentPackReceived(ModelType::Female, nullptr));
  const testsupport::TempDir folder;
  const std::filesystem::path file = folder.path() / "bad.zip";
  // The stream is a temporary, so it is flushed and closed at the end of this statement, before
  // Open reads the file. "[]" is valid JSON but no plan, so the refusal comes from reading the
  // plan and not from parsing.
  std::ofstream(file, std::ios::binary) << testsupport::MakeZip({{"FemaleBody.json", "[]"}});
  std::string error;
  EXPECT_FALSE(manager.OnContentPackReceived(ModelType::Female, platform::AssetArchive::Open(file, error)));
  EXPECT_FALSE(manager.GetModelInfo(ModelType::Female).isReady);
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "refused"));
}

TEST_F(GeometryManagerTest, APackVersionThatDoesNotReadLeavesTheModelWithoutAnAddress) {
  testsupport::LogCapture log;
  // Replaces the constructor's entry before start-up reads it.
  config->contentPackData.assetInfoForModels = {FemaleEntry("not a version")};
  GeometryManager& manager = Start();
  EXPECT_TRUE(manager.IsInitialized()) << "start-up goes on";
  EXPECT_TRUE(manager.GetModelInfo(ModelType::Female).url.empty());
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "not 32 hexadecimal digits"));
  // Without an address the download fails at once for the caller, and the count of 0 shows that no
  // request was sent.
  EXPECT_EQ(DownloadFemale().succeeded, false);
  EXPECT_EQ(server_.RequestCount("/female.zip"), 0);
}

TEST_F(GeometryManagerTest, WithoutAPackCacheStartUpEndsAndTheShippedModelsPlay) {
  testsupport::LogCapture log;
  // Undoes the constructor's Attach, so the manager starts without a cache. Start then checks that
  // it gives up waiting and still counts as initialized.
  ContentPackUtility::Attach(nullptr);
  GeometryManager& manager = Start();  // within its wait
  EXPECT_TRUE(log.Has(platform::LogLevel::Error, "pack cache is not ready"));
  manager.DisplayModel(ModelType::Male);
  EXPECT_EQ(PartCount(ModelType::Male), 1U);
  // The download must still answer with a failure; an empty result would mean that its caller
  // waits for good.
  EXPECT_EQ(DownloadFemale().succeeded, false);
}

TEST_F(GeometryManagerTest, AModelTheListLacksIsLoggedAndStaysUnready) {
  // The female model is still in modelInfos, but start-up finds no entry to copy its address and
  // version from.
  config->contentPackData.assetInfoForModels.clear();
  testsupport::LogCapture log;
  GeometryManager& manager = Start();
  EXPECT_TRUE(log.Contains("Config not found for Female"));
  EXPECT_FALSE(manager.GetModelInfo(ModelType::Female).isReady);
}

TEST_F(GeometryManagerTest, StorageIsEnoughOnlyAboveThePackSizeAndAFailedQueryLetsTheDownloadGo) {
  std::optional<platform::DiskSpace> space;
  // The lambda captures space by reference, so each later assignment changes what the next query
  // sees.
  device.SetSeams({.diskSpace = [&] { return space; }});
  GeometryManager& manager = Start();
  space = platform::DiskSpace{.freeMb = 1, .usedMb = 10, .totalMb = 11};
  // The pack is 1 MB and 1 MB is free. The comparison is strict, so this is refused and 2 MB is
  // enough.
  EXPECT_FALSE(manager.IsEnoughStorageAvailable(ModelType::Female)) << "equal to the pack's size";
  space->freeMb = 2;
  EXPECT_TRUE(manager.IsEnoughStorageAvailable(ModelType::Female));
  // An empty result stands for a query that failed. It must not block the download, so it counts
  // as enough space.
  space.reset();
  EXPECT_TRUE(manager.IsEnoughStorageAvailable(ModelType::Female)) << "unknown is not 0 MB free";
}

TEST_F(GeometryManagerTest, TheLastModelIsOneThatCanBeShownAtOnce) {
  GeometryManager& manager = Start();
  // Pairs of a saved number and the model expected for it. Whatever cannot be shown at once falls
  // back to the male model, including a number with no entry at all.
  const std::vector<std::pair<int, ModelType>> cases = {
      {static_cast<int>(ModelType::Male), ModelType::Male},
      {static_cast<int>(ModelType::Female), ModelType::Male},  // its pack is not cached
      {static_cast<int>(ModelType::Yeti), ModelType::Male},    // no entry
      {99, ModelType::Male},
  };
  for (const auto& [saved, expected] : cases) {
    // Writes the saved value directly, because DisplayModel could not remember models that are not
    // ready or do not exist.
    DataManager::Set(SavedKeys::lastPlayedModel, saved);
    EXPECT_EQ(manager.LoadModelNameAsLastUsed(), expected) << saved;
  }
}

}  // namespace
