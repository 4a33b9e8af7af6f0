#pragma once
// An element's rule record: what the designers author for it (cell limit,
// price, growth, production, requirements, dependency, names, icon) and the
// player's progress on it (active cells, status, production per cell), saved
// under keys built from the record's key id.
//
// The record kinds differ only in that key id: see validation_kinds.h.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/element_status.h"
#include "core/data/element_type.h"
#include "core/data/model_type.h"
#include "core/numbers/decimal.h"
#include "core/numbers/idle_currency.h"
#include "core/numbers/incremental_cost_calculation_system.h"

// The argument of IsValid; carries nothing.
struct PlayerData {};

class IValidation {
 public:
  virtual ~IValidation() = default;
  virtual bool IsValid(const PlayerData& playerData) = 0;
  virtual void SaveData() = 0;
  virtual void LoadData() = 0;
};

class IClear {
 public:
  virtual ~IClear() = default;
  virtual void ClearAllData() = 0;
};

class BaseValidation : public IValidation, public IClear {
 public:
  // The element unlocks only when `elementType` has at least `requiredValue` active cells.
  struct RequiredElements {
    ElementType elementType = ElementType::MALE_STOMACH;
    std::int64_t requiredValue = 0;
  };

  BaseValidation() = default;
  // Records are shared by reference (catalogue, elements, balance tables), never copied.
  BaseValidation(const BaseValidation&) = delete;
  BaseValidation& operator=(const BaseValidation&) = delete;

  // [saved progress and authored fields, in record order]
  std::int32_t sortingOrder = 0;
  std::int32_t currentTotalActiveCells = 0;
  MyCurrency::Decimal cellsBoostPerUpgrade;  // cells per second per active cell
  std::shared_ptr<CostIncrementSystem::IncrementalCostCalculationSystem> incrementalCostCalculationSystem;
  ElementType elementType = ElementType::MALE_STOMACH;
  ElementStatus m_elementStatus = ElementStatus::Locked;
  std::string m_elementnName;
  std::string localeKeyForUpperElementName;
  std::string localeKeyForElementName;
  std::string localeKeyForLowerElementName;
  ModelType modelType = ModelType::Male;  // overwritten with the owning model at start-up
  std::int64_t m_cellMaxLimit = 0;
  std::int64_t m_cost = 0;
  std::int64_t m_defaultCellsBoostPerUpgrade = 0;
  float m_baseCostMultiplier = 0.0F;
  std::string largeIconSprite;
  bool m_isDepandentElement = false;
  ElementType m_depandentElement = ElementType::MALE_STOMACH;
  std::string depandentTextForValidation;
  std::vector<RequiredElements> m_requiredElementsToUnlock;

  // The record's object name, used in messages about authoring errors.
  std::string name;

  // [operations, in slot order]
  bool IsValid(const PlayerData& playerData) override;
  void SaveData() override;
  void LoadData() override;
  // Deletes the three saved keys; the fields keep their values.
  void ClearAllData() override;
  // Creates the record's linear cost curve.
  virtual void OnInit();
  virtual std::string GetKeyIdForData() const = 0;
  // The record's kind ("MaleValidation").
  virtual std::string_view KindName() const = 0;

  // Active cells 0, then OnInit(). Runs once before LoadData().
  void Init();

  // The DNA price of one cell with `level` cells active: cost + baseCostMultiplier × level.
  MyCurrency::IdleCurrency GetCurrentCost() const { return GetCurrentCost(currentTotalActiveCells); }
  MyCurrency::IdleCurrency GetCurrentCost(std::int32_t level) const;

  // [accessors]
  ElementStatus elementStatus() const { return m_elementStatus; }
  void elementStatus(ElementStatus value) { m_elementStatus = value; }
  const std::string& elementnName() const { return m_elementnName; }
  void elementnName(std::string value) { m_elementnName = std::move(value); }
  std::int64_t cellMaxLimit() const { return m_cellMaxLimit; }
  void cellMaxLimit(std::int64_t value) { m_cellMaxLimit = value; }
  std::int64_t cost() const { return m_cost; }
  void cost(std::int64_t value) { m_cost = value; }
  // Activating an unlocked element costs nothing.
  std::int64_t activatePrice() const { return 0; }
  std::int64_t defaultCellsBoostPerUpgrade() const { return m_defaultCellsBoostPerUpgrade; }
  void defaultCellsBoostPerUpgrade(std::int64_t value) { m_defaultCellsBoostPerUpgrade = value; }
  float baseCostMultiplier() const { return m_baseCostMultiplier; }
  void baseCostMultiplier(float value) { m_baseCostMultiplier = value; }
  ElementType depandentOnThisElement() const { return m_depandentElement; }
  bool isDepandentElement() const { return m_isDepandentElement; }
  void isDepandentElement(bool value) { m_isDepandentElement = value; }
  const std::vector<RequiredElements>& GetRequiredElementsToUnlock() const { return m_requiredElementsToUnlock; }
  void SetRequiredElementsToUnlock(std::vector<RequiredElements> value) {
    m_requiredElementsToUnlock = std::move(value);
  }

  // Production per cell before anything is saved: the default times the
  // game-wide factor.
  MyCurrency::Decimal DefaultCellsBoost() const;
};
