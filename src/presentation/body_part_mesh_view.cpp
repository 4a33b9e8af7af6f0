/*
 * Moves the fractional count of each material property towards the view's target and passes the
 * whole cells on to the material. The frame step and both forced updates go through Show, which
 * stores the fractional and the whole count together. Null references in the property list are
 * skipped throughout.
 */
#include "presentation/body_part_mesh_view.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"

namespace {

// The whole cells a fractional count has passed on its way to the target:
// never past the target, never back behind where it came from.
std::int64_t WholeCells(double shown, std::int64_t target) {
  // Rounds back towards the start: 3.7 rising to 10 shows 3, while 3.2 falling to 0 shows 4.
  const double whole = shown < static_cast<double>(target) ? std::floor(shown) : std::ceil(shown);
  return static_cast<std::int64_t>(whole);
}

void Show(MaterialProperty& property, double shown, std::int64_t target) {
  property.shownCells = shown;
  const std::int64_t whole = WholeCells(shown, target);
  const bool changed = whole != property.currentTotalCell;
  property.currentTotalCell = whole;
  if (changed) property.UpdateMaterialValue();
}

}  // namespace

void BodyPartMeshView::totalCells(std::int64_t capacity) {
  m_totalCells = capacity;
  for (const auto& property : materialProperties) {
    if (property) property->maxCell = capacity;
  }
}

void BodyPartMeshView::EnableLerp(bool active) {
  for (const auto& property : materialProperties) {
    if (property) property->SetEnabled(active);
  }
}

void BodyPartMeshView::ManualUpdate() { ManualUpdate(platform::Engine::Current().time().deltaTime); }

void BodyPartMeshView::ManualUpdate(double deltaTime) {
  // A frame of 0.016 s gives 0.032, so a gap of 100 cells closes by 3.2; from half a second on the
  // whole gap closes.
  const double factor = std::clamp(2 * deltaTime, 0.0, 1.0);
  const auto target = static_cast<double>(m_currentActiveCells);
  for (const auto& ref : materialProperties) {
    MaterialProperty* property = ref.get();
    if (property == nullptr) continue;
    const double gap = target - property->shownCells;
    // Closing only a fraction would approach the target without reaching it, hence the landing
    // within one cell.
    const double shown = std::fabs(gap) <= 1 ? target : property->shownCells + gap * factor;
    Show(*property, shown, m_currentActiveCells);
  }
}

void BodyPartMeshView::ForceUpdate() {
  for (const auto& property : materialProperties) {
    if (!property) continue;
    Show(*property, static_cast<double>(m_currentActiveCells), m_currentActiveCells);
    // Show refreshes only when the whole count changes; a forced update must refresh regardless.
    property->UpdateMaterialValue();
  }
}

void BodyPartMeshView::ForceUpdate(float progress) {
  for (const auto& property : materialProperties) {
    if (!property) continue;
    // Truncates: a capacity of 10 at 0.55 shows 5. The target is untouched, so the next
    // ManualUpdate moves back towards it.
    const auto cells = static_cast<std::int64_t>(static_cast<double>(property->maxCell) * progress);
    Show(*property, static_cast<double>(cells), cells);
    property->UpdateMaterialValue();
  }
}
