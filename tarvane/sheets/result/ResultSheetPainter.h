#pragma once
// The painters of the result sheet: one object per painting, bound to a device context and a
// project (made current for the painting), with the page origin of the sheet being drawn.
//
// Guard policy of every painter here: values are read through At(), which gives nothing for an
// index outside a list or a value that is not finite; such a value shows as "-", an undefined
// scale draws nothing for its element, and the rest of the page stays. Nothing throws.

#include <cmath>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/CheckedFormat.h"
#include "platform/gfx/Font.h"
#include "platform/gfx/Geometry.h"
#include "platform/gfx/Pen.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/Projet.h"

namespace platform {
class DeviceContext;
}
class CGraphique;

namespace resultsheet {

// Element i of a per-case or per-sounding list; nothing when outside or not finite.
inline std::optional<double> At(const std::vector<double>& v, std::size_t i)
{
    if (i >= v.size() || !std::isfinite(v[i]))
        return std::nullopt;
    return v[i];
}
inline std::optional<double> At(const std::vector<int>& v, std::size_t i)
{
    if (i >= v.size())
        return std::nullopt;
    return static_cast<double>(v[i]);
}
inline std::optional<double> Finite(double x)
{
    return std::isfinite(x) ? std::optional<double>(x) : std::nullopt;
}
// a × k (a unit change), nothing when a is missing.
inline std::optional<double> Scaled(std::optional<double> a, double k)
{
    return a ? Finite(*a * k) : std::nullopt;
}

// A number through a literal printf format ("%.3g"), "-" when missing.
std::string Num(const char* format, std::optional<double> value);
// A format (a language text, or a literal) whose conversions all take numbers, filled with values
// that may be missing: a missing value shows "-" in place of its conversion. A format of any other
// shape goes through the checked formatter, which marks the mismatch.
std::string FillNum(const std::string& format, std::initializer_list<std::optional<double>> values);
// The same for figures the engineer typed: each "%.Ng" takes the digits its number needs to print as
// typed (10.02 m, never "10 m").
std::string FillTyped(const std::string& format, std::initializer_list<std::optional<double>> values);

// A pile load checked against its design value: holds when the load's magnitude does not exceed
// the design value's (equal holds); traction values compare by magnitude whatever their sign.
bool PileCheckHolds(double load, double design);
// The name of the pile type under the project's standard, as the pile blocks print it after "Type :"
// (the pile list of each standard; the type by depth when it varies).
std::string PileTypeLabel(const CProjet& project);

// The axial design values of a pile, one per limit state a load case is checked in.
enum class PileDesignState { QuasiPermanent, Characteristic, Fundamental, Accidental, Seismic };
// Whether a standard gives a pile that design value: Fascicule 62 and DTU 13.2 give none in the
// seismic state, DTU 13.2 no compression value in the characteristic and accidental states. The
// calculation keeps 0 there, which a page shows as "-" rather than as a resistance of 0 kN.
bool PileDesignValueGiven(int standard, PileDesignState state, bool compression);

// A stress of a rigid inclusion checked against its limit: holds up to the limit itself.
bool InclusionCheckHolds(double value, double limit);

// One cell of a load-case table row.
struct CTitreColonne {
    int m_width = 0;
    std::string m_title;
    std::string m_subscript;
    std::string m_unit;
    unsigned m_colour = 0; // 0x00BBGGRR
    bool m_overlined = false;

    CTitreColonne(int width, std::string title, std::string subscript, std::string unit)
        : m_width(width), m_title(std::move(title)), m_subscript(std::move(subscript)), m_unit(std::move(unit))
    {
    }
    CTitreColonne(int width, std::string title, std::string unit)
        : m_width(width), m_title(std::move(title)), m_unit(std::move(unit))
    {
    }
    CTitreColonne(int width, std::string title) : m_width(width), m_title(std::move(title)) {}
    CTitreColonne(int width, std::string title, unsigned colour)
        : m_width(width), m_title(std::move(title)), m_colour(colour)
    {
    }
};

class ResultSheetPainter {
public:
    ResultSheetPainter(platform::DeviceContext& dc, CProjet& project);

    // The whole sheet (first page and its continuation pages).
    void DrawSheet();

    // Fixed blocks of the frame.
    void DrawProjectFileBox();
    void DrawIdentificationBox();
    void DrawTitleBlock();

    // Right column of the shallow page.
    void DrawFootingBlock(int& y);
    int DrawEmbankmentBlock();
    void DrawSoilBlock(int& y);
    void DrawSlopeBlock(int& y);
    void DrawSeismicBlock(int& y);

    // Sections of the lower part, shallow module.
    void DrawBearingSection();
    void DrawVerificationSections(int y);
    void DrawSettlementSection();
    void DrawRaftStiffnessSection();

    // Single pile: right column, bearing section with the concrete check, settlement and negative
    // friction section.
    void DrawPileDataBlocks();
    void DrawPileBearingSection();
    void DrawPileSettlementSection();

    // Pile group: the whole section (heading, plan, sign conventions, pile list, one block per load
    // case); the pile list's header and rows; the load-case block and its table headers.
    void DrawPileGroupSection();
    void DrawPileListHeader(int top, int left);
    void DrawPileListRow(int i, int top, int left);
    // A pile's type and section in the list (empty for a pile without one), and the height of its row:
    // one line, or more where a long type is wrapped in its column.
    std::string PileListSection(int i);
    int PileListSectionLineCount(int i);
    // The step between the lines of a wrapped cell in the current font: its height, the same on every
    // device.
    int LineStep();
    NarrowedLines PileListSectionLines(int i);
    int PileListRowHeight(int i);
    void DrawPileGroupLoadCase(const std::string& label, int caseIndex, int& yy, int& page, int kind, bool warning);
    void DrawHeadStiffnessHeader(int top, int left);
    void DrawPileHeadResultsHeader(int top, int left);
    void DrawLateralResultsHeader(int top, int left);
    void DrawCombinedResultsHeader(int top, int left, int kind);

    // Single pile under lateral loads: data block and one block per load case and per
    // soil-displacement case, with their table headers.
    void DrawSinglePileSection();
    void DrawSinglePileLoadCase(const std::string& label, int j, int& yy, int& page);
    void DrawSoilDisplacementCase(const std::string& name, int k, int& yy, int& page);
    void DrawSinglePileHeadHeader(int top, int left);
    void DrawSinglePileLateralHeader(int top, int left);
    void DrawSoilDisplacementHeader(int top, int left);
    // A table heading of two rows per column (a name over its unit, text ids), from `left` + offset.
    struct HeaderCell {
        int offset;
        int first;
        int second;
    };
    void DrawHeaderCells(int top, int left, std::span<const HeaderCell> cells);

    // The closing recap page of the pile-model method and its table; `notesShown`: the detailed
    // notes are shown (their notation, the correlation and model factor lines).
    void DrawRecapPage(bool notesShown);
    void DrawPileRecapTable(bool notesShown);

    // Stone columns: data box, bearing box, settlement box.
    void DrawStoneColumnData();
    void DrawStoneColumnBearing();
    void DrawStoneColumnSettlement();

    // Rigid inclusions: inclusion and platform boxes (running y), bearing box, settlement box.
    void DrawRigidInclusionData(int& y);
    void DrawLoadTransferPlatformData(int& y);
    void DrawRigidInclusionBearing();
    void DrawRigidInclusionSettlement();

    // Embankment pages.
    void DrawEmbankmentResults();
    void DrawOedoEmbankmentResults();
    void DrawEmbankmentSettlementTable(int& page, int& yy, int offset, const std::vector<double>& total,
                                       const std::vector<double>& reloading, const std::vector<double>& loading);
    void DrawOedoSettlementTable(int& page, int& yy, int offset, const std::vector<double>& primary,
                                 const std::vector<double>& timeT1, const std::vector<std::vector<double>>& targetTimes,
                                 const std::vector<std::vector<double>>& deltaF,
                                 const std::vector<std::vector<double>>& degree,
                                 const std::vector<std::vector<double>>& degreeByInstant);
    // The settlement map of an embankment on the page whose body starts at y0: the contour picture in
    // plan (finite length) or the settlement curves across the section (infinite length). `unit`
    // turns the grid values into cm; `start` starts the search for the largest settlement.
    void DrawSettlementContourChart(int y0, const std::vector<double>& gx, const std::vector<double>& gy,
                                    const std::vector<std::vector<double>>& g0, const std::vector<std::vector<double>>& g1,
                                    const std::vector<std::vector<double>>& g2, double unit, double start, int captionId);

    // Load-case tables.
    void DrawLoadCaseTableRow(int y, int w, int rowHeight, int tableKind, int caseIndex);
    // A load-case table row's cells, narrowed with the table to the page; the height its row takes:
    // 15 units, more where a value or verdict too wide for its narrowed cell wraps onto more lines.
    std::vector<CTitreColonne> LoadCaseTableRowCells(int w, int tableKind, int caseIndex);
    int LoadCaseTableRowHeight(int w, int tableKind, int caseIndex);
    // The height of a load-case table's heading row (in its font): 22 units, a line more where a
    // heading's unit goes under its title.
    int LoadCaseTableHeaderHeight(int w, int tableKind);
    static constexpr int kMostCellLines = 3;
    // The factor by which a load-case table's columns narrow to end with the page's frame (1 when it fits).
    double LoadCaseTableScale(int w, int tableKind);
    // The edges between a load-case table's columns: each as the sum of the widths before it before
    // the table narrows, and as drawn (from the table's left edge), for headings over groups of columns
    // to end where the columns do.
    std::vector<std::pair<double, int>> LoadCaseTableEdges(int w, int tableKind);
    void AdvanceLoadCaseTableRow(int& y, int& page, int rowHeight, int w, int tableKind, int nextHeight = 15);

    // The result curve chart in the box (x, y, width, height); rangeMax < 0: no imposed range. `name`
    // names the chart on the page that takes the rows of its key the chart has no room for (the
    // section's title; empty: the chart's own title).
    void DrawCurveChart(const CGraphique& chart, int x, int y, int width, int height, double rangeMax,
                        const std::string& name = std::string());

    // The rows of a chart's key that the chart has no room for, in letters of the size of its key (the
    // load cases of a footing with many, each with its mean and standard deviation and the strokes of
    // its curves): DrawCurveChart keeps them here, with the place in the chart's key of the line that
    // says where they are; DrawCarriedKeys writes them on pages of their own after the sheet's pages
    // (res.nNbPages grows by them) and that line with its page. Whether a chart's rows go there, and so
    // how many pages the sheet has, comes from a measure of the texts that is the same on every device.
    struct CarriedKeyRow {
        std::vector<platform::Pen> strokes;
        std::vector<std::pair<int, std::string>> pieces; // font entry, text, read one after the other
    };
    struct CarriedKey {
        std::string name;                   // the chart's, as the page heads its rows
        std::vector<CarriedKeyRow> heading; // each variant (law) after a black stroke of its style
        std::vector<CarriedKeyRow> rows;
        platform::Point reference{};        // top-left of the chart key's line that gives the page
        int referenceRoom = 0;
    };
    std::vector<CarriedKey> carriedKeys;
    void DrawCarriedKeys();

    // Verdict colours (colour entries 6 and 5) and texts (37002, 37001).
    static unsigned VerdictColour(bool satisfied);
    static std::string VerdictText(bool satisfied);
    // Text at (x, y) that must end within `room` units (the next column starts there): a text
    // wider than that is drawn fitted to it (FitTo) rather than over the next column.
    void TextWithin(int x, int y, const std::string& text, int room);
    // The same where the text may take up to `lines` lines, 15 units apart (a heading over an empty
    // second row): on one line while its letters read, else on more, else smaller (NarrowOrWrap).
    void TextWithinLines(int x, int y, const std::string& text, int room, int lines);
    // A column's value from `from` on line y, with its reference (none when empty) ending at `to` and
    // starting at least a blank after the value, condensed where the two would run together. Where the
    // reference condensed beside the value would narrow its letters beyond reading (a long value beside
    // a long reference), the two share one font, condensed and, where that is not enough, a little
    // smaller, so that both read within the column. Returns where the value ends.
    int ValueAndReference(int from, int to, int y, const std::string& text, const std::string& reference);

private:
    // One drawing of DrawCurveChart, whose key gives from the start the values of the marked points of
    // the curves `answered` names; the curves whose values its key gave only once it was laid out.
    std::vector<bool> DrawCurveChartPass(const CGraphique& chart, int x, int y, int width, int height, double rangeMax,
                                         const std::string& name, const std::vector<bool>& answered);

    // The row cells of each table kind; `i` the load case (negative: header row).
    struct Resultant {
        double eB = 0, eL = 0, Vd = 0, Hd = 0, delta = 0, deltaX = 0, deltaY = 0, Mx = 0, My = 0, theta = 0;
    };
    void LoadCaseTableCells(std::vector<CTitreColonne>& row, int w, int tableKind, int i, const Resultant& r);
    void LoadCaseCells(std::vector<CTitreColonne>& row, int w, int i, const Resultant& r);
    void BearingCells(std::vector<CTitreColonne>& row, int w, int i, int tableKind, const Resultant& r);
    void SettlementCells(std::vector<CTitreColonne>& row, int w, int i);
    void StiffnessCells(std::vector<CTitreColonne>& row, int w, int i, int tableKind, const Resultant& r);
    void StructuralCells(std::vector<CTitreColonne>& row, int w, int i, const Resultant& r);

    void TextAt(int x, int y, const std::string& text);
    // Selects the current font fitted so that text takes at most room units, when it is wider:
    // condensed while its letters keep a readable share of their width, else smaller (FitToWidth). The
    // font to select back afterwards, or none when the text fits as it is.
    std::optional<platform::Font> FitTo(const std::string& text, int room);
    void Frame(int left, int top, int right, int bottom);
    void Font(int entry);
    void Pen(int entry);
    void Colour(int entry);

public:
    platform::DeviceContext& dc;
    CProjet& project;
    CFeuilleResultat& res;
    int x = 0; // page origin of the sheet being drawn
    int y = 0;
    // Set while the page count runs the painters on a device that draws nothing: the data sketch,
    // which places no page, is left out (its hit-test geometry stays that of the last real drawing).
    bool counting = false;
    // Set when a settlement map had neither its band polygons nor a picture to paint.
    bool mapWithoutData = false;
};

} // namespace resultsheet
