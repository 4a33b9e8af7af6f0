/*
 * Keeps the saved game record within usable bounds and its model list filled. After a load,
 * Repair() runs on the members as read and GenerateDefaultData() then adds the missing models.
 * Lookups go by model type and take the first match.
 */
#include "core/data/game_data.h"

#include <algorithm>

#include "core/numbers/number_pattern.h"

namespace {

bool HasEntry(const std::deque<GameData::ModelInfo>& list, ModelType type) {
  return std::any_of(list.begin(), list.end(), [type](const GameData::ModelInfo& e) { return e.modelType == type; });
}

}  // namespace

std::vector<std::string> GameData::Repair() {
  std::vector<std::string> repairs;
  // A default-built record supplies the fallback for rotationSpeedMul, so that default stays in
  // one place.
  const GameData fresh;
  const auto floatIn = [&](const char* name, float& value, float lo, float hi, float fallback) {
    // Written as a test for being inside the range so that NaN, which fails both comparisons, is
    // replaced as well. A bad value goes to the fallback, not to the nearest bound: a timer of
    // 1e30 becomes 0, not thirty days.
    if (value >= lo && value <= hi) return;
    // The text is built before the assignment, as it quotes the old value.
    repairs.push_back(std::string(name) + " " + MyCurrency::FormatGeneral(value) + " is outside " +
                      MyCurrency::FormatGeneral(lo) + " to " + MyCurrency::FormatGeneral(hi));
    value = fallback;
  };
  const auto notNegative = [&](const char* name, std::int32_t& value) {
    if (value >= 0) return;
    repairs.push_back(std::string(name) + " " + std::to_string(value) + " is negative");
    value = 0;
  };
  // Negative diamonds need nothing: userDiamonds() reads them as zero.
  floatIn("timerFor2xValue", timerFor2xValue, 0.0F, kMaxTimerFor2xSeconds, 0.0F);
  floatIn("rotationSpeedMul", rotationSpeedMul, 0.0F, 100.0F, fresh.rotationSpeedMul);
  notNegative("tapOnDnaCounter", tapOnDnaCounter);
  notNegative("elementUnlockCount", elementUnlockCount);
  for (ModelInfo& entry : modelStatusList) {
    // Statuses are saved as integers, so the enum can hold a number with no named value; comparing
    // as integers catches it.
    const auto unlock = static_cast<std::int32_t>(entry.modelUnlockStatus);
    const auto completed = static_cast<std::int32_t>(entry.modelBodyCompletedStatus);
    if (unlock < 0 || unlock > static_cast<std::int32_t>(LockStatus::Unlocked)) {
      repairs.push_back("modelUnlockStatus " + std::to_string(unlock) + " is no status");
      entry.modelUnlockStatus = LockStatus::Locked;
    }
    if (completed < 0 || completed > static_cast<std::int32_t>(CompletedStatus::Completed)) {
      repairs.push_back("modelBodyCompletedStatus " + std::to_string(completed) + " is no status");
      entry.modelBodyCompletedStatus = CompletedStatus::Incomplete;
    }
  }
  return repairs;
}

void GameData::GenerateDefaultData() {
  for (ModelType type : kModelTypes) {
    // Makes repeated calls harmless, and keeps a saved Male entry from being unlocked again.
    if (HasEntry(modelStatusList, type)) continue;
    ModelInfo entry = GetDefaultModel(type);
    if (type == ModelType::Male) entry.modelUnlockStatus = LockStatus::Unlocked;
    modelStatusList.push_back(entry);
  }
}

GameData::ModelInfo GameData::GetDefaultModel(ModelType type) {
  return {.modelType = type, .modelUnlockStatus = LockStatus::Locked,
          .modelBodyCompletedStatus = CompletedStatus::Incomplete};
}

GameData::ModelInfo& GameData::getStatusForModel(ModelType type) {
  for (ModelInfo& entry : modelStatusList) {
    if (entry.modelType == type) return entry;
  }
  // Appending to a deque leaves earlier references valid; a vector could move the entries callers
  // still hold.
  return modelStatusList.emplace_back(GetDefaultModel(type));
}
