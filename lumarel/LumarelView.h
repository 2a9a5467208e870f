#pragma once
// Lumarel's view: the input sketch of the soil profile (highlighting and clicks that open the
// matching dialog, right-drag to pan) or, after a calculation, the result pages stacked one below
// the other; zoom from the frame; printing of every page on its own sheet.
#include "lumarel/LumarelDrawing.h"
#include "lumarel/ResultPages.h"

#include <QWidget>

#include <utility>

class QPagedPaintDevice;
class QPrinter;

namespace lumarel {

class CMainFrame;

// Prints the result pages `firstPage` to `lastPage` (from 1; 0: to the last), each on its own sheet
// of the device within the margins.
bool PrintResultPages(ResultPageSet& pages, const PageEnvironment& env, QPagedPaintDevice& device,
                      const PrintMargins& margins = {}, int firstPage = 1, int lastPage = 0);

// The pages (first, last) that a print dialog's choice asks for among `count`: all of them, or the
// range chosen, kept within 1 to `count`.
std::pair<int, int> ChosenPages(const QPrinter& printer, int count);

class CLumarelView : public QWidget {
    Q_OBJECT
public:
    explicit CLumarelView(CMainFrame& frame);

    // 0: normal; 1: a click on a sub-layer gives it the soil selected in the material window.
    int mouseMode = 0;
    const HitResult& Hit() const { return hit_; }
    void SetHit(const HitResult& hit);
    int PanX() const { return panX_; }
    int PanY() const { return panY_; }
    const DrawnProfile& Profile() const { return profile_; }

    // Draws what the window shows onto a device context of the client's size (the paint event
    // draws into an off-screen image through it).
    void DrawContents(platform::DeviceContext& dc);
    // Prints every result page on its own sheet within the margins (cm); false when there is
    // nothing to print or the pages could not be painted whole.
    bool PrintPages(QPagedPaintDevice& device, double marginLeft = 0, double marginRight = 0, double marginTop = 0,
                    double marginBottom = 0, bool keepAspect = true, int firstPage = 1, int lastPage = 0);
    // The number of result pages to print (the tables laid out first).
    int PrintedPageCount();

    // Mouse handling in device pixels of the view, as the events pass them.
    void MouseMove(QPoint point, bool rightButton);
    void LeftClick(QPoint point);

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPoint Logical(QPoint device) const;
    CMainFrame& frame_;
    QPoint last_;
    int panX_ = 0, panY_ = 0;
    HitResult hit_;
    int hoverSubLayer_ = -1;
    DrawnProfile profile_;
};

}  // namespace lumarel
