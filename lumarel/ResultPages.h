#pragma once
// The result pages of a consolidation study, 750 × 1060 logical units stacked every 1166: the data
// page, the results tables (as many pages as they need), the settlement profile across the
// trapezoidal fills and the settlement-against-time curves, each with the title block at its foot.
#include "lumarel/ConsolidationRun.h"
#include "lumarel/LumarelStudy.h"
#include "platform/gfx/DeviceContext.h"

#include <ctime>
#include <string>
#include <vector>

namespace lumarel {

inline constexpr int kPageWidth = 750, kPageHeight = 1060, kPageStep = 1166;
inline constexpr int kTableLimit = 975;  // the title block's top: a page's tables end above it

// For v != 0: |v| = m × 10^e with 1 <= m < 10; for 0: m = 0 and e = 0.
void SplitDecimal(double v, double& mantissa, int& exponent);

// What the pages draw from besides the last run.
struct PageEnvironment {
    const LumarelStudy* current = nullptr;  // title block, profile page (current cases and ground)
    std::string documentPath;               // "Fichier : ..."
    std::string programFolder;              // where the user logo utilisateur.bmp is looked for
    int visibleHeight = 1000;               // client height × 100 / zoom, logical units
};

// The end times (s) of the periods of every case that is not instantaneous, each added to the end
// of the previous such case.
std::vector<double> CollectLoadCaseEndTimes(const LumarelStudy& study);

// The same end times, each with the load case (0-based) and the period it ends.
struct LoadCaseEnd {
    double time = 0.0;
    int loadCase = 0;
    int period = 0;
};
std::vector<LoadCaseEnd> CollectLoadCaseEnds(const LumarelStudy& study);

class ResultPageSet;

// One results-table page: its number, the first load case it shows and, with part 1, that it
// continues that case's table with its time rows (the page before held its stress table).
struct TablePage {
    int number = 2;
    int firstCase = 0;
    int part = 0;
    double water = 0.0;  // with part 1: the water altitude in force before that case's figure
};

// The page objects. The base class is the data page (page 1) and draws the frame every page
// shares: the border on the screen and the title block at the foot. The other pages take their
// origin, the snapshot of the last run and its results from the set that owns them.
class CFeuilleTassement {
public:
    explicit CFeuilleTassement(ResultPageSet& set) : set_(&set) {}
    virtual ~CFeuilleTassement() = default;
    CFeuilleTassement(const CFeuilleTassement&) = delete;
    CFeuilleTassement& operator=(const CFeuilleTassement&) = delete;

    // The data page; the profile and time pages draw themselves instead.
    virtual void Draw(platform::DeviceContext& dc, const PageEnvironment& env);

    int pageNumber = 1;  // 1-based; a page numbered below 1 draws nothing

protected:
    // Border (screen only) and title block of page `number` (what the user typed fitted to its cells);
    // gives its top-left corner.
    platform::Point BeginPage(platform::DeviceContext& dc, const PageEnvironment& env, int number) const;
    void DrawTitleBlock(platform::DeviceContext& dc, const PageEnvironment& env, platform::Point at, int number) const;

    ResultPageSet* set_;
};

// The results tables of every load case, from page 2 on; the pages a table needs beyond the first
// are added to the set while drawing.
class CFeuilleResultats : public CFeuilleTassement {
public:
    using CFeuilleTassement::CFeuilleTassement;
    void DrawTables(platform::DeviceContext& dc, const PageEnvironment& env, const TablePage& page);

private:
    bool DrawCaseTable(platform::DeviceContext& dc, int x0, int y0, int& c, int k, const TablePage& page);
    double water_ = 0.0;  // water altitude carried from one figure to the next
    double pageWater_ = 0.0;  // the water altitude in force before the figures of the page being drawn
};

// The settlement profile across the trapezoidal fills.
class CFeuilleProfil : public CFeuilleTassement {
public:
    using CFeuilleTassement::CFeuilleTassement;
    void Draw(platform::DeviceContext& dc, const PageEnvironment& env) override;
};

// The settlement-against-time curves.
class CFeuilleTemps : public CFeuilleTassement {
public:
    using CFeuilleTassement::CFeuilleTassement;
    void Draw(platform::DeviceContext& dc, const PageEnvironment& env) override;
};

// The set of result pages: their common origin on the screen, the snapshot of the last run, the
// four page objects and the additional table pages made while drawing.
class ResultPageSet {
public:
    ResultPageSet() { Reset(1000); }
    // A copy draws the same pages through page objects of its own.
    ResultPageSet(const ResultPageSet& o);
    ResultPageSet& operator=(const ResultPageSet& o);

    // A new or opened study, or a new run: the origin back to (client width / 2 − 375, 10).
    void Reset(int clientWidth);
    // The data of a successful run (the data page keeps it until the next run).
    void SetRun(const LumarelStudy& study, const ConsolidationResults& results);
    bool HasRun() const { return hasRun_; }

    // Draws every page; returns the number of pages. On a printer the pages are drawn from
    // origin (0, 0), the caller placing each sheet.
    int DrawAll(platform::DeviceContext& dc, const PageEnvironment& env);
    // Pages to print (2 + additional table pages + the profile and time pages when present);
    // known after a drawing.
    int PageCount() const;
    // Page objects alive: four plus the additional table pages (bounds the sheet navigation).
    int PageObjects() const { return 4 + int(extraPages_.size()); }

    int originX = 0, originY = 10;
    std::time_t timeStamp = 0;

    const LumarelStudy& Snapshot() const { return snapshot_; }
    const ConsolidationResults& Results() const { return results_; }

private:
    friend class CFeuilleTassement;
    friend class CFeuilleResultats;
    friend class CFeuilleProfil;
    friend class CFeuilleTemps;

    bool hasRun_ = false;
    LumarelStudy snapshot_;
    ConsolidationResults results_;
    std::vector<TablePage> extraPages_;
    CFeuilleTassement dataPage_{*this};
    CFeuilleResultats resultsPage_{*this};
    CFeuilleProfil profilePage_{*this};
    CFeuilleTemps timePage_{*this};
};

// Print margins (cm) and whether the page keeps its proportions on the sheet.
struct PrintMargins {
    double left = 0, right = 0, top = 0, bottom = 0;
    bool keepAspect = true;
};

// Sets `dc` (a printer's) up for result page `page` (from 1): the page's 750 × 1060 units on the
// sheet's area within the margins, the page's own part of the stack at the area's corner, and
// nothing of the pages above or below it.
void PreparePrintedPage(platform::DeviceContext& dc, int page, const PrintMargins& margins);

// The number of result pages to print, the tables laid out first (on a recording device).
int LayOutPrintedPages(ResultPageSet& pages, const PageEnvironment& env);

// The text of the title block's reference line: reference and signature joined by " _ " only
// when both exist.
std::string TitleBlockReference(const std::string& reference, const std::string& signature);

}  // namespace lumarel
