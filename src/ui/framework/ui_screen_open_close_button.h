#pragma once
// UIScreenOpenCloseButton: opens or closes the screen a button names as
// text; a template binds its buttons' clicks to OnShow and OnHide.

#include <string>

#include "platform/scene/component.h"

class UIScreenOpenCloseButton : public platform::Component {
 public:
  // A screen class as registered with platform::KindRegistry.
  std::string screenType;

  // Shows the screen unless it is shown already. An empty or unknown
  // screenType throws as a template row's would.
  void OnShow();
  // Hides the screen (fetching it first, as a show would).
  void OnHide();
};
