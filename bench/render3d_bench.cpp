// The 3D layer's CPU work for one frame: a 20 000-triangle sphere turning
// under a camera, its object moved, its render list built and hashed. No
// GPU: this is what every frame costs before anything is drawn.
//   BM_Render3dFrame  goal: well under 100 µs, no allocation in a steady frame
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/engine.h"
#include "platform/engine/screen.h"
#include "platform/render3d/camera.h"
#include "platform/render3d/mesh_renderer.h"
#include "platform/render3d/mesh_shapes.h"
#include "platform/render3d/render_list.h"
#include "platform/scene/game_object.h"
#include "support/allocation_counter.h"
#include "support/figures.h"

namespace {

using namespace platform;

void BM_Render3dFrame(benchmark::State& state) {
  Engine engine(std::make_unique<ManualClock>(), std::make_unique<ManualWallClock>());
  Screen::SetSize({405, 720});
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.transform().localPosition = {0, 0, -5};
  MeshRenderer& body = GameObject::Create("Body").AddComponent<MeshRenderer>();
  body.mesh = SphereMesh(1, 100, 101);
  body.material().shader = ShaderKind::Cutout;
  RenderList list;
  float degrees = 0;
  auto frame = [&] {
    degrees += 0.5f;
    body.transform().SetLocalEulerAngles({0, degrees, 0});
    body.material().SetFloat(Material::kCutoff, 0.5f);
    list.Build(engine.world());
    benchmark::DoNotOptimize(list.signature());
  };
  frame();  // the list has its room
  const std::uint64_t before = benchsupport::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(benchsupport::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(body.mesh->triangleCount());
  Screen::SetSize({1080, 1920});
}

BENCHMARK(BM_Render3dFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "render3d_frame_cpu_us", .benchmark = "BM_Render3dFrame", .unit = "us", .counter = ""});
QUILLORY_FIGURE(
    {.name = "render3d_frame_allocations", .benchmark = "BM_Render3dFrame", .unit = "count", .counter = "allocations"});

}  // namespace
