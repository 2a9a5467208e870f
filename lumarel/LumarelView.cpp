/*
 * Paints the soil sketch or the stacked result pages, whichever the frame's state selects, turns
 * mouse input into highlights, panning, dialogs and soil assignments, and prints result pages. The
 * study, zoom, vertical offset and page set belong to the frame; the view keeps the pan, the
 * highlight and the geometry of the last sketch drawn. Mouse handlers change this state and call
 * update(), and the next paint redraws from it; hit tests use the geometry stored by the last
 * paint.
 */
#include "lumarel/LumarelView.h"

#include "lumarel/MainFrame.h"
#include "lumarel/ResultPages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/qt/QtPainterDC.h"
#include "platform/qt/QtRender.h"

#include <QImage>
#include <QMouseEvent>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPrinter>

#include <algorithm>

namespace lumarel {

CLumarelView::CLumarelView(CMainFrame& frame) : frame_(frame) {
    // Without tracking, Qt sends moves only while a button is held, and hovering would highlight
    // nothing.
    setMouseTracking(true);
    // Qt then skips erasing the background, so paintEvent must cover the whole widget.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 200);
}

void CLumarelView::SetHit(const HitResult& hit) {
    if (hit == hit_) return;
    hit_ = hit;
    update();
}

void CLumarelView::DrawContents(platform::DeviceContext& dc) {
    const int w = width(), h = height();
    const int zoom = frame_.State().zoom;
    dc.setMapMode(platform::MapMode::Isotropic);
    dc.setWindowExtent(std::max(1, w), std::max(1, h));
    // At zoom 150 a view 800 pixels wide maps 800 logical units onto 1200 pixels, so about 533
    // units stay visible; the max keeps the extents above zero for an empty view.
    dc.setViewportExtent(std::max(1, w * zoom / 100), std::max(1, h * zoom / 100));
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    dc.save();
    dc.selectPen(res.nullPen);
    dc.selectBrush(res.whiteBrush);
    // The added unit covers what integer division drops: 800 pixels at zoom 150 give 533 units,
    // which reach only 799.5 pixels.
    dc.rectangle(0, 0, w * 100 / zoom + 1, h * 100 / zoom + 1);
    dc.restore();
    if (!frame_.State().resultDisplay) {
        ProfileStyle style;
        style.highlight = hit_;
        style.selectedSoil = frame_.SelectedSoil();
        // Associating soils: the sub-layer under the mouse (its bottom line and its extent).
        if (mouseMode == 1)
            style.highlight = hoverSubLayer_ >= 0 ? HitResult{HitResult::kInterface, hoverSubLayer_ + 1} : HitResult{};
        // Placed in logical units, so that the sketch stays beside the panel at every zoom.
        profile_ = DrawInputSketch(dc, frame_.Study(), w * 100 / zoom, frame_.PanelWidth() * 100 / zoom, panX_, panY_,
                                   style);
        return;
    }
    ResultPageSet& pages = frame_.Pages();
    // The frame's offset overwrites the page origin at each draw, so vertical scrolling must
    // change verticalOffset; the horizontal origin is kept in the page set itself.
    pages.originY = frame_.State().verticalOffset;
    PageEnvironment env = frame_.PageEnv();
    env.visibleHeight = h * 100 / zoom;
    pages.DrawAll(dc, env);
    frame_.MutableState().pageObjects = pages.PageObjects();
}

void CLumarelView::paintEvent(QPaintEvent*) {
    // Drawn whole off screen and copied in one block: the screen never shows half a picture.
    QImage image(width() + 10, height() + 10, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        platform::QtPainterDC dc(painter);
        DrawContents(dc);
    }
    QPainter screen(this);
    screen.drawImage(0, 0, image, 0, 0, width(), height());
}

// Inverse of the zoom mapping in DrawContents: at zoom 200, device (300, 101) becomes logical
// (150, 50). The zoom must not be zero.
QPoint CLumarelView::Logical(QPoint device) const {
    const int zoom = frame_.State().zoom;
    return {device.x() * 100 / zoom, device.y() * 100 / zoom};
}

void CLumarelView::MouseMove(QPoint point, bool rightButton) {
    const QPoint q = Logical(point);
    bool repaint = false;
    FrameState& state = frame_.MutableState();
    if (rightButton) {
        if (state.resultDisplay) {
            ResultPageSet& pages = frame_.Pages();
            state.verticalOffset =
                std::clamp(state.verticalOffset + point.y() - last_.y(), -kPageStep * pages.PageObjects(), 10);
            pages.originX = std::clamp(pages.originX + point.x() - last_.x(), -750, width());
        } else {
            panY_ = std::clamp(panY_ + point.y() - last_.y(), -height(), height());
            panX_ = std::clamp(panX_ + point.x() - last_.x(), -width(), width());
        }
        repaint = true;
    }
    if (!state.resultDisplay) {
        if (mouseMode == 0) {
            const HitResult hit = HitTestProfile(profile_, frame_.Study().sousCouches, frame_.Study().site, q.x(), q.y());
            if (!(hit == hit_)) {
                hit_ = hit;
                repaint = true;
            }
        } else if (profile_.drawn) {
            const int i = frame_.Study().sousCouches.FindSubLayerAtAltitude(profile_.frame.PixelToAltitude(q.y()));
            // A negative index leaves the last hovered sub-layer highlighted instead of clearing
            // it.
            if (i >= 0 && i != hoverSubLayer_) {
                hoverSubLayer_ = i;
                hit_ = HitResult{HitResult::kInterface, i};
                repaint = true;
            }
        }
    }
    if (repaint) update();
    // Updated on moves without a button too, so that each drag step adds only the distance since
    // the previous event.
    last_ = point;
}

void CLumarelView::LeftClick(QPoint point) {
    if (frame_.State().resultDisplay) return;
    const QPoint q = Logical(point);
    if (mouseMode == 0) {
        // Tested afresh, since SetHit may have replaced the highlight since the last mouse move.
        hit_ = HitTestProfile(profile_, frame_.Study().sousCouches, frame_.Study().site, q.x(), q.y());
        frame_.OnSketchClick(hit_);
    } else if (profile_.drawn) {
        const int i = frame_.Study().sousCouches.FindSubLayerAtAltitude(profile_.frame.PixelToAltitude(q.y()));
        if (i >= 0 && i < frame_.Study().sousCouches.GetCount()) frame_.AssignSoilToSubLayer(i);
        update();
    }
}

void CLumarelView::mouseMoveEvent(QMouseEvent* event) {
    MouseMove(event->position().toPoint(), event->buttons() & Qt::RightButton);
}

void CLumarelView::mousePressEvent(QMouseEvent* event) {
    last_ = event->position().toPoint();
    if (event->button() == Qt::LeftButton) LeftClick(last_);
}

void CLumarelView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    frame_.PlacePanel();
}

void CLumarelView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    frame_.PlacePanel();
}

bool CLumarelView::PrintPages(QPagedPaintDevice& device, double marginLeft, double marginRight, double marginTop,
                              double marginBottom, bool keepAspect, int firstPage, int lastPage) {
    return PrintResultPages(frame_.Pages(), frame_.PageEnv(), device,
                            PrintMargins{marginLeft, marginRight, marginTop, marginBottom, keepAspect}, firstPage,
                            lastPage);
}

int CLumarelView::PrintedPageCount() {
    return frame_.Pages().HasRun() ? LayOutPrintedPages(frame_.Pages(), frame_.PageEnv()) : 0;
}

// With 5 pages, a choice of 4 to 9 gives (4, 5), 7 to 9 gives (5, 5) and 3 to 2 gives (3, 3).
// Limiting the first page to the count also keeps the clamp's bounds in order.
std::pair<int, int> ChosenPages(const QPrinter& printer, int count) {
    if (printer.printRange() != QPrinter::PageRange || printer.fromPage() < 1) return {1, count};
    const int first = std::min(printer.fromPage(), count);
    return {first, std::clamp(printer.toPage(), first, count)};
}

bool PrintResultPages(ResultPageSet& pages, const PageEnvironment& env, QPagedPaintDevice& device,
                      const PrintMargins& margins, int firstPage, int lastPage) {
    if (!pages.HasRun()) return false;
    // The layout must come before the range is limited, as it supplies the page count; a first
    // page beyond it prints nothing and returns false.
    const int pageCount = LayOutPrintedPages(pages, env);
    const int first = std::max(1, firstPage);
    const int last = lastPage <= 0 ? pageCount : std::min(lastPage, pageCount);
    if (first > last) return false;
    // Painted as every print of the suite is, so that one study printed twice gives the same file.
    return platform::paintPages(device, last - first + 1, [&](platform::DeviceContext& dc, int sheet) {
        // Every sheet runs the same DrawAll; only the page number given to this preparation
        // differs from one sheet to the next.
        PreparePrintedPage(dc, first + sheet, margins);
        pages.DrawAll(dc, env);
    });
}

}  // namespace lumarel
