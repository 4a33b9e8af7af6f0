#pragma once
// Values shared across the game.

#include <array>

struct Constants {
  // Factor on an element's default production when its rule record is first
  // loaded; a production already saved is used as saved.
  static constexpr double cellsBoostPerElementCellMul = 1.0;
  // The tap multipliers the gameplay screen cycles through, in order.
  static constexpr std::array<int, 3> cellAddMultiplayerArray{1, 10, 100};
};
