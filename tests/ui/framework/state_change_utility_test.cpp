/*
 * Checks that running a state by name applies the lists of both entries carrying that name, and
 * that an unknown name changes nothing. The test gives the utility three entries, two of them
 * called "Locked", and reads the outcome back from the scene objects and from a vector of strings
 * that the actions fill.
 */
#include "ui/framework/state_change_utility.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ui_harness.h"

namespace {

class StateChangeUtilityTest : public testsupport::UiTest {};

TEST_F(StateChangeUtilityTest, EveryEntryOfTheNameRunsItsListsInOrder) {
  platform::GameObject& row = Place(canvas(), "Row");
  platform::GameObject& price = Place(row, "Price");
  auto& icon = Place(row, "Icon").AddComponent<platform::Image>();
  auto& title = Place(row, "Title").AddComponent<platform::Text>();
  std::vector<std::string> seen;

  auto& states = row.AddComponent<StateChangeUtility>();
  states.states = {
      {.title = "Locked",
       .enableDisableEffect = {{.enable = false, .objects = {&price}}},
       .colorChangeEffectForImage = {{.color = platform::Color::Black(), .images = {&icon}}},
       .textChangeEffectForText = {{.text = "LOCKED", .texts = {&title}}},
       .actionForEffect = {[&] { seen.push_back(title.text + (price.activeSelf() ? " shown" : " hidden")); }}},
      {.title = "Unlocked", .enableDisableEffect = {{.enable = true, .objects = {&price}}}},
      {.title = "Locked", .actionForEffect = {[&] { seen.push_back("second entry"); }}},
  };

  states.DoEffect("Locked");
  EXPECT_FALSE(price.activeSelf());
  EXPECT_EQ(icon.color, platform::Color::Black());
  // The first action builds its string from the live title and price, so "LOCKED hidden" shows
  // that the other lists had run before it.
  EXPECT_EQ(seen, (std::vector<std::string>{"LOCKED hidden", "second entry"}));

  states.DoEffect("Unlocked");
  EXPECT_TRUE(price.activeSelf());
  states.DoEffect("Missing");
  EXPECT_EQ(seen.size(), 2U);
}

}  // namespace
