#pragma once
// Painting one page of the main view's page list, and the page geometry on paper.
//
// Each page is painted in page units, its top-left corner at (0, 0) and 750 x 1060 in size; the view,
// printing and the bitmap export only place that page on their device. The painters of the result
// sheet, the series sheet, the pile settlement sheet and the detailed notes are registered by the
// program at start-up (PagePainters).

#include <functional>

#include "tarvane/shell/PageList.h"

namespace platform {
class DeviceContext;
}

struct PagePainters {
    using PageCount = std::function<int()>;
    using Paint = std::function<void(platform::DeviceContext& dc, int page)>;

    PageCount resultPageCount; // the result sheet's pages once a calculation ran
    Paint resultPage;
    PageCount seriesPageCount;
    Paint seriesPage;
    Paint pileSettlementPage;
    PageCount notePageCount; // the detailed-note pages shown (0 while the notes are hidden)
    Paint notePage;
    // The recap page of the pile-model method; notesShown names its values as the detailed notes do.
    std::function<void(platform::DeviceContext& dc, bool notesShown)> recapPage;
};
// The program's painters (empty until the program registers them).
PagePainters& ShellPagePainters();
// Registers the result sheet and the detailed notes as the painters of their pages.
void RegisterSheetPainters();

// The page list of the current project with the frame's note state: `notePages` detailed-note pages
// exist and are shown when `notesShown`; `pileSettlementPage` when the run showed that sheet. The recap
// page closes the list after a calculation of a single pile by the pile-model method of NF P 94-262
// (deep module, pile model, pressuremeter or cone data), not after its series nor its probabilistic
// approach.
PageList CurrentPageList(bool notesShown, int notePages, bool pileSettlementPage);

// Paints `page` in page units at (0, 0), with the frame's detailed-notes state (the recap page names
// its values after it). The sketch page holds the data sketch of the current project in its 500 x 600
// box centred at the top of the page.
void PaintPage(platform::DeviceContext& dc, const PageRef& page, bool notesShown);

// Where the data sketch goes on the input view: the 500 x 600 box centred in the width `viewWidth`
// right of a dashboard `dashboardWidth` wide, moved by the pan offset (view units).
struct SketchBox {
    int x, y, w, h;
};
SketchBox InputSketchBox(int viewWidth, int dashboardWidth, int panX, int panY);

// The mapping of one printed page: the page's 750 x 1060 units fill the paper inside the margins (cm),
// keeping the page's proportions when `keepAspect`. False, with nothing changed, when the margins leave
// no printable area on the device.
bool SetPrintPageMapping(platform::DeviceContext& dc, double leftCm, double topCm, double rightCm,
                         double bottomCm, bool keepAspect);
