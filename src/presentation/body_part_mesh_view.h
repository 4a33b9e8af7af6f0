#pragma once
// BodyPartMeshView: the element's mesh object in a body template. It holds
// the element's target count and capacity and moves the count shown by its
// material properties towards the target, a step a frame.
//
// The step closes the fraction 2 × frame time of the gap (at most all of
// it), keeping the count fractional, and lands on the target once within
// one cell of it; the material shows the whole cells passed. So a jump of
// any size fills up visibly and always arrives, however short the frames.

#include <cstdint>
#include <vector>

#include "core/data/element_type.h"
#include "platform/scene/component.h"
#include "platform/scene/ref.h"
#include "presentation/material_property.h"

class BodyPartMeshView final : public platform::Component {
 public:
  std::vector<platform::Ref<MaterialProperty>> materialProperties;
  ElementType elementType = ElementType::MALE_STOMACH;
  std::int64_t m_currentActiveCells = 0;  // the target
  std::int64_t m_totalCells = 0;          // the capacity

  std::int64_t currentActiveCells() const { return m_currentActiveCells; }
  void currentActiveCells(std::int64_t target) { m_currentActiveCells = target; }
  std::int64_t totalCells() const { return m_totalCells; }
  // Also the capacity of every material property.
  void totalCells(std::int64_t capacity);

  // Switches the material properties' per-frame update on or off.
  void EnableLerp(bool active);
  // One step of the fill animation, by this frame's time.
  void ManualUpdate();
  void ManualUpdate(double deltaTime);
  // Every property at the target at once.
  void ForceUpdate();
  // Every property at that fraction of the capacity at once.
  void ForceUpdate(float progress);
};
