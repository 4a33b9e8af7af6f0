#pragma once
// A restart of the game inside the process: the settings ask for one (a new
// theme, a reset, an imported save) and the front end takes it after the
// frame: the run is torn down (its last saves written, every run state
// reset, the advert manager's pending reward gone with it) and a new run
// starts from the loading scene, on the imported state when there is one.

#include <filesystem>
#include <optional>
#include <string>

#include "core/game/save_code.h"

class GameManager;

struct GameRestart {
  std::string reason;                 // for the log: "theme", "reset", "import"
  std::optional<SavedState> startOn;  // the values the next run starts on
};

// Asked for during a frame; a later request replaces an earlier one.
void RequestGameRestart(GameRestart restart);
bool IsGameRestartRequested();
// The request, once; the advert manager's pending reward is dropped with it,
// so no reward of the old run can reach the new one.
std::optional<GameRestart> TakeGameRestart();

// The reset the settings offer: "IsReset" saved, the model archives
// released, a restart asked for; the next start-up deletes the progress
// (the consent answer kept).
void RequestGameReset(GameManager& game);

// The game's save code now: the store first takes the whole game.
std::string ExportSave();
// Keeps the current save as a backup in the folder (the whole game taken
// first), then asks for a restart on the state. The backup's file; nothing,
// and no restart, when it could not be written.
std::optional<std::filesystem::path> ImportSave(SavedState state, const std::filesystem::path& folder);
