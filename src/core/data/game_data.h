#pragma once
// The one saved game-data record: the player's per-model status and a few
// global counters. Saved as JSON under "gameData" by the game database.

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "core/data/model_status.h"
#include "core/data/model_type.h"
#include "platform/json/json_record.h"

struct GameData {
  // A model's status entry.
  struct ModelInfo {
    ModelType modelType = ModelType::Male;
    LockStatus modelUnlockStatus = LockStatus::Locked;
    CompletedStatus modelBodyCompletedStatus = CompletedStatus::Incomplete;
  };

  std::int32_t m_userDiamonds = 0;  // through userDiamonds(): never below zero
  float rotationSpeedMul = 0.5F;
  std::int32_t tapOnDnaCounter = 0;
  float timerFor2xValue = 0.0F;  // seconds of double production left
  bool isUpgradeForDNAUsingAds = false;
  std::int32_t elementUnlockCount = 0;
  // A deque, so an entry handed out by getStatusForModel stays valid while
  // later entries are appended.
  std::deque<ModelInfo> modelStatusList;

  std::int32_t userDiamonds() const { return m_userDiamonds > 0 ? m_userDiamonds : 0; }
  void userDiamonds(std::int32_t value) { m_userDiamonds = value > 0 ? value : 0; }

  // The longest 2x boost a save may hold: thirty days.
  static constexpr float kMaxTimerFor2xSeconds = 30.0F * 86400.0F;

  // Brings every member into the range the game can hold (a 2x timer of
  // 1e30 s, a negative counter, an unknown status) and says what it changed,
  // one text per member; empty when nothing was out of range.
  std::vector<std::string> Repair();
  // Appends an entry for every ModelType value (Unknown included) that has
  // none; only a newly added Male entry starts unlocked. Existing entries are
  // never changed.
  void GenerateDefaultData();
  // A new entry of that type, locked and incomplete.
  static ModelInfo GetDefaultModel(ModelType type);
  // The first entry of that type; appends a locked, incomplete one if there is none.
  ModelInfo& getStatusForModel(ModelType type);
};

QUILLORY_JSON_RECORD(GameData::ModelInfo, modelType, modelUnlockStatus, modelBodyCompletedStatus)
QUILLORY_JSON_RECORD(GameData, m_userDiamonds, rotationSpeedMul, tapOnDnaCounter, timerFor2xValue,
                     isUpgradeForDNAUsingAds, elementUnlockCount, modelStatusList)
