// The shipped bodies: every model has one (a plan in content/bodies or its
// pack in content/packs), every element of every model has its mesh split
// into exactly its cell limit, and the builder's output is pinned.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "config/model_records.h"
#include "platform/archive/asset_archive.h"
#include "platform/archive/hash128.h"
#include "platform/files/built_in_resources.h"
#include "platform/json/json_record.h"
#include "platform/math/fnv_hash.h"
#include "presentation/body_mesh_builder.h"
#include "presentation/body_plan.h"
#include "support/catalogue.h"

namespace {

const std::filesystem::path kContent = QUILLORY_CONTENT_DIR;

std::string Lower(ModelType type) {
  std::string name(ToString(type));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return name;
}

AssetInfoForModelWrapper ShippedPackList() {
  return platform::json::Read<AssetInfoForModelWrapper>(platform::BuiltInResources(kContent).Text("ContentPacks"));
}

// The model's plan as the game finds it: shipped in the content folder, or
// in the pack the shipped list names for the build's platform.
BodyPlan PlanOf(ModelType type) {
  const std::filesystem::path shipped = kContent / "bodies" / (Lower(type) + ".json");
  if (std::filesystem::exists(shipped)) {
    return ReadBodyPlan(platform::BuiltInResources(kContent).File(std::filesystem::path("bodies") / shipped.filename()),
                        shipped.string());
  }
  for (const AssetInfoForModel& entry : ShippedPackList().assetInfoForModels) {
    if (entry.modelType != type || entry.applicationPlatformType != ApplicationPlatformType::Android) continue;
    std::string error;
    const auto pack = platform::AssetArchive::Open(kContent / "packs" / (Lower(type) + ".zip"), error);
    if (pack == nullptr) throw std::runtime_error(error);
    if (entry.prefabNames.size() != 1) throw std::runtime_error("one part per pack");
    const std::string name = entry.prefabNames.front() + ".json";
    return ReadBodyPlan(pack->Read(name).value_or(""), name);
  }
  throw std::runtime_error("no body for " + std::string(ToString(type)));
}

// Changes only when the plans, the builder or the cell limits change: then
// check the bodies still look right and pin the new values.
const std::map<ModelType, std::uint64_t> kPinnedHashes = {
    {ModelType::Male, 2860625890253250367ULL},   {ModelType::Female, 6094005176317429201ULL},
    {ModelType::Alien, 9437827635135348801ULL},  {ModelType::Cyborg, 7838445383917629936ULL},
    {ModelType::Zombie, 1985795307172777218ULL}, {ModelType::Yeti, 10444852883737473276ULL},
    {ModelType::Mermaid, 16452226776199745844ULL},
};

TEST(ContentBodiesTest, EveryElementOfEveryModelHasItsMeshWithItsCellCountAndTheBuildIsPinned) {
  const CharacterViseModelData catalogue = testsupport::ContentCatalogue();
  for (const auto& definition : catalogue.modelInfos) {
    SCOPED_TRACE(ToString(definition->modelType));
    const BodyPlan plan = PlanOf(definition->modelType);
    EXPECT_EQ(plan.modelType, definition->modelType);
    EXPECT_EQ(plan.elements.size(), definition->validationsData.size()) << "one plan entry per element";
    platform::FnvHash hash;
    for (const auto& record : definition->validationsData) {
      const BodyElementPlan* element = plan.Find(record->elementType);
      ASSERT_NE(element, nullptr) << ToString(record->elementType);
      const auto mesh = BuildElementMesh(*element, record->m_cellMaxLimit);
      EXPECT_EQ(mesh->Problem(), "");
      const std::set<float> cells(mesh->values().begin(), mesh->values().end());
      EXPECT_EQ(cells.size(), static_cast<std::size_t>(record->m_cellMaxLimit)) << ToString(record->elementType);
      hash.Value(MeshHash(*mesh));
    }
    EXPECT_EQ(hash.value(), kPinnedHashes.at(definition->modelType));
  }
}

TEST(ContentBodiesTest, ThePackListPointsAtTheShippedPacks) {
  std::set<ModelType> packed;
  for (const AssetInfoForModel& entry : ShippedPackList().assetInfoForModels) {
    SCOPED_TRACE(entry.assetBundleUrl);
    EXPECT_TRUE(platform::Hash128::TryParse(entry.assetBundleHash).has_value());
    EXPECT_EQ(entry.assetBundleUrl, "file://{content}/packs/" + Lower(entry.modelType) + ".zip");
    EXPECT_TRUE(std::filesystem::exists(kContent / "packs" / (Lower(entry.modelType) + ".zip")));
    EXPECT_FALSE(std::filesystem::exists(kContent / "bodies" / (Lower(entry.modelType) + ".json")))
        << "a model ships either in the game or in its pack";
    packed.insert(entry.modelType);
  }
  EXPECT_EQ(packed, (std::set<ModelType>{ModelType::Zombie, ModelType::Yeti, ModelType::Mermaid}));
}

}  // namespace
