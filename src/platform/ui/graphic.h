#pragma once
// Graphic: a component the renderer draws (Image, Text). It has a colour and
// may be a raycast target: only raycast targets receive presses, and a
// target on top stops a press from reaching what lies below it.

#include "platform/scene/component.h"
#include "platform/ui/color.h"

namespace platform {

class Graphic : public Component {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  // The colour's alpha; tweens and effects fade through it.
  float alpha() const { return color.a; }
  void SetAlpha(float alpha) { color.a = alpha; }
};

}  // namespace platform
