#pragma once
// GeometryManager: the game state of each model as its body on screen. Per
// model a ModelInfo holds the root object, the part templates (shipped with
// the game, or read from the model's downloaded pack) and, while the model
// is displayed, the part objects and one binding per element mesh, through
// which every frame moves each element's fill towards its active cells.
// It keeps each pack's address, version and size from the pack list,
// checks free storage, fetches packs, takes them in, and remembers the last
// model displayed.
//
// Where the game's rules would go wrong, the manager does this instead:
// - a pack is read and checked before it counts as received: a part the
//   pack lacks or cannot be read leaves the model unready and reports the
//   download as failed;
// - a version that is not 32 hexadecimal digits is logged and leaves the
//   model without an address, so it is never fetched;
// - a disk-space query that fails does not read as no space: the download
//   goes ahead (and fails on its own if the disk is full);
// - displaying a model already displayed binds its parts again without a
//   second set of objects; hiding a model drops its bindings with its parts;
//   a mesh view whose element the database lacks is skipped and logged;
// - start-up waits a bounded number of frames for the pack cache: without
//   one the shipped models still play.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "config/content_pack_utility.h"
#include "config/model_records.h"
#include "core/data/body_part.h"
#include "core/data/element_type.h"
#include "core/data/model_type.h"
#include "platform/archive/asset_archive.h"
#include "platform/archive/hash128.h"
#include "platform/routine/routine.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "presentation/body_part_mesh_view.h"

class GameDatabase;

namespace platform {
class Device;
}

enum class ContentPackType : std::int32_t { InProject = 0, ContentPack = 1 };

// One element's mesh bound to its game data while its model is displayed.
struct GeometryViewBinderWithData {
  std::shared_ptr<BodyPart> bodyPart;
  platform::Ref<BodyPartMeshView> meshView;
  ElementType elementType = ElementType::MALE_STOMACH;
};

class GeometryManager final : public platform::Component {
 public:
  struct ModelInfo {
    int index = 0;
    ModelType modelType = ModelType::Male;
    platform::Ref<platform::GameObject> model{};  // the root the parts are made under
    std::vector<platform::Ref<BodyPartMeshView>> bodyPartMeshViews{};
    std::vector<GeometryViewBinderWithData> viewBinderWithDataArray{};  // while displayed
    std::vector<platform::Template> finalTemplates{};  // those instantiated
    std::vector<platform::Template> templates{};
    std::vector<platform::Ref<platform::GameObject>> objInstance{};  // the parts made
    ContentPackType contentPackType = ContentPackType::InProject;
    std::string url{};
    std::vector<std::string> templateNames{};  // the parts in the pack
    std::shared_ptr<platform::AssetArchive> contentPack{};
    bool isReady = false;
    std::string hash128{};  // the version as the list writes it
    platform::Hash128 hash128Obj{};
    std::int32_t sizeOfTheBundle = 0;  // megabytes

    // Every BodyPartMeshView under `model`.
    void FetchBodyParts();
    // The first binding of that element, or nullptr.
    GeometryViewBinderWithData* GetMeshData(ElementType elementType);
  };

  // The single instance; reads empty before one exists and once it is gone.
  static platform::Ref<GeometryManager>& Instance();

  // Set up before the object starts; not resized afterwards (activeModel
  // points into it).
  std::vector<ModelInfo> modelInfos;
  AssetInfoForModelWrapper remoteConfigDataForContentPack;
  ModelInfo* activeModel = nullptr;
  // The database the bindings read; null: the live game manager's.
  GameDatabase* database = nullptr;

  // device may be null: the free space is then unknown.
  explicit GeometryManager(platform::Device* device = nullptr);

  bool IsInitialized() const { return initialized_; }
  void Initialize();

  // std::out_of_range for a model without a ModelInfo.
  ModelInfo& GetModelInfo(ModelType modelType);
  const ModelInfo& GetModelInfo(ModelType modelType) const;
  void DisplayModel(ModelType modelType);
  void HideModel(ModelType modelType);
  void UpdateModelProgressInstant(ModelInfo& modelInfo);
  void UpdateModelProgressInstant(ModelType modelType);
  void UpdateMeshPartProgress(GeometryViewBinderWithData& binding);
  void UpdateMeshPartProgressInstant(GeometryViewBinderWithData& binding);

  static void SaveModelNameAsLastUsed(ModelType modelType);
  ModelType LoadModelNameAsLastUsed() const;
  bool IsEnoughStorageAvailable(ModelType modelType) const;

  // Fetches the model's pack (from the cache when that version is there)
  // and checks it; onDownloadDone hears (true, pack) only for a pack whose
  // parts all read, else (false, nullptr). A model without an address fails
  // on the next frame.
  platform::RoutineHandle DownloadContentPack(ModelType modelType, ContentPackUtility::Progress progress,
                                              ContentPackUtility::DownloadDone onDownloadDone);
  // Takes a pack into the model: its parts become the model's templates and
  // the model is ready. False, with the model left unready and the reason
  // logged, for a missing pack or a part that is missing or does not read.
  bool OnContentPackReceived(ModelType modelType, std::shared_ptr<platform::AssetArchive> pack);
  // Lets every received pack go (before a game reset); the objects made
  // from them stay, their models must be received again.
  void ReleaseContentPacks();

  // The element's cell limit in the database, or nothing.
  std::optional<std::int64_t> CellLimitOf(ElementType elementType) const;

 protected:
  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct CheckedPack {
    ModelType modelType;
    std::shared_ptr<platform::AssetArchive> pack;
    std::vector<platform::Template> templates;
  };

  platform::Routine StartUp();
  void CopyPackEntry(ModelInfo& info);
  GameDatabase* Database() const;
  void CreateModelInstance(ModelInfo& info);
  void SetData(ModelInfo& info);
  // The pack's parts as templates; the reason in `error` when one is
  // missing or does not read.
  std::vector<platform::Template> ReadPack(const ModelInfo& info, const platform::AssetArchive& pack,
                                           std::string& error) const;

  platform::Device* device_;
  bool initialized_ = false;
  std::vector<CheckedPack> checked_;  // packs read while downloading, not yet taken in
};
