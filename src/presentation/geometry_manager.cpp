/*
 * Keeps one entry per model and carries it from pack to picture. StartUp marks the built-in models
 * ready and gives the others their pack address; DownloadContentPack checks a fetched pack and
 * OnContentPackReceived makes its model ready. DisplayModel then instantiates the templates,
 * collects their mesh views and binds each to its game element, and Update copies the cell counts
 * into the active model's views every frame. HideModel undoes the display, ReleaseContentPacks the
 * receipt.
 */
#include "presentation/geometry_manager.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "config/config_manager.h"
#include "core/data/data_manager.h"
#include "core/data/game_database.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "platform/device/device.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "platform/log/my_debug.h"
#include "platform/scene/world.h"
#include "presentation/body_plan.h"
#include "presentation/body_template.h"

namespace {

constexpr std::string_view kModule = "GEOMETRY";
// The build's platform in the pack list.
constexpr ApplicationPlatformType kPlatform = ApplicationPlatformType::Android;
// Frames start-up waits for the pack cache. Whether a cache can be used is
// settled when it opens, so waiting longer would only hold the game up.
constexpr int kCacheWaitFrames = 30;

struct GeometryManagerRunState {
  platform::Ref<GeometryManager> instance;
};

GeometryManagerRunState& RunState() { return platform::RunContext::Get<GeometryManagerRunState>(); }

std::string Name(ModelType type) { return std::string(ToString(type)); }

// The failure a download reports when it cannot even start.
platform::Routine FailNextFrame(ContentPackUtility::DownloadDone done) {
  // Waiting first means done is not called from inside DownloadContentPack, so its caller has the
  // routine handle before the failure arrives.
  co_await platform::NextFrame();
  if (done) done(false, nullptr);
}

}  // namespace

platform::Ref<GeometryManager>& GeometryManager::Instance() { return RunState().instance; }

GeometryManager::GeometryManager(platform::Device* device) : device_(device) {}

void GeometryManager::Awake() { Instance() = this; }

void GeometryManager::OnDestroy() {
  if (Instance().get() == this) Instance() = nullptr;
}

void GeometryManager::Initialize() { platform::MyDebug::Log("Initialize GeometryManager"); }

// [the model entries] ---------------------------------------------------------

void GeometryManager::ModelInfo::FetchBodyParts() {
  bodyPartMeshViews.clear();
  if (!model) return;
  for (BodyPartMeshView* view : model->GetComponentsInChildren<BodyPartMeshView>(true)) {
    bodyPartMeshViews.emplace_back(view);
  }
}

GeometryViewBinderWithData* GeometryManager::ModelInfo::GetMeshData(ElementType elementType) {
  for (GeometryViewBinderWithData& binding : viewBinderWithDataArray) {
    if (binding.elementType == elementType) return &binding;
  }
  return nullptr;
}

GeometryManager::ModelInfo& GeometryManager::GetModelInfo(ModelType modelType) {
  // The cast only takes away the const added on this line, so both overloads share one search.
  return const_cast<ModelInfo&>(std::as_const(*this).GetModelInfo(modelType));
}

const GeometryManager::ModelInfo& GeometryManager::GetModelInfo(ModelType modelType) const {
  for (const ModelInfo& info : modelInfos) {
    if (info.modelType == modelType) return info;
  }
  // Methods that look up an entry this way throw for a model outside the catalogue; DisplayModel
  // and HideModel do so before they change anything.
  throw std::out_of_range("GeometryManager: no model entry for " + Name(modelType));
}

// [start-up] ------------------------------------------------------------------

void GeometryManager::Start() { StartRoutine(StartUp()); }

platform::Routine GeometryManager::StartUp() {
  initialized_ = false;
  platform::MyDebug::Log("GeometryManager");
  if (ContentPackUtility::IsCachingReady()) ContentPackUtility::SetCompressed(false);
  // Without a configuration the list stays as it was, and a pack model that is not in it is logged
  // by CopyPackEntry and keeps its empty address.
  if (const std::shared_ptr<GameConfig>& config = ConfigManager::Instance().GetConfig()) {
    remoteConfigDataForContentPack = config->contentPackData;
  }
  for (ModelInfo& info : modelInfos) {
    if (info.contentPackType == ContentPackType::InProject) {
      // Built-in models can be shown at once; pack models wait until OnContentPackReceived sets
      // this flag.
      info.isReady = true;
    } else {
      CopyPackEntry(info);
    }
  }
  for (int frame = 0; !ContentPackUtility::IsCachingReady(); ++frame) {
    // Frames 0 to 29 each wait once, so the error comes after 30 waits. Start-up still finishes
    // then, and the built-in models work without the cache.
    if (frame == kCacheWaitFrames) {
      platform::Log::Error(kModule, "the pack cache is not ready; downloadable models cannot be fetched");
      break;
    }
    co_await platform::NextFrame();
  }
  initialized_ = true;
}

void GeometryManager::CopyPackEntry(ModelInfo& info) {
  const auto& entries = remoteConfigDataForContentPack.assetInfoForModels;
  const auto entry = std::find_if(entries.begin(), entries.end(), [&](const AssetInfoForModel& candidate) {
    // Both the model and the platform must match, as the list may hold a model once per platform.
    return candidate.modelType == info.modelType && candidate.applicationPlatformType == kPlatform;
  });
  if (entry == entries.end()) {
    platform::MyDebug::LogError("Config not found for " + Name(info.modelType));
    return;
  }
  info.hash128 = entry->assetBundleHash;
  const std::optional<platform::Hash128> version = platform::Hash128::TryParse(entry->assetBundleHash);
  if (!version) {
    // With no version to ask for, the pack can never be fetched or found.
    platform::Log::Error(kModule, "content pack of " + Name(info.modelType) + ": the version \"" +
                                      entry->assetBundleHash + "\" is not 32 hexadecimal digits; not fetched");
    return;
  }
  info.hash128Obj = *version;
  // Set only once the version has been read. An entry that failed above keeps its url as it was,
  // and an empty url is what DownloadContentPack and LoadModelNameAsLastUsed take as not
  // fetchable.
  info.url = entry->assetBundleUrl;
  info.templateNames = entry->prefabNames;
  info.sizeOfTheBundle = entry->sizeInMB;
}

// [display and hide] ----------------------------------------------------------

GameDatabase* GeometryManager::Database() const {
  // A database set on this manager goes before the game manager's; with neither the result is
  // null, which every caller checks.
  if (database != nullptr) return database;
  GameManager* game = GameManager::Instance().get();
  return game != nullptr ? game->gameDatabase : nullptr;
}

std::optional<std::int64_t> GeometryManager::CellLimitOf(ElementType elementType) const {
  const GameDatabase* data = Database();
  if (data == nullptr) return std::nullopt;
  const auto found = data->mapping.find(elementType);
  // An element that is unknown or has no data gives no limit, and BodyTemplate then builds its
  // mesh as for a limit of 1.
  if (found == data->mapping.end() || !found->second || !found->second->data) return std::nullopt;
  return found->second->data->m_cellMaxLimit;
}

void GeometryManager::DisplayModel(ModelType modelType) {
  ModelInfo& info = GetModelInfo(modelType);
  if (!info.isReady) {
    // A model that is not ready still becomes the active one, but without bindings, so Update has
    // nothing to write. It is not saved as the last model used.
    info.viewBinderWithDataArray.clear();
    activeModel = &info;
    return;
  }
  // OptimizeMesh: the model's status record exists from its first display.
  if (GameDatabase* data = Database()) data->gameData.getStatusForModel(modelType);
  info.finalTemplates = info.templates;
  // One live part is enough to count as shown, so showing a model twice makes no second set of
  // parts.
  const bool shown = std::any_of(info.objInstance.begin(), info.objInstance.end(),
                                 [](const platform::Ref<platform::GameObject>& part) { return static_cast<bool>(part); });
  if (!shown) CreateModelInstance(info);
  // The order matters: the views are found among the parts just created, SetData binds those
  // views, and the instant update runs over the bindings.
  info.FetchBodyParts();
  SetData(info);
  UpdateModelProgressInstant(info);
  SaveModelNameAsLastUsed(modelType);
  activeModel = &info;
}

void GeometryManager::CreateModelInstance(ModelInfo& info) {
  // Drops references to parts that no longer exist before new ones are added.
  info.objInstance.clear();
  for (const platform::Template& part : info.finalTemplates) {
    // The parts go under info.model because FetchBodyParts searches there for their views.
    info.objInstance.emplace_back(&platform::Instantiate(part, info.model.get()));
  }
}

void GeometryManager::SetData(ModelInfo& info) {
  info.viewBinderWithDataArray.clear();
  GameDatabase* data = Database();
  for (const platform::Ref<BodyPartMeshView>& ref : info.bodyPartMeshViews) {
    BodyPartMeshView* view = ref.get();
    // A view can be destroyed between being collected and being bound.
    if (view == nullptr) continue;
    std::shared_ptr<BodyPart> element;
    if (data != nullptr) {
      const auto found = data->mapping.find(view->elementType);
      if (found != data->mapping.end() && found->second && found->second->data) element = found->second;
    }
    if (!element) {
      platform::Log::Warning(kModule, Name(info.modelType) + ": the game has no element " +
                                          ToString(view->elementType) + "; its mesh is left empty");
      // Without a binding the view is left out of every later update as well.
      continue;
    }
    info.viewBinderWithDataArray.push_back({.bodyPart = element, .meshView = view, .elementType = view->elementType});
    // The capacity and the count are in place before ForceUpdate, so the first update already
    // works with this element's numbers.
    view->totalCells(element->data->m_cellMaxLimit);
    view->currentActiveCells(element->data->currentTotalActiveCells);
    view->EnableLerp(true);
    view->ForceUpdate();
  }
}

void GeometryManager::HideModel(ModelType modelType) {
  ModelInfo& info = GetModelInfo(modelType);
  UpdateModelProgressInstant(info);
  for (const platform::Ref<platform::GameObject>& part : info.objInstance) {
    // A part destroyed elsewhere leaves an empty reference, which is skipped.
    if (part) platform::Destroy(*part);
  }
  info.objInstance.clear();
  // The bindings go with the parts: none may write into a destroyed mesh.
  info.viewBinderWithDataArray.clear();
  info.bodyPartMeshViews.clear();
}

// [fill] ----------------------------------------------------------------------

void GeometryManager::Update() {
  // Null until the first DisplayModel.
  if (activeModel == nullptr) return;
  for (GeometryViewBinderWithData& binding : activeModel->viewBinderWithDataArray) UpdateMeshPartProgress(binding);
}

void GeometryManager::UpdateModelProgressInstant(ModelInfo& modelInfo) {
  for (GeometryViewBinderWithData& binding : modelInfo.viewBinderWithDataArray) UpdateMeshPartProgressInstant(binding);
}

void GeometryManager::UpdateModelProgressInstant(ModelType modelType) { UpdateModelProgressInstant(GetModelInfo(modelType)); }

namespace {

// The element's count and capacity into the view; false when it is gone.
BodyPartMeshView* CopyElement(GeometryViewBinderWithData& binding) {
  BodyPartMeshView* view = binding.meshView.get();
  // The view is held by reference and may be gone before its binding; null tells both callers to
  // leave this element alone.
  if (view == nullptr || !binding.bodyPart || !binding.bodyPart->data) return nullptr;
  // Read again on each call, so a changed count or an upgraded limit shows without a new binding.
  view->currentActiveCells(binding.bodyPart->data->currentTotalActiveCells);
  view->totalCells(binding.bodyPart->data->m_cellMaxLimit);
  return view;
}

}  // namespace

void GeometryManager::UpdateMeshPartProgress(GeometryViewBinderWithData& binding) {
  if (BodyPartMeshView* view = CopyElement(binding)) view->ManualUpdate();
}

void GeometryManager::UpdateMeshPartProgressInstant(GeometryViewBinderWithData& binding) {
  if (BodyPartMeshView* view = CopyElement(binding)) view->ForceUpdate();
}

// [last model] ----------------------------------------------------------------

void GeometryManager::SaveModelNameAsLastUsed(ModelType modelType) {
  // Stored as the enum's number, so renumbering ModelType would make existing saves name another
  // model.
  DataManager::Set(SavedKeys::lastPlayedModel, static_cast<int>(modelType));
}

ModelType GeometryManager::LoadModelNameAsLastUsed() const {
  const int saved = DataManager::Get(SavedKeys::lastPlayedModel);
  const auto info = std::find_if(modelInfos.begin(), modelInfos.end(),
                                 [&](const ModelInfo& entry) { return static_cast<int>(entry.modelType) == saved; });
  // Covers a saved number that no catalogue entry has, such as one for a model since removed.
  if (info == modelInfos.end()) return ModelType::Male;
  if (info->contentPackType == ContentPackType::InProject) return info->modelType;
  // A pack model counts only if its pack is already in the cache, so the game does not open on a
  // model that must first be downloaded. The url is empty until StartUp has copied the pack list,
  // so a call before that gives Male for a pack model.
  const bool cached = !info->url.empty() && ContentPackUtility::IsCachingReady() &&
                      ContentPackUtility::IsVersionCached(info->url, info->hash128Obj);
  return cached ? info->modelType : ModelType::Male;
}

// [packs] ---------------------------------------------------------------------

bool GeometryManager::IsEnoughStorageAvailable(ModelType modelType) const {
  const std::int32_t needed = GetModelInfo(modelType).sizeOfTheBundle;
  const std::optional<platform::DiskSpace> space = device_ != nullptr ? device_->QueryDiskSpace() : std::nullopt;
  if (!space) {
    platform::Log::Warning(kModule, "free space unknown; the download of " + Name(modelType) + " goes ahead");
    // An unknown amount of space must not block the player, so the download is allowed.
    return true;
  }
  platform::MyDebug::Log("CheckAvailableSpace : " + std::to_string(static_cast<double>(space->freeMb) / 1024));
  platform::MyDebug::Log("CheckUsedSpace : " + std::to_string(static_cast<double>(space->usedMb) / 1024));
  platform::MyDebug::Log("CheckTotalSpace : " + std::to_string(static_cast<double>(space->totalMb) / 1024));
  // Both sides are in megabytes and the free space must be larger: a pack of 120 is refused with
  // exactly 120 free.
  return space->freeMb > needed;
}

platform::RoutineHandle GeometryManager::DownloadContentPack(ModelType modelType, ContentPackUtility::Progress progress,
                                                             ContentPackUtility::DownloadDone onDownloadDone) {
  ModelInfo& info = GetModelInfo(modelType);
  // Both are needed to ask for a pack. The failure still comes through the callback and a routine
  // handle, so callers handle it like any failed download.
  if (info.url.empty() || !ContentPackUtility::IsCachingReady()) {
    platform::Log::Error(kModule, "content pack of " + Name(modelType) + ": " +
                                      (info.url.empty() ? "no address to fetch it from" : "no pack cache"));
    return StartRoutine(FailNextFrame(std::move(onDownloadDone)));
  }
  // Stands between the download and the caller's callback, so that success is reported only for a
  // pack whose parts have all been read. It captures the model type and looks the entry up again
  // when the download ends.
  auto checked = [this, modelType, done = std::move(onDownloadDone)](
                     bool succeeded, std::shared_ptr<platform::AssetArchive> pack) {
    if (succeeded && pack != nullptr) {
      std::string error;
      std::vector<platform::Template> templates = ReadPack(GetModelInfo(modelType), *pack, error);
      // ReadPack signals failure through error alone; its empty result says nothing by itself.
      if (error.empty()) {
        // One pack waiting per model: a later download replaces it.
        std::erase_if(checked_, [&](const CheckedPack& entry) { return entry.modelType == modelType; });
        // The templates are kept beside their pack so that OnContentPackReceived need not read it
        // a second time.
        checked_.push_back({modelType, pack, std::move(templates)});
      } else {
        platform::Log::Error(kModule, "content pack of " + Name(modelType) + " refused: " + error);
        succeeded = false;
        pack = nullptr;
      }
    }
    // A refused pack and a success without a pack both reach the caller as false and null.
    if (done) done(succeeded && pack != nullptr, succeeded ? pack : nullptr);
  };
  return StartRoutine(
      ContentPackUtility::downloadContentPack(info.url, info.hash128Obj, std::move(progress), std::move(checked)));
}

// All or nothing: the first part that is missing, unreadable or of another model fills error and
// returns no templates, so a body is never shown with only some of its parts. Only BodyPlanError
// is turned into a message; other exceptions pass through.
std::vector<platform::Template> GeometryManager::ReadPack(const ModelInfo& info, const platform::AssetArchive& pack,
                                                          std::string& error) const {
  std::vector<platform::Template> templates;
  if (info.templateNames.empty()) {
    error = "the pack list names no part";
    return {};
  }
  for (const std::string& name : info.templateNames) {
    // A listed part "torso" is read from the entry "torso.json".
    const std::string entry = name + ".json";
    const std::optional<std::string> text = pack.Read(entry);
    if (!text) {
      error = "no part \"" + entry + "\" in it";
      return {};
    }
    try {
      auto plan = std::make_shared<const BodyPlan>(ReadBodyPlan(*text, info.url + "#" + entry));
      // Keeps a wrongly listed pack from putting one model's body under another model's name.
      if (plan->modelType != info.modelType) {
        error = "part \"" + entry + "\" is the body of " + Name(plan->modelType);
        return {};
      }
      // The limit is asked for when the template is instantiated, not here, so an upgrade made
      // after the download counts. The lambda holds a plain pointer to this manager, so the
      // template must not be instantiated after the manager is gone.
      templates.push_back(
          BodyTemplate(name, std::move(plan), [this](ElementType type) { return CellLimitOf(type); }));
    } catch (const BodyPlanError& fault) {
      error = fault.what();
      return {};
    }
  }
  return templates;
}

bool GeometryManager::OnContentPackReceived(ModelType modelType, std::shared_ptr<platform::AssetArchive> pack) {
  ModelInfo& info = GetModelInfo(modelType);
  if (pack == nullptr) {
    platform::Log::Error(kModule, "content pack of " + Name(modelType) + ": nothing received");
    return false;
  }
  std::vector<platform::Template> templates;
  // Matched by the archive object itself, so only the very pack that DownloadContentPack checked
  // skips the reading; any other is read here.
  const auto earlier = std::find_if(checked_.begin(), checked_.end(),
                                    [&](const CheckedPack& entry) { return entry.pack == pack; });
  if (earlier != checked_.end()) {
    templates = std::move(earlier->templates);
    checked_.erase(earlier);
  } else {
    std::string error;
    templates = ReadPack(info, *pack, error);
    if (!error.empty()) {
      platform::Log::Error(kModule, "content pack of " + Name(modelType) + " refused: " + error);
      // Returns before the entry is touched, so a model that was ready keeps its earlier pack and
      // templates.
      return false;
    }
  }
  // From here nothing can refuse the pack, so the pack, its templates and the ready flag change
  // together. A model already on show keeps its parts; DisplayModel takes up the new templates.
  info.contentPack = std::move(pack);
  info.templates = std::move(templates);
  info.isReady = true;
  return true;
}

void GeometryManager::ReleaseContentPacks() {
  // Checked packs that were never received are let go too, since each holds a reference to its
  // archive.
  checked_.clear();
  for (ModelInfo& info : modelInfos) {
    // Built-in models have no pack to fetch their templates from again, so they keep them and stay
    // ready.
    if (info.contentPackType != ContentPackType::ContentPack) continue;
    info.contentPack = nullptr;
    info.templates.clear();
    // The url and version stay, so the pack can be fetched again. Parts on show are left alone, as
    // destroying them is HideModel's work, and finalTemplates keeps its copies until the next
    // display of a ready model.
    info.isReady = false;
  }
}
