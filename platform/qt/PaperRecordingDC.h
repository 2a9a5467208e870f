#pragma once
// A recording device context whose texts are measured as a printed page shows them.

#include "platform/gfx/RecordingDC.h"

#include <QImage>
#include <QPainter>

#include <memory>

namespace platform {

class QtPainterDC;

// Records every call as RecordingDC does, but measures text with the program's fonts as the PDF
// shows them (600 dots per inch, `pixelsPerUnit` device pixels a logical unit: a page of 750 units
// on A4 inside its margins is about 6), so that the recorded text cells, and every layout that
// measures text on the way, are those of paper. Needs Qt's application object.
class PaperRecordingDC final : public RecordingDC {
public:
    explicit PaperRecordingDC(double pixelsPerUnit = 6.0);
    ~PaperRecordingDC() override;

protected:
    int measureText(std::string_view text) override;
    TextMetrics measureFont() override;

private:
    QImage image_;
    QPainter painter_;
    std::unique_ptr<QtPainterDC> measurer_;
};

} // namespace platform
