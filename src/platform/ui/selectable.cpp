/*
 * Walks from the object itself up through its parents, and the first enabled CanvasGroup with
 * interaction off settles the answer.
 */
#include "platform/ui/selectable.h"

#include "platform/ui/canvas_group.h"

namespace platform {

bool Selectable::IsInteractable() const {
  if (!interactable) return false;
  for (const GameObject* at = &gameObject(); at != nullptr; at = at->parent()) {
    for (const CanvasGroup* group : at->GetComponents<CanvasGroup>()) {
      if (group->enabled() && !group->interactable) return false;
    }
  }
  return true;
}

}  // namespace platform
