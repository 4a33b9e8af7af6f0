#pragma once
// Values shared across the game.

struct Constants {
  // Factor on an element's default production when its rule record is first
  // loaded; a production already saved is used as saved.
  static constexpr double cellsBoostPerElementCellMul = 1.0;
};
