#pragma once
// Texts shown to the player, by their localization key. This is the one place
// the game core reads them; it switches over to the localization manager when
// that lands. Until then the English texts of the keys the core uses are
// built in, and an unknown key reads as itself, so a missing text is visible.

#include <string>
#include <string_view>

std::string GameText(std::string_view key);
