/*
 * Finds a text by scanning a small built-in table from the top, and returns a copy, so the caller
 * never holds a view into the table.
 */
#include "core/game/game_texts.h"

#include <array>
#include <utility>

namespace {

constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kEnglish{{
    {"second_t1", "sec"},
    {"popup_t6", "No video is available right now."},
    {"popup_t7", "Please check your connection."},
    {"popup_t8", "Try again in a moment."},
    {"popup_t58", "Do you want to leave the game?"},
    {"speed_bonus_t6", "SPEED"},
}};

}  // namespace

std::string GameText(std::string_view key) {
  for (const auto& [name, text] : kEnglish) {
    if (name == key) return std::string(text);
  }
  return std::string(key);
}
