#include "tarvane/shell/PagePainting.h"

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/sheets/notes/PileSettlementSheet.h"
#include "tarvane/sheets/notes/SeriesSheet.h"
#include "tarvane/sheets/result/ResultSheet.h"

#include <cmath>

PagePainters& ShellPagePainters()
{
    static PagePainters painters;
    return painters;
}

void RegisterSheetPainters()
{
    PagePainters& p = ShellPagePainters();
    p.resultPageCount = [] { return ResultSheetPageCount(CurrentProject()); };
    p.resultPage = [](platform::DeviceContext& dc, int page) { DrawResultPage(dc, CurrentProject(), page); };
    p.seriesPageCount = [] { return SeriesSheetPageCount(); };
    p.seriesPage = [](platform::DeviceContext& dc, int page) { DrawSeriesSheetPageAt(dc, page); };
    // The pile settlement page prints its place in the page list as its number.
    p.pileSettlementPage = [](platform::DeviceContext& dc, int position) { DrawPileSettlementPageAt(dc, position); };
    p.notePageCount = [] { return NotePageCount(); };
    p.notePage = [](platform::DeviceContext& dc, int page) { DrawNotePageAt(dc, page); };
    p.recapPage = [](platform::DeviceContext& dc, bool notesShown) { DrawRecapPage(dc, CurrentProject(), notesShown); };
}

namespace {

// A single pile by the pile-model method: computed on every sounding, its pages shown once per sounding.
bool PileModelLayout()
{
    const CConfigSortie& c = g_ConfigSortie;
    return g_calcModule == 1 && c.g_foundationKind == 3 && g_DonneesGenerales.nModelisation == 0 &&
           c.g_standard == 10 && (c.g_testKind == 0 || c.g_testKind == 1);
}

// One single-pile computation per sounding, then the values combined over the soundings.
bool PileModelCalculation()
{
    return PileModelLayout() && g_ConfigSortie.RunCalcKind() == 0;
}

int PileSoundingKind()
{
    return g_ConfigSortie.g_testKind == 1 ? 6 : 5;
}

// Makes a pile sounding current for one scope (with its imposed values and negative-friction soils),
// then the one that was; -1 changes nothing. Painting a page never leaves another sounding current.
class ScopedPileSounding {
public:
    explicit ScopedPileSounding(int index)
    {
        if (index < 0)
            return;
        kind_ = PileSoundingKind();
        previous_ = g_currentSounding[static_cast<std::size_t>(kind_)];
        SetCurrentDeepSounding(CurrentProject(), kind_, index);
    }
    ~ScopedPileSounding()
    {
        if (kind_ >= 0)
            SetCurrentDeepSounding(CurrentProject(), kind_, previous_);
    }
    ScopedPileSounding(const ScopedPileSounding&) = delete;
    ScopedPileSounding& operator=(const ScopedPileSounding&) = delete;

private:
    int kind_ = -1;
    int previous_ = 0;
};

// The series sheet of the pile-model method with the columns of one sounding or of the combined
// soundings for one scope.
class ScopedSeriesColumns {
public:
    ScopedSeriesColumns(bool active, bool combined)
    {
        if (!active)
            return;
        active_ = true;
        previous_ = g_FeuilleResultatSerie.pileModelFinal;
        g_FeuilleResultatSerie.pileModelFinal = combined;
    }
    ~ScopedSeriesColumns()
    {
        if (active_)
            g_FeuilleResultatSerie.pileModelFinal = previous_;
    }
    ScopedSeriesColumns(const ScopedSeriesColumns&) = delete;
    ScopedSeriesColumns& operator=(const ScopedSeriesColumns&) = delete;

private:
    bool active_ = false;
    bool previous_ = false;
};

} // namespace

PageList CurrentPageList(bool notesShown, int notePages, bool pileSettlementPage)
{
    const PagePainters& p = ShellPagePainters();
    PageCounts counts;
    counts.resultsShown = g_FeuilleResultat.bResultatsAffiches;
    // Without the result sheet's painter the results show one notice page.
    counts.resultPages = p.resultPageCount ? p.resultPageCount() : 1;
    counts.pileSettlementPage = pileSettlementPage && p.pileSettlementPage;
    if (g_ConfigSortie.RunCalcKind() == 1 && p.seriesPageCount)
        counts.seriesPages = p.seriesPageCount();
    if (p.notePageCount)
        counts.notePages = p.notePage ? p.notePageCount() : 0;
    else
        counts.notePages = notesShown && p.notePage ? notePages : 0;
    counts.recapPage = p.recapPage && PileModelCalculation();
    if (counts.resultsShown && PileModelLayout()) {
        const int n = static_cast<int>(g_DonneesGenerales.GetSoundings(PileSoundingKind()).size());
        for (int i = 0; i < n; ++i) {
            ScopedPileSounding sounding(i);
            PageCounts::SoundingPages pages;
            pages.resultPages = p.resultPageCount ? p.resultPageCount() : 1;
            if (g_ConfigSortie.RunCalcKind() == 1 && p.seriesPageCount) {
                ScopedSeriesColumns columns(true, false);
                pages.seriesPages = p.seriesPageCount();
            }
            if (p.notePageCount)
                pages.notePages = p.notePage ? p.notePageCount() : 0;
            else
                pages.notePages = notesShown && p.notePage ? notePages : 0;
            counts.soundings.push_back(pages);
        }
        if (counts.seriesPages > 0) {
            ScopedSeriesColumns columns(true, true);
            counts.seriesPages = p.seriesPageCount();
        }
    }
    return PageList::Build(counts);
}

namespace {

void PaintSketch(platform::DeviceContext& dc)
{
    if (g_ConfigSortie.g_testKind == 6)
        return; // no test kind: a blank page
    g_DiagrammeValPressio.DrawSketch(dc, (kPageWidth - 500) / 2, 10, 500, 600);
}

} // namespace

void PaintPage(platform::DeviceContext& dc, const PageRef& page, bool notesShown)
{
    const PagePainters& p = ShellPagePainters();
    ScopedPileSounding sounding(page.sounding);
    ScopedSeriesColumns columns(page.object == PageObject::SeriesSheet && (page.sounding >= 0 || page.combined),
                                page.combined);
    const int saved = dc.save();
    // A page holds its own texts only: those a painter draws beyond its edges (the result sheet's
    // other pages) are left out rather than hidden, as a printed or exported page keeps every text.
    // Texts are drawn on the page without painting their cells: a line's cell would cover the
    // descenders of the line above it. A drawing whose labels must hide what lies under them says so.
    dc.intersectClipRect(platform::Rect{0, 0, kPageWidth, kPageHeight});
    dc.setTextsWithinClip(true);
    dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    switch (page.object) {
    case PageObject::Sketch: PaintSketch(dc); break;
    case PageObject::ResultSheet:
        if (p.resultPage)
            p.resultPage(dc, page.index);
        break;
    case PageObject::PileSettlement:
        if (p.pileSettlementPage)
            p.pileSettlementPage(dc, page.position);
        break;
    case PageObject::SeriesSheet:
        if (p.seriesPage)
            p.seriesPage(dc, page.index);
        break;
    case PageObject::Note:
        if (p.notePage)
            p.notePage(dc, page.index);
        break;
    case PageObject::Recap:
        if (p.recapPage)
            p.recapPage(dc, notesShown);
        break;
    }
    dc.restore(saved);
}

SketchBox InputSketchBox(int viewWidth, int dashboardWidth, int panX, int panY)
{
    return SketchBox{(viewWidth - dashboardWidth) / 2 + panX + dashboardWidth - 250, panY + 10, 500, 600};
}

bool SetPrintPageMapping(platform::DeviceContext& dc, double leftCm, double topCm, double rightCm, double bottomCm,
                         bool keepAspect)
{
    const platform::DeviceInfo& d = dc.device();
    if (d.widthMm <= 0 || d.heightMm <= 0)
        return false;
    const double dx = d.widthPixels / d.widthMm; // pixels per mm
    const double dy = d.heightPixels / d.heightMm;
    const int left = static_cast<int>(leftCm * 10 * dx);
    const int top = static_cast<int>(topCm * 10 * dy);
    const int width = static_cast<int>(d.widthPixels - rightCm * 10 * dx) - left;
    const int height = static_cast<int>(d.heightPixels - bottomCm * 10 * dy) - top;
    if (!(leftCm >= 0 && topCm >= 0 && rightCm >= 0 && bottomCm >= 0) || width <= 0 || height <= 0)
        return false;
    dc.setMapMode(keepAspect ? platform::MapMode::Isotropic : platform::MapMode::Anisotropic);
    dc.setWindowExtent(kPageWidth, kPageHeight);
    dc.setViewportExtent(width, height);
    dc.setViewportOrigin(left, top);
    dc.setWindowOrigin(0, 0);
    return true;
}
