#pragma once
// Bars that ease towards their target (a row's progress, the DNA bar) settle
// on it: an ease that only ever covers part of the remaining distance never
// arrives, and a bar a hair's breadth from its target would be redrawn every
// frame for ever. Once the fill is within half a pixel of the target on
// screen, it is the target.

#include "platform/ui/image.h"

// The fill to show this frame: `eased` (this frame's step towards `target`),
// or `target` itself once the two are within half a screen pixel of the
// bar's width. A bar not laid out yet counts as the reference width.
float SettleFill(const platform::Image& bar, float eased, float target);

// A fill that is a number from 0 to 1: NaN and the infinities read 0
// (nothing to show, rather than a bar the renderer cannot draw).
float FillFraction(double value);
