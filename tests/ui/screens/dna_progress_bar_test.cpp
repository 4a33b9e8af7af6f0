/*
 * Checks a DNA progress bar assembled by hand in a launched game: its easing, text, change events
 * and highlight. Bar writes the DNA record, wires the component and reactivates it so that it
 * picks the record up. The tests then compare previousVal, the share being eased towards, with
 * fillAmount, the share drawn at that moment.
 */
#include "ui/screens/dna_progress_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/sorting_override.h"
#include "support/game_world.h"
#include "ui/framework/ui_look.h"

namespace {

using MyCurrency::IdleCurrency;

class DNAProgressBarTest : public testsupport::GameWorldTest {
 protected:
  // A bar of 900 units on a 1080-wide canvas, the game's DNA record as given.
  DNAProgressBar& Bar(double dna, double cap) {
    GameManager& game = Launch();
    CurrencyDNAConfigData& record = *game.Database().dnaConfigData;
    record.maxAmount.maxValue = IdleCurrency(cap);
    record.dnaCurrentValue = IdleCurrency(dna);
    platform::Canvas::SetScreenSize({1080, 1920});
    platform::GameObject& canvas = platform::GameObject::Create("Canvas", nullptr, platform::TransformKind::Rect);
    canvas.AddComponent<platform::Canvas>();
    platform::GameObject& object = ui::Place(canvas, "Bar", ui::At(90, 200, 900, 72));
    platform::Image& fill = ui::Paint(ui::Place(object, "Fill", ui::Stretch()), platform::Color::White());
    fill.type = platform::ImageType::Filled;
    fill.fillAmount = 0;
    auto& bar = object.AddComponent<DNAProgressBar>();
    bar.image = &fill;
    bar.text = &ui::Label(object, "Text", "", ui::Stretch(), ui::Theme::Blue());
    bar.glowImage = &ui::Place(object, "Glow", ui::Stretch());
    bar.button = &object.AddComponent<platform::Button>();
    // The component was added to an active object before its fields were set, so switching the
    // object off and on activates it again with the image, text, glow and button in place.
    object.SetActive(false);
    object.SetActive(true);  // active again: it reads the record
    return bar;
  }
};

TEST_F(DNAProgressBarTest, FillsSmoothlyTowardsDnaOverTheCapAndSettlesOnIt) {
  DNAProgressBar& bar = Bar(50, 200);
  EXPECT_FLOAT_EQ(bar.previousVal, 0.25F);
  EXPECT_EQ(bar.text->text, "50/200");
  // The target is 50/200 = 0.25, so half way is 0.125. Crossing it between frames 48 and 50 fixes
  // the speed: an ease that halves the distance in about 49 frames covers roughly 1.4% of the rest
  // each frame.
  StepFrames(48);
  EXPECT_LT(bar.image->fillAmount, 0.125F);
  StepFrames(2);
  EXPECT_GT(bar.image->fillAmount, 0.125F) << "half way after about 49 frames";
  // An ease by a share of the distance left never arrives; the bar lands
  // within half a pixel and stays, so an idle screen is not redrawn.
  EXPECT_TRUE(StepUntil([&] { return bar.image->fillAmount == 0.25F; }, 1000));
}

TEST_F(DNAProgressBarTest, ACapOfZeroIsAnEmptyBar) {
  // With a cap of zero the share 50/0 has no usable value, so the bar must take 0 as its target.
  DNAProgressBar& bar = Bar(50, 0);
  EXPECT_EQ(bar.previousVal, 0.0F);
  StepFrames(10);
  EXPECT_EQ(bar.image->fillAmount, 0.0F);
}

TEST_F(DNAProgressBarTest, HearsEveryDnaChangeWhileActiveOnly) {
  DNAProgressBar& bar = Bar(50, 200);
  CurrencyDNAConfigData& record = *game().Database().dnaConfigData;
  record.dnaCurrentValue = IdleCurrency(100);
  // Writing to the record tells nobody; this event makes the bar read it again, giving 100/200 =
  // 0.5.
  game().ThrowDNAChanged();
  EXPECT_FLOAT_EQ(bar.previousVal, 0.5F);
  EXPECT_EQ(bar.text->text, "100/200");
  bar.gameObject().SetActive(false);
  record.dnaCurrentValue = IdleCurrency(150);
  game().ThrowDNAChanged();
  // The record now holds 150, so the old text shows that the inactive bar did not hear the event.
  EXPECT_EQ(bar.text->text, "100/200");
}

TEST_F(DNAProgressBarTest, AHighlightDrawsItAboveEveryScreenUntilItEnds) {
  DNAProgressBar& bar = Bar(50, 200);
  bar.HightLight(true);
  const auto* layer = bar.gameObject().GetComponent<platform::SortingOverride>();
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->layerName, "UI");
  EXPECT_EQ(layer->order, 1);
  EXPECT_TRUE(bar.glowImage->activeSelf());
  EXPECT_FALSE(bar.button->interactable);

  // Ending the highlight removes the override component, so it is looked up again below and layer
  // must not be used after this call.
  bar.HightLight(false);
  EXPECT_EQ(bar.gameObject().GetComponent<platform::SortingOverride>(), nullptr);
  EXPECT_FALSE(bar.glowImage->activeSelf());
  EXPECT_TRUE(bar.button->interactable);
}

}  // namespace
