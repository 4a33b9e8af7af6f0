#pragma once
// Vertical and horizontal layout groups: they place their active children
// (those with a LayoutElement that ignores layout aside) in a line, in child
// order, and may size them. A child's preferred size is its LayoutElement's,
// else the size its own layout group asks for, else its text's (wrapped at
// the width the group gives it), else its current size. The layout pass runs the group after resolving the group's
// own rectangle, before its children's.

#include <vector>

#include "platform/scene/component.h"
#include "platform/ui/line_layout.h"

namespace platform {

class RectTransform;

class LayoutGroup : public Component {
 public:
  Padding padding{};
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;
  bool controlChildWidth = false;
  bool controlChildHeight = false;
  bool childForceExpandWidth = false;
  bool childForceExpandHeight = false;

  // The settings as the line arithmetic takes them.
  LineLayout Line() const;
  // Padding plus the children's line, for the group at `size`.
  Vec2 PreferredSize(Vec2 size) const;
  // Places and sizes the children inside the group's resolved rectangle.
  void Arrange();

 protected:
  explicit LayoutGroup(bool vertical) : vertical_(vertical) {}

 private:
  bool vertical_;
  // Reused by every measure and arrangement, so a layout pass allocates
  // nothing once they have grown to the group's children. Each group has
  // its own: measuring a child group never touches its parent's.
  mutable std::vector<RectTransform*> children_;
  mutable std::vector<LineItem> items_;
  mutable std::vector<Rect> placed_;
};

class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(true) {}
};

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(false) {}
};

}  // namespace platform
