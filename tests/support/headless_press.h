#pragma once
// A finger's press on an object of a running headless game: down at the
// object's centre, a frame, up, as the event system hears a player's.

#include <string_view>

class HeadlessGame;

namespace testsupport {

// Fails the test when the object is not in the scene; then `after` frames.
void PressObject(HeadlessGame& game, std::string_view path, int after = 1);

}  // namespace testsupport
