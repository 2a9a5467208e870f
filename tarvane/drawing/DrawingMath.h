#pragma once

#include "platform/gfx/Geometry.h"

// The painters' conversion of computed positions to logical coordinates (platform/gfx/Geometry.h).
using platform::ToCoord;
