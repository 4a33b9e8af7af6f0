// A frame with a message box animating: the widget gallery at 1080 × 1920
// (its own popup closed) with the popup factory on its canvas, a message box
// always growing in or shrinking out over the page, updated and drawn into
// memory as an offscreen display draws it (the game's own rasteriser).
// Each frame is a whole app frame: input, the engine's step (settle
// routine, tweens, layout) and the draw. A new box is made when the last
// one has gone, so the copy and destruction of boxes count too.
// Goal: a median under 4 ms.

#include <benchmark/benchmark.h>

#include "app/app.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "scenes/gallery_scene.h"
#include "support/figures.h"
#include "support/offscreen_app.h"
#include "ui/framework/my_pop_up.h"
#include "ui/framework/popup_templates.h"
#include "ui/framework/popup_ui_manager.h"

namespace {

class MessageBoxFrames {
 public:
  MessageBoxFrames() : offscreen_("popup") {
    app::App& app = offscreen_.app();
    app.engine().LoadScene(GalleryScene(ui::Theme::Blue(), app.audio()));
    platform::GameObject::FindInScene("Canvas/Popup")->SetActive(false);
    factory_ = &ui::AddPopupFactory(*platform::GameObject::FindInScene("Canvas"));
    for (int i = 0; i < 60; ++i) Frame();  // every glyph rasterised
  }

  // Keeps a box moving, then runs one app frame.
  void Frame() {
    if (!box_) {
      box_ = factory_->getGeneralPopUpInstanceWithDestroyAfterHide();
      box_->Display("Do you really want to quit the game?", [] {}, [] {});
    } else if (box_->state() == MessageBoxState::Shown) {
      box_->Hide();
    }
    offscreen_.app().Frame();
  }

 private:
  benchsupport::OffscreenApp offscreen_;
  PopupUIManager* factory_ = nullptr;
  platform::Ref<MyPopUP> box_;
};

void BM_MessageBoxFrame(benchmark::State& state) {
  MessageBoxFrames frames;
  for (auto _ : state) {
    frames.Frame();
  }
}

BENCHMARK(BM_MessageBoxFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);
QUILLORY_FIGURE({.name = "ui_popup_frame_ms", .benchmark = "BM_MessageBoxFrame", .unit = "ms", .counter = ""});

}  // namespace
