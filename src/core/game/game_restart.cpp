/*
 * Keeps at most one pending restart in state that belongs to the run context. The request
 * functions fill it, and TakeGameRestart empties it. A reset and an import both call
 * DataManager::Save before they end in RequestGameRestart. Nothing is torn down here: a request
 * only waits until it is taken.
 */
#include "core/game/game_restart.h"

#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"
#include "core/game/game_manager.h"
#include "platform/device/app_version.h"
#include "platform/engine/run_context.h"
#include "platform/log/log.h"
#include "services/ads/ads_manager.h"

namespace {

struct RestartState {
  std::optional<GameRestart> pending;
};

RestartState& State() { return platform::RunContext::Get<RestartState>(); }

}  // namespace

void RequestGameRestart(GameRestart restart) {
  platform::Log::Info("RESTART", "the game restarts: " + restart.reason);
  State().pending = std::move(restart);
}

bool IsGameRestartRequested() { return State().pending.has_value(); }

std::optional<GameRestart> TakeGameRestart() {
  std::optional<GameRestart> restart = std::move(State().pending);
  // Moving out of an optional leaves it engaged, so without this reset IsGameRestartRequested
  // would stay true after the take.
  State().pending.reset();
  if (restart) {
    if (AdsManager* ads = AdsManager::instance().get()) {
      ads->onRewardDone = nullptr;
      ads->rewardVideoClosed = nullptr;
    }
  }
  return restart;
}

void RequestGameReset(GameManager& game) {
  DataManager::Set(SavedKeys::isReset, true);
  DataManager::Save();
  game.OnBeforeGameReset();
  RequestGameRestart({.reason = "reset", .startOn = std::nullopt});
}

std::string ExportSave() {
  DataManager::Save();
  return SaveCode::Make(*DataManager::Store(), platform::AppVersion());
}

std::optional<std::filesystem::path> ImportSave(SavedState state, const std::filesystem::path& folder) {
  DataManager::Save();
  std::optional<std::filesystem::path> backup = SaveCode::WriteBackup(*DataManager::Store(), platform::AppVersion(), folder);
  // Asked for only once the backup exists, so a failed write leaves the current run going and the
  // state unused.
  if (backup) RequestGameRestart({.reason = "import", .startOn = std::move(state)});
  return backup;
}
