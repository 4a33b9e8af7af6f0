/*
 * Starts a headless game on a data folder and takes one snapshot of its state from a hook that
 * runs on the starting frames. The hook waits for the game manager to be initialised, then copies
 * the amounts, fills and unlocked models into the result.
 */
#include "support/opened_game.h"

#include "headless/headless_console.h"
#include "headless/headless_game.h"
#include "platform/prefs/prefs.h"
#include "platform/settings/settings.h"

namespace testsupport {

OpenedGame OpenSavedGame(const std::filesystem::path& dataDir) {
  OpenedGame opened;
  // Read before the game starts, because the run itself may write to the same store.
  opened.hadGame = platform::Prefs(dataDir / platform::Prefs::kFileName).HasKey("offline_game_time");
  HeadlessOptions options;
  options.contentDir = QUILLORY_CONTENT_DIR;
  options.dataDir = dataDir;
  options.settings = platform::LoadSettings(std::filesystem::path(QUILLORY_CONTENT_DIR) / "settings.json");
  options.settings.adManager = "dummy";
  options.onStartingFrame = [&opened, seen = false](GameRun&) mutable {
    GameManager* game = GameManager::Instance().get();
    // The flag keeps later frames from appending the lists a second time or replacing the saved
    // amounts with newer ones.
    if (seen || game == nullptr || !game->isGameInitialized) return;
    seen = true;
    GameDatabase& database = game->Database();
    opened.cells = database.totalUserCells.ToStringInCurrency();
    opened.dna = database.dnaConfigData->GetCurrentDNA().ToStringInCurrency();
    opened.diamonds = std::to_string(database.gameData.userDiamonds());
    for (const BodyPart* element : ListOrder(*game)) opened.fills.push_back(std::to_string(element->data->currentTotalActiveCells));
    for (const auto& model : database.modelsDataArray) {
      if (database.gameData.getStatusForModel(model->modelType).modelUnlockStatus == LockStatus::Unlocked) {
        opened.unlockedModels.emplace_back(ToString(model->modelType));
      }
    }
  };
  // No frame is stepped here, so the snapshot depends on the start-up that this construction runs.
  const HeadlessGame game(std::move(options));
  return opened;
}

}  // namespace testsupport
