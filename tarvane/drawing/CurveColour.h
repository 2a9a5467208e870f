#pragma once

#include "platform/gfx/Colour.h"

// The colour of curve `index` when `count` curves share a chart: hues spread round the colour wheel,
// one row of hues after the other, each row darker than the one before (HSL with the given
// saturation, clamped into 0..1; every caller passes 0.9). A negative count counts as 0 and a negative
// index as 0, so no call divides by zero or takes the root of a negative number.
platform::Colour GetCurveColour(int index, int count, double saturation);
