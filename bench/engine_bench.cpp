// One frame of a busy scene: 5 000 active objects (half of them UI widgets,
// laid out every frame), 500 running tweens and 200 routines. The engine's
// own cost: the components' updates do almost nothing.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/routine/routine.h"
#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/text.h"
#include "support/allocation_counter.h"
#include "support/bench_engine.h"
#include "support/figures.h"

namespace {

using namespace platform;

constexpr int kPanels = 100;          // UI: 1 canvas + 100 panels + 2 400 rows
constexpr int kRowsPerPanel = 24;
constexpr int kBodies = 250;          // plain: 250 bodies of 10 objects
constexpr int kPartsPerBody = 9;
// 1 + 100 × 25 + 250 × 10 = 5001 objects, the divisor for the cost per object.
constexpr int kObjects = 1 + kPanels * (1 + kRowsPerPanel) + kBodies * (1 + kPartsPerBody);
constexpr int kTweens = 500;
constexpr int kRoutines = 200;
// Both the fixed number of iterations and the room reserved for the samples; the two must agree
// for the allocation count to hold.
constexpr int kFrames = 2000;

// A component with next to nothing to do each frame.
class Drifter : public Component {
 protected:
  // Looks the engine's time up once, so that Update costs one read through a pointer. The pointer
  // is good only while the engine lives, which it does for any object in its world.
  void Awake() override { time_ = &gameObject().world().engine().time(); }
  void Update() override { phase_ += time_->deltaTime; }

 private:
  const Time* time_ = nullptr;
  double phase_ = 0;
};

// Keeps one routine going: every frame, or every tenth of a second.
class Ticker : public Component {
 public:
  // The choice is fixed at construction; BuildBodies alternates it, giving 100 routines of each
  // kind.
  explicit Ticker(bool everyFrame) : everyFrame_(everyFrame) {}

 protected:
  void Start() override { StartRoutine(Loop()); }

 private:
  // Never returns, so the number of running routines stays constant during the measurement. The
  // coroutine reads members of this component each time it resumes, so the component has to
  // outlive it.
  Routine Loop() {
    for (;;) {
      ++ticks_;
      if (everyFrame_) {
        co_await NextFrame();
      } else {
        co_await WaitSeconds(0.1);
      }
    }
  }
  bool everyFrame_;
  std::uint64_t ticks_ = 0;
};

class BusyScene {
 public:
  // The screen size is set before the canvas is made, and the scene is complete before the first
  // frame. The warm-up belongs to construction, so BM_EngineFrame counts and times only settled
  // frames.
  BusyScene() {
    Canvas::SetScreenSize({1080, 1920});
    BuildUi();
    BuildBodies();
    for (int i = 0; i < 120; ++i) Frame();  // scratch lists reach their size
  }

  void Frame() { bench_.Frame(); }

  // Asked of the engine and not of the builders' own counters, so the check in BM_EngineFrame sees
  // what is really running.
  int tweens() { return static_cast<int>(bench_.engine().tweens().runningCount()); }
  int routines() { return static_cast<int>(bench_.engine().routines().runningCount()); }

 private:
  void BuildUi() {
    GameObject& canvas = GameObject::Create("Canvas", nullptr, TransformKind::Rect);
    canvas.AddComponent<Canvas>();
    int tweened = 0;
    for (int p = 0; p < kPanels; ++p) {
      GameObject& panel = canvas.AddChild("Panel " + std::to_string(p));
      auto& group = panel.AddComponent<VerticalLayoutGroup>();
      group.spacing = 4;
      group.controlChildWidth = true;
      panel.AddComponent<ContentSizeFitter>().verticalFit = FitMode::PreferredSize;
      for (int r = 0; r < kRowsPerPanel; ++r) {
        GameObject& row = panel.AddChild("Row " + std::to_string(r));
        row.rectTransform()->sizeDelta = {900, 60};
        // Rows 0, 3, … 21 are texts, 8 in each panel, which leaves 16 images to carry tweens.
        if (r % 3 == 0) {
          row.AddComponent<Text>().text = "Liver " + std::to_string(r) + ": 1.25k cells, 3.4/s";
        } else {
          Image& image = row.AddComponent<Image>();
          // Half of the tweens go here and half to the bodies' parts. With 16 images a panel, the
          // 250 are used up in the sixteenth panel.
          if (tweened < kTweens / 2) {
            // A duration of 1e6 lies far beyond the frames run here, so no tween ends and the
            // count stays at kTweens.
            bench_.engine().tweens().Alpha(image, 0, 1e6).SetEase(EaseType::easeInOutSine);
            ++tweened;
          }
        }
      }
    }
  }

  void BuildBodies() {
    int tweened = 0;
    int tickers = 0;
    for (int b = 0; b < kBodies; ++b) {
      GameObject& body = GameObject::Create("Body " + std::to_string(b));
      body.AddComponent<Drifter>();
      for (int i = 0; i < kPartsPerBody; ++i) {
        GameObject& part = body.AddChild("Part " + std::to_string(i));
        part.AddComponent<Drifter>();
        // The other 250 tweens, nine to a body, are used up in the 28th body: 27 × 9 = 243, then 7
        // more.
        if (tweened < kTweens / 2) {
          bench_.engine().tweens().Scale(part, Vec3::All(2), 1e6).SetEase(EaseType::easeOutBack);
          ++tweened;
        }
      }
      // One routine per body, so kRoutines must not exceed kBodies; the last 50 bodies get none.
      if (tickers < kRoutines) {
        body.AddComponent<Ticker>(tickers % 2 == 0);
        ++tickers;
      }
    }
  }

  benchsupport::BenchEngine bench_;
};

void BM_EngineFrame(benchmark::State& state) {
  BusyScene scene;
  // Stops before timing if the scene has lost or gained load, since the figures would then
  // describe another scene than the one stated.
  if (scene.tweens() != kTweens || scene.routines() != kRoutines) {
    state.SkipWithError("the scene is not what the benchmark claims");
    return;
  }
  // Without the counter the count would stand still and a frame that allocates would pass for one
  // that does not.
  if (!benchsupport::AllocationCounterWorks()) {
    state.SkipWithError("the allocation counter is not installed");
    return;
  }
  std::vector<double> frameNs;
  // Room for all samples before the count starts; otherwise the growth of this vector would be
  // counted as allocations of the engine.
  frameNs.reserve(kFrames);
  const std::uint64_t before = benchsupport::AllocationCount();
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    scene.Frame();
    // The clock is read before the sample is appended, so the append is not part of the frame's
    // time.
    frameNs.push_back(std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count());
  }
  const std::uint64_t allocations = benchsupport::AllocationCount() - before;
  // Puts only the middle element in its place, which is enough for a median and cheaper than a
  // full sort. With 2000 samples that is index 1000, the upper of the two middle ones. The order
  // of the frames is lost.
  std::nth_element(frameNs.begin(), frameNs.begin() + static_cast<std::ptrdiff_t>(frameNs.size() / 2), frameNs.end());
  const double median = frameNs[frameNs.size() / 2];
  state.counters["median_ms"] = median / 1e6;
  // Nanoseconds per object: a median frame of 1 ms gives 1000000 / 5001, about 200.
  state.counters["object_ns"] = median / kObjects;
  // An average over the frames, so one allocation in every tenth frame shows as 0.1.
  state.counters["allocations"] = static_cast<double>(allocations) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond)->Iterations(kFrames)->Repetitions(5)->ReportAggregatesOnly(true);
// The three figures take the counters set above, so a few slow frames shift the reported time less
// than they would shift the mean.
QUILLORY_FIGURE({.name = "engine_frame_ms", .benchmark = "BM_EngineFrame", .unit = "ms", .counter = "median_ms"});
QUILLORY_FIGURE({.name = "engine_frame_object_ns", .benchmark = "BM_EngineFrame", .unit = "ns", .counter = "object_ns"});
QUILLORY_FIGURE({.name = "engine_frame_allocations", .benchmark = "BM_EngineFrame", .unit = "count", .counter = "allocations"});

}  // namespace
