// One frame of the renderer: the widget gallery at 1080 × 1920, drawn into
// memory as an offscreen display without the GPU draws it (the game's own
// rasteriser, the fallback where no GL context can be made).
//   BM_RenderGallery           as it opens, the popup at rest above the page: a full redraw
//   BM_RenderGalleryPage       the page alone (popup closed): a full redraw
//   BM_RenderGalleryUnchanged  as it opens, nothing changed since the last frame
// Goal: a median under 4 ms.

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "platform/scene/game_object.h"
#include "scenes/gallery_scene.h"
#include "support/allocation_counter.h"
#include "support/figures.h"
#include "support/offscreen_app.h"

namespace {

// The app drawing offscreen with the gallery settled: the popup's animation
// over, every glyph rasterised.
class Gallery {
 public:
  explicit Gallery(bool popupShown) : offscreen_("render") {
    app::App& app = offscreen_.app();
    app.engine().LoadScene(GalleryScene(ui::Theme::Blue(), app.audio()));
    if (!popupShown) {
      platform::GameObject::FindInScene("Canvas/Popup")->SetActive(false);
    }
    for (int i = 0; i < 60; ++i) {
      app.Frame();
    }
  }

  // Draws the frame (all of it unless `unchanged`) and counts its shapes and allocations.
  void Run(benchmark::State& state, bool unchanged) {
    app::UiRenderer& renderer = offscreen_.app().renderer();
    const long long callsBefore = renderer.sink().calls();
    const std::uint64_t allocationsBefore = benchsupport::AllocationCount();
    for (auto _ : state) {
      if (!unchanged) {
        renderer.Invalidate();
      }
      benchmark::DoNotOptimize(renderer.DrawWorld(offscreen_.app().engine().world()));
    }
    state.counters["draw_calls"] = benchmark::Counter(static_cast<double>(renderer.sink().calls() - callsBefore),
                                                      benchmark::Counter::kAvgIterations);
    state.counters["allocations"] = benchmark::Counter(
        static_cast<double>(benchsupport::AllocationCount() - allocationsBefore), benchmark::Counter::kAvgIterations);
  }

 private:
  benchsupport::OffscreenApp offscreen_;
};

void BM_RenderGallery(benchmark::State& state) { Gallery(true).Run(state, false); }
void BM_RenderGalleryPage(benchmark::State& state) { Gallery(false).Run(state, false); }
void BM_RenderGalleryUnchanged(benchmark::State& state) { Gallery(true).Run(state, true); }

BENCHMARK(BM_RenderGallery)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderGalleryPage)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(BM_RenderGalleryUnchanged)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "render_frame_ms", .benchmark = "BM_RenderGallery", .unit = "ms", .counter = ""});
QUILLORY_FIGURE(
    {.name = "render_frame_allocations", .benchmark = "BM_RenderGallery", .unit = "count", .counter = "allocations"});
QUILLORY_FIGURE({.name = "render_page_frame_ms", .benchmark = "BM_RenderGalleryPage", .unit = "ms", .counter = ""});
QUILLORY_FIGURE(
    {.name = "render_unchanged_frame_ms", .benchmark = "BM_RenderGalleryUnchanged", .unit = "ms", .counter = ""});

}  // namespace
