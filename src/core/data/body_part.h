#pragma once
// The run-time element: one per rule record of every model, built by the
// game database. Screens and the game manager work on it.

#include <cstdint>
#include <memory>
#include <string>

#include "core/data/base_validation.h"
#include "core/data/element_type.h"
#include "platform/scene/ref.h"

// The gameplay screen's list row (ui/screens).
class ScrollViewElementItemView;

struct Vector2Int {
  std::int32_t x = 0;
  std::int32_t y = 0;
  friend bool operator==(const Vector2Int&, const Vector2Int&) = default;
};

struct BodyPart {
  std::shared_ptr<BaseValidation> data;
  ElementType elementType = ElementType::MALE_STOMACH;  // the key of the element index
  // The row showing the element; reads empty once that row is destroyed.
  platform::Ref<ScrollViewElementItemView> scrollViewElementItemView;
  // x: cells required by all unlock requirements; y: those already met.
  Vector2Int unlockProgress;
  std::int32_t cellAddMultiplier = 0;  // cells one press adds now
  bool isBaseDepandencyValueEnoughToCreate = false;
  std::int32_t cellDiffrenceWithForBaseDependent = 0;
  std::string elementNameInUpper;
  std::string elementNameInLower;
  std::string elementNameInTitle;

  // The cells still missing, never below zero (a table that lowers the limit
  // under the cells already active leaves the element full, not in debt).
  std::int32_t GetRemainingMeshCells() const;
};
