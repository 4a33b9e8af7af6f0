// The 3D layer's CPU work for one frame of a body: 20 000 triangles in 40
// parts (each its own renderer and cutout material, as a body's elements
// are) turning under one parent, every part's "_Cutoff" written as a fill
// animation writes it, the render list built and hashed. No GPU: this is
// what every frame costs before anything is drawn.
//   BM_Render3dFrame  goal: well under 100 µs, no allocation in a steady frame
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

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

constexpr int kParts = 40;

void BM_Render3dFrame(benchmark::State& state) {
  Engine engine(std::make_unique<ManualClock>(), std::make_unique<ManualWallClock>());
  Screen::SetSize({405, 720});
  Camera& camera = GameObject::Create("Camera").AddComponent<Camera>();
  camera.transform().localPosition = {0, 0, -5};
  GameObject& body = GameObject::Create("Body");
  std::vector<MeshRenderer*> parts;
  std::size_t triangles = 0;
  for (int i = 0; i < kParts; ++i) {
    auto& part = body.AddChild("Part " + std::to_string(i)).AddComponent<MeshRenderer>();
    part.mesh = SphereMesh(0.2f, 25, 11);  // 500 triangles
    part.transform().localPosition = {0.1f * static_cast<float>(i % 5), 0.2f * static_cast<float>(i / 5), 0};
    part.material().shader = ShaderKind::Cutout;
    triangles += part.mesh->triangleCount();
    parts.push_back(&part);
  }
  RenderList list;
  float degrees = 0;
  auto frame = [&] {
    degrees += 0.5f;
    body.transform().SetLocalEulerAngles({0, degrees, 0});
    for (MeshRenderer* part : parts) part->material().SetFloat(Material::kCutoff, 1.01f - degrees / 1000);
    list.Build(engine.world());
    benchmark::DoNotOptimize(list.signature());
  };
  frame();  // the list has its room
  const std::uint64_t before = benchsupport::AllocationCount();
  for (auto _ : state) frame();
  state.counters["allocations"] = benchmark::Counter(static_cast<double>(benchsupport::AllocationCount() - before),
                                                     benchmark::Counter::kAvgIterations);
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["draw_calls"] = static_cast<double>(list.items().size());
  Screen::SetSize({1080, 1920});
}

BENCHMARK(BM_Render3dFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "render3d_frame_cpu_us", .benchmark = "BM_Render3dFrame", .unit = "us", .counter = ""});
QUILLORY_FIGURE(
    {.name = "render3d_frame_allocations", .benchmark = "BM_Render3dFrame", .unit = "count", .counter = "allocations"});

}  // namespace
