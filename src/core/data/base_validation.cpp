#include "core/data/base_validation.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <stdexcept>

#include "core/data/constants.h"
#include "core/data/data_manager.h"
#include "core/data/saved_keys.h"

bool BaseValidation::IsValid(const PlayerData&) { return false; }

void BaseValidation::SaveData() {
  const std::string id = GetKeyIdForData();
  DataManager::SetInt(SavedKeys::recordActiveCells.For(id), currentTotalActiveCells);
  DataManager::SetInt(SavedKeys::recordStatus.For(id), static_cast<int>(m_elementStatus));
  DataManager::SetDecimal(SavedKeys::recordCellsBoost.For(id), cellsBoostPerUpgrade);
}

void BaseValidation::LoadData() {
  const std::string id = GetKeyIdForData();
  // Never more cells than the limit in force: a table that lowered it leaves
  // the element full, and a damaged count cannot run production away. A
  // record with no limit authored bounds the count only below.
  constexpr std::int64_t kMost = std::numeric_limits<std::int32_t>::max();
  const auto limit = static_cast<int>(m_cellMaxLimit > 0 ? std::min(m_cellMaxLimit, kMost) : kMost);
  currentTotalActiveCells = DataManager::GetIntIn(SavedKeys::recordActiveCells.For(id), 0, 0, limit,
                                                  DataManager::OutOfRange::Clamp);
  // A status the game does not know reads as locked; the list's refresh
  // unlocks it again when its requirements are met.
  m_elementStatus = static_cast<ElementStatus>(
      DataManager::GetIntIn(SavedKeys::recordStatus.For(id), static_cast<int>(ElementStatus::Locked),
                            static_cast<int>(ElementStatus::Locked),
                            static_cast<int>(ElementStatus::LockedAndNeedToActivate)));
  cellsBoostPerUpgrade = DataManager::GetDecimal(SavedKeys::recordCellsBoost.For(id), DefaultCellsBoost());
}

void BaseValidation::ClearAllData() {
  const std::string id = GetKeyIdForData();
  DataManager::DeleteKey(SavedKeys::recordActiveCells.For(id));
  DataManager::DeleteKey(SavedKeys::recordStatus.For(id));
  DataManager::DeleteKey(SavedKeys::recordCellsBoost.For(id));
}

void BaseValidation::OnInit() {
  incrementalCostCalculationSystem = std::make_shared<CostIncrementSystem::IncrementalCostCalculationSystemLinear>();
}

void BaseValidation::Init() {
  currentTotalActiveCells = 0;
  OnInit();
}

MyCurrency::IdleCurrency BaseValidation::GetCurrentCost(std::int32_t level) const {
  if (!incrementalCostCalculationSystem) {
    throw std::logic_error("rule record '" + name + "' has no cost curve: Init() has not run");
  }
  return incrementalCostCalculationSystem->GetNextValueCoin(MyCurrency::IdleCurrency(static_cast<long long>(m_cost)),
                                                            level, m_baseCostMultiplier);
}

MyCurrency::Decimal BaseValidation::DefaultCellsBoost() const {
  return MyCurrency::Decimal(static_cast<long long>(m_defaultCellsBoostPerUpgrade)) *
         MyCurrency::Decimal::FromDouble(Constants::cellsBoostPerElementCellMul);
}
