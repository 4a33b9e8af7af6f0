// One frame of the renderer: the widget gallery as it opens (the popup at
// rest above the page) at 1080 × 1920, drawn by SDL's software renderer into
// memory. Goal: a median under 4 ms on the build machine.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/app.h"
#include "app/gallery_scene.h"
#include "support/figures.h"

namespace {

void BM_RenderGallery(benchmark::State& state) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  const std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("quillory-bench-render-" + std::to_string(getpid()));
  {
    app::AppOptions options;
    options.offscreen = true;
    options.width = 1080;
    options.height = 1920;
    options.fixedStep = true;
    options.dataDir = data;
    options.contentDir = app::DefaultContentDir();
    app::App app(options);
    app.engine().LoadScene(app::GalleryScene(app::GalleryTheme::Blue(), app.audio()));
    for (int i = 0; i < 60; ++i) {
      app.Frame();  // the popup's animation ends and every glyph is rasterised
    }
    const long long callsBefore = app.renderer().batch().calls();
    for (auto _ : state) {
      app.renderer().DrawWorld(app.engine().world());
    }
    // Geometry calls a frame: how well the frame batches.
    state.counters["draw_calls"] = benchmark::Counter(
        static_cast<double>(app.renderer().batch().calls() - callsBefore), benchmark::Counter::kAvgIterations);
  }
  std::filesystem::remove_all(data);
  unsetenv("SDL_AUDIODRIVER");
}
BENCHMARK(BM_RenderGallery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "render_frame_ms", .benchmark = "BM_RenderGallery", .unit = "ms", .counter = ""});

}  // namespace
