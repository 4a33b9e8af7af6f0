/*
 * Checks the button that offers a double-speed boost and counts down the one running. The two text
 * functions are tried alone with plain numbers, then the view is built by hand in a launched game,
 * where the configured boost length and the saved timer value decide what LoopPerSec() shows.
 */
#include "ui/screens/speed_2x_button_view.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "support/game_world.h"

namespace {

TEST(Speed2xButtonTexts, OfferAndRemainingTime) {
  EXPECT_EQ(Speed2xButtonView::OfferText(160), "FOR 160 SEC");
  EXPECT_EQ(Speed2xButtonView::OfferText(300), "FOR 5 MIN");
  struct Case {
    float seconds;
    std::string text;
  };
  // Hours and fractions are dropped: 3725.5 s is 1 h 2 min 5.5 s and reads "2 m:5 s", and a full
  // hour reads "0 sec".
  for (const Case& c :
       {Case{125, "2 m:5 s"}, Case{59, "59 sec"}, Case{3600, "0 sec"}, Case{3725.5F, "2 m:5 s"}, Case{0.5F, "0 sec"}}) {
    EXPECT_EQ(Speed2xButtonView::RemainingText(c.seconds), c.text) << c.seconds;
  }
}

class Speed2xButtonViewTest : public testsupport::GameWorldTest {};

TEST_F(Speed2xButtonViewTest, ShowsTheOfferUntilABoostRunsThenItsTimeLeft) {
  config->speed2XConfig.increase_timer_value_by_for_2x = 300;
  Launch();
  platform::GameObject& root = platform::GameObject::Create("Speed", nullptr, platform::TransformKind::Rect);
  Speed2xButtonView& view = root.AddComponent<Speed2xButtonView>();
  view.button = &root.AddComponent<platform::Button>();
  view.title = &root.AddChild("Title").AddComponent<platform::Text>();
  view.desciption = &root.AddChild("Description").AddComponent<platform::Text>();
  view.adImage = &root.AddChild("AdIcon");
  EXPECT_EQ(view.defaultText, "FOR 5 MIN") << "before Init";

  // The length changes after the view was made, so "FOR 160 SEC" proves that Init() reads it
  // again.
  config->speed2XConfig.increase_timer_value_by_for_2x = 160;
  view.Init();
  view.LoopPerSec();
  EXPECT_EQ(view.title->text, "2X");
  EXPECT_EQ(view.desciption->text, "FOR 160 SEC");
  EXPECT_TRUE(view.button->interactable);
  EXPECT_TRUE(view.adImage->activeSelf());

  database().gameData.timerFor2xValue = 125;
  view.LoopPerSec();
  EXPECT_EQ(view.desciption->text, "2 m:5 s");
  EXPECT_FALSE(view.button->interactable);
  EXPECT_FALSE(view.adImage->activeSelf());
}

TEST_F(Speed2xButtonViewTest, WithoutAGameOrItsDatabaseItRefusesInsteadOfCrashing) {
  platform::GameObject& root = platform::GameObject::Create("Speed", nullptr, platform::TransformKind::Rect);
  Speed2xButtonView& view = root.AddComponent<Speed2xButtonView>();
  // No game has been launched yet at this point, so the order of the two checks matters.
  EXPECT_THROW(view.LoopPerSec(), std::logic_error) << "no game manager";
  GameManager& game = Launch();
  game.gameDatabase = nullptr;
  EXPECT_THROW(view.LoopPerSec(), std::logic_error) << "no database";
}

}  // namespace
