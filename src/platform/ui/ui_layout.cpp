/*
 * Lays out a canvas from the root down and converts between local, canvas and screen space. For
 * each node the pass fits its size, resolves its rectangle against the parent's, arranges and lays
 * out its children, and clamps its scroll view last. The conversions multiply the local transforms
 * that the pass has written, so their results are as fresh as the last pass. The components that
 * matter for layout are looked up once per object and noted on its RectTransform.
 */
#include "platform/ui/ui_layout.h"

#include "platform/scene/transform.h"
#include "platform/ui/canvas.h"
#include "platform/ui/content_size_fitter.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/layout_group.h"
#include "platform/ui/rect_layout.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"

namespace platform {
namespace {

RectPlacement SpecOf(const RectTransform& rt) {
  return {rt.anchorMin, rt.anchorMax, rt.pivot, rt.anchoredPosition, rt.sizeDelta};
}

// The size the rectangle has (or would have, before its first layout):
// sizeDelta where it does not stretch, the resolved size where it does.
Vec2 CurrentSize(const RectTransform& rt) {
  return {rt.anchorMin.x == rt.anchorMax.x ? rt.sizeDelta.x : rt.rect.width,
          rt.anchorMin.y == rt.anchorMax.y ? rt.sizeDelta.y : rt.rect.height};
}

// Sets sizeDelta so that anchor span plus sizeDelta equals the preferred size. Stretched across a
// parent 300 wide, a preferred width of 120 gives 120 - 300 = -180.
void Fit(RectTransform& rt, const ContentSizeFitter& fitter, const Rect& parentRect) {
  const Vec2 span = Scale(rt.anchorMax - rt.anchorMin, parentRect.size());
  const Vec2 preferred = PreferredSize(rt.gameObject(), span + rt.sizeDelta);
  if (fitter.horizontalFit == FitMode::PreferredSize) rt.sizeDelta.x = preferred.x - span.x;
  if (fitter.verticalFit == FitMode::PreferredSize) rt.sizeDelta.y = preferred.y - span.y;
}

bool On(const Component* component) { return component != nullptr && component->enabled(); }

// An inactive object, or one without a RectTransform, ends the descent, so nothing below it is
// laid out either.
void LayoutNode(GameObject& object, const Rect& parentRect) {
  if (!object.activeInHierarchy()) return;
  RectTransform* rt = object.rectTransform();
  if (rt == nullptr) return;  // a plain object under the UI keeps its own transform

  const LayoutParts parts = LayoutPartsOf(object);
  // Must come before ResolveRect, which reads the sizeDelta changed here.
  if (On(parts.fitter)) Fit(*rt, *parts.fitter, parentRect);
  LayoutGroup* group = On(parts.group) ? parts.group : nullptr;
  ScrollRect* scroll = On(parts.scroll) ? parts.scroll : nullptr;

  const ResolvedRect resolved = ResolveRect(parentRect, SpecOf(*rt));
  rt->rect = resolved.rect;
  rt->localPosition.x = resolved.position.x;
  rt->localPosition.y = resolved.position.y;

  // The group needs this object's new rectangle, and its children are resolved only after it has
  // arranged them.
  if (group != nullptr) group->Arrange();
  for (std::size_t i = 0; i < object.childCount(); ++i) LayoutNode(object.GetChild(i), rt->rect);
  if (scroll != nullptr) scroll->Clamp();
}

}  // namespace

void LayoutTree(Canvas& canvas) {
  // Code run by the pass (a scroll view's listeners) may ask for fresh
  // rectangles; the pass under way is what it gets.
  static bool running = false;
  if (running) return;
  running = true;
  // Clears the flag on every way out, an exception included; left set, it would turn all later
  // passes into no-ops.
  struct Done {
    ~Done() { running = false; }
  } done;
  RectTransform& rt = canvas.gameObject().EnsureRectTransform();
  const Vec2 size = canvas.size();
  // The root's placement is overwritten on each pass, so values set on it from elsewhere do not
  // last.
  rt.anchorMin = rt.anchorMax = rt.pivot = {0.5f, 0.5f};
  rt.anchoredPosition = {};
  rt.sizeDelta = size;
  // A canvas of 1920 by 1080 gets a rectangle from (-960, -540) and the local position (960, 540).
  rt.rect = {-size.x / 2, -size.y / 2, size.x, size.y};
  // The canvas's own space is centred on the screen; canvas space starts at
  // the lower left corner.
  rt.localPosition = {size.x / 2, size.y / 2, 0};
  rt.localRotation = Quat::Identity();
  rt.localScale = Vec3::One();
  GameObject& object = canvas.gameObject();
  for (std::size_t i = 0; i < object.childCount(); ++i) LayoutNode(object.GetChild(i), rt.rect);
}

Vec2 PreferredSize(const GameObject& object) {
  const RectTransform* rt = object.rectTransform();
  return rt != nullptr ? PreferredSize(object, CurrentSize(*rt)) : Vec2{};
}

Vec2 PreferredSize(const GameObject& object, Vec2 size) {
  if (object.rectTransform() == nullptr) return {};
  const LayoutParts parts = LayoutPartsOf(object);
  // An enabled group takes precedence over a text on the same object, and with neither the size
  // passed in stands.
  if (On(parts.group)) {
    size = parts.group->PreferredSize(size);
  } else if (On(parts.text)) {
    size = parts.text->PreferredSize(size.x);
  }
  if (const LayoutElement* element = parts.element; On(element)) {
    // A negative preference leaves the measured size alone, while 0 is a real size.
    if (element->preferredWidth >= 0) size.x = element->preferredWidth;
    if (element->preferredHeight >= 0) size.y = element->preferredHeight;
  }
  return size;
}

// The notes are rebuilt only when the object's component version changes. Whether a component is
// enabled is not noted, so callers must check that themselves.
LayoutParts LayoutPartsOf(const GameObject& object) {
  const RectTransform* rt = object.rectTransform();
  if (rt == nullptr) return {};
  RectTransform::LayoutComponents& noted = rt->layoutComponents;
  if (noted.version != object.componentsVersion()) {
    noted = {};
    noted.version = object.componentsVersion();
    for (std::size_t i = 0; i < object.componentCount(); ++i) {
      Component& c = object.GetComponentAt(i);
      auto note = [&](Component*& slot, bool is) {
        // The first component of each kind wins; later ones are ignored.
        if (is && slot == nullptr) slot = &c;
      };
      note(noted.fitter, dynamic_cast<ContentSizeFitter*>(&c) != nullptr);
      note(noted.group, dynamic_cast<LayoutGroup*>(&c) != nullptr);
      note(noted.scroll, dynamic_cast<ScrollRect*>(&c) != nullptr);
      note(noted.element, dynamic_cast<LayoutElement*>(&c) != nullptr);
      note(noted.text, dynamic_cast<Text*>(&c) != nullptr);
    }
  }
  // The plain casts hold because each slot was filled only after a dynamic_cast to the same type
  // succeeded.
  return {static_cast<ContentSizeFitter*>(noted.fitter), static_cast<LayoutGroup*>(noted.group),
          static_cast<ScrollRect*>(noted.scroll), static_cast<LayoutElement*>(noted.element),
          static_cast<Text*>(noted.text)};
}

Affine2 LocalMatrix(const Transform& transform) {
  const Vec2 position{transform.localPosition.x, transform.localPosition.y};
  const Vec3 s = transform.localScale;
  const Quat q = transform.localRotation;
  if (q == Quat::Identity()) return {s.x, 0, 0, s.y, position.x, position.y};
  // A turn about any axis, seen from the front: where the x and y axes land.
  const Vec3 ax = q * Vec3{s.x, 0, 0};
  // The depth part is dropped: a half turn about the y axis at scale 1 gives ax = (-1, 0) and ay =
  // (0, 1), a mirror image.
  const Vec3 ay = q * Vec3{0, s.y, 0};
  return {ax.x, ax.y, ay.x, ay.y, position.x, position.y};
}

Canvas* RootCanvas(const GameObject& object) {
  Canvas* found = nullptr;
  for (const GameObject* at = &object; at != nullptr; at = at->parent()) {
    // The search goes on past a match, so the topmost of nested canvases is returned.
    if (Canvas* canvas = at->GetComponent<Canvas>()) found = canvas;
  }
  return found;
}

Affine2 CanvasMatrix(const Transform& transform) {
  Affine2 m;
  for (const Transform* at = &transform; at != nullptr; at = at->parent()) {
    // The parent's matrix goes on the left, so a point passes through the child's transform first.
    // The root canvas's own matrix is included before the loop stops, which moves the origin to
    // the lower left corner.
    m = LocalMatrix(*at) * m;
    const Canvas* canvas = at->gameObject().GetComponent<Canvas>();
    if (canvas != nullptr && canvas->isRoot()) break;
  }
  return m;
}

Affine2 ScreenMatrix(const Transform& transform) {
  const Canvas* canvas = RootCanvas(transform.gameObject());
  if (canvas == nullptr) return {};
  return canvas->toScreen() * CanvasMatrix(transform);
}

bool ScreenToLocal(const RectTransform& rect, Vec2 screen, Vec2& local) {
  Affine2 inverse;
  // When the matrix cannot be inverted, as with a scale of 0, local stays untouched and callers
  // must heed the result.
  if (!ScreenMatrix(rect).Invert(inverse)) return false;
  local = inverse.Apply(screen);
  return true;
}

Vec2 ScreenCenter(const RectTransform& rect) { return ScreenMatrix(rect).Apply(rect.rect.center()); }

Vec2 CanvasPosition(const RectTransform& rect) { return CanvasMatrix(rect).Apply({}); }

// Moves the pivot to a point in canvas space; without a parent, or with a parent matrix that has
// no inverse, nothing moves.
void SetCanvasPosition(RectTransform& rect, Vec2 canvasPoint) {
  Affine2 parentInverse;
  const Transform* parent = rect.parent();
  if (parent == nullptr || !CanvasMatrix(*parent).Invert(parentInverse)) return;
  const Vec2 target = parentInverse.Apply(canvasPoint);
  // Where the pivot sits with no anchored offset. Under a UI parent it comes
  // from the parent's rectangle, not from localPosition: a copy made this
  // frame has had no layout pass to derive its localPosition yet.
  Vec2 unmoved{rect.localPosition.x - rect.anchoredPosition.x, rect.localPosition.y - rect.anchoredPosition.y};
  if (const RectTransform* parentRect = parent->AsRect()) {
    RectPlacement spec = SpecOf(rect);
    spec.anchoredPosition = {};
    unmoved = ResolveRect(parentRect->rect, spec).position;
  }
  // If the pivot would rest at (100, 0) and the target is (130, 20), the offset becomes (30, 20).
  rect.anchoredPosition = target - unmoved;
  // Written as well so that matrices built before the next pass already see the new place.
  rect.localPosition.x = target.x;
  rect.localPosition.y = target.y;
}

}  // namespace platform
