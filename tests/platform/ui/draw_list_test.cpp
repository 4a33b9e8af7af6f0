/*
 * Checks what ends up in the draw list, in which order, and with what inherited alpha and clip.
 * Tests build a small tree of images, call Order() to refresh the list, and then look at single
 * items through ItemOf(). Text is checked one step further, down to the coloured pieces its lines
 * are made of.
 */
#include "platform/ui/draw_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/canvas_group.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_mask.h"
#include "platform/ui/sorting_override.h"
#include "platform/ui/text.h"
#include "support/rect_near.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

class DrawListTest : public testsupport::UiTest {
 protected:
  Image& Add(GameObject& parent, const char* name, const RectPlacement& placement = {}) {
    return Place(parent, name, placement).AddComponent<Image>();
  }
  // Refreshes the list before reading it, so changes made to the tree since the last call are
  // included.
  std::vector<std::string> Order() {
    std::vector<std::string> names;
    for (const DrawItem& item : events().Refresh().items()) names.push_back(item.graphic->name());
    return names;
  }
  // Reads the list as it stands, without a refresh, so a test calls Order() first. A name that is
  // not in the list throws, which fails the test.
  const DrawItem& ItemOf(const char* name) {
    for (const DrawItem& item : events().drawList().items())
      if (item.graphic->name() == name) return item;
    throw std::runtime_error(name);
  }
};

TEST_F(DrawListTest, TreeOrderWithSortedSubtreesOnTop) {
  GameObject& popup = Add(canvas(), "Popup").gameObject();
  Add(popup, "PopupButton");
  Add(canvas(), "Screen");
  Add(canvas(), "Toast").gameObject().AddComponent<SortingOverride>().order = 5;
  Add(canvas(), "Hud");
  EXPECT_EQ(Order(), (std::vector<std::string>{"Popup", "PopupButton", "Screen", "Hud", "Toast"}));

  SortingLayers::Set({"Background", "Default", "Overlay"});
  auto& over = popup.AddComponent<SortingOverride>();
  over.layerName = "Overlay";
  // The layer counts before the order: Toast has order 5 but stays in the default layer, so Popup
  // is drawn after it. PopupButton has no override of its own and moves with its parent.
  EXPECT_EQ(Order(), (std::vector<std::string>{"Screen", "Hud", "Toast", "Popup", "PopupButton"}));
  over.layerName = "Background";
  EXPECT_EQ(Order(), (std::vector<std::string>{"Popup", "PopupButton", "Screen", "Hud", "Toast"}));
  // The layers are set through a static call and would outlast this test, so the list is emptied
  // again.
  SortingLayers::Set({});
}

TEST_F(DrawListTest, GroupAlphaMultipliesDownAndInactiveSubtreesAreLeftOut) {
  GameObject& outer = Add(canvas(), "Outer").gameObject();
  outer.AddComponent<CanvasGroup>().alpha = 0.5f;
  GameObject& inner = Add(outer, "Inner").gameObject();
  inner.AddComponent<CanvasGroup>().alpha = 0.5f;
  Add(inner, "Leaf").color.a = 0.8f;
  // Two ways to be left out: Hidden is an inactive object, Off is an active object whose image is
  // disabled.
  Add(canvas(), "Hidden").gameObject().SetActive(false);
  Add(canvas(), "Off").SetEnabled(false);
  EXPECT_EQ(Order(), (std::vector<std::string>{"Outer", "Inner", "Leaf"}));
  EXPECT_FLOAT_EQ(ItemOf("Outer").alpha, 0.5f);
  EXPECT_FLOAT_EQ(ItemOf("Leaf").alpha, 0.25f);  // the colour's own alpha is the renderer's to apply
}

TEST_F(DrawListTest, MasksClipTheirSubtreeToTheOverlap) {
  Image& viewport = Add(canvas(), "Viewport", {.sizeDelta = {400, 400}});
  viewport.gameObject().AddComponent<RectMask>();
  Image& inner = Add(viewport.gameObject(), "Inner", {.anchoredPosition = {150, 0}, .sizeDelta = {300, 300}});
  inner.gameObject().AddComponent<RectMask>();
  Add(inner.gameObject(), "Leaf");
  Order();
  // A mask clips what is below it and not its own graphic, so Viewport is unclipped and Inner is
  // clipped by Viewport alone. Inner covers 540 to 840 across and Viewport ends at 740, which
  // leaves Leaf a clip 200 wide.
  EXPECT_FALSE(ItemOf("Viewport").clipped);
  EXPECT_TRUE(testsupport::RectNear(ItemOf("Inner").clip, {340, 760, 400, 400}));
  EXPECT_TRUE(testsupport::RectNear(ItemOf("Leaf").clip, {540, 810, 200, 300}));
}

TEST_F(DrawListTest, TextsAreDrawnFromTheirLines) {
  GameObject& label = Place(canvas(), "Label", {.sizeDelta = {400, 100}});
  Text& text = label.AddComponent<Text>();
  text.text = "Max amount: <color='#00FF00'>1.5K</color>";
  text.fontSize = 20;
  Order();
  const TextLines& lines = text.Lines();
  ASSERT_EQ(lines.pieces.size(), 2u);
  EXPECT_EQ(lines.pieces[1].text, "1.5K");
  EXPECT_EQ(lines.pieces[1].color, (Color{0, 1, 0, 1}));
  EXPECT_TRUE(testsupport::RectNear(lines.pieces[1].rect, {-80, 26, 40, 24}));
}

}  // namespace
}  // namespace platform
