/*
 * Draws either the data sketch or the stack of result pages at the shared zoom, and turns mouse,
 * keyboard and scroll bar input into offsets that the next paint reads.
 * g_FeuilleResultat.bResultatsAffiches chooses between the two modes. Offsets are kept in logical
 * units, a pixel distance times 100 over the zoom. A changed page list or view size only sets
 * scrollDirty_; the range is then recomputed at the next paint, or sooner by ScrollToPage and the
 * Home and End keys.
 */
#include "tarvane/shell/TarvaneView.h"

#include "platform/qt/QtPainterDC.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/drawing/SelectionCroquis.h"
#include "tarvane/model/Projet.h"
#include "tarvane/shell/MainFrame.h"
#include "tarvane/shell/PagePainting.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

// Pixels per 100 logical units: at 200, a view 800 pixels wide shows 400 units.
int g_zoomPercent = 100;

CTarvaneView::CTarvaneView(MainFrame& frame, QWidget* parent) : QAbstractScrollArea(parent), frame_(frame)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Without tracking, Qt sends moves only while a button is down, and sketch items would not
    // react to the pointer passing over them.
    viewport()->setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    verticalScrollBar()->setPageStep(kScrollStepsPerPage);
}

void CTarvaneView::MarkScrollRangeDirty()
{
    scrollDirty_ = true;
    viewport()->update();
}

void CTarvaneView::UpdateScrollRange()
{
    scrollDirty_ = false;
    const PageList pages = frame_.Pages();
    if (!g_FeuilleResultat.bResultatsAffiches) {
        verticalScrollBar()->setRange(0, 0);
        return;
    }
    // The range takes in every page whole: at its end the foot of the last page (its title block)
    // stands inside the view, whatever the window's height and the zoom.
    verticalScrollBar()->setRange(0, std::max(0, pages.Count() * kScrollStepsPerPage - VisibleSteps()));
    verticalScrollBar()->setPageStep(kScrollStepsPerPage);
}

void CTarvaneView::ResetPosition()
{
    sketchOffset_ = {};
    panX_ = 0;
    UpdateScrollRange();
    verticalScrollBar()->setValue(0);
    viewport()->update();
}

void CTarvaneView::ScrollToPage(int index)
{
    // The bar clamps to its range, so a stale range could stop short of a page just added. Page 2
    // asks for step 60; when the view shows more than one page, the range may end earlier and
    // leave that page below the top.
    if (scrollDirty_)
        UpdateScrollRange();
    verticalScrollBar()->setValue(index * kScrollStepsPerPage);
    viewport()->update();
}

int CTarvaneView::PageOriginY() const
{
    // Multiplying first keeps the fraction of 1166 / 30 units a step: step 30 gives 10 - 1166 =
    // -1156, which puts page 1 at y = 10.
    return 10 - verticalScrollBar()->value() * kPageStride / kScrollStepsPerPage;
}

int CTarvaneView::VisibleSteps() const
{
    // At zoom 100 a view 800 pixels high gives 800 * 30 / 1166 = 20 steps, so three pages scroll
    // from 0 to 90 - 20 = 70. Rounding down can only lengthen the range.
    const int logicalHeight = viewport()->height() * 100 / std::max(1, g_zoomPercent);
    return logicalHeight * kScrollStepsPerPage / kPageStride;
}

int CTarvaneView::LogicalWidth() const
{
    return viewport()->width() * 100 / std::max(1, g_zoomPercent);
}

int CTarvaneView::PagesLeft() const
{
    // Negative when the view is narrower than a page: without panning, both sides are then cut
    // equally.
    return (LogicalWidth() - kPageWidth) / 2 + panX_;
}

void CTarvaneView::paintEvent(QPaintEvent*)
{
    if (scrollDirty_)
        UpdateScrollRange();
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), g_FeuilleResultat.bResultatsAffiches ? QColor(128, 128, 128) : Qt::white);
    platform::QtPainterDC dc(painter);
    dc.setMapMode(platform::MapMode::Isotropic);
    dc.setWindowExtent(100, 100);
    dc.setViewportExtent(g_zoomPercent, g_zoomPercent);

    if (!g_FeuilleResultat.bResultatsAffiches) {
        if (g_ConfigSortie.g_testKind == 6)
            return; // no test kind chosen: a blank page
        const SketchBox box = InputSketchBox(LogicalWidth(), frame_.DashboardWidth() * 100 / std::max(1, g_zoomPercent),
                                              sketchOffset_.x(), sketchOffset_.y());
        g_DiagrammeValPressio.DrawSketch(dc, box.x, box.y, box.w, box.h);
        return;
    }

    const PageList pages = frame_.Pages();
    const int left = PagesLeft();
    const int origin = PageOriginY();
    const int logicalHeight = viewport()->height() * 100 / std::max(1, g_zoomPercent);
    for (int k = 0; k < pages.Count(); ++k) {
        const int top = origin + k * kPageStride;
        if (top > logicalHeight || top + kPageHeight < 0)
            continue;
        // Each page is painted from its own (0, 0); the restore drops the shifted origin before
        // the next page.
        const int saved = dc.save();
        dc.setWindowOrigin(-left, -top);
        dc.fillSolidRect(platform::Rect{4, 4, kPageWidth + 4, kPageHeight + 4}, platform::Colour::rgb(64, 64, 64));
        dc.fillSolidRect(platform::Rect{0, 0, kPageWidth, kPageHeight}, platform::Colour::rgb(255, 255, 255));
        PaintPage(dc, *pages.At(k), frame_.NotesShown());
        dc.restore(saved);
    }
}

void CTarvaneView::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    const int z = std::max(1, g_zoomPercent);
    if (event->buttons() & Qt::RightButton) {
        const QPoint d = p - lastMouse_;
        if (g_FeuilleResultat.bResultatsAffiches) {
            // The exact move is kept: small mouse steps add up to what one long step would do.
            dragRestX_ += d.x() * 100.0 / z;
            // The cast cuts towards zero and the rest keeps its sign. At zoom 200 one pixel is 0.5
            // unit, so panX_ moves at every second pixel.
            const int dx = static_cast<int>(dragRestX_);
            dragRestX_ -= dx;
            panX_ = std::clamp(panX_ + dx, -kPageWidth, LogicalWidth());
            const double unit = static_cast<double>(kPageStride) / kScrollStepsPerPage;
            // The sign is reversed so that the pages follow the pointer: dragging up raises the
            // bar's value. At zoom 100, 39 pixels upwards make one step of about 38.87 units and
            // leave about 0.13.
            dragRestY_ -= d.y() * 100.0 / z;
            const int steps = static_cast<int>(dragRestY_ / unit);
            if (steps != 0) {
                QScrollBar* bar = verticalScrollBar();
                const int before = bar->value();
                bar->setValue(before + steps);
                // Stopped at an end of the range: what was left over is not owed later.
                dragRestY_ = bar->value() - before == steps ? dragRestY_ - steps * unit : 0.0;
            }
        } else {
            sketchOffset_ += d * 100 / z;
            sketchOffset_.setX(std::clamp(sketchOffset_.x(), -LogicalWidth(), LogicalWidth()));
            sketchOffset_.setY(std::clamp(sketchOffset_.y(), -viewport()->height() * 100 / z,
                                          viewport()->height() * 100 / z));
        }
        viewport()->update();
    } else if (!g_FeuilleResultat.bResultatsAffiches) {
        // The selection is noted before HitTest, which can change it. Leaving an item therefore
        // repaints once to remove its highlight, while moves over empty space repaint nothing.
        const int kind = g_SelectionCroquis.m_kind, index = g_SelectionCroquis.m_index;
        const bool hit = g_SelectionCroquis.HitTest(p.x() * 100 / z, p.y() * 100 / z);
        if (hit || kind != g_SelectionCroquis.m_kind || index != g_SelectionCroquis.m_index)
            viewport()->update();
    }
    lastMouse_ = p;
}

void CTarvaneView::mousePressEvent(QMouseEvent* event)
{
    // Moves are measured from here, and a fraction left by an earlier drag must not shift the new
    // one.
    lastMouse_ = event->position().toPoint();
    dragRestX_ = dragRestY_ = 0.0;
}

void CTarvaneView::keyPressEvent(QKeyEvent* event)
{
    // Home and End go to the first page and to the foot of the last; the other keys scroll as the
    // scroll area does.
    if (g_FeuilleResultat.bResultatsAffiches && (event->key() == Qt::Key_Home || event->key() == Qt::Key_End)) {
        // The bar's maximum is read below; with a pending change, End would go to the foot of the
        // old last page.
        if (scrollDirty_)
            UpdateScrollRange();
        QScrollBar* bar = verticalScrollBar();
        bar->setValue(event->key() == Qt::Key_Home ? bar->minimum() : bar->maximum());
        return;
    }
    QAbstractScrollArea::keyPressEvent(event);
}

void CTarvaneView::mouseReleaseEvent(QMouseEvent* event)
{
    // No hit test runs here: the item is the one that the last mouse move left selected.
    if (event->button() == Qt::LeftButton && !g_FeuilleResultat.bResultatsAffiches)
        frame_.OnSketchClick(g_SelectionCroquis.m_kind);
    viewport()->update();
}

void CTarvaneView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    CFeuilleResultat::SetViewWidth(viewport()->width());
    // How far the pages scroll depends on how much of them the view shows.
    scrollDirty_ = true;
}

void CTarvaneView::scrollContentsBy(int, int)
{
    // Page positions are worked out from the bar's value at each paint, so a scroll repaints the
    // view instead of shifting its pixels.
    viewport()->update();
}
