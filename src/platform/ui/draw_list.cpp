/*
 * Flattens the canvas trees into one ordered array and hit tests against it. Build starts a fresh
 * State at each root canvas, and Walk passes it down the tree, adding each object's transform,
 * alpha, clip and sorting slot before it records the graphics. Hit then reads the finished array
 * backwards.
 */
#include "platform/ui/draw_list.h"

#include <algorithm>

#include "platform/scene/world.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/graphic.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/sorting_override.h"
#include "platform/ui/ui_layout.h"

namespace platform {

struct DrawList::State {
  Affine2 toScreen;
  float alpha = 1;
  Rect clip;
  bool clipped = false;
  bool blocks = true;
  int layer = 0;
  int order = 0;
};

void DrawList::Build(const World& world) {
  items_.clear();
  anySorting_ = false;
  for (const Canvas* canvas : world.FindObjectsOfType<Canvas>()) {
    // A nested canvas is reached by the walk of its root; starting there too would list its
    // graphics twice.
    if (!canvas->isActiveAndEnabled() || !canvas->isRoot()) continue;
    State root;
    root.toScreen = canvas->toScreen();
    Walk(canvas->gameObject(), root);
  }
  // Without an override every item has layer 0 and order 0, so the walk's order already stands.
  if (anySorting_) {
    std::stable_sort(items_.begin(), items_.end(), [](const DrawItem& a, const DrawItem& b) {
      return a.sortingLayer != b.sortingLayer ? a.sortingLayer < b.sortingLayer : a.sortingOrder < b.sortingOrder;
    });
  }
}

void DrawList::Walk(const GameObject& object, const State& parent) {
  if (!object.activeInHierarchy()) return;
  const RectTransform* rt = object.rectTransform();
  if (rt == nullptr) return;

  // Each object changes its own copy, so its settings reach its children but not its siblings.
  State state = parent;
  state.toScreen = parent.toScreen * LocalMatrix(*rt);
  bool masks = false;
  const std::size_t count = object.componentCount();
  for (std::size_t i = 0; i < count; ++i) {
    const Component& c = object.GetComponentAt(i);
    if (!c.enabled()) continue;
    if (const auto* group = dynamic_cast<const CanvasGroup*>(&c)) {
      state.alpha *= group->alpha;
      state.blocks = state.blocks && group->blocksRaycasts;
    } else if (const auto* sorting = dynamic_cast<const SortingOverride*>(&c)) {
      // The slot replaces the inherited one, whereas alpha above multiplies into it.
      state.layer = SortingLayers::IndexOf(sorting->layerName);
      state.order = sorting->order;
      anySorting_ = true;
    } else if (dynamic_cast<const RectMask*>(&c) != nullptr) {
      masks = true;
    }
  }
  // Graphics wait for a second pass so that a group or override counts even when it comes after
  // the graphic among the components.
  for (std::size_t i = 0; i < count; ++i) {
    const auto* graphic = dynamic_cast<const Graphic*>(&object.GetComponentAt(i));
    if (graphic == nullptr || !graphic->enabled()) continue;
    items_.push_back({graphic, state.toScreen, rt->rect, state.alpha, state.clip, state.clipped, state.layer,
                      state.order, graphic->raycastTarget && state.blocks});
  }
  // The clip is set after the object's own graphics are recorded, so a mask cuts its children
  // only. A rotated mask clips to its bounding rectangle on screen.
  if (masks) {
    const Rect own = BoundingRect(state.toScreen, rt->rect);
    state.clip = state.clipped ? Intersect(state.clip, own) : own;
    state.clipped = true;
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) Walk(object.GetChild(i), state);
}

// The result points into items_, so the next Build invalidates it.
const DrawItem* DrawList::Hit(Vec2 screen) const {
  for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
    if (!it->raycastTarget) continue;
    if (it->clipped && !it->clip.Contains(screen)) continue;
    Affine2 inverse;
    // A graphic scaled to nothing has no inverse and cannot be hit.
    if (!it->toScreen.Invert(inverse)) continue;
    if (it->rect.Contains(inverse.Apply(screen))) return &*it;
  }
  return nullptr;
}

}  // namespace platform
