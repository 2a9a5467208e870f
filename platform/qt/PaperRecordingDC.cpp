/*
 * Measures a recording's text through a painter on a tiny image set to paper resolution. The
 * constructor builds the painter, then the measurer on it. Both measuring overrides select the
 * recording's current font first, since it may have changed between calls.
 */
#include "platform/qt/PaperRecordingDC.h"

#include "platform/qt/QtPainterDC.h"

#include <cmath>

namespace platform {

namespace {

DeviceInfo PaperDevice()
{
    DeviceInfo d; // A4 at 600 dots per inch, as the PDF is written
    d.widthMm = 210.0;
    d.heightMm = 297.0;
    d.dpiX = d.dpiY = 600.0;
    d.widthPixels = 4960;
    d.heightPixels = 7016;
    d.printer = true;
    return d;
}

} // namespace

PaperRecordingDC::PaperRecordingDC(double pixelsPerUnit) : RecordingDC(PaperDevice()), image_(8, 8, QImage::Format_RGB32)
{
    const int dotsPerMetre = static_cast<int>(std::lround(600.0 / 0.0254));
    image_.setDotsPerMeterX(dotsPerMetre);
    image_.setDotsPerMeterY(dotsPerMetre);
    painter_.begin(&image_);
    measurer_ = std::make_unique<QtPainterDC>(painter_, PaperDevice());
    measurer_->setMapMode(MapMode::Anisotropic);
    measurer_->setWindowExtent(1000, 1000);
    // The default 6.0 gives 6000 pixels for 1000 units; the 1000 keeps three decimals of the scale
    // in integer extents.
    const int device = static_cast<int>(std::lround(1000.0 * pixelsPerUnit));
    measurer_->setViewportExtent(device, device);
}

PaperRecordingDC::~PaperRecordingDC()
{
    // The measurer works on painter_, so it goes before painting ends.
    measurer_.reset();
    painter_.end();
}

int PaperRecordingDC::measureText(std::string_view text)
{
    measurer_->selectFont(state().font);
    return measurer_->textExtent(text).width;
}

TextMetrics PaperRecordingDC::measureFont()
{
    measurer_->selectFont(state().font);
    return measurer_->textMetrics();
}

} // namespace platform
