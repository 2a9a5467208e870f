#pragma once

#include "platform/gfx/Image.h"

#include <QImage>

namespace platform {

QImage toQImage(const Image& image);     // ARGB32
Image fromQImage(const QImage& image);

// Lets Image::load read every picture format Qt reads (PNG, JPEG, GIF, TIFF, BMP, ...).
// The Qt programs call it once at start-up.
void installQtImageDecoder();

} // namespace platform
