// The load-case tables of the shallow page: one row per call (header or one load case), for the
// load cases, the bearing capacity (general, with the friction-angle spread, seismic), the
// settlements, the stiffnesses and the structural checks; and the row advance with its page break.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/PageFlow.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "platform/core/NumberText.h"
#include "platform/core/TextEncoding.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Geometry.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Composes a table row as a list of cells with widths and then draws it, with the same builder
// serving headings and values so that their columns line up. A negative case index asks for the
// heading, an index from 0 for that case's values. LoadCaseTableCells picks the builder for the
// table kind; LoadCaseTableRowCells puts the case number in front, supplies the load resultant and
// narrows the columns to the page; the height, edge and drawing methods work from that finished
// row. The row height must be measured before drawing, because the drawing derives from it how
// many lines a cell may take.
int W(double factor, int w)
{
    // The cast drops the fraction: W(0.75, 50) is 37, not 38. A width that stands for several
    // columns therefore has to be summed from their separate W values to match them exactly.
    return static_cast<int>(factor * w);
}

// Rounds a value to three decimals before it is formatted; an empty value stays empty, so that its
// cell still shows "-".
std::optional<double> Round3(std::optional<double> v)
{
    if (!v)
        return v;
    return RoundToDecimals(*v, 3);
}

// A cell's number under its heading's unit: a load, force or pressure ("(kN)", "(kN.m)", "(kPa)") of
// 1000 or more with all its digits, never "1.23e+03".
std::string CellNum(const char* format, double v, const char* unit)
{
    // A null unit counts as an empty one. Just the opening bracket is dropped, so "(kPa)" reaches
    // FormatPageNumber as "kPa)", while the structural checks pass a bare "kN".
    std::string_view u = unit != nullptr ? std::string_view(unit) : std::string_view();
    if (u.starts_with("("))
        u.remove_prefix(1);
    // The comparison turns a negative zero into a plain 0 before formatting; WithoutNegativeZeros
    // then deals with small negative values that become "-0" only through rounding.
    return platform::WithoutNegativeZeros(FormatPageNumber(format, v == 0 ? 0.0 : v, u));
}

std::string CellNum(const char* format, std::optional<double> v, const char* unit)
{
    // The dash marks a value that is missing, which keeps it apart from a computed 0.
    return v ? CellNum(format, *v, unit) : std::string("-");
}

// A verdict cell that also shows its number: the number, a blank and the verdict text.
CTitreColonne VerdictCell(int width, const std::string& number, bool satisfied)
{
    // Text and colour come from the same flag, so a cell cannot read as satisfied in the colour of
    // a failure.
    return CTitreColonne(width, number + " " + ResultSheetPainter::VerdictText(satisfied),
                         ResultSheetPainter::VerdictColour(satisfied));
}

} // namespace

// Returns the factor that narrows the columns after the first, or 1.0 when the table fits. With w
// = 50 the first column is 25 wide; a table of 1000 in total gives (730 - 25) / (1000 - 25) =
// 0.723.
double ResultSheetPainter::LoadCaseTableScale(int w, int tableKind)
{
    std::vector<CTitreColonne> row;
    row.emplace_back(W(0.5, w), std::string());
    // Measures the heading, which has the full set of columns, and calls LoadCaseTableCells
    // directly: LoadCaseTableRowCells asks this method for the scale, so going through it would
    // never end.
    LoadCaseTableCells(row, w, tableKind, -1, Resultant{});
    int total = 0;
    for (const CTitreColonne& cell : row)
        total += cell.m_width;
    // From the table's left edge to the page's frame; the case number's column keeps its width, for
    // its heading "N °" to read, and the others share the rest.
    const int room = 730;
    const int first = row.front().m_width;
    // Reaching the division means total is above 730. The first column is left out of both terms
    // because it is not narrowed.
    return total > room ? static_cast<double>(room - first) / (total - first) : 1.0;
}

// Pairs each column edge at its full width with the same edge as drawn, both measured from the
// table's left side, so that a position laid out on full widths can be carried over to the
// narrowed table. The first pair is (0, 0); in a table that fits, the two numbers of each pair are
// equal.
std::vector<std::pair<double, int>> ResultSheetPainter::LoadCaseTableEdges(int w, int tableKind)
{
    std::vector<CTitreColonne> row;
    row.emplace_back(W(0.5, w), std::string());
    LoadCaseTableCells(row, w, tableKind, -1, Resultant{});
    const std::vector<CTitreColonne> drawn = LoadCaseTableRowCells(w, tableKind, -1);
    std::vector<std::pair<double, int>> edges{{0.0, 0}};
    double at = 0;
    int drawnAt = 0;
    // Both lists are built from the same heading and should have the same length; the double bound
    // keeps the index valid in either one.
    for (std::size_t k = 0; k < row.size() && k < drawn.size(); ++k) {
        at += row[k].m_width;
        drawnAt += drawn[k].m_width;
        edges.emplace_back(at, drawnAt);
    }
    return edges;
}

// Appends the cells that follow the case number. Kinds 1, 2 and 7 share a builder, as do 4 and 6,
// and those builders get the kind to tell their variants apart. An unknown kind appends nothing,
// which leaves a row holding the case number alone.
void ResultSheetPainter::LoadCaseTableCells(std::vector<CTitreColonne>& row, int w, int tableKind, int caseIndex,
                                            const Resultant& r)
{
    switch (tableKind) {
    case 0: LoadCaseCells(row, w, caseIndex, r); break;
    case 1:
    case 2:
    case 7: BearingCells(row, w, caseIndex, tableKind, r); break;
    case 3: SettlementCells(row, w, caseIndex); break;
    case 4:
    case 6: StiffnessCells(row, w, caseIndex, tableKind, r); break;
    case 5: StructuralCells(row, w, caseIndex, r); break;
    default: break;
    }
}

// Gives the finished row, with the widths used on the page. Measuring and drawing both start from
// here, so a change of width made elsewhere would put the row heights and the drawn cells out of
// step.
std::vector<CTitreColonne> ResultSheetPainter::LoadCaseTableRowCells(int w, int tableKind, int caseIndex)
{
    std::vector<CTitreColonne> row;
    // Cases are indexed from 0 but numbered from 1 on the page, so index 0 reads "1".
    row.emplace_back(W(0.5, w), caseIndex < 0 ? std::string("N \u00B0") : platform::FormatChecked("%d", caseIndex + 1));

    Resultant r;
    if (caseIndex >= 0) {
        const CFondation& fnd = project.Fondation;
        CResultanteCharge rc;
        // An index past the last case leaves rc as it was constructed, and the row is still built.
        if (caseIndex < fnd.GetLoadCaseCount())
            fnd.ComputeLoadResultant(project.ConfigSortie.g_standard, caseIndex, rc);
        r.eB = rc.dEB;
        r.eL = rc.dEL;
        r.Vd = rc.dV;
        r.Hd = rc.dH;
        r.delta = rc.dDelta;
        r.deltaX = rc.dDeltaB;
        r.deltaY = rc.dDeltaL;
        r.Mx = rc.dMB;
        r.My = rc.dML;
        const std::size_t i = static_cast<std::size_t>(caseIndex);
        // The angle is needed just for torsors with bMxEtMy set; StructuralCells tests the same
        // flag before it uses theta to combine the two eccentricities.
        if (i < fnd.vTorseurs.size() && fnd.vTorseurs[i].bMxEtMy) {
            if (r.Mx == 0)
                r.theta = 0;
            else if (r.My == 0)
                r.theta = std::numbers::pi / 2;
            else
                r.theta = r.eB != 0 ? std::atan(r.eL / r.eB) : std::numbers::pi / 2;
        }
    }

    LoadCaseTableCells(row, w, tableKind, caseIndex, r);

    // A table wider than the page (every method of a dynamic penetrometer footing) narrows its columns
    // in proportion to end with the page's frame; header, rows and the headings above them alike.
    if (const double scale = LoadCaseTableScale(w, tableKind); scale < 1.0) {
        // Starts at 1 because the case number's column keeps its width, as LoadCaseTableScale
        // assumed when it worked out the factor.
        for (std::size_t k = 1; k < row.size(); ++k)
            row[k].m_width = static_cast<int>(row[k].m_width * scale);
        // A row whose last cell stands for several ("Non Calculé (ELU)") ends where the heading's
        // narrowed cells end, whatever each of them lost to its rounding.
        if (caseIndex >= 0) {
            // This call goes one level deep and no further, since a heading (index -1) does not
            // enter this branch.
            const std::vector<CTitreColonne> heading = LoadCaseTableRowCells(w, tableKind, -1);
            if (row.size() < heading.size()) {
                int end = 0, drawn = 0;
                for (const CTitreColonne& cell : heading)
                    end += cell.m_width;
                for (const CTitreColonne& cell : row)
                    drawn += cell.m_width;
                // Five columns of 37 at a scale of 0.7 become 25 each, 125 together, while one
                // cell of 185 becomes 129. The last cell then takes the difference of -4, and the
                // row ends level with the heading.
                row.back().m_width += end - drawn;
            }
        }
    }
    return row;
}

namespace {
// A cell that holds a value or verdict alone (no index, unit or bar): where it is too narrow for its
// text to read on one line ("0.19 No verificado" in a table narrowed to the page), it wraps.
bool WrapsInCell(const CTitreColonne& cell)
{
    // Cells with an index, a unit or a bar are placed piece by piece on one baseline and cannot be
    // broken into lines like plain text. A heading made of a title alone does qualify.
    return cell.m_subscript.empty() && cell.m_unit.empty() && !cell.m_overlined;
}
} // namespace

// The height a row needs is set by its cell with the most lines: 15 for one line, plus one
// LineStep for each further line. DrawLoadCaseTableRow reverses this sum, so the 15 has to stay
// the same in both.
int ResultSheetPainter::LoadCaseTableRowHeight(int w, int tableKind, int caseIndex)
{
    std::size_t lines = 1;
    for (const CTitreColonne& cell : LoadCaseTableRowCells(w, tableKind, caseIndex))
        if (WrapsInCell(cell))
            lines = std::max(lines, static_cast<std::size_t>(LayoutLineCount(dc.font(), cell.m_title, cell.m_width - 7, kMostCellLines)));
    return 15 + (static_cast<int>(lines) - 1) * LineStep();
}

namespace {
// A heading whose title, index and unit on one line would narrow its letters beyond reading in its
// cell: its unit goes on a second line. Measured the same way on every device (the letters of a bold
// heading with its capitals and brackets about 0.6 of their height wide), so that the page count and
// the pages drawn agree.
bool HeadingTakesTwoLines(const platform::Font& font, const CTitreColonne& cell)
{
    if (cell.m_unit.empty())
        return false;
    // One unit of space is kept before each further part: always before the unit, and before the
    // index when there is one.
    const int gaps = (cell.m_subscript.empty() ? 0 : 1) + 1;
    // The font height may be negative, hence the absolute value. For a height of 12, "M", "x" and
    // "(kN.m)" make 8 characters and 0.6 * 12 * 8 = 57.6. Characters are counted rather than
    // bytes, because a Greek letter takes more than one byte in UTF-8.
    const double normal = 0.6 * std::abs(font.height) *
                          static_cast<double>(platform::Utf8Length(cell.m_title + cell.m_subscript + cell.m_unit));
    // Compares the room left in the cell with the narrowest width at which the heading still
    // reads. DrawLoadCaseTableRow repeats this test for each cell, so that the cells it splits are
    // the ones that made the heading taller.
    return cell.m_width - 7 - gaps < kLeastLetterWidth * normal;
}
} // namespace

// One heading that needs a second line makes the whole heading row taller, by a line step and 4
// more for the drop of the index.
int ResultSheetPainter::LoadCaseTableHeaderHeight(int w, int tableKind)
{
    for (const CTitreColonne& cell : LoadCaseTableRowCells(w, tableKind, -1))
        if (HeadingTakesTwoLines(dc.font(), cell))
            return 22 + LineStep() + 4;
    return 22;
}

// Draws one row with its top at yRow. rowHeight has to come from LoadCaseTableHeaderHeight or
// LoadCaseTableRowHeight for the same w, kind and case, since it decides whether cells may wrap.
// The row is not moved on here; that is left to AdvanceLoadCaseTableRow.
void ResultSheetPainter::DrawLoadCaseTableRow(int yRow, int w, int rowHeight, int tableKind, int caseIndex)
{
    const int x0 = x + 10;
    const platform::Size a = dc.textExtent("a");
    const int cy = a.height;
    const int yText = yRow + static_cast<int>((rowHeight - cy) * 0.5);
    // The lines a plain cell may take: as many as the row was made tall for.
    const int step = LineStep();
    // Undoes the sum in LoadCaseTableRowHeight: with a line step of 10, a height of 25 gives 1 +
    // 10 / 10 = 2 lines. A height below 15 still gives one line.
    const int most = 1 + std::max(0, rowHeight - 15) / step;
    // The index sits 0.3 of a letter height lower than the title, and the bar over a symbol just
    // above the text's top.
    const int ySub = yText + static_cast<int>(0.3 * cy);
    const int yBar = yText - static_cast<int>(0.07 * cy);
    Colour(0);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    Pen(0);

    const std::vector<CTitreColonne> row = LoadCaseTableRowCells(w, tableKind, caseIndex);

    int cx = x0;
    for (const CTitreColonne& cell : row) {
        // With UpdateCP, text starts at the current position and moves it to its own end, and the
        // coordinates given to textOut are ignored. That is how the index follows the title and
        // the unit follows the index without measuring each part.
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP);
        // Each cell draws its left line alone; the right side of the last cell comes from the
        // outline at the end.
        dc.moveTo(cx, yRow);
        dc.lineTo(cx, yRow + rowHeight);
        dc.setTextColour(platform::Colour::fromPacked(cell.m_colour));
        // A value or verdict wider than its cell (a longer word in another language: "Nachgewiesen"),
        // or a heading with its index and unit in a narrowed column, is drawn fitted to the cell
        // (condensed while it reads, else smaller) rather than over the next one or past the table.
        const int gaps = (cell.m_subscript.empty() ? 0 : 1) + (cell.m_unit.empty() ? 0 : 1);
        if (most > 1 && WrapsInCell(cell)) {
            // A row made taller for a cell that wraps: each plain cell's text in its widest letters on
            // the lines the row holds, centred in it.
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            // The text may need fewer lines than the row allows, so the centring below uses the
            // number of lines returned and not the limit. A single line with a step of 10 in a row
            // of 25 starts (25 - 10) / 2 = 7 below the top.
            const NarrowedLines shown = NarrowOrWrap(dc, cell.m_title, cell.m_width - 7, most, true);
            const int lines = static_cast<int>(shown.lines.size());
            for (int k = 0; k < lines; ++k)
                TextAt(cx + 5, yRow + (rowHeight - lines * step) / 2 + k * step, shown.lines[static_cast<std::size_t>(k)]);
            // A font is handed back when the text had to be narrowed. Without selecting it again,
            // the following cells would be measured and drawn in the narrowed letters.
            if (shown.previous)
                dc.selectFont(*shown.previous);
            Colour(0);
            cx += cell.m_width;
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            continue;
        }
        // Restricted to headings: a value cell holds its text in the title alone and has been
        // dealt with by the branch above when the row is tall.
        if (caseIndex < 0 && most > 1 && HeadingTakesTwoLines(dc.font(), cell)) {
            // A heading made taller: its title and index above its unit (below the index's drop), each
            // within the cell.
            const int drop = static_cast<int>(0.3 * cy);
            // Centres the block formed by the title line, the line step and the drop of the index,
            // so that the unit's line stays inside the row as well.
            const int top = yRow + (rowHeight - step - drop - cy) / 2;
            std::optional<platform::Font> wide =
                FitTo(cell.m_title + cell.m_subscript, cell.m_width - 7 - (cell.m_subscript.empty() ? 0 : 1));
            dc.moveTo(cx + 5, top);
            dc.textOut(0, 0, cell.m_title);
            dc.moveTo(dc.currentPosition().x + 1, top + drop);
            dc.textOut(0, 0, cell.m_subscript);
            // The normal font comes back before the unit is fitted, so that a narrowed title does
            // not narrow the unit with it.
            if (wide)
                dc.selectFont(*wide);
            wide = FitTo(cell.m_unit, cell.m_width - 7);
            dc.moveTo(cx + 5, top + step + drop);
            dc.textOut(0, 0, cell.m_unit);
            if (wide)
                dc.selectFont(*wide);
            Colour(0);
            cx += cell.m_width;
            dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
            continue;
        }
        // The three parts are fitted together as one text, so they share one letter width. Cells
        // with a bar come this way in a tall heading too, because they neither wrap nor carry a
        // unit.
        const std::optional<platform::Font> wide =
            FitTo(cell.m_title + cell.m_subscript + cell.m_unit, cell.m_width - 7 - gaps);
        dc.moveTo(cx + 5, yText);
        dc.textOut(0, 0, cell.m_title);
        dc.moveTo(dc.currentPosition().x + 1, ySub);
        dc.textOut(0, 0, cell.m_subscript);
        dc.moveTo(dc.currentPosition().x + 1, yText);
        dc.textOut(0, 0, cell.m_unit);
        if (wide)
            dc.selectFont(*wide);
        if (cell.m_overlined) {
            // The bar ends where the text really ended, letters narrowed or not. This has to be
            // read before moveTo changes the current position.
            const int end = dc.currentPosition().x + 1;
            dc.moveTo(cx + 4, yBar);
            dc.lineTo(end, yBar);
        }
        Colour(0);
        cx += cell.m_width;
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    }
    dc.selectBrush(platform::Brush::hollow());
    // Closes the frame with cx, which by now is the right edge of the last cell, so the frame
    // follows the widths actually drawn.
    const platform::Point outline[] = {{x0, yRow}, {x0, yRow + rowHeight}, {cx, yRow + rowHeight}, {cx, yRow}, {x0, yRow}};
    dc.polyline(outline);
}

// Call it after a row is drawn: rowHeight is the height of that row, nextHeight the height of the
// one to come. On return yRow is where the next row starts, and page may have moved on.
void ResultSheetPainter::AdvanceLoadCaseTableRow(int& yRow, int& page, int rowHeight, int w, int tableKind, int nextHeight)
{
    // The next row below this one, ending above the title block (a footing's pages have no frame round
    // their tables); else at the top of the next page, under the table's header again.
    yRow += rowHeight;
    PageFlow flow(y, yRow, page, kTitleBlockTop, 10);
    // At least one plain line of 15 is asked for, even when the next height is given as 0. If the
    // row fits, yRow stays directly under the last one and no heading is repeated.
    if (!flow.KeepTogether(std::max(15, nextHeight)))
        return;
    // The heading is measured again for this table, as it may be taller than 22, and yRow then
    // moves below it so that the next row does not cover it.
    const int header = LoadCaseTableHeaderHeight(w, tableKind);
    DrawLoadCaseTableRow(yRow, w, header, tableKind, -1);
    yRow += header;
}

void ResultSheetPainter::LoadCaseCells(std::vector<CTitreColonne>& row, int w, int i, const Resultant& r)
{
    const CFondation& fnd = project.Fondation;
    const int standard = project.ConfigSortie.g_standard;
    const int mode = fnd.nModeSaisieCharges;
    // The second direction is shown for standard 10 with shape 0 or 1. It depends on the project
    // and not on the case, so heading and rows agree on the number of columns.
    const bool biaxial = standard == 10 && (fnd.nForme == 0 || fnd.nForme == 1);
    const bool header = i < 0;
    // For the heading k is 0 so that the lookups below have an index; the values they give are
    // ignored when the heading's cells are built.
    const std::size_t k = header ? 0 : static_cast<std::size_t>(i);
    const CTorseur* torsor = !header && k < fnd.vTorseurs.size() ? &fnd.vTorseurs[k] : nullptr;
    // One call describes a column for both uses: the heading takes the title, index and unit, a
    // row takes the formatted value at the same width. A column added through it therefore cannot
    // shift the values away from their headings.
    auto cell = [&](int width, const char* title, const char* sub, const char* unit, std::optional<double> v,
                    const char* format = "%.4g") {
        if (header)
            row.emplace_back(width, title, sub, unit);
        else
            row.emplace_back(width, CellNum(format, v, unit));
    };
    // Reads one member of the case's torsor, chosen by the caller; without a torsor for the case
    // the cell shows "-".
    auto tor = [&](double CTorseur::*m) { return torsor ? std::optional<double>(torsor->*m) : std::nullopt; };

    if (header)
        row.emplace_back(W(1.75, w), GetText(48301));
    else
        row.emplace_back(W(1.75, w), k < fnd.vCharge.size() ? fnd.GetLoadCaseLabel(standard, i) : std::string("-"));

    // The input mode decides which entered loads come first: pressure and inclination for 2,
    // force, inclination and eccentricity for 1, the torsor's components for 0. The resultants
    // after them are computed values.
    if (mode == 2) {
        cell(w, "q'", "", "(kPa)", At(fnd.vPression, k));
        cell(w, "\u03B4", "", "(\u00B0)", At(fnd.vInclinaison, k));
    } else if (mode == 1) {
        cell(w, "F", "", "(kN)", At(fnd.vCharge, k));
        cell(w, "\u03B4", "", "(\u00B0)", At(fnd.vInclinaison, k));
        if (biaxial) {
            cell(w, "e", "B", "(m)", At(fnd.vExcentriciteB, k));
            cell(w, "e", "L", "(m)", At(fnd.vExcentriciteL, k));
        } else {
            cell(w, "e", "", "(m)", At(fnd.vExcentriciteB, k));
        }
    } else if (mode == 0) {
        cell(w, "P", "z", "(kN)", tor(&CTorseur::dFz));
        cell(w, "P", "x", "(kN)", tor(&CTorseur::dFx));
        if (biaxial) {
            cell(w, "P", "y", "(kN)", tor(&CTorseur::dFy));
            cell(W(1.3, w), "M", "x", "(kN.m)", tor(&CTorseur::dMx));
        }
        cell(W(1.3, w), "M", "y", "(kN.m)", tor(&CTorseur::dMy));
    }
    cell(w, "V", "d", "(kN)", Round3(Finite(r.Vd)));
    cell(w, "H", "d", "(kN)", Finite(r.Hd));
    if (mode == 0) {
        // r.delta is printed as the resultant holds it, whereas deltaX and deltaY are converted
        // from radians first.
        cell(W(0.82, w), "\u03B4", "", "(\u00B0)", Round3(Finite(r.delta)));
        if (biaxial) {
            cell(W(0.82, w), "\u03B4", "x", "(\u00B0)", Round3(Finite(RadiansToDegrees(r.deltaX))));
            cell(W(0.82, w), "\u03B4", "y", "(\u00B0)", Round3(Finite(RadiansToDegrees(r.deltaY))));
        }
        cell(w, "e", "B", "(m)", Finite(r.eB));
        if (biaxial)
            cell(w, "e", "L", "(m)", Finite(r.eL));
    }
    if (mode == 1) {
        if (biaxial) {
            cell(W(1.5, w), "\u039C", "x", "(kN.m)", Finite(r.Mx));
            cell(W(1.5, w), "\u039C", "y", "(kN.m)", Finite(r.My));
        } else {
            cell(W(1.5, w), "\u039C", "", "(kN.m)", Finite(r.My));
        }
    }
    if (standard == 10)
        cell(mode == 1 ? W(1.5, w) : W(1.3, w), "\u03C3", "V;d", "(kPa)", At(res.vQRefBiax, k));
}

void ResultSheetPainter::StructuralCells(std::vector<CTitreColonne>& row, int w, int i, const Resultant& r)
{
    // This flag swaps one column for another: the shear check is left out and a resistance column
    // is added at the end. Heading and rows each test it, and both give 14 cells after the case
    // number; a change to one list has to be made in the other.
    const bool frictional = project.DonneesGenerales.bSolFrottantSismique;
    if (i < 0) {
        row.emplace_back(w, "N", "ed", "(kN)");
        row.emplace_back(w, "V", "ed", "(kN)");
        row.emplace_back(W(1.25, w), "M", "ed", "(kN.m)");
        row.emplace_back(W(0.6, w), "\u03B3", "Rd");
        row.emplace_back(W(0.7, w), "\u03B3", "r;d;v");
        row.emplace_back(W(0.7, w), "\u03B3", "r;v");
        row.emplace_back(W(1.25, w), "N", "max", "(kN)");
        for (const char* bar : {"F", "N", "V", "M"}) {
            // The barred symbols are built as named cells because the bar is a field set after
            // construction.
            CTitreColonne c(W(0.75, w), bar);
            c.m_overlined = true;
            row.push_back(c);
        }
        const std::string check = GetText(49612);
        row.emplace_back(W(0.9, w), check + " N");
        if (!frictional)
            row.emplace_back(W(0.9, w), check + " V");
        row.emplace_back(W(1.3, w), check + " CP");
        if (frictional)
            row.emplace_back(W(1.3, w), "F", "Rd", "(kN)");
        return;
    }
    const std::size_t k = static_cast<std::size_t>(i);
    const CFondation& fnd = project.Fondation;
    const unsigned black = 0;
    // The plain case is |eB * Vd|: 0.3 m and 500 kN give 150 kN.m.
    double moment = std::fabs(r.eB * r.Vd);
    // With moments about both axes the eccentricities are projected on the direction theta: 0.6 *
    // 0.3 + 0.8 * 0.4 = 0.5 m, which with 500 kN gives 250 kN.m. This form takes the vertical
    // force from the torsor and not from Vd. The absolute value removes the sign left by an angle
    // that atan keeps between -90 and 90 degrees.
    if (k < fnd.vTorseurs.size() && fnd.vTorseurs[k].bMxEtMy)
        moment = std::fabs((std::cos(r.theta) * r.eB + std::sin(r.theta) * r.eL) * fnd.vTorseurs[k].dFz);
    row.emplace_back(w, CellNum("%.4g", Finite(r.Vd), "kN"), black);
    row.emplace_back(w, CellNum("%.4g", Finite(r.Hd), "kN"), black);
    row.emplace_back(W(1.25, w), CellNum("%.4g", Finite(moment), "kN.m"), black);
    row.emplace_back(W(0.6, w), Num("%.3g", At(res.vGammaRdSeisme, k)), black);
    row.emplace_back(W(0.7, w), Num("%.3g", At(res.vGammaRdvEC7, k)), black);
    row.emplace_back(W(0.7, w), Num("%.3g", At(res.vGammaRvEC7, k)), black);
    row.emplace_back(W(1.25, w), CellNum("%.4g", At(res.vNMaxSeisme, k), "kN"), black);
    row.emplace_back(W(0.75, w), Num("%.3f", At(res.vFBarSeisme, k)), black);
    row.emplace_back(W(0.75, w), Num("%.3f", At(res.vNBarSeisme, k)), black);
    row.emplace_back(W(0.75, w), Num("%.3f", At(res.vVBarSeisme, k)), black);
    row.emplace_back(W(0.75, w), Num("%.3f", At(res.vMBarSeisme, k)), black);

    // Normal force: N-bar within its limit and not negative.
    {
        const auto a = At(res.vNBarSeisme, k);
        const auto b = At(res.vFacteurSeisme, k);
        // The order matters: a missing value is ruled out before it is read, and a failed check
        // shows the bound that was broken in place of a general verdict.
        if (!a || !b)
            row.emplace_back(W(0.9, w), "-", black);
        else if (*a > *b)
            row.emplace_back(W(0.9, w), platform::WithoutExponents(platform::FormatChecked("N > %.2g", *b)), VerdictColour(false));
        else if (*a < 0)
            row.emplace_back(W(0.9, w), "N <= 0", VerdictColour(false));
        else
            row.emplace_back(W(0.9, w), VerdictText(true), VerdictColour(true));
    }
    // Same order as for the normal force, but without a lower bound. The heading leaves this
    // column out under the same flag.
    if (!frictional) {
        const auto a = At(res.vVBarSeisme, k);
        const auto b = At(res.vCoherentSeisme, k);
        if (!a || !b)
            row.emplace_back(W(0.9, w), "-", black);
        else if (*a > *b)
            row.emplace_back(W(0.9, w), platform::WithoutExponents(platform::FormatChecked("V > %.2g", *b)), VerdictColour(false));
        else
            row.emplace_back(W(0.9, w), VerdictText(true), VerdictColour(true));
    }
    {
        // A criterion that is not a number cannot be shown as satisfied.
        if (k >= res.vCritereSeisme.size())
            row.emplace_back(W(1.3, w), "-", black);
        else if (const double c = res.vCritereSeisme[k]; std::isnan(c))
            row.emplace_back(W(1.3, w), VerdictText(false), VerdictColour(false));
        else if (!std::isfinite(c))
            row.emplace_back(W(1.3, w), "- " + VerdictText(false), VerdictColour(false));
        else
            row.push_back(VerdictCell(W(1.3, w), platform::WithoutExponents(platform::WithoutNegativeZeros(platform::FormatChecked("%.2g", c))), c < 0));
    }
    if (frictional) {
        const auto f = At(res.vRhSeisme, k);
        if (!f)
            row.emplace_back(W(1.3, w), "-", black);
        else
            row.push_back(VerdictCell(W(1.3, w), CellNum("%.4g", *f, "kN"), !(r.Hd > *f)));
    }
}

// Kind 4 gives the footing's stiffnesses, and the other kind sent here, 6, the raft's values.
// Apart from the displacement, the numbers do not depend on the load case.
void ResultSheetPainter::StiffnessCells(std::vector<CTitreColonne>& row, int w, int i, int tableKind, const Resultant& r)
{
    const bool header = i < 0;
    auto cell = [&](int width, const char* title, const char* sub, const char* unit, std::optional<double> v) {
        if (header)
            row.emplace_back(width, title, sub, unit);
        else
            row.emplace_back(width, CellNum("%.3g", v, unit));
    };
    if (tableKind == 4) {
        const bool rectangle = project.Fondation.nForme == 1;
        const double kv = res.dRaideurVerticale;
        cell(w, "K", "v", "(MN/m)", Finite(kv));
        // Vd in kN over Kv in MN/m gives mm / 10 = cm; no displacement without a stiffness.
        cell(w, "\u03B4", "v", "(cm)", kv != 0 ? Finite(r.Vd / (10 * kv)) : std::nullopt);
        // Shape 1 has separate stiffnesses along B and L, which makes six columns; the other
        // shapes share one horizontal and one rotational value, which makes four.
        if (rectangle) {
            cell(w, "K", "B", "(MN/m)", Finite(res.dRaideurHorizontale));
            cell(w, "K", "L", "(MN/m)", Finite(res.dRaideurHorizontale2));
            cell(W(1.25, w), "K", "\u03B8;B", "(MN.m/rd)", Finite(res.dRaideurBalancement));
            cell(W(1.25, w), "K", "\u03B8;L", "(MN.m/rd)", Finite(res.dRaideurBalancement2));
        } else {
            cell(w, "K", "h", "(MN/m)", Finite(res.dRaideurHorizontale));
            cell(W(1.25, w), "K", "\u03B8", "(MN.m/rd)", Finite(res.dRaideurBalancement));
        }
        return;
    }
    const CFondation& fnd = project.Fondation;
    const int cw = W(1.25, w);
    cell(cw, "E", "y", "(MPa)", Finite(fnd.dModuleRadierMin));
    cell(cw, "Ep", "", "(m)", Finite(fnd.dEpaisseurRadierMin));
    cell(cw, "\u03BD", "", "()", Finite(fnd.dPoissonRadier));
    // The first point of the first raft curve; an empty cell when the raft was not computed.
    std::optional<double> kv, r0;
    if (!res.vCourbesRaideurRadier.empty() && !res.vCourbesRaideurRadier[0].vPoints.empty()) {
        const auto& p = res.vCourbesRaideurRadier[0].vPoints[0];
        kv = Finite(p.dRaideur);
        // Half of the point's width is shown as R0: a width of 0.6 m gives 0.3 m.
        r0 = Finite(0.5 * p.dLargeur);
    }
    cell(cw, "K", "v", "(MPa/m)", kv);
    cell(cw, "R", "0", "(m)", r0);
}

void ResultSheetPainter::SettlementCells(std::vector<CTitreColonne>& row, int w, int i)
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int standard = cfg.g_standard;
    const int test = cfg.g_testKind;
    const bool nf = standard == 10;
    const bool header = i < 0;
    const std::size_t k = header ? 0 : static_cast<std::size_t>(i);

    // Works out whether a settlement method chosen in the settings applies to the current test and
    // standard. If none does, the row is left without settlement cells, not even the reference
    // stress. The conditions follow those of the column groups below, so a new method has to be
    // added in both places.
    bool any = false;
    if (nf && cfg.bTassSemPressioYoung)
        any = true;
    else if (test == 0)
        any = cfg.bTassSemPressioFasc62;
    else if (test == 1)
        any = cfg.bTassSemPenetroStatSchmertmannModif || (cfg.bTassSemPenetroStatSchmertmann && !nf);
    else if (test == 2 || test == 3)
        any = cfg.bTassSemPenetroDynBurland || cfg.bTassSemPenetroDynTP || cfg.bTassSemPenetroDynPB ||
              cfg.bTassSemPenetroDynAlpan;
    if (!any)
        return;

    auto cell = [&](int width, const char* title, const char* sub, const char* unit, std::optional<double> v) {
        if (header)
            row.emplace_back(width, title, sub, unit);
        else
            row.emplace_back(width, CellNum("%.3g", v, unit));
    };
    // Chooses between two result vectors for the same quantity, the second being for standard 10,
    // and reads the entry of the current case.
    auto pick = [&](const std::vector<double>& other, const std::vector<double>& nf262) {
        return At(nf ? nf262 : other, k);
    };

    cell(w, "q", "ref", "(kPa)", nf && test != 3 ? At(res.vQRefBiax, k) : At(res.vQRef, k));

    // A case of this sort gets one wide cell with a text after the reference stress. The heading
    // never comes here and keeps its full columns, so the row has fewer cells;
    // LoadCaseTableRowCells relies on that to line up the ends in a narrowed table.
    if (!header && project.Fondation.SettlementNotComputedAtUltimate(standard, i)) {
        int width = w;
        if (test == 0)
            width = w + 2 * (W(0.9, w) + W(0.75, w) + W(0.5, w)) + (dg.bModuleRechargement ? w : 0);
        else if (test == 1)
            width = W(9.05, w);
        else if (test == 2 || test == 3)
            width = W(9.82, w);
        if (dg.bCoucheMolle)
            width += w;
        row.emplace_back(width, GetText(TextId(kSettlementNotComputedUltimateText)));
        return;
    }

    if (test == 0 && cfg.bTassSemPressioFasc62) {
        cell(W(0.9, w), "E", "c", "(MPa)", pick(res.vEc, res.vEcEls));
        cell(W(0.9, w), "E", "d", "(MPa)", pick(res.vEd, res.vEdEls));
        cell(W(0.5, w), "\u03BB", "c", "", pick(res.vLambdaC, res.vLambdaCEls));
        cell(W(0.5, w), "\u03BB", "d", "", pick(res.vLambdaD, res.vLambdaDEls));
        cell(W(0.75, w), "S", "c", "(cm)", pick(res.vTassSpherique, res.vTassSpheriqueEls));
        cell(W(0.75, w), "S", "d", "(cm)", pick(res.vTassDeviatorique, res.vTassDeviatoriqueEls));
        if (dg.bCoucheMolle)
            cell(w, "S", "m", "(cm)", pick(res.vTassCoucheMolle, res.vTassCoucheMolleEls));
        if (dg.bModuleRechargement) {
            const auto a = pick(res.vTassSpheriqueRechargement, res.vTassSpheriqueElsRechargement);
            const auto b = pick(res.vTassDeviatoriqueRechargement, res.vTassDeviatoriqueElsRechargement);
            // The sum needs both parts: 0.4 and 0.7 cm show as 1.1, but if one is missing the cell
            // shows "-" rather than a partial settlement.
            cell(w, "S", "f-r", "(cm)", a && b ? std::optional<double>(*a + *b) : std::nullopt);
        }
        cell(w, "S", "f", "(cm)", pick(res.vTassMenard, res.vTassMenardEls));
    } else if (test == 1) {
        if (cfg.bTassSemPenetroStatSchmertmann && !nf) {
            cell(W(1.1, w), "\u03A3(Iz/E).dz", "", "", At(res.vIntegraleSchmertmann, k));
            cell(W(0.6, w), "C", "1", "", At(res.vC1Schmertmann, k));
            cell(W(0.6, w), "C", "2", "", Finite(res.dC2Schmertmann));
            cell(W(1.1, w), "S", "f", "(cm)", At(res.vTassMenard, k));
        }
        if (cfg.bTassSemPenetroStatSchmertmannModif) {
            cell(W(1.1, w), "\u03A3(Iz/E).dz", "", "", pick(res.vIntegraleSchmertmannModif, res.vIntegraleSchmertmannModifEff));
            cell(W(0.55, w), "I", "0", "", pick(res.vIz0SchmertmannModif, res.vIz0SchmertmannModifEff));
            cell(W(0.55, w), "I", "zp", "", pick(res.vIzpSchmertmannModif, res.vIzpSchmertmannModifEff));
            cell(W(0.6, w), "Z", "p", "(m)", pick(res.vZpSchmertmannModif, res.vZpSchmertmannModifEff));
            cell(W(0.6, w), "Z", "i", "(m)", pick(res.vZbSchmertmannModif, res.vZbSchmertmannModifEff));
            cell(W(0.6, w), "C", "1", "", pick(res.vC1SchmertmannModif, res.vC1SchmertmannModifEff));
            cell(W(0.6, w), "C", "2", "", Finite(res.dC2SchmertmannModif));
            if (nf) {
                cell(W(0.6, w), "C", "3", "", At(res.vFacteurFormeSchmertmann, k));
                if (project.Fondation.nForme == 0 || project.Fondation.nForme == 1)
                    cell(W(0.6, w), "L'", "", "(m)", At(res.vLongueurEffective, k));
                cell(W(0.6, w), "B'", "", "(m)", At(res.vLargeurEffective, k));
            }
            cell(W(1.1, w), "S", "f", "(cm)", pick(res.vTassSchmertmannModif, res.vTassSchmertmannModifEff));
        }
    } else if (test == 2 || test == 3) {
        cell(W(0.75, w), "N", "m", "", At(res.vNMoyenBurland, k));
        // The factor 1000 turns MPa into the kPa of the heading: 0.045 becomes 45. The value
        // belongs to the footing and is the same for each case.
        cell(w, "\u03C3'", "v0", "(kPa)", Finite(res.dSigmaV0Base * 1000));
        if (cfg.bTassSemPenetroDynBurland) {
            cell(W(0.6, w), "f", "1", "", At(res.vFsBurland, k));
            cell(W(0.6, w), "f", "2", "", At(res.vFlBurland, k));
            cell(W(0.6, w), "f", "3", "", At(res.vFtBurland, k));
            cell(W(0.9, w), "S", "f", "(cm)", At(res.vTassBurland, k));
        }
        if (cfg.bTassSemPenetroDynTP) {
            cell(W(0.6, w), "C", "w", "", At(res.vCwTerzaghiPeck, k));
            cell(W(0.6, w), "C", "d", "", At(res.vCdTerzaghiPeck, k));
            cell(W(0.9, w), "S", "f", "(cm)", At(res.vTassTerzaghiPeck, k));
        }
        if (cfg.bTassSemPenetroDynPB) {
            const auto cn = At(res.vCnPeckBazaraa, k);
            const auto nm = At(res.vNMoyenBurland, k);
            cell(W(0.6, w), "C", "n", "", cn);
            // N* is the mean N corrected by Cn: 1.2 * 15 = 18. It is worked out here from the two,
            // and is empty when either is missing.
            cell(W(0.6, w), "N*", "", "", cn && nm ? std::optional<double>(*cn * *nm) : std::nullopt);
            cell(W(0.9, w), "S", "f", "(cm)", At(res.vTassPeckBazaraa, k));
        }
        if (cfg.bTassSemPenetroDynAlpan)
            cell(W(1.2, w), "S", "f", "(cm)", At(res.vTassAlpan, k));
    }
    // Stands outside the choice by test, so this column can follow another method's columns or be
    // the sole settlement shown after the reference stress.
    if (nf && cfg.bTassSemPressioYoung)
        cell(W(1.25, w), "S", "def", "(cm)", At(res.vTassElastique, k));
}

// Builds the columns in four steps: contact stresses, friction-angle spread, factors of the
// method, verifications. Some combinations return early, after the penetrometer methods or after
// the older standards' verdict. The choices rest on the project and the kind, not on the case,
// which keeps the heading and the rows in step.
void ResultSheetPainter::BearingCells(std::vector<CTitreColonne>& row, int w, int i, int tableKind, const Resultant& r)
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CFondation& fnd = project.Fondation;
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int std_ = cfg.g_standard;
    const int test = cfg.g_testKind;
    const bool nf = std_ == 10;
    const bool header = i < 0;
    const std::size_t k = header ? 0 : static_cast<std::size_t>(i);
    auto cell = [&](int width, const char* title, const char* sub, const char* unit, std::optional<double> v,
                    const char* format = "%.3g") {
        if (header)
            row.emplace_back(width, title, sub, unit);
        else
            row.emplace_back(width, CellNum(format, v, unit));
    };
    // A verdict cell "number verdict", satisfied when demand <= capacity; "-" when either is missing.
    auto verdict = [&](int width, const char* title, const char* sub, const char* unit, std::optional<double> shown,
                       const char* format, std::optional<double> demand, std::optional<double> capacity) {
        if (header) {
            row.emplace_back(width, title, sub, unit);
            return;
        }
        // When the number is known but the demand or capacity is not, the number stands without a
        // verdict; "-" appears only if the number itself is missing.
        if (!shown || !demand || !capacity) {
            row.emplace_back(width, CellNum(format, shown, unit));
            return;
        }
        // The number shown is separate from the capacity compared, as they may differ in unit or
        // rounding. A demand equal to the capacity passes.
        row.push_back(VerdictCell(width, CellNum(format, shown.value_or(0.0), unit), !(*demand > *capacity)));
    };
    // Turns MPa into kPa and MN into kN, and leaves a missing value missing.
    auto times1000 = [](std::optional<double> v) { return v ? std::optional<double>(*v * 1000) : v; };
    const std::optional<double> qRef = At(res.vQRef, k);

    // 1. Contact stresses.
    if (!nf) {
        // Test 3 has its own set of contact stresses; the other tests share the general one.
        // Standard 10 shows none of these three columns.
        const bool dyn = test == 3;
        cell(W(1.25, w), "q", "min", "(kPa)", At(dyn ? res.vQMinMeyerhoffPeneDyn : res.vQMin, k), "%.4g");
        cell(W(1.25, w), "q", "max", "(kPa)", At(dyn ? res.vQMaxMeyerhoffPeneDyn : res.vQMax, k), "%.4g");
        cell(W(1.25, w), "q", "ref", "(kPa)", At(dyn ? res.vQRefMeyerhoffPeneDyn : res.vQRef, k), "%.4g");
    }
    // 2. The friction-angle spread.
    if (tableKind == 2) {
        // Each pair holds an ultimate and an admissible pressure, in the same order as the labels
        // in subs; the two arrays have to be kept in step.
        const std::pair<const std::vector<double>*, const std::vector<double>*> pairs[] = {
            {&res.vQu, &res.vQAdm}, {&res.vQuPhiMin, &res.vQAdmPhiMin}, {&res.vQuPhiMax, &res.vQAdmPhiMax}};
        const std::string subs[] = {GetText(30853), "min", "max"};
        for (int p = 0; p < 3; ++p) {
            cell(W(1.25, w), "q", "u", "(MPa)", At(*pairs[p].first, k));
            const auto cp = At(*pairs[p].second, k);
            // The cell shows MPa, but the comparison is made in kPa: 0.25 MPa is a capacity of
            // 250, so a reference stress of 230 passes.
            verdict(W(1.75, w), "C.P.", subs[p].c_str(), "(MPa)", cp, "%.3g", qRef, times1000(cp));
        }
    }
    // 3. Factors of the method.
    if (test == 4) {
        cell(W(0.75, w), "s", "c", "", At(nf ? res.vScEC7 : res.vTassSpherique, k));
        cell(W(0.75, w), "i", "c", "", At(nf ? res.vIcEC7 : res.vIqDTU, k));
        // Outside standard 10 this factor is a fixed 1 and is shown for cases without results too.
        cell(W(0.75, w), "s", "q", "", nf ? At(res.vSqEC7, k) : std::optional<double>(1.0));
        cell(W(0.75, w), "i", "q", "", At(nf ? res.vIqEC7 : res.vIqDTU, k));
        // The two γ columns appear when the first vValeur2 of the current sounding is above 0. No
        // selected sounding, an index out of range or an empty list leaves them out.
        bool frictionAngle = false;
        const auto& list = project.DonneesGenerales.GetSoundings(4);
        const int cur = project.currentSounding[4];
        if (cur >= 0 && static_cast<std::size_t>(cur) < list.size() && !list[static_cast<std::size_t>(cur)].vValeur2.empty())
            frictionAngle = list[static_cast<std::size_t>(cur)].vValeur2[0] > 0;
        if (frictionAngle) {
            cell(W(0.75, w), "s", "\u03B3", "", At(nf ? res.vSgammaEC7 : res.vSgammaDTU, k));
            cell(W(0.75, w), "i", "\u03B3", "", At(nf ? res.vIgammaEC7 : res.vIgammaDTU, k));
        }
    } else if ((test == 0 && (cfg.bCpSemPressioFasc62 || (cfg.bCpSemPressioDTU && std_ == 5))) ||
               (test == 1 && cfg.bCpSemPenetroStatFasc62)) {
        // From here on the result vectors go by standard: 10 reads the EC7 ones, 3 the Fasc62 ones
        // and 5 the DTU ones.
        if (nf)
            cell(W(0.75, w), "h", "r", "(m)", At(res.vHrEC7, k));
        if (nf || std_ == 3)
            cell(W(0.75, w), "D", "e", "(m)", At(nf ? res.vDeEC7 : res.vDeFasc62, k));
        if (test == 0) {
            cell(W(0.6, w), "k", "p", "", nf ? At(res.vKpEC7, k) : std_ == 5 ? Finite(res.dKpDTU) : At(res.vKpFasc62, k));
            cell(W(1.25, w), "p", "le", "(MPa)",
                 At(nf ? res.vPleEtoileEC7 : std_ == 3 ? res.vPleEtoileFasc62 : res.vPleEtoileDTU, k));
        } else {
            cell(W(0.6, w), "k", "c", "", At(nf ? res.vKcEC7 : std_ == 5 ? res.vKcDTU : res.vKcFasc62, k));
            cell(W(1.1, w), "q", "cm", "(MPa)", At(nf ? res.vQcmEC7 : std_ == 5 ? res.vQcmDTU : res.vQcmFasc62, k));
            cell(W(1.1, w), "q", "ce", "(MPa)", At(nf ? res.vQceEC7 : std_ == 5 ? res.vQceDTU : res.vQceFasc62, k));
        }
        if (nf) {
            cell(W(0.7, w), "i", "\u03B4", "", At(res.vIDeltaEC7, k));
            if (fnd.bTalus)
                cell(W(0.7, w), "i", "\u03B2", "", At(res.vIBetaEC7, k));
        }
        // This column is present for each standard; under 5 the heading carries δ alone, as the
        // value is then the inclination factor without β.
        cell(W(0.7, w), "i", std_ == 5 ? "\u03B4" : "\u03B4\u03B2", "",
             At(nf ? res.vIDeltaBetaEC7 : std_ == 3 ? res.vIDeltaBetaFasc62 : res.vIDeltaDTU, k));
    } else if (test == 2 || test == 3) {
        const bool spt = test == 2;
        // The demand must come from the same test as the capacities below: test 3 compares with
        // its own reference stress, test 2 with the general one.
        const auto qref = At(spt ? res.vQRef : res.vQRefMeyerhoffPeneDyn, k);
        if (spt ? cfg.bCpSemSPTMeyerhoff : cfg.bCpSemPenetroDynMeyerhoff) {
            cell(W(1.5, w), "q", "u", "(MPa)", At(spt ? res.vQu : res.vQuMeyerhoffPeneDyn, k));
            const auto cp = At(spt ? res.vQAdm : res.vQAdmMeyerhoffPeneDyn, k);
            verdict(W(1.75, w), "C.P.", "", "(MPa)", cp, "%.3g", qref, times1000(cp));
        }
        if (spt ? cfg.bCpSemSPTMeyerhoffRad : cfg.bCpSemPenetroDynMeyerhoffRad) {
            cell(W(1.5, w), "q", "u", "(MPa)", At(res.vQuRadier, k));
            const auto cp = At(res.vQAdmRadier, k);
            verdict(W(1.75, w), "C.P.", "", "(MPa)", cp, "%.3g", qref, times1000(cp));
        }
        // Ends the row for both penetrometer tests, so the overturning and sliding cells further
        // down are not added for them.
        return;
    }

    // 4. Verification cells.
    const bool bearingMethod = test == 4 || (test == 1 && cfg.bCpSemPenetroStatFasc62) ||
                               (test == 0 && cfg.bCpSemPressioFasc62);
    if (!nf && (bearingMethod || (test == 0 && cfg.bCpSemPressioDTU && std_ == 5))) {
        const bool f62 = std_ == 3 || test == 4;
        cell(W(0.75, w), "B", "c", "(m)", At(res.vLargeurComprimee, k));
        cell(W(1.25, w), "q", "u", "(kPa)", times1000(At(f62 ? res.vQu : res.vQuDTU, k)));
        // Converted once, the admissible pressure serves both as the number shown and as the
        // capacity, with the reference stress already in kPa.
        const auto cp = times1000(At(f62 ? res.vQAdm : res.vQAdmDTU, k));
        verdict(W(1.5, w), "C.P.", "", "(kPa)", cp, "%.3g", qRef, cp);
        return;
    }
    if (nf && bearingMethod) {
        const bool cnjog = tableKind == 7 && cfg.bCpSemPressioSeismeCNJOG;
        // ig = (1 - F-bar^1.5)^e (CNJOG seismic reduction), F-bar in single precision as computed.
        std::optional<double> ig;
        if (const auto fbar = At(res.vFBarSeisme, k)) {
            // An F-bar of 0.36 gives 0.36^1.5 = 0.216 and a base of 0.784; ig is then 0.941 with
            // the exponent 0.25, or 0.885 with 0.5 on frictional soil.
            const double f = static_cast<float>(*fbar);
            const double e = dg.bSolFrottantSismique ? 0.5 : 0.25;
            const double base = 1 - std::pow(f, 1.5);
            // Above 1 the base turns negative, and a negative number raised to a fractional power
            // is not a number; ig then stays empty and the cells that depend on it show "-".
            if (f >= 0 && base >= 0)
                ig = Finite(std::pow(base, e));
        }
        cell(W(1.2, w), "q", "net", "(kPa)", times1000(At(res.vQNetEC7, k)), "%.4g");
        cell(W(0.8, w), "A'", "", "(m\u00B2)", At(res.vAireEffective, k));
        if (cnjog) {
            // The reduction factor is shown for situation 5 alone; a case without a situation
            // counts as -1 and gets "-".
            const bool seismicCase = At(fnd.vSituation, k).value_or(-1) == 5;
            if (header)
                row.emplace_back(W(0.6, w), "ig", "", "");
            else
                row.emplace_back(W(0.6, w), seismicCase ? Num("%.3g", ig) : std::string("-"));
        }
        cell(W(0.6, w), "\u03B3'", "r;v", "", At(res.vGammaRvEC7, k));
        // Method 0 compares forces and method 1 compares stresses. With another value the row has
        // no resistance column, in the heading as well.
        if (cfg.nRefStressMethod == 0) {
            std::optional<double> shown = At(res.vRvdEC7, k);
            if (cnjog && shown) {
                // The reduced resistance (R - q'0 A) ig is what the cell shows and what Vd is
                // compared with.
                const auto area = At(res.vAire, k);
                // With R = 2 MN, q'0 = 0.02 MPa, A = 4 m² and ig = 0.941, the result is (2 - 0.08)
                // * 0.941 = 1.807 MN. Without ig or the area there is no reduced value, and the
                // cell shows "-" instead of the full resistance.
                shown = ig && area ? Finite((*shown - res.dQ0 * *area) * *ig) : std::nullopt;
            }
            // Rounding affects the number shown only; the verdict compares Vd with the unrounded
            // resistance, so a case very near the limit can fail although the two numbers print
            // alike.
            const auto kN = shown ? std::optional<double>(1000 * RoundToDecimals(*shown, 3)) : std::nullopt;
            verdict(W(1.45, w), "R", "v;d", "(kN)", kN, "%.4g", Finite(r.Vd), times1000(shown));
        } else if (cfg.nRefStressMethod == 1) {
            const auto sigma = times1000(At(res.vQdEC7, k));
            verdict(W(1.45, w), "\u03C3", "R;d", "(kPa)", sigma, "%.4g", At(res.vQRefBiax, k), sigma);
        }
    }
    // The result is a flag, not a number, so the cell holds the verdict alone. The seismic kind 7
    // leaves this column out.
    if (cfg.bCpSemPressioRenversement && tableKind != 7) {
        if (header) {
            row.emplace_back(W(1.45, w), GetText(48335));
        } else if (const auto ok = At(res.vnExcentriciteOk, k)) {
            row.emplace_back(W(1.45, w), " " + VerdictText(*ok != 0), VerdictColour(*ok != 0));
        } else {
            row.emplace_back(W(1.45, w), "-");
        }
    }
    if (cfg.bCpSemPressioGlissement) {
        const int situation = static_cast<int>(At(fnd.vSituation, k).value_or(-1));
        // In situations 0 to 2 a fixed text takes the place of the sliding check, at the same
        // width. A missing situation counts as -1 and goes on to the check.
        if (!header && situation >= 0 && situation <= 2) {
            row.emplace_back(W(1.45, w), GetText(48336));
        } else {
            const auto rhd = At(res.vRhdEC7, k);
            // The sign of Hd gives just its direction, so its size is compared. Rhd is already in
            // kN, unlike Rvd, and again only the number shown is rounded.
            verdict(W(1.45, w), "R", "h;d", "(kN)", rhd ? Finite(RoundToDecimals(*rhd, 3)) : rhd, "%.4g",
                    Finite(std::fabs(r.Hd)), rhd);
        }
    }
}

} // namespace resultsheet
