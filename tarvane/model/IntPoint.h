#pragma once

#include "platform/gfx/Geometry.h"

// A point in integer logical units: the point type of the drawing calls, so that sketch geometry and
// hit tests pass straight to a device context.
using IntPoint = platform::Point;
