/*
 * Feeds a group's children to the line arithmetic and writes the results back to their rectangles.
 * Collect fills parallel lists of children and sizes; PreferredSize only measures them, while
 * Arrange also places them. Arrange reads the group's own resolved rectangle, so that must be up
 * to date first.
 */
#include "platform/ui/layout_group.h"

#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/layout_element.h"
#include "platform/ui/ui_layout.h"

namespace platform {
namespace {

// A disabled LayoutElement is disregarded, so its ignoreLayout no longer keeps the child out.
bool TakesPart(const GameObject& child) {
  if (!child.activeInHierarchy() || child.rectTransform() == nullptr) return false;
  const LayoutElement* element = LayoutPartsOf(child).element;
  return element == nullptr || !element->enabled() || !element->ignoreLayout;
}

// The children in the line and what each asks for, inside a group of `groupSize`.
void Collect(const GameObject& group, const LineLayout& line, Vec2 groupSize, std::vector<RectTransform*>& children,
             std::vector<LineItem>& items) {
  for (std::size_t i = 0; i < group.childCount(); ++i) {
    GameObject& child = group.GetChild(i);
    if (!TakesPart(child)) continue;
    RectTransform& rt = *child.rectTransform();
    LineItem item;
    // The anchors' share of the group plus sizeDelta: anchors 0 to 1 in a 200 wide group with
    // sizeDelta -20 give 180.
    item.current = rt.sizeDelta + Scale(rt.anchorMax - rt.anchorMin, groupSize);
    item.preferred = PreferredSize(child, item.current);
    if (line.vertical && line.controlChildWidth) {
      // Heights follow from the width the row gets (a text wraps at it).
      item.preferred = PreferredSize(child, {CrossSize(line, item, groupSize), item.current.y});
    }
    children.push_back(&rt);
    items.push_back(item);
  }
}

}  // namespace

LineLayout LayoutGroup::Line() const {
  return {.vertical = vertical_, .spacing = spacing, .padding = padding, .childAlignment = childAlignment,
          .controlChildWidth = controlChildWidth, .controlChildHeight = controlChildHeight,
          .childForceExpandWidth = childForceExpandWidth, .childForceExpandHeight = childForceExpandHeight};
}

Vec2 LayoutGroup::PreferredSize(Vec2 size) const {
  children_.clear();
  items_.clear();
  const LineLayout line = Line();
  Collect(gameObject(), line, size, children_, items_);
  return LinePreferredSize(line, items_);
}

void LayoutGroup::Arrange() {
  RectTransform* own = rectTransform();
  if (own == nullptr) return;
  const Vec2 groupSize = own->rect.size();
  children_.clear();
  items_.clear();
  const LineLayout line = Line();
  Collect(gameObject(), line, groupSize, children_, items_);
  placed_.assign(items_.size(), Rect{});
  ArrangeLine(line, groupSize, items_, placed_);
  for (std::size_t i = 0; i < children_.size(); ++i) {
    RectTransform& rt = *children_[i];
    const Rect& r = placed_[i];
    // Pinned to the group's upper left corner; offsets grow downwards.
    rt.anchorMin = rt.anchorMax = {0, 1};
    // With both anchors on one point their span is zero, so sizeDelta is the whole size.
    rt.sizeDelta = r.size();
    // Goes from the rectangle's upper left corner to its pivot and flips y: a rectangle at (10,
    // 20) sized 100 by 40 with a centred pivot gets (60, -40).
    rt.anchoredPosition = {r.x + rt.pivot.x * r.width, -(r.y + (1 - rt.pivot.y) * r.height)};
  }
}

}  // namespace platform
