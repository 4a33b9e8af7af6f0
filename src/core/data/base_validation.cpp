#include "core/data/base_validation.h"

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
  currentTotalActiveCells = DataManager::GetInt(SavedKeys::recordActiveCells.For(id), 0);
  m_elementStatus = static_cast<ElementStatus>(
      DataManager::GetInt(SavedKeys::recordStatus.For(id), static_cast<int>(ElementStatus::Locked)));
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
