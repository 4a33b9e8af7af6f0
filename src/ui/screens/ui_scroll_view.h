#pragma once
// UIScrollView: a model's element list, one row per element in the order of
// `elementList`, under `contentTransform` (a vertical layout inside a scroll
// view). The five kinds differ only in how rows are made:
//
//   CommonScrollView         one row template; the row's position reset
//   ControlCenterScrollView  one row template
//   OrgansScrollView         one row template; `snapValue`, which play does not use
//   ProtectionScrollViewNew  one row template
//   SupportScrollView        a blue and a brown row template, by the theme;
//                            the row's position reset
//
// EnableDisableObject is the visibility rule: walking the rows in order, a
// row shows while fewer than kMostRowsShown have been shown and its element
// is Unlocked; every other row is hidden. So the list shows the first four
// elements still to fill.

#include <vector>

#include "core/data/body_part.h"
#include "core/data/element_type.h"
#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/scene/template.h"
#include "platform/ui/scroll_rect.h"
#include "ui/screens/scroll_view_element_item_view.h"

class UIScrollView : public platform::Component {
 public:
  static constexpr int kMostRowsShown = 4;

  platform::Ref<platform::GameObject> contentTransform;  // the rows' parent
  std::vector<ElementType> elementList;                  // in row order
  std::vector<platform::Ref<ScrollViewElementItemView>> listItemViews;  // the rows, same order
  platform::Ref<platform::GameObject> buttonForPanelAcive;
  platform::Ref<platform::ScrollRect> scrollRect;
  Vector2Int addRange;

  // Every child of contentTransform goes; then one row per entry of
  // elementList is made under it, at scale 1.
  void Setup();
  void EnableDisableObject();

 protected:
  virtual const platform::Template& RowTemplate() const = 0;
  virtual bool ResetsRowPosition() const { return false; }
};

// The kinds made from one row template (built in the theme of the list).
template <bool kResetsRowPosition>
class SingleTemplateScrollView : public UIScrollView {
 public:
  platform::Template itemTemplate;

 protected:
  const platform::Template& RowTemplate() const override { return itemTemplate; }
  bool ResetsRowPosition() const override { return kResetsRowPosition; }
};

class CommonScrollView final : public SingleTemplateScrollView<true> {};
class ControlCenterScrollView final : public SingleTemplateScrollView<false> {};
class OrgansScrollView final : public SingleTemplateScrollView<false> {
 public:
  float snapValue = 0;
};
class ProtectionScrollViewNew final : public SingleTemplateScrollView<false> {};

class SupportScrollView final : public UIScrollView {
 public:
  platform::Template itemTemplateForBlue;
  platform::Template itemTemplateForBrown;

 protected:
  const platform::Template& RowTemplate() const override;
  bool ResetsRowPosition() const override { return true; }
};
