/*
 * Computes sizes and positions for children in a row or column, sharing one code path by passing
 * an axis index, 0 for x and 1 for y. Wanted picks a child's preferred or current size;
 * LinePreferredSize sums these along the line and takes the largest across it. ArrangeLine starts
 * from that sum, shares out spare room, then walks a cursor from child to child.
 */
#include "platform/ui/line_layout.h"

#include <algorithm>

namespace platform {
namespace {

float& Axis(Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }
float Get(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }

bool Controls(const LineLayout& l, int axis) { return axis == 0 ? l.controlChildWidth : l.controlChildHeight; }
bool Expands(const LineLayout& l, int axis) { return axis == 0 ? l.childForceExpandWidth : l.childForceExpandHeight; }
float PaddingBefore(const LineLayout& l, int axis) { return axis == 0 ? l.padding.left : l.padding.top; }
float PaddingSum(const LineLayout& l, int axis) {
  return axis == 0 ? l.padding.left + l.padding.right : l.padding.top + l.padding.bottom;
}

// The size the child asks for in this axis.
float Wanted(const LineLayout& l, const LineItem& item, int axis) {
  return Controls(l, axis) ? Get(item.preferred, axis) : Get(item.current, axis);
}

}  // namespace

Vec2 AnchorFraction(TextAnchor anchor) {
  // Relies on TextAnchor listing three per row from the top: LowerCenter is 7, so 7 % 3 = 1 gives
  // 0.5 and 7 / 3 = 2 gives 1.
  const int i = static_cast<int>(anchor);
  return {static_cast<float>(i % 3) / 2, static_cast<float>(i / 3) / 2};
}

float CrossSize(const LineLayout& layout, const LineItem& item, Vec2 groupSize) {
  const int across = layout.vertical ? 0 : 1;
  const float room = Get(groupSize, across) - PaddingSum(layout, across);
  const float wanted = Wanted(layout, item, across);
  // A controlled child is held to the room inside the padding; one the group does not control may
  // stick out.
  if (!Controls(layout, across)) return wanted;
  return Expands(layout, across) ? room : std::min(wanted, room);
}

Vec2 LinePreferredSize(const LineLayout& layout, std::span<const LineItem> items) {
  const int along = layout.vertical ? 1 : 0;
  const int across = 1 - along;
  Vec2 size;
  for (const LineItem& item : items) {
    Axis(size, along) += Wanted(layout, item, along);
    Axis(size, across) = std::max(Get(size, across), Wanted(layout, item, across));
  }
  // Spacing lies between children only; the empty check keeps the unsigned size() - 1 from
  // wrapping round.
  if (!items.empty()) Axis(size, along) += layout.spacing * static_cast<float>(items.size() - 1);
  return size + Vec2{PaddingSum(layout, 0), PaddingSum(layout, 1)};
}

void ArrangeLine(const LineLayout& layout, Vec2 groupSize, std::span<const LineItem> items, std::span<Rect> out) {
  const int along = layout.vertical ? 1 : 0;
  const int across = 1 - along;
  const Vec2 align = AnchorFraction(layout.childAlignment);
  const Vec2 room{groupSize.x - PaddingSum(layout, 0), groupSize.y - PaddingSum(layout, 1)};
  const float roomAlong = Get(room, along);
  const float roomAcross = Get(room, across);

  float lineLength = Get(LinePreferredSize(layout, items), along) - PaddingSum(layout, along);
  // Children that expand share what is left over along the line.
  float extra = 0;
  if (Controls(layout, along) && Expands(layout, along) && !items.empty() && lineLength < roomAlong) {
    // With 300 of room and three children taking 240 with spacing, each gets 20 more. The line
    // then fills the room, so alignment along it has no effect.
    extra = (roomAlong - lineLength) / static_cast<float>(items.size());
    lineLength = roomAlong;
  }

  // A line longer than the room makes the difference negative: centred, it overhangs both ends of
  // the room equally.
  float cursor = PaddingBefore(layout, along) + (roomAlong - lineLength) * Get(align, along);
  for (std::size_t i = 0; i < items.size(); ++i) {
    Vec2 pos, size;
    Axis(size, along) = Wanted(layout, items[i], along) + extra;
    const float crossSize = CrossSize(layout, items[i], groupSize);
    Axis(size, across) = crossSize;
    Axis(pos, along) = cursor;
    Axis(pos, across) = PaddingBefore(layout, across) + (roomAcross - crossSize) * Get(align, across);
    out[i] = {pos.x, pos.y, size.x, size.y};
    cursor += Get(size, along) + layout.spacing;
  }
}

}  // namespace platform
