/*
 * Checks how a slider turns pointer positions and set values into a value within its range, and
 * when it reports a change. The fixture gives it the range 0.5 to 2.5 and a fill image, and a
 * listener records the reported values in order. Tests compare that record with the current value.
 */
#include "platform/ui/slider.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/scene/transform.h"
#include "platform/ui/image.h"
#include "support/ui_harness.h"

namespace platform {
namespace {

// A slider 1000 wide in the middle of the screen: x 40 to 1040 on screen.
class SliderTest : public testsupport::UiTest {
 protected:
  SliderTest() {
    GameObject& object = Place(canvas(), "Slider", {.sizeDelta = {1000, 60}});
    object.AddComponent<Image>();
    slider_ = &object.AddComponent<Slider>();
    // Both anchors start at x = 0, an empty bar. The slider moves anchorMax.x to the filled
    // fraction.
    GameObject& fill = Place(object, "Fill", {.anchorMin = {0, 0}, .anchorMax = {0, 1}, .sizeDelta = {0, 0}});
    // Keeps the fill out of pointer hits, so presses land on the slider's own image.
    fill.AddComponent<Image>().raycastTarget = false;
    slider_->fillRect = fill.rectTransform();
    slider_->minValue = 0.5f;
    slider_->maxValue = 2.5f;
    slider_->onValueChanged.Add(this, [this](float v) { changes_.push_back(v); });
  }

  Slider* slider_ = nullptr;
  std::vector<float> changes_;
};

TEST_F(SliderTest, APressSetsTheValueUnderThePointer) {
  // (290 - 40) / 1000 = 0.25 of the way, and 0.5 + 0.25 * 2 = 1.
  PressAt({290, 960});  // a quarter along
  EXPECT_FLOAT_EQ(slider_->value(), 1.0f);
  EXPECT_EQ(changes_, (std::vector<float>{1.0f}));
  EXPECT_FLOAT_EQ(Object("Canvas/Slider/Fill").rectTransform()->anchorMax.x, 0.25f);
}

TEST_F(SliderTest, ItFollowsADragFromTheStartAndStopsAtTheEnds) {
  PointerDown({540, 960});
  PointerMove({545, 960});  // no threshold for a slider
  StepFrame();
  // Five pixels are enough to move it: 505 / 1000 * 2 + 0.5 = 1.51.
  EXPECT_FLOAT_EQ(slider_->value(), 1.51f);
  PointerMove({5000, 960});
  PointerUp({5000, 960});
  StepFrame();
  EXPECT_FLOAT_EQ(slider_->value(), 2.5f);
}

TEST_F(SliderTest, WholeNumbersAndTheRangeClampSetValues) {
  slider_->wholeNumbers = true;
  slider_->SetValue(1.6f);
  EXPECT_EQ(slider_->value(), 2);
  // Clamping alone would give 0.5, which isn't whole, and 0 lies outside the range, so the answer
  // is 1.
  slider_->SetValue(-4);
  EXPECT_EQ(slider_->value(), 1);  // the nearest whole number inside 0.5 to 2.5
  // Changes the value but must leave no third entry in the record.
  slider_->SetValueWithoutNotify(2);
  EXPECT_EQ(changes_, (std::vector<float>{2, 1}));
}

TEST_F(SliderTest, ANonInteractableSliderKeepsItsValue) {
  slider_->interactable = false;
  PressAt({290, 960});
  // No value was set, so it reads as the minimum.
  EXPECT_FLOAT_EQ(slider_->value(), 0.5f);
  EXPECT_TRUE(changes_.empty());
}

}  // namespace
}  // namespace platform
