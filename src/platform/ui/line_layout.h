#pragma once
// The arithmetic of vertical and horizontal layout groups, apart from the
// scene: children in a line along one axis with spacing, inside padding,
// aligned on both axes, optionally sized by the group.

#include <span>

#include "platform/ui/geometry.h"

namespace platform {

// Nine points of a box; groups align children by it and texts align lines by it.
enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

// 0, 0.5 or 1 along x (left to right) and along y (top to bottom).
Vec2 AnchorFraction(TextAnchor anchor);

struct Padding {
  float left = 0;
  float right = 0;
  float top = 0;
  float bottom = 0;
};

struct LineLayout {
  bool vertical = true;
  float spacing = 0;
  Padding padding{};
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  // The group sets the child's size in that axis to its preferred size (or
  // the room there is, if less, across the line); otherwise the child keeps it.
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  // With control: children share the whole room instead.
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;
};

struct LineItem {
  Vec2 preferred;  // what the child would like to be
  Vec2 current;    // what it is now
};

// What the group would like to be: padding plus the children's line.
Vec2 LinePreferredSize(const LineLayout& layout, std::span<const LineItem> items);

// The child's size across the line (its width in a vertical group).
float CrossSize(const LineLayout& layout, const LineItem& item, Vec2 groupSize);

// Each child's rectangle, measured from the group's upper left corner with y
// growing downwards (x, y = left and top offsets). `out` has one per item.
void ArrangeLine(const LineLayout& layout, Vec2 groupSize, std::span<const LineItem> items, std::span<Rect> out);

}  // namespace platform
