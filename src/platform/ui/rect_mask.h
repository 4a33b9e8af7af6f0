#pragma once
// RectMask: clips its subtree to its rectangle, for drawing and for presses
// alike (a row scrolled out of a list's viewport can be neither seen nor
// pressed). Masks nest: the clip is the overlap of all of them.

#include "platform/scene/component.h"

namespace platform {

class RectMask : public Component {};

}  // namespace platform
