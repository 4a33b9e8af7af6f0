#pragma once
// Values shared across the game. The store links, the advert key and the
// social id are deployment settings (content/settings.json); the localized
// notices (advert not available, not enough diamonds) come from the
// localization manager.

#include <array>
#include <string>
#include <string_view>

struct Constants {
  // The version of this launch: "1.2" until the start-up sets the running
  // application's version. Run state: a reset brings back "1.2".
  static std::string& APP_VERSION();

  static constexpr int TAP_ON_CELL_MUL = 10;  // no rule uses it
  // The tap multipliers the gameplay screen cycles through, in order.
  static constexpr std::array<int, 3> cellAddMultiplayerArray{1, 10, 100};
  // The body's reveal shader values: nothing shown, everything shown.
  static constexpr float HIDE_FULL_TEXTURE = 1.01F;
  static constexpr float SHOW_FULL_TEXTURE = 0.0F;
  static constexpr float BODY_ROTATION_SPEED = 30.0F;
  // The shortest absence that earns the welcome-back screen.
  static constexpr double MIN_TIME_REQUIRED_FOR_OFFLINE_IN_SECOND = 10;
  static constexpr std::string_view SPACE_UPGRADE_DEFAULT = "";  // no rule uses it
  // Factor on an element's default production when its rule record is first
  // loaded; a production already saved is used as saved.
  static constexpr double cellsBoostPerElementCellMul = 1.0;
  static constexpr bool TEST_MODE = false;
  static constexpr std::string_view A_B_TEST_REMOTE_KEY = "ab_test_variant";
  static constexpr std::string_view A_B_TEST_REMOTE_DEFAULT_VALUE = "A";
  static constexpr std::string_view APPLICATION_NAME = "Quillory";

  // Turns the diagnostic logger off for players, with one line saying so.
  static void InitDebugger();
};
