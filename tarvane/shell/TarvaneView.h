#pragma once
// The main view: the data sketch in input mode, the pages of the page list one below the other in
// result mode (page k at y = k x 1166 page units, 30 scroll steps a page), at the zoom g_zoomPercent.
// The right button drags the sketch or the pages; the mouse over the sketch highlights the item under
// it and a click opens that item's input window.

#include <QAbstractScrollArea>
#include <QImage>
#include <QPoint>

class MainFrame;
class ZoneInputCore;

extern int g_zoomPercent; // 50 to 300, 100 at start

class CTarvaneView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit CTarvaneView(MainFrame& frame, QWidget* parent = nullptr);

    static constexpr int kScrollStepsPerPage = 30;

    // The scroll range follows the page list at the next paint (after a calculation, the notes
    // toggle, the back command).
    void MarkScrollRangeDirty();
    void UpdateScrollRange();
    // Results: the first page at the top, centred; input: the sketch back in its place.
    void ResetPosition();
    // Shows page `index` of the page list at the top of the view.
    void ScrollToPage(int index);
    // Top of the first page in view units (10 at the top of the scroll range).
    int PageOriginY() const;
    QPoint SketchOffset() const { return sketchOffset_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int LogicalWidth() const;
    // Whole scroll steps that the view's height shows at the zoom.
    int VisibleSteps() const;
    int PagesLeft() const;

    MainFrame& frame_;
    QPoint lastMouse_;
    QPoint sketchOffset_;
    int panX_ = 0;
    double dragRestX_ = 0.0; // right-button drag not yet applied, in page units
    double dragRestY_ = 0.0;
    bool scrollDirty_ = true;
};

// The data sketch as the view shows it (device pixels of a view of `size` at the zoom, the sketch in
// the logical box x, y, w, h) with the marks of the zone input: a green line at each bound within the
// sketch's depth range, and the blank pixels of a complete zone's band in a green checkerboard.
QImage SketchWithZoneMarks(const ZoneInputCore& zone, QSize size, int zoomPercent, int x, int y, int w, int h);
