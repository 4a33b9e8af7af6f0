/*
 * Rebuilds a scroll list's rows from its element list and decides which of them show. Setup must
 * run before EnableDisableObject, which walks the row views Setup collected.
 */
#include "ui/screens/ui_scroll_view.h"

#include "core/game/game_manager.h"
#include "platform/scene/world.h"

void UIScrollView::Setup() {
  listItemViews.clear();
  if (!contentTransform) return;
  platform::GameObject& content = *contentTransform;
  while (content.childCount() > 0) platform::DestroyImmediate(content.GetChild(content.childCount() - 1));
  const platform::Template& row = RowTemplate();
  for (std::size_t i = 0; i < elementList.size(); ++i) {
    platform::GameObject& copy = platform::Instantiate(row, &content);
    copy.transform().localScale = platform::Vec3::One();
    if (ResetsRowPosition()) {
      copy.transform().localPosition = {};
      if (platform::RectTransform* rect = copy.rectTransform()) rect->anchoredPosition = {};
    }
    ScrollViewElementItemView* view = copy.GetComponentInChildren<ScrollViewElementItemView>(true);
    if (view != nullptr) view->id = static_cast<int>(i);
    // A row without the view is stored as an empty entry, so index i still matches elementList[i];
    // EnableDisableObject skips it.
    listItemViews.emplace_back(view);
  }
}

void UIScrollView::EnableDisableObject() {
  int shown = 0;
  for (const platform::Ref<ScrollViewElementItemView>& row : listItemViews) {
    if (!row) continue;
    // A row not yet bound to a body part stays hidden. Hidden rows do not use up the limit: with
    // rows 0 and 2 locked, rows 1, 3, 4 and 5 can show.
    const bool show = shown < kMostRowsShown && row->bodyPart &&
                      row->bodyPart->data->elementStatus() == ElementStatus::Unlocked;
    row->gameObject().SetActive(show);
    if (show) ++shown;
  }
}

const platform::Template& SupportScrollView::RowTemplate() const {
  return GameManager::currentThemeIsBlue() ? itemTemplateForBlue : itemTemplateForBrown;
}
