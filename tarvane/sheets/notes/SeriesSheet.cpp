/*
 * Turns the results of a run that varies one or two parameters into tables spread over pages, and
 * gives the detailed notes behind them their page numbers. The free row functions map a table row
 * to a calculated point and a parameter value; BuildBlock uses them to fill columns from the
 * recorded steps, and LayOut places the blocks on pages. Counting and drawing both go through
 * LayOut, which draws only when it is given a device context. The summary and step records are
 * borrowed pointers, so they must be set before a count or a drawing and must outlive it.
 * NumberSeriesNotePages counts the table pages first, because the notes are numbered after them.
 */
#include "tarvane/sheets/notes/SeriesSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/SeriesRange.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NotePages.h"

CFeuilleResultatSerie g_FeuilleResultatSerie;

namespace {

// Distance between the tops of two successive pages. It exceeds kPageHeight by 106, which is the
// gap left between two page outlines.
constexpr double kPageStep = 1166.0;
constexpr int kPageWidth = 750;
constexpr int kPageHeight = 1060;
constexpr int kBodyEnd = 960;      // a page body ends here
constexpr int kRowHeight = 22;
// Must equal the 26 units from the heading to the header frame plus the frame's 65, as drawn in
// LayOut, so that the rows start on the frame's bottom line.
constexpr int kHeadingHeight = 91; // block heading and column headers above the rows
constexpr int kTableWidth = 720;
// A column heading too long for its narrow column takes smaller letters down to this height (about
// 6 points on paper) before narrower ones.
constexpr int kLeastHeadingHeight = 8;

// Needs at least one point, since the first is read without a test. A closed shape has to repeat
// its first point at the end.
void Polyline(platform::DeviceContext& dc, std::initializer_list<platform::Point> points)
{
    const platform::Point* p = points.begin();
    dc.moveTo(*p);
    for (++p; p != points.end(); ++p)
        dc.lineTo(*p);
}

} // namespace

// A value that is not finite is drawn as "-", yet it stays in the value field and isText stays
// false, so code reading the number must test it itself.
CCelluleSerie CCelluleSerie::Number(double v)
{
    CCelluleSerie c;
    c.value = v;
    c.text = std::isfinite(v) ? platform::SignificantFigures(v, 3) : std::string("-");
    return c;
}

CCelluleSerie CCelluleSerie::Number4(double v)
{
    CCelluleSerie c;
    c.value = v;
    c.text = std::isfinite(v) ? platform::SignificantFigures(v, kSeriesParameterDigits) : std::string("-");
    return c;
}

// Leaves value at its default of -1, so isText is what tells a text cell from a real result of -1.
CCelluleSerie CCelluleSerie::Text(std::string text)
{
    CCelluleSerie c;
    c.text = std::move(text);
    c.isText = true;
    return c;
}

CCelluleSerie CColonneSerie::CellAt(int i) const
{
    return i >= 0 && static_cast<std::size_t>(i) < cells.size() ? cells[static_cast<std::size_t>(i)] : CCelluleSerie::Missing();
}

// With a range of 0 to 10 and a step of 0.5, a table step covers 5 points, each point being 1/100
// of the range.
int SeriesShare(double min, double max, double step)
{
    const double range = max - min;
    // A NaN range passes the comparison with zero, so the isfinite test is what catches it.
    if (!(range != 0.0) || !std::isfinite(range) || !std::isfinite(step))
        return 1;
    const double share = SeriesValuesPerStep(step, range);
    // A step below 1/100 of the range (or of the other sign) would leave the rows without an end.
    if (!(share >= 1.0))
        return 1;
    // The cap comes before the cast because converting a double too large for an int is undefined.
    return share > 1e6 ? 1'000'000 : static_cast<int>(share);
}

double SeriesRowValue(double min, double max, double step, int row)
{
    const double range = max - min;
    // Repeats the conditions under which SeriesShare falls back to 1, so that row values and row
    // points keep the same spacing. Change both together.
    const bool guarded = !(range != 0.0) || !std::isfinite(range) || !std::isfinite(step) || !(SeriesValuesPerStep(step, range) >= 1.0);
    if (!guarded)
        return min + row * step;
    // From 0 to 10 with a step of 0.05, the step is below 1/100 of the range, so row 3 gives 0 + 3
    // x 10 / 100 = 0.3 rather than 0.15. A range of zero or one that is not finite gives min on
    // every row.
    return std::isfinite(range) ? min + row * range / 100.0 : min;
}

int SeriesRowCount(int pointsPerBlock, int share)
{
    if (pointsPerBlock <= 0)
        return 0;
    share = std::max(share, 1);
    // Division rounded up. With 101 points and a share of 30 it gives 4 rows, for points 0, 30, 60
    // and 90; point 100 lies past the last of them, so the return adds a fifth row.
    const int steps = (pointsPerBlock + share - 1) / share; // i = 0, 1, ... while i x share < points
    // The range's end, when it lies between two table steps, is a row of its own.
    return (pointsPerBlock - 1) % share == 0 ? steps : steps + 1;
}

int SeriesRowPoint(int row, int pointsPerBlock, int share)
{
    share = std::max(share, 1);
    // Multiplied in 64 bits because row x share can exceed an int. With 101 points and a share of
    // 30, row 4 gives 120, which is brought back to point 100.
    const long long point = static_cast<long long>(row) * share;
    return point < pointsPerBlock ? static_cast<int>(point) : pointsPerBlock - 1;
}

// Stores addresses inside the caller's vector. If that vector is resized, reassigned or destroyed,
// the pointers dangle and this must be called again.
void CFeuilleResultatSerie::SetStepRecords(const std::vector<CFeuilleResultat>& records, int extraCount)
{
    extraCount = std::max(extraCount, 0);
    // Every entry starts null, so a step beyond the end of the list reads as not recorded.
    stepRecords.assign(static_cast<std::size_t>(extraCount) + 1, nullptr);
    for (int i = 0; i < extraCount && static_cast<std::size_t>(i) < records.size(); ++i)
        stepRecords[static_cast<std::size_t>(i)] = &records[static_cast<std::size_t>(i)];
}

void CFeuilleResultatSerie::Clear()
{
    stepRecords.clear();
    summary = nullptr;
    pageCount = 1;
}

int CFeuilleResultatSerie::GetValueCount(int* share) const
{
    const CConfigSortie& c = g_ConfigSortie;
    // Written before the early return below, because Share() relies on it even when the count
    // falls back to 1.
    if (share != nullptr)
        *share = SeriesShare(c.dSeriesMin1, c.dSeriesMax1, c.dSeriesTableStep);
    const double range = c.dSeriesMax1 - c.dSeriesMin1;
    const double step = c.dSeriesTableStep;
    if (!(step > 0.0) || !(range > 0.0) || !std::isfinite(range / step) || range / step > 1e6)
        return 1;
    const double n = std::trunc(range / step);
    return static_cast<int>(n) + (std::trunc(range - n * step) == 0.0 ? 1 : 0);
}

int CFeuilleResultatSerie::BlockCount() const
{
    if (summary == nullptr)
        return 0;
    const CGraphique& chart = summary->GraphiqueProfil;
    // Limited to the curves really present, so that a stored count larger than the vector cannot
    // produce extra blocks.
    int n = std::clamp(chart.nNbCourbes, 0, static_cast<int>(chart.vCourbes.size()));
    // Here two curves make one block, so 6 curves give 3 blocks.
    if (g_FondationProf.bVerifierBeton && (!g_ConfigSortie.bSeriesParam2 || g_ConfigSortie.g_foundationKind == 3))
        n /= 2;
    // A footing with checked loads already has one curve per load case of each run line: the curves are
    // the blocks, block b being case b mod divisor of line b / divisor.
    return n;
}

int CFeuilleResultatSerie::CaseDivisor() const
{
    // Without any load case a footing with checked loads still has its one block per value.
    if (g_calcModule == 0 && g_ConfigSortie.g_foundationKind == 0 && g_Fondation.bChargesSaisies)
        return std::max(g_Fondation.GetLoadCaseCount(), 1);
    return 1;
}

int CFeuilleResultatSerie::PointsPerBlock() const
{
    if (summary == nullptr || summary->GraphiqueProfil.vCourbes.empty())
        return 0;
    // The first curve sets the number of points for every block, which gives all blocks the same
    // number of rows.
    const CCourbe& first = summary->GraphiqueProfil.vCourbes.front();
    return std::clamp(first.nNbPoints, 0, static_cast<int>(first.vPoints.size()));
}

int CFeuilleResultatSerie::Share() const
{
    int share = 1;
    GetValueCount(&share);
    return share;
}

int CFeuilleResultatSerie::StepIndex(int parameterIndex, int row) const
{
    const int points = PointsPerBlock();
    const long long s = static_cast<long long>(parameterIndex) * points + SeriesRowPoint(row, points, Share());
    // An index past the limit becomes -1 before it is narrowed to int, and StepRecord answers null
    // for a negative index.
    return s > 1'000'000'000 ? -1 : static_cast<int>(s);
}

const CFeuilleResultat* CFeuilleResultatSerie::StepRecord(int stepIndex) const
{
    if (stepIndex < 0 || static_cast<std::size_t>(stepIndex) >= stepRecords.size())
        return nullptr;
    return stepRecords[static_cast<std::size_t>(stepIndex)];
}

SeriesBlock CFeuilleResultatSerie::BuildBlock(int block, bool showAll) const
{
    SeriesBlock b;
    const int divisor = CaseDivisor();
    const int blocks = BlockCount();
    // With 3 load cases, block 5 is parameter value 5 / 3 = 1 and case 5 % 3 = 2. With a divisor
    // of 1 the case is always 0.
    b.parameterIndex = block / divisor;
    b.caseIndex = block % divisor;
    b.rowCount = RowCount();
    FormatLoadCaseText(block, &divisor, &blocks, &b.secondParameterText, &b.methodText, &b.methodChoiceText, &b.loadCaseText);
    // Has to run before BuildParameterColumn, which writes into the first column and returns at
    // once if there are no columns.
    BuildResultColumns(&b.columns, &showAll);
    const int points = PointsPerBlock();
    const int share = Share();
    BuildParameterColumn(&b.parameterIndex, &b.caseIndex, &points, &share, &b.columns);
    return b;
}

// Appends one cell per row to the first column and passes each step to AppendStepValues for the
// results. The cells are added to what is there, so the columns must come in without rows.
void CFeuilleResultatSerie::BuildParameterColumn(const int* parameterIndex, const int* caseIndex, const int* pointsPerBlock,
                                                 const int* share, std::vector<CColonneSerie>* columns) const
{
    if (columns == nullptr || columns->empty() || parameterIndex == nullptr || caseIndex == nullptr || pointsPerBlock == nullptr ||
        share == nullptr)
        return;
    const CConfigSortie& c = g_ConfigSortie;
    const int rows = SeriesRowCount(*pointsPerBlock, *share);
    for (int i = 0; i < rows; ++i) {
        const long long s = static_cast<long long>(*parameterIndex) * *pointsPerBlock + SeriesRowPoint(i, *pointsPerBlock, *share);
        const int step = s > 1'000'000'000 ? -1 : static_cast<int>(s);
        // The value the row's calculation was made with; without its record, the value of the table step
        // (the range's end for a row past the last step).
        double value = SeriesRowPoint(i, *pointsPerBlock, *share) == static_cast<long long>(i) * std::max(*share, 1)
                           ? SeriesRowValue(c.dSeriesMin1, c.dSeriesMax1, c.dSeriesTableStep, i)
                           : c.dSeriesMax1;
        if (const CFeuilleResultat* record = StepRecord(step))
            value = record->dValeurParam1;
        (*columns)[0].cells.push_back(CCelluleSerie::Number4(value));
        // Called even when the step has no record, so that missing steps are also handed on and
        // the row is not skipped here.
        AppendStepValues(&step, caseIndex, columns);
    }
}

int CFeuilleResultatSerie::CountPages()
{
    // Without a device context no block is built and nothing is drawn. The count needs only the
    // number of blocks and rows, because heading and row heights are fixed.
    pageCount = LayOut(nullptr, -1);
    return pageCount;
}

// Walks the blocks from top to bottom with a page index and relY, the height already used on that
// page. Blocks longer than the space left are cut between rows, and their heading is repeated on
// the next page. Returns at least 1, even with no blocks.
int CFeuilleResultatSerie::LayOut(platform::DeviceContext* dc, int onlyPage)
{
    const int blocks = BlockCount();
    const int rows = RowCount();
    int page = 0;
    int relY = 10;
    // Pages that are not wanted still go through the whole layout, so a page drawn alone has the
    // same content as in the full sheet.
    auto drawsOn = [&](int p) { return dc != nullptr && (onlyPage < 0 || onlyPage == p); };
    auto pageY = [&](int p) { return originY + pageTop + static_cast<int>(p * kPageStep); };
    const int headingX = originX + 10;
    const int tableX = originX + 20;

    for (int b = 0; b < blocks; ++b) {
        SeriesBlock block;
        if (dc != nullptr)
            block = BuildBlock(b, false);
        // Holds pointers into block.columns, so the columns must not change until this block has
        // been drawn.
        std::vector<const CColonneSerie*> shown;
        for (const CColonneSerie& col : block.columns)
            if (col.shown)
                shown.push_back(&col);

        auto heading = [&](int p, int y) {
            if (!drawsOn(p))
                return;
            platform::DeviceContext& d = *dc;
            const unsigned oldAlign = d.textAlign();
            // UpdateCP makes each text start where the previous one ended, so the heading parts
            // follow one another on the line and the 0, 0 passed to textOut does not place them.
            d.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP);
            g_TablePolices.SelectFont(d, 27);
            d.setTextColour(g_TablePolices.Colour(0));
            // With its load-case line the heading starts a little higher, so that the italic line ends
            // above the table's top rule instead of standing on it.
            const int top = block.loadCaseText.empty() ? y : y - 6;
            d.moveTo(headingX, top);
            if (!block.secondParameterText.empty())
                d.textOut(0, 0, block.secondParameterText);
            if (!block.methodText.empty())
                d.textOut(0, 0, block.methodText);
            if (!block.methodChoiceText.empty())
                d.textOut(0, 0, block.methodChoiceText);
            if (!block.loadCaseText.empty()) {
                // With y at 100, top is 94, the load-case line starts at 109 and the table's top
                // rule lies at 126.
                const int y2 = static_cast<int>(top + 15.6);
                d.moveTo(headingX, y2);
                g_TablePolices.SelectFont(d, 28);
                d.textOut(0, 0, block.loadCaseText);
            }
            d.setTextAlign(oldAlign);

            // Column headers.
            const int hy = y + 26;
            g_TableStylos.SelectPen(d, 0);
            Polyline(d, {{tableX, hy}, {tableX + kTableWidth, hy}, {tableX + kTableWidth, hy + 65}, {tableX, hy + 65}, {tableX, hy}});
            g_TablePolices.SelectFont(d, 27);
            d.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            int left = tableX + 4;
            for (std::size_t k = 0; k < shown.size(); ++k) {
                std::string title = shown[k]->title;
                if (!shown[k]->unit.empty())
                    title += " (" + shown[k]->unit + ")";
                const std::optional<platform::Font> previous = ShrinkToBox(d, title, columnWidth - 8, 65 - 6, kLeastHeadingHeight);
                d.drawText(title, platform::Rect{left, hy + 6, left + columnWidth - 8, hy + 114},
                           platform::TextFormat::WordBreak | platform::TextFormat::NoPrefix);
                // Puts back the normal font, so a shrunken title does not affect the titles after
                // it.
                if (previous)
                    d.selectFont(*previous);
                if (k + 1 < shown.size())
                    Polyline(d, {{left + columnWidth - 4, hy}, {left + columnWidth - 4, hy + 65}});
                left += columnWidth;
            }
        };
        auto chunk = [&](int p, int y, int firstRow, int count) {
            if (!drawsOn(p) || count < 0)
                return;
            platform::DeviceContext& d = *dc;
            g_TableStylos.SelectPen(d, 0);
            // The top edge is left out because chunk always follows heading, whose frame already
            // ends on that line.
            Polyline(d, {{tableX, y}, {tableX, y + kRowHeight * count}, {tableX + kTableWidth, y + kRowHeight * count},
                         {tableX + kTableWidth, y}});
            g_TableStylos.SelectPen(d, 15);
            for (int k = 1; k < count; ++k)
                Polyline(d, {{tableX, y + kRowHeight * k}, {tableX + kTableWidth, y + kRowHeight * k}});
            g_TablePolices.SelectFont(d, 27);
            d.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            int x = tableX;
            for (const CColonneSerie* col : shown) {
                g_TableStylos.SelectPen(d, 0);
                Polyline(d, {{x, y}, {x + columnWidth, y}, {x + columnWidth, y + kRowHeight * count}});
                for (int r = 0; r < count; ++r) {
                    const int top = y + kRowHeight * r;
                    // A cell keeps to its row: a text too wide for the column ("Non calculé" in a
                    // narrow one) is condensed rather than wrapped onto the next row.
                    const std::string& text = col->CellAt(firstRow + r).text;
                    // CellAt returns a temporary, which the reference to its text keeps alive
                    // until the end of this row. A column with too few cells yields "-" here.
                    const std::optional<platform::Font> previous = CondenseToBox(d, text, columnWidth - 6, 22);
                    d.drawText(text, platform::Rect{x + 4, top + 6, x + columnWidth, top + 28},
                               platform::TextFormat::WordBreak | platform::TextFormat::NoPrefix);
                    if (previous)
                        d.selectFont(*previous);
                }
                x += columnWidth;
            }
        };

        // Set before heading and chunk run, since both read it. The division is whole, so 7
        // columns get 102 units each, and the test for no columns, which is also the case when
        // only counting, avoids a division by zero.
        columnWidth = shown.empty() ? kTableWidth : kTableWidth / static_cast<int>(shown.size());
        heading(page, pageY(page) + relY);
        relY += kHeadingHeight;
        int done = 0;
        while (done < rows) {
            const int remaining = rows - done;
            if (relY + remaining * kRowHeight > kBodyEnd) {
                // On a fresh page relY is 101 after the heading, so (960 - 101) / 22 gives 39
                // rows. A block of 50 rows is cut into 39 and 11. As a new page has room for rows,
                // the loop always advances.
                const int fit = std::max((kBodyEnd - relY) / kRowHeight, 0);
                chunk(page, pageY(page) + relY, done, fit);
                done += fit;
                ++page;
                relY = 10;
                heading(page, pageY(page) + relY);
                relY += kHeadingHeight;
            } else {
                chunk(page, pageY(page) + relY, done, remaining);
                relY += remaining * kRowHeight;
                done = rows;
            }
        }
        if (b + 1 < blocks) {
            // The 123 units cover the gap of 10, the heading of 91 and one row of 22, so a heading
            // never stands at the foot of a page without a row beneath it.
            if (relY + 123 > kBodyEnd) {
                ++page;
                relY = 10;
            } else {
                relY += 10;
            }
        }
    }
    return page + 1;
}

// Takes a page number starting at 1, while LayOut counts pages from 0. The frame object is
// temporary and gets only the summary and the position of that page.
void CFeuilleResultatSerie::DrawTitleBlock(platform::DeviceContext& dc, int i)
{
    CFeuilleResultatSup frame;
    frame.result = summary;
    frame.originX = originX;
    frame.originY = originY;
    frame.pageTop = pageTop + static_cast<int>((i - 1) * kPageStep);
    frame.DrawTitleBlock(dc);
}

void CFeuilleResultatSerie::DrawSheet(platform::DeviceContext& dc)
{
    if (summary == nullptr || firstPage < 1)
        return;
    originX = g_FeuilleResultat.nOrigineX;
    originY = g_FeuilleResultat.nOrigineY;
    // Places the sheet below the firstPage pages that come before it. An export drops this offset
    // further down, while printing keeps it and clears only the origin.
    pageTop = static_cast<int>(firstPage * kPageStep);
    const bool plain = dc.isPrinting() || drawingForExport;
    if (plain)
        originX = originY = 0;
    if (drawingForExport)
        pageTop = 0;
    // Must follow the position settings, which LayOut reads, and come before the loops below,
    // which use the new page count.
    pageCount = LayOut(&dc, -1);
    if (!plain) {
        g_TableStylos.SelectPen(dc, 13);
        for (int p = 0; p < pageCount; ++p) {
            const int y = originY + pageTop + static_cast<int>(p * kPageStep);
            Polyline(dc, {{originX, y}, {originX + kPageWidth, y}, {originX + kPageWidth, y + kPageHeight}, {originX, y + kPageHeight},
                          {originX, y}});
        }
    }
    for (int i = 1; i <= pageCount; ++i)
        DrawTitleBlock(dc, i);
}

void CFeuilleResultatSerie::DrawPageAt(platform::DeviceContext& dc, int k)
{
    if (summary == nullptr || k < 0)
        return;
    originX = originY = 0;
    // Moves the whole sheet up so that page k lands at 0. For k = 2, pageTop is -2332 and the
    // page's own offset of 2332 cancels it.
    pageTop = -static_cast<int>(k * kPageStep);
    pageCount = LayOut(&dc, k);
    // A k past the end draws nothing, but pageCount has been updated. DrawTitleBlock adds back the
    // offset of k pages, which puts the title block at 0 too.
    if (k < pageCount)
        DrawTitleBlock(dc, k + 1);
}

namespace {

// Keeps the order and the repeats of the list, which decide the numbering below. Items that cannot
// be parsed are dropped.
std::vector<double> ParseValues(const std::string& text)
{
    std::vector<double> values;
    std::stringstream in(text);
    for (std::string item; std::getline(in, item, ';');) {
        double v = 0.0;
        if (platform::ParseDouble(item, v))
            values.push_back(v);
    }
    return values;
}

} // namespace

void NumberSeriesNotePages()
{
    // The summary must already be set, because the count depends on it. With 3 table pages, the
    // first note gets number 4.
    const int pages = g_FeuilleResultatSerie.CountPages();
    g_FeuilleResultatSerie.firstPage = 1;
    std::vector<CFeuilleResultatSup>& entries = g_feuillesResultatSup;
    // A page number of 0 means the note is not chosen. Entry 0 is left untouched in every loop
    // here.
    for (std::size_t i = 1; i < entries.size(); ++i)
        entries[i].pageNumber = 0;
    const CChoixFeuilleAffichage& choice = g_ChoixFeuilleAffichage;
    const CConfigSortie& c = g_ConfigSortie;
    if (choice.bToutesFeuilles) {
        for (std::size_t i = 1; i < entries.size(); ++i)
            entries[i].pageNumber = pages + static_cast<int>(i);
        return;
    }
    int next = pages + 1;
    if (choice.bToutesParam1) {
        for (std::size_t i = 1; i < entries.size(); ++i)
            entries[i].pageNumber = pages + static_cast<int>(i);
    } else {
        // Typed values rarely equal the computed ones exactly, so a near match is accepted. For a
        // range of 0 to 10 the tolerance is about 0.06.
        const double tolerance = std::fabs(c.dSeriesMax1 - c.dSeriesMin1) * 0.6 / 99.0;
        // The list is the outer loop, so pages follow the order in which the values were typed;
        // notes sharing a value follow the order of the entries.
        for (double v : ParseValues(choice.sValeursParam1))
            for (std::size_t i = 1; i < entries.size(); ++i)
                if (entries[i].result != nullptr && std::fabs(entries[i].result->dValeurParam1 - v) < tolerance)
                    entries[i].pageNumber = next++;
    }
    if (!c.bSeriesParam2)
        return;
    // With a second parameter, the numbers given so far only tell which notes passed the first
    // choice. Numbering starts again so that the notes left have no gaps.
    next = pages + 1;
    if (choice.bToutesParam2 != 0) {
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (entries[i].pageNumber > 0)
                entries[i].pageNumber = next++;
        return;
    }
    std::vector<bool> marked(entries.size(), false);
    for (std::size_t i = 1; i < entries.size(); ++i) {
        // The first choice is saved before the numbers are cleared, because the loop below uses 0
        // to mean not yet numbered.
        marked[i] = entries[i].pageNumber > 0;
        entries[i].pageNumber = 0;
    }
    const double tolerance = std::fabs(c.dSeriesStep2) * 0.6;
    for (double w : ParseValues(choice.sValeursParam2))
        for (std::size_t i = 1; i < entries.size(); ++i)
            if (marked[i] && entries[i].pageNumber == 0 && entries[i].result != nullptr &&
                std::fabs(entries[i].result->dValeurParam2 - w) < tolerance)
                entries[i].pageNumber = next++;
}
