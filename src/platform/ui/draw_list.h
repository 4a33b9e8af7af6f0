#pragma once
// The draw list: one walk over every root canvas that yields, in draw order,
// what to draw — each enabled graphic with its screen transform, its
// rectangle, the alpha of the CanvasGroups above it, its clip and its
// sorting slot. The renderer draws it as it comes; hit testing reads the
// same list from the top down, so what is drawn on top is what is pressed.
//
// Draw order is tree order, except that a SortingOverride moves its subtree
// to its own slot: items are ordered by sorting layer, then order, and keep
// tree order within a slot. Canvases are walked in the world's tree order.
// Objects that are inactive, or not UI objects, are skipped with their
// subtrees. The list is rebuilt whole each time; its pointers hold until the
// scene next changes.

#include <span>
#include <vector>

#include "platform/ui/geometry.h"

namespace platform {

class Graphic;
class World;

struct DrawItem {
  const Graphic* graphic = nullptr;
  Affine2 toScreen;     // the graphic's own space to screen pixels
  Rect rect;            // the graphic's own rectangle
  float alpha = 1;      // product of the CanvasGroups above; the graphic's colour alpha comes on top
  Rect clip;            // screen pixels, when clipped
  bool clipped = false;
  int sortingLayer = 0;  // index in SortingLayers
  int sortingOrder = 0;
  bool raycastTarget = false;  // the graphic takes presses and every CanvasGroup above blocks them
};

class DrawList {
 public:
  // Walks every active root canvas of the world (they should be laid out).
  void Build(const World& world);
  std::span<const DrawItem> items() const { return items_; }

  // The topmost raycast target under the screen point, or nullptr.
  const DrawItem* Hit(Vec2 screen) const;

 private:
  struct State;
  void Walk(const class GameObject& object, const State& state);

  std::vector<DrawItem> items_;
  bool anySorting_ = false;
};

}  // namespace platform
