#pragma once
// The engines quote a field of a deck as every program of the suite does (platform/core/VisibleText.h).
#include "platform/core/VisibleText.h"

namespace engines::io {

using platform::VisibleText;

}  // namespace engines::io
