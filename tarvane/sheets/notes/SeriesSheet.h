#pragma once
// The series sheet: in a series of calculations (one or two parameters varied by a step) the results of
// every step as tables, one block per value of the second parameter (and per load case of a footing whose
// loads are checked), a row per value of the first parameter and a column per result. The same blocks and
// columns feed the series export tables.
//
//   // after a successful series (the calculation run):
//   g_FeuilleResultatSerie.summary = &g_FeuilleResultat;
//   g_FeuilleResultatSerie.SetStepRecords(g_extraResults, g_extraResultCount);
//   NumberSeriesNotePages();
//   // the view, after the result pages:
//   g_FeuilleResultatSerie.firstPage = nextPage;
//   g_FeuilleResultatSerie.DrawSheet(dc);       nextPage += g_FeuilleResultatSerie.pageCount;
//   // a page list (printing, bitmap export): one page k at (0, 0)
//   g_FeuilleResultatSerie.DrawPageAt(dc, k);
//   // the export: every block, every column
//   for (int b = 0; b < sheet.BlockCount(); ++b) { SeriesBlock blk = sheet.BuildBlock(b, true); ... }
//
// Every row count of the sheet (the page count, the drawing, the note numbering and the export) comes
// from SeriesRowCount, so the pages counted are the pages drawn. A step the run did not record, a column
// shorter than the rows and a missing load case show "-".

#include <string>
#include <vector>

class CFeuilleResultat;

namespace platform {
class DeviceContext;
}

class CCelluleSerie {
public:
    std::string text;     // as drawn
    double value = -1.0;  // the number, -1 for a text cell
    bool isText = false;

    static CCelluleSerie Number(double v);                        // "%.3g"
    static CCelluleSerie Number4(double v);                       // "%.4g"
    static CCelluleSerie Text(std::string text);
    static CCelluleSerie Missing() { return Text("-"); }
};

class CColonneSerie {
public:
    std::string title;
    std::string unit; // may be empty
    std::vector<CCelluleSerie> cells;
    bool shown = false; // drawn on the sheet; the export takes every column

    // Cell of row i, "-" past the end of a shorter column.
    CCelluleSerie CellAt(int i) const;
};

// The four heading texts of a block, and its columns with one cell per row.
struct SeriesBlock {
    std::string secondParameterText;
    std::string methodText;
    std::string methodChoiceText;
    std::string loadCaseText;
    int parameterIndex = 0;
    int caseIndex = 0;
    int rowCount = 0;
    std::vector<CColonneSerie> columns;
};

// Share of the points of a block between two table rows: trunc(100 step / (max - min)), at least 1;
// a range of zero width or a step that is not a number gives 1.
int SeriesShare(double min, double max, double step);
// The first parameter's value on row i: min + i x step, or, where the step had to be guarded (share
// taken as 1), the value of the record the row shows, min + i x (max - min) / 100.
double SeriesRowValue(double min, double max, double step, int row);
// The rows of a block: i = 0, 1, ... while i x share < points per block (share taken as at least 1),
// and one more for the last point when it lies between two table steps (the range's end).
int SeriesRowCount(int pointsPerBlock, int share);
// The point of a block that row `row` shows: row x share, or the last point for the row of the end.
int SeriesRowPoint(int row, int pointsPerBlock, int share);

class CFeuilleResultatSerie {
public:
    CFeuilleResultatSerie() = default;
    virtual ~CFeuilleResultatSerie() = default;

    int columnWidth = 0;
    int originX = 0;
    int originY = 0;
    int pageCount = 1;
    int pageTop = 0;
    std::vector<const CFeuilleResultat*> stepRecords; // never owned
    const CFeuilleResultat* summary = nullptr;        // never owned
    int firstPage = 0;
    bool drawingForExport = false;
    bool pileModelFinal = false;
    int pileSoundingShown = -1; // pile-model method: the sounding whose rows are made; -1, the current one

    // Points entry i at records[i] for i below `extraCount` (and below the list's size); one more null
    // entry, as the run sizes it.
    void SetStepRecords(const std::vector<CFeuilleResultat>& records, int extraCount);
    void Clear();

    // Values of the first parameter by the range and step (at least 1); also writes the share.
    int GetValueCount(int* share) const;
    // Blocks of the sheet (0 without a summary), the case divisor (at least 1), the points per block.
    int BlockCount() const;
    int CaseDivisor() const;
    int PointsPerBlock() const;
    int Share() const;
    int RowCount() const { return SeriesRowCount(PointsPerBlock(), Share()); }
    // Step record of row i of a block of parameter index j: j x points per block + i x share.
    int StepIndex(int parameterIndex, int row) const;
    // The record of a step, null when the run did not record it.
    const CFeuilleResultat* StepRecord(int stepIndex) const;

    void FormatLoadCaseText(int block, const int* caseDivisor, const int* blockCount, std::string* secondParameterText,
                            std::string* methodText, std::string* methodChoiceText, std::string* loadCaseText) const;
    void BuildResultColumns(std::vector<CColonneSerie>* columns, const bool* showAll) const;
    void BuildParameterColumn(const int* parameterIndex, const int* caseIndex, const int* pointsPerBlock, const int* share,
                              std::vector<CColonneSerie>* columns) const;
    void AppendStepValues(const int* stepIndex, const int* caseIndex, std::vector<CColonneSerie>* columns) const;
    // Everything of block b: texts, columns (all shown with showAll) and their cells.
    SeriesBlock BuildBlock(int block, bool showAll) const;

    // Page count of the sheet, by the same layout as the drawing (also stored in pageCount).
    int CountPages();
    void DrawSheet(platform::DeviceContext& dc);
    // Page k (0 to pageCount - 1) of the sheet alone, its top-left corner at (0, 0), no outline.
    void DrawPageAt(platform::DeviceContext& dc, int k);

private:
    // Lays the blocks out; draws them when dc is given (only the items of page onlyPage when >= 0).
    int LayOut(platform::DeviceContext* dc, int onlyPage);
    void DrawTitleBlock(platform::DeviceContext& dc, int i);
};

extern CFeuilleResultatSerie g_FeuilleResultatSerie;

// Numbers the detailed-note pages of a series after the series pages by the choice of note pages.
void NumberSeriesNotePages();
