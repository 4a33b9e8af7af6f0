// The body on screen, with the shipped male model:
//   BM_BodyBuild   its 37 element meshes built from its plan at their cell
//                  limits (what showing a model costs the first time);
//                  goal: below 50 ms. Also its triangles and draw calls.
//   BM_BodyFrame   the 3D layer's CPU work in a frame with the body shown
//                  through the geometry manager, spinning, and an element
//                  always filling: the engine's step (fill, materials,
//                  spin) and the render list; goal: below 500 µs, nothing
//                  allocated in a steady frame.
//   BM_BodyRender  that frame drawn by Mesa's software GL at 405 × 720,
//                  for information: the driver's time, not the game's.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/app.h"
#include "config/content_pack_utility.h"
#include "core/data/data_manager.h"
#include "core/data/game_database.h"
#include "core/data/model_catalogue_loader.h"
#include "platform/archive/archive_cache.h"
#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/files/built_in_resources.h"
#include "platform/log/log.h"
#include "platform/net/web_client.h"
#include "platform/prefs/prefs.h"
#include "platform/render3d/render_list.h"
#include "presentation/body_mesh_builder.h"
#include "presentation/body_plan.h"
#include "presentation/body_presentation.h"
#include "presentation/geometry_manager.h"
#include "support/allocation_counter.h"
#include "support/figures.h"

namespace {

namespace fs = std::filesystem;

const fs::path kContent = QUILLORY_CONTENT_DIR;

std::shared_ptr<const BodyPlan> MalePlan() {
  const platform::BuiltInResources resources(kContent);
  return std::make_shared<const BodyPlan>(ReadBodyPlan(resources.File("bodies/male.json"), "male.json"));
}

const CharacterViseModelData& Catalogue() {
  static const CharacterViseModelData catalogue = LoadModelCatalogue(kContent / "models");
  return catalogue;
}

std::int64_t LimitOf(ElementType type) {
  for (const auto& definition : Catalogue().modelInfos) {
    for (const auto& record : definition->validationsData) {
      if (record->elementType == type) return record->m_cellMaxLimit;
    }
  }
  return 1;
}

void BM_BodyBuild(benchmark::State& state) {
  const std::shared_ptr<const BodyPlan> plan = MalePlan();
  std::size_t triangles = 0;
  std::size_t meshes = 0;
  for (auto _ : state) {
    triangles = 0;
    meshes = 0;
    for (const BodyElementPlan& element : plan->elements) {
      const auto mesh = BuildElementMesh(element, LimitOf(element.elementType));
      triangles += mesh->triangleCount();
      meshes += mesh->triangleCount() > 0 ? 1 : 0;
      benchmark::DoNotOptimize(mesh);
    }
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["draw_calls"] = static_cast<double>(meshes);  // one per element mesh, all shown
}

BENCHMARK(BM_BodyBuild)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "body_build_ms", .benchmark = "BM_BodyBuild", .unit = "ms", .counter = ""});
QUILLORY_FIGURE({.name = "body_triangles", .benchmark = "BM_BodyBuild", .unit = "count", .counter = "triangles"});
QUILLORY_FIGURE({.name = "body_draw_calls", .benchmark = "BM_BodyBuild", .unit = "count", .counter = "draw_calls"});

fs::path MadeFolder(const std::string& name) {
  const fs::path folder = fs::temp_directory_path() / ("quillory-bench-" + name + "-" + std::to_string(getpid()));
  fs::create_directories(folder);
  return folder;
}

// The male shown by the geometry manager over the shipped catalogue, every
// element half full, in a store of its own; the skin always on its way to
// a new count.
class ShownBody {
 public:
  // `step` runs one frame of the engine the body lives in.
  explicit ShownBody(std::function<void()> step)
      : step_(std::move(step)),
        folder_(MadeFolder("body")),
        prefs_(folder_ / platform::Prefs::kFileName),
        cache_(folder_, web_),
        resources_(kContent) {
    DataManager::Attach(&prefs_);
    ContentPackUtility::Attach(&cache_);
    database_ = std::make_unique<GameDatabase>(Catalogue());
    database_->Init();
    database_->LoadGameData();
    for (const auto& element : database_->allModelsBodyPartData)
      element->data->currentTotalActiveCells = static_cast<std::int32_t>(element->data->m_cellMaxLimit / 2);
    platform::GameObject& scene = platform::GameObject::Create("Scene");
    const PresentationSeams seams = AddBodyPresentation(scene, {.resources = resources_, .catalogue = Catalogue()});
    GeometryManager& manager = *GeometryManager::Instance();
    manager.database = database_.get();
    seams.bodyMashParent->SetActive(true);  // as the start-up does with the gameplay screen
    manager.GetModelInfo(ModelType::Male).model->SetActive(true);
    while (!manager.IsInitialized()) step_();
    manager.DisplayModel(ModelType::Male);
    filling_ = database_->mapping.at(ElementType::MALE_SKIN)->data.get();
  }
  ~ShownBody() {
    ContentPackUtility::Attach(nullptr);
    DataManager::Attach(nullptr);
    fs::remove_all(folder_);
  }

  void Frame() {
    if (++frame_ % 30 == 0)
      filling_->currentTotalActiveCells = static_cast<std::int32_t>((frame_ / 30) % (filling_->m_cellMaxLimit + 1));
    step_();
  }

 private:
  std::function<void()> step_;
  fs::path folder_;
  platform::Prefs prefs_;
  platform::WebClient web_;
  platform::ArchiveCache cache_;
  platform::BuiltInResources resources_;
  std::unique_ptr<GameDatabase> database_;
  BaseValidation* filling_ = nullptr;
  long long frame_ = 0;
};

void BM_BodyFrame(benchmark::State& state) {
  platform::Log::SetStderr(false);
  auto clock = std::make_unique<platform::ManualClock>();
  platform::ManualClock& time = *clock;
  platform::Engine engine(std::move(clock), std::make_unique<platform::ManualWallClock>());
  platform::Screen::SetSize({405, 720});
  {
    ShownBody body([&] {
      time.Advance(1.0 / 60);
      engine.Step();
    });
    platform::RenderList list;
    auto frame = [&] {
      body.Frame();
      list.Build(engine.world());
      benchmark::DoNotOptimize(list.signature());
    };
    for (int i = 0; i < 120; ++i) frame();  // every buffer has its room
    const std::uint64_t before = benchsupport::AllocationCount();
    for (auto _ : state) frame();
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchsupport::AllocationCount() - before), benchmark::Counter::kAvgIterations);
    state.counters["items"] = static_cast<double>(list.items().size());
  }
  platform::Screen::SetSize({1080, 1920});
  platform::Log::SetStderr(true);
}

BENCHMARK(BM_BodyFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "body_frame_cpu_us", .benchmark = "BM_BodyFrame", .unit = "us", .counter = ""});
QUILLORY_FIGURE(
    {.name = "body_frame_allocations", .benchmark = "BM_BodyFrame", .unit = "count", .counter = "allocations"});

void BM_BodyRender(benchmark::State& state) {
  const fs::path data = MadeFolder("body-gl");
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  platform::Log::SetStderr(false);
  {
    app::AppOptions options;
    options.offscreen = true;
    options.width = 405;
    options.height = 720;
    options.fixedStep = true;
    options.dataDir = data;
    options.contentDir = kContent;
    app::App app(options);
    app.OwnEngine();
    if (app.renderer().meshes() == nullptr) {
      state.SkipWithError("no GL context: is Mesa's software driver installed?");
    } else {
      // The spin moves the body every frame, so each one is drawn.
      ShownBody body([&] { app.Frame(); });
      body.Frame();
      for (auto _ : state) {
        body.Frame();
        app.Present();
      }
    }
  }
  fs::remove_all(data);
  platform::Log::SetStderr(true);
  unsetenv("SDL_AUDIODRIVER");
}

BENCHMARK(BM_BodyRender)->Unit(benchmark::kMillisecond)->Repetitions(3)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "body_render_ms", .benchmark = "BM_BodyRender", .unit = "ms", .counter = ""});

}  // namespace
