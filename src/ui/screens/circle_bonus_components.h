#pragma once
// The bonus bubble of the gameplay screen: a tappable bubble with a ring that
// empties while it waits for a tap, and a line of text under it. It is hidden
// between bubbles; when shown it pops in (its body grows from nothing).

#include "platform/scene/component.h"
#include "platform/scene/game_object.h"
#include "platform/scene/ref.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_ref.h"
#include "platform/ui/text.h"

class CircleBonusComponents final : public platform::Component {
 public:
  static constexpr double kPopInSeconds = 0.3;

  platform::Ref<platform::Text> bonusText;
  platform::Ref<platform::GameObject> rootObject;  // shown and hidden
  platform::Ref<platform::Button> button;
  platform::RectRef startTransform;  // the body that pops in
  platform::Ref<platform::Image> fillUpImage;  // the ring

  void Display(bool show);
  // The ring's fill, 1 (full) to 0.
  void DisplayProgress(float progress);
};
