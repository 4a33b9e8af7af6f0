/*
 * Checks that the tap which finishes a model's last open element reports that model, whether the
 * tap marks it complete or a listener does so while the tap is still running.
 */
#include "core/game/player_moves.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/game/game_manager.h"
#include "support/game_world.h"

namespace {

// Who marks the model complete: the tap itself, or a listener of the
// element's completion inside the tap, as the gameplay screen does.
class TapCompletesTheModelTest : public testsupport::GameWorldTest, public testing::WithParamInterface<bool> {};

TEST_P(TapCompletesTheModelTest, TheTapReportsTheModelWhoeverMarksItOnTheWay) {
  GameManager& game = Launch();
  // Two elements are already complete and the heart stands at 49 cells, so a single tap is enough
  // to finish both the heart and the model.
  SetElement(ElementType::MALE_STOMACH, 40, ElementStatus::Completed);
  SetElement(ElementType::MALE_LUNGS, 45, ElementStatus::Completed);
  SetElement(ElementType::MALE_HEART, 49);
  game.PrepareModelElements(ModelType::Male);
  // An ample amount, so a shortage of DNA cannot decide the outcome.
  database().dnaConfigData->dnaCurrentValue = MyCurrency::IdleCurrency(1e9);
  // The listener marks the model before TapElement() returns. A tap that reported only what its
  // own marking changed would then return an empty list.
  if (GetParam()) game.onElementCompleted = [&game](BodyPart&) { game.MarkCompletedModels(); };

  const TapResult tap = TapElement(game, Element(ElementType::MALE_HEART));
  EXPECT_TRUE(tap.completed);
  // Exactly one entry: the model is neither missed nor listed twice.
  EXPECT_EQ(tap.modelsCompleted, std::vector<ModelType>{ModelType::Male});
}

INSTANTIATE_TEST_SUITE_P(Markers, TapCompletesTheModelTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) {
                           return std::string(info.param ? "AListener" : "TheTap");
                         });

}  // namespace
