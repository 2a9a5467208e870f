// The pile-group page: the heading block with the plan of the group, the sign conventions, the list
// of the piles and, per load case, the block of its results (head stiffnesses of the piles, cap
// displacement, the stiffness system of the cap, head results, extremes along the piles in the two
// lateral directions and of their resultant, with the axial resistances of each pile).

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/PageFlow.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kRightTop = platform::TextAlign::Right | platform::TextAlign::Top;
constexpr unsigned kLeftBottom = platform::TextAlign::Left | platform::TextAlign::Bottom;
constexpr unsigned kRightBottom = platform::TextAlign::Right | platform::TextAlign::Bottom;
constexpr unsigned kCentreTop = platform::TextAlign::Centre | platform::TextAlign::Top;
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

constexpr int kStandardF62 = 3;
constexpr int kStandardNf = 10;
constexpr double kDegrees = 180.0 / std::numbers::pi;

// The places down a load-case block (logical units): a caption above its table's header, the header's
// two rows, a row of a table, the last row of the block with the block's closing below it, and the
// least room a block starts with.
constexpr int kCaption = 22;
constexpr int kHeader = 30;
constexpr int kRow = 15;
constexpr int kClosingRow = kRow + 7;
constexpr int kBlockLeastRoom = 60;

// Element [c][i] of a per-case, per-pile list; nothing when outside or not finite.
std::optional<double> At2(const std::vector<std::vector<double>>& v, std::size_t c, std::size_t i)
{
    return c < v.size() ? At(v[c], i) : std::nullopt;
}

// A stiffness term: its value in the format, "Inf." for an infinite or undefined one, "-" when the
// list does not reach it.
std::string StiffnessText(const char* format, const std::vector<double>* list, std::size_t i)
{
    if (list == nullptr || i >= list->size())
        return "-";
    const double v = (*list)[i];
    return std::isfinite(v) ? Num(format, v) : std::string("Inf.");
}

std::optional<double> Times(std::optional<double> v, double factor)
{
    return v ? Finite(*v * factor) : std::nullopt;
}

// The connection texts of the pile dialogs: 0 free, 1 fixed, 2 pinned (3 fixed with free
// translation at a head); any other code has no text.
std::string ConnectionText(int code, bool head)
{
    switch (code) {
    case 0: return GetText(32003);
    case 1: return GetText(32002);
    case 2: return GetText(32004);
    case 3: return head ? GetText(32099) : std::string();
    default: return std::string();
    }
}

} // namespace

void ResultSheetPainter::DrawPileGroupSection()
{
    const CGroupePieux& g = project.GroupePieux;
    const CConfigSortie& cfg = project.ConfigSortie;
    const int X = x, Y = y;
    const int piles = std::max(0, g.nNbPieux);

    // Heading block.
    Pen(0);
    Frame(X + 470, Y + 10, X + 740, Y + 180);
    Font(0);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(X + 475, Y + 12, GetText(32000));
    Font(29);
    TextAt(X + 475, Y + 27, platform::FormatChecked(GetText(32001), g.nNbPieux));
    Font(27);
    const std::string toe = g.vPieux.empty() ? std::string() : ConnectionText(g.vPieux.front().nLiaisonPied, false);
    TextAt(X + 475, Y + 42, platform::FormatChecked(GetText(32005), GetText(32104), toe));
    // The iteration on the head forces ran out of passes: the results are those of the last pass.
    if (res.bGroupeNonConverge) {
        Colour(5);
        WrapTextToWidth(dc, GetText(32105), X + 475, Y + 62, 260);
        Colour(0);
    }
    // The plan takes the right column down to the project file's box (at Y + 495), which leaves a group
    // of many piles room for its numbers.
    g.DrawPlanUnselected(dc, X + 470, Y + 182, X + 740, Y + 485);

    // Captions and sign conventions.
    Font(0);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(X + 15, Y + 582, GetText(32085));
    TextAt(X + 15, Y + 604, GetText(32020));
    const int yc = Y + 649;
    auto circle = [&](int cx, int cy, int r) {
        Pen(0);
        dc.selectBrush(platform::Brush::hollow());
        dc.ellipse(cx - r, cy - r, cx + r, cy + r);
    };
    auto arrow = [&](int x1, int y1, int x2, int y2) { DrawArrow(x1, y1, x2, y2, 1, dc, 3); };
    auto letter = [&](int lx, int ly, unsigned align, const char* text) {
        dc.setTextAlign(align);
        TextAt(lx, ly, text);
    };
    const double c30 = std::cos(30.0 / kDegrees), s30 = std::sin(30.0 / kDegrees);
    const double c70 = std::cos(70.0 / kDegrees), s70 = std::sin(70.0 / kDegrees);
    // 1: global axes in plan, Z towards the reader's back (a cross).
    {
        const int cx = X + 510;
        circle(cx, yc, 7);
        g_TableStylos.SelectBrush(dc, 5);
        dc.moveTo(X + 505, yc - 5);
        dc.lineTo(X + 515, yc + 5);
        dc.moveTo(X + 505, yc + 5);
        dc.lineTo(X + 515, yc - 5);
        Pen(0);
        arrow(cx, yc, X + 605, yc);
        arrow(cx, yc, cx, yc + 95);
        Font(12);
        Colour(0);
        letter(X + 517, yc - 1, kLeftBottom, "Z"); // above the X axis, which starts at the circle
        letter(X + 605, yc + 5, kRightTop, "X");
        letter(X + 517, yc + 95, kLeftBottom, "Y");
    }
    // 2: pile axes in plan, beta from X.
    {
        const int ox = X + 541, oy = yc + 31;
        g_TableStylos.SelectBrush(dc, 6);
        Pen(21);
        const int ex1 = ox + static_cast<int>(95 * c30 * s70), ey1 = oy + static_cast<int>(95 * s30 * s70);
        const int ex2 = ox + static_cast<int>(95 * s30), ey2 = oy - static_cast<int>(95 * c30);
        arrow(ox, oy, ex1, ey1);
        arrow(ox, oy, ex2, ey2);
        Font(12);
        Colour(6);
        letter(ex2, ey2, kLeftTop, "v");
        letter(ex1, ey1, kLeftBottom, "w");
        Pen(25);
        dc.moveTo(ox, oy);
        dc.lineTo(ox + 77, oy);
        Pen(21);
        dc.arc(ox - 25, oy - 25, ox + 25, oy + 25, ox + 25, oy + 25, ox + 25, oy);
        Font(1);
        letter(ox + 30, oy + 5, kLeftTop, "b");
    }
    // 3: global axes in elevation, Z downward, Y towards the reader (a dot).
    {
        const int cx = X + 90;
        circle(cx, yc, 7);
        g_TableStylos.SelectBrush(dc, 5);
        dc.ellipse(X + 88, yc - 2, X + 92, yc + 2);
        Pen(0);
        arrow(cx, yc, X + 185, yc);
        arrow(cx, yc, cx, yc + 95);
        Font(12);
        Colour(0);
        letter(X + 97, yc - 1, kLeftBottom, "Y"); // above the X axis, which starts at the circle
        letter(X + 185, yc + 5, kRightTop, "X");
        letter(X + 97, yc + 95, kLeftBottom, "Z");
    }
    // 4: pile axes in elevation, theta from the horizontal.
    {
        const int ox = X + 121, oy = yc;
        g_TableStylos.SelectBrush(dc, 6);
        Pen(21);
        const int ex1 = ox + static_cast<int>(95 * s70 * c30), ey1 = oy - static_cast<int>(95 * c70 * c30);
        const int ex2 = ox + static_cast<int>(95 * c70), ey2 = oy + static_cast<int>(95 * s70);
        arrow(ox, oy, ex1, ey1);
        arrow(ox, oy, ex2, ey2);
        Font(12);
        Colour(6);
        letter(ex2 + 5, ey2, kLeftBottom, "u");
        letter(ex1 + 5, ey1, kLeftTop, "w");
        const int px = ex2 - static_cast<int>(30 / std::tan(70.0 / kDegrees)), py = ey2 - 30;
        Pen(25);
        dc.moveTo(px, py);
        dc.lineTo(px - 40, py);
        Pen(21);
        dc.arc(px - 20, py - 20, px + 20, py + 20, px - static_cast<int>(20 * c70), py - static_cast<int>(20 * s70),
               px - 20, py);
        Font(1);
        letter(px - 25, py - 5, kRightBottom, "q");
    }

    // Pile list, continued over as many pages as it needs, in a frame across the page closed at the
    // bottom of each page's body; the last row keeps room for the frame's closing below it.
    const int y3 = Y + 749;
    int page = 1;
    int yy = y3;
    PageFlow flow(Y, yy, page, kFramedBodyBottom, 12, [&](int top, int bottom) {
        Pen(0);
        Frame(X + 10, top, X + 740, bottom);
    });
    flow.OpenFrame(y3);
    auto listHead = [&] {
        Font(0);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(X + 15, yy, GetText(32021));
        DrawPileListHeader(yy + 22, X + 15);
        yy += 52;
    };
    listHead();
    constexpr int kListClosing = 3;
    for (int i = 0; i < piles; ++i) {
        const int rowHeight = PileListRowHeight(i);
        if (flow.KeepTogether(rowHeight + (i + 1 == piles ? kListClosing : 0)))
            listHead();
        DrawPileListRow(i, yy, X + 15);
        yy += rowHeight;
    }
    yy += kListClosing;
    flow.EndFrame(yy);
    // The first load-case block starts on this page where 130 units remain below the list.
    flow.KeepTogether(130);
    yy += 22;

    // One block per load case.
    const bool nf = cfg.g_standard == kStandardNf;
    for (std::size_t c = 0; c < g.vTorseurs.size(); ++c) {
        const auto kind = At(g.vnSituation, c);
        const int k = kind ? static_cast<int>(*kind) : -1;
        const std::string label = k >= 0 && k <= 5 ? GetText((nf ? 32086 : 32022) + k) : std::string();
        bool warning = false;
        for (int i = 0; i < piles; ++i) {
            const auto first = c < res.vvnStatutPieu.size() ? At(res.vvnStatutPieu[c], static_cast<std::size_t>(i))
                                                             : std::nullopt;
            const bool second = c < res.vvbStatutPieu.size() && static_cast<std::size_t>(i) < res.vvbStatutPieu[c].size() &&
                                res.vvbStatutPieu[c][static_cast<std::size_t>(i)];
            warning = warning || (first && *first == 1) || second;
        }
        DrawPileGroupLoadCase(label, static_cast<int>(c), yy, page, k, warning);
    }
    res.nNbPages = page;
}

// The tables' headings start at X + 15 and their frame closes at X + 740.
constexpr int kHeadingsRight = 740 - 15;

void ResultSheetPainter::DrawPileListHeader(int top, int left)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    // Each heading within its column (up to the next one's start), fitted where a language makes it
    // longer, on the second row too where that has no unit ("Pilote" over "n.º").
    auto cell = [&](int offset, const std::string& first, const std::string& second, int next) {
        TextWithinLines(left + offset, top, first, next - offset - 3, second.empty() ? 2 : 1);
        if (!second.empty())
            TextWithin(left + offset, top + 15, second, next - offset - 3);
    };
    const std::string m = GetText(32063);
    cell(0, GetText(32028), "", 45);
    cell(45, GetText(32029), m, 87);
    cell(87, GetText(32030), m, 129);
    cell(129, GetText(32031), m, 171);
    Font(34);
    TextAt(left + 171, top, "Q");
    TextAt(left + 196, top, "b");
    Font(30);
    TextAt(left + 171, top + 15, "°");
    TextAt(left + 196, top + 15, "°");
    cell(221, GetText(32032), "", 362);
    cell(362, GetText(32033), m, 400);
    cell(400, GetText(32034), "(MPa)", 480);
    cell(480, GetText(32084), "(MPa)", 560);
    cell(560, "Iw", "(cm4)", 620);
    // Iv as the pile grid, its button and the recompute commands name it: the inertia about the
    // pile's v axis, along which its lateral results are given.
    cell(620, "Iv", "(cm4)", 680);
    cell(680, "It", "(cm4)", kHeadingsRight);
}

std::string ResultSheetPainter::PileListSection(int i)
{
    const CGroupePieux& g = project.GroupePieux;
    const CConfigSortie& cfg = project.ConfigSortie;
    const auto k = static_cast<std::size_t>(i);
    const CFondationProf* pile = k < g.vPieux.size() ? &g.vPieux[k] : nullptr;
    if (pile == nullptr || pile->nTypeSection < 0 || pile->nTypeSection > 2)
        return {};
    const std::string label = cfg.g_standard == kStandardF62 || cfg.g_standard == kStandardNf
                                  ? pile->GetHeadPileTypeLabel(cfg.g_testKind, cfg.g_standard)
                                  : std::string();
    return platform::FormatChecked(GetText(pile->nTypeSection == 0 ? 32035 : pile->nTypeSection == 1 ? 32036 : 32037), label);
}

// The section in its column (up to the width's), wrapped onto more lines where condensing it to one
// would leave letters too narrow to read ("Circular 1 - Perforado simple (pilotes y pantallas)"); the
// row grows with it, by a measure that is the same for the page count and every device. Selects the
// list's font, and the narrowed one where the lines need it.
constexpr int kPileListSectionRoom = 362 - 221 - 4;

int ResultSheetPainter::PileListSectionLineCount(int i)
{
    Font(32);
    return LayoutLineCount(dc.font(), PileListSection(i), kPileListSectionRoom, 4);
}

NarrowedLines ResultSheetPainter::PileListSectionLines(int i)
{
    const int lines = PileListSectionLineCount(i);
    return NarrowOrWrap(dc, PileListSection(i), kPileListSectionRoom, lines, lines > 1);
}

int ResultSheetPainter::PileListRowHeight(int i)
{
    const int lines = PileListSectionLineCount(i);
    return 15 + (lines - 1) * LineStep();
}

void ResultSheetPainter::DrawPileListRow(int i, int top, int left)
{
    const CGroupePieux& g = project.GroupePieux;
    const auto k = static_cast<std::size_t>(i);
    Font(32);
    Colour(0);
    const CPointReel* position = k < g.vPositions.size() ? &g.vPositions[k] : nullptr;
    const CFondationProf* pile = k < g.vPieux.size() ? &g.vPieux[k] : nullptr;
    TextAt(left, top, platform::FormatChecked("%d", i + 1));
    TextAt(left + 45, top, Num("%.3g", position ? Finite(position->dX) : std::nullopt));
    TextAt(left + 87, top, Num("%.3g", position ? Finite(position->dY) : std::nullopt));
    TextAt(left + 129, top, Num("%.3g", pile ? Finite(pile->dLongueur) : std::nullopt));
    TextAt(left + 171, top, Num("%.3g", At(g.vAngleHorizontal, k)));
    TextAt(left + 196, top, Num("%.3g", At(g.vAngle2, k)));
    if (pile == nullptr) {
        for (int offset : {221, 362, 400, 480, 560, 620, 680})
            TextAt(left + offset, top, "-");
        return;
    }
    const auto B = Finite(pile->GetWidthAtDepth(pile->dProfBase - pile->dLongueur));
    const int step = LineStep();
    const NarrowedLines section = PileListSectionLines(i);
    for (std::size_t line = 0; line < section.lines.size(); ++line)
        if (!section.lines[line].empty())
            TextAt(left + 221, top + static_cast<int>(line) * step, section.lines[line]);
    if (section.previous)
        dc.selectFont(*section.previous);
    if (pile->nTypeSection == 0)
        TextAt(left + 362, top, Num("%.3g", B));
    else if (pile->nTypeSection == 1 || pile->nTypeSection == 2)
        TextAt(left + 362, top, FillNum("%.3gx%.3g", {B, Finite(pile->dL)}));
    TextAt(left + 400, top, Num("%.4g", Finite(pile->dEyCourtTerme)));
    TextAt(left + 480, top, Num("%.4g", Finite(pile->dEyLongTerme)));
    TextAt(left + 560, top, Num("%.4g", Finite(pile->dIw)));
    TextAt(left + 620, top, Num("%.4g", Finite(pile->dIv)));
    TextAt(left + 680, top, Num("%.4g", Finite(pile->dIt)));
}

void ResultSheetPainter::DrawPileGroupLoadCase(const std::string& label, int caseIndex, int& yy, int& page, int kind,
                                               bool warning)
{
    const CGroupePieux& g = project.GroupePieux;
    const int X = x, Y = y;
    const int piles = std::max(0, g.nNbPieux);
    const auto c = static_cast<std::size_t>(caseIndex);
    static const CResultatsGroupePieux kNoResults;
    const bool computed = c < res.vResultatsGroupePieux.size();
    const CResultatsGroupePieux& r = computed ? res.vResultatsGroupePieux[c] : kNoResults;
    const CTorseur torsor = c < g.vTorseurs.size() ? g.vTorseurs[c] : CTorseur();
    // A frame across the page round the block, closed at the bottom of a page's body where the block
    // goes on to the next page.
    PageFlow flow(Y, yy, page, kFramedBodyBottom, 12, [&](int top, int bottom) {
        Pen(0);
        Frame(X + 10, top, X + 740, bottom);
    });
    auto title = [&] {
        Font(0);
        Colour(0);
        dc.setTextAlign(kUpdate);
        dc.moveTo(X + 15, yy);
        dc.textOut(0, 0, platform::FormatChecked(GetText(32038), label));
        Font(27);
        dc.textOut(0, 0, FillNum(GetText(32083), {Finite(torsor.dFx), Finite(torsor.dFy), Finite(torsor.dFz),
                                                  Finite(torsor.dMx), Finite(torsor.dMy), Finite(torsor.dMz)}));
        dc.setTextAlign(kLeftTop);
    };
    auto caption = [&](int id) {
        Font(0);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(X + 15, yy, platform::FormatChecked(GetText(id), label));
    };
    // The rows of a table: a row that does not fit goes to the next page under the table's caption
    // and header again. The last row of the block keeps room for the block's closing below it.
    auto rows = [&](const std::function<void()>& repeatCaption, const std::function<void()>& header, int headerStep,
                    const std::function<void(std::size_t)>& row, bool closesBlock = false) {
        for (int i = 0; i < piles; ++i) {
            if (flow.KeepTogether(closesBlock && i + 1 == piles ? kClosingRow : kRow)) {
                repeatCaption();
                yy += 22;
                header();
                yy += headerStep;
            }
            Font(27);
            Colour(0);
            dc.setTextAlign(kLeftTop);
            TextAt(X + 15, yy, platform::FormatChecked("%d", i + 1));
            row(static_cast<std::size_t>(i));
            yy += kRow;
        }
    };
    auto cell = [&](int offset, const std::string& text) { TextAt(X + 15 + offset, yy, text); };

    // 1.-3. Title, warning, with the stiffness table's header and first row under them; a block starts
    // with at least kBlockLeastRoom below it.
    flow.KeepTogether(std::max(kBlockLeastRoom, kCaption + (warning ? kCaption : 0) + kRow + kRow));
    flow.OpenFrame(yy);
    title();
    if (warning) {
        yy += 22;
        Font(26);
        Colour(5);
        dc.setTextAlign(kLeftTop);
        TextAt(X + 15, yy, GetText(32103));
        Font(0);
        Colour(0);
    }

    // 4.-5. Table 1: head stiffnesses.
    yy += 22;
    DrawHeadStiffnessHeader(yy, X + 15);
    yy += 15;
    const std::vector<std::vector<double>>* stiffness =
        c < res.vvvRaideursTete.size() ? &res.vvvRaideursTete[c] : nullptr;
    static constexpr int kStiffnessOffsets[] = {50, 119, 188, 257, 326, 395, 464, 533, 606, 671};
    rows(title, [&] { DrawHeadStiffnessHeader(yy, X + 15); }, 15, [&](std::size_t i) {
        const std::vector<double>* terms = stiffness && i < stiffness->size() ? &(*stiffness)[i] : nullptr;
        // Each term ends a few units before the next column, the last one before the frame (at
        // X + 740), which a long term touched.
        for (std::size_t t = 0; t < 10; ++t) {
            const int end = t + 1 < 10 ? kStiffnessOffsets[t + 1] - 4 : 740 - 15 - 5;
            TextWithin(X + 15 + kStiffnessOffsets[t], yy, StiffnessText("%.4g", terms, t), end - kStiffnessOffsets[t]);
        }
    });

    // 6.-8. Cap displacement: its caption and its line, with room for the matrix's caption below.
    yy -= 7;
    flow.GapThenKeep(kRow, 60);
    caption(32039);
    yy += 22;
    dc.setTextAlign(kUpdate);
    auto group = [&](int gx, const char* symbol, const std::string& name, const std::string& value,
                     const std::string& unit) {
        dc.moveTo(X + gx, yy);
        if (symbol != nullptr) {
            Font(34);
            dc.textOut(0, 0, symbol);
        }
        Font(30);
        dc.textOut(0, 0, name);
        Font(27);
        dc.textOut(0, 0, value);
        Font(30);
        dc.textOut(0, 0, unit);
    };
    const std::string mm = GetText(36137);
    // A case without results shows "-" for the cap, not a displacement of 0.
    auto capped = [&](double v) { return computed ? Finite(v) : std::nullopt; };
    group(49, nullptr, "X = ", Num("%.3g ", Times(capped(r.dDeplacementGroupe1), 1000)), mm);
    group(155, nullptr, "Y = ", Num("%.3g ", Times(capped(r.dDeplacementGroupe2), 1000)), mm);
    group(271, nullptr, "Z = ", Num("%.3g ", Times(capped(r.dDeplacementGroupe3), 1000)), mm);
    auto degrees = [&](double radians) {
        return computed ? Finite(RoundToDecimals(radians * kDegrees, 6)) : std::nullopt;
    };
    group(387, "a", "x = ", Num("%.3g", degrees(r.dDeplacementGroupe4)), " °");
    group(503, "a", "y = ", Num("%.3g", degrees(r.dDeplacementGroupe5)), " °");
    group(619, "a", "z = ", Num("%.3g", degrees(r.dDeplacementGroupe6)), " °");
    dc.setTextAlign(kLeftTop);
    yy += 7;

    // 9. The stiffness system of the cap, load vector = matrix . displacements: a block that is not
    // cut, its caption and six rows.
    flow.GapThenKeep(kRow, 135);
    caption(32066);
    Font(27);
    yy += 26;
    const int y0 = yy;
    static constexpr int kRowOffsets[] = {0, 18, 37, 56, 75, 93};
    for (int k = 0; k < 6; ++k)
        TextAt(X + 130, y0 + kRowOffsets[k], GetText(32008 + k));
    TextAt(X + 625, y0, "X");
    TextAt(X + 625, y0 + 18, "Y");
    TextAt(X + 625, y0 + 37, "Z");
    dc.setTextAlign(kUpdate);
    for (int k = 0; k < 3; ++k) {
        dc.moveTo(X + 625, y0 + kRowOffsets[3 + k]);
        Font(33);
        dc.textOut(0, 0, "a");
        Font(27);
        dc.textOut(0, 0, k == 0 ? "x" : k == 1 ? "y" : "z");
    }
    const int yTop = y0 - 5;
    dc.setTextAlign(kRightTop);
    for (std::size_t row = 0; row < 6; ++row) {
        const std::vector<double>* line = row < r.vvRaideurGroupe.size() ? &r.vvRaideurGroupe[row] : nullptr;
        for (std::size_t j = 0; j < 6; ++j)
            TextAt(X + 240 + 70 * static_cast<int>(j), y0 + 18 * static_cast<int>(row), StiffnessText("%.5g", line, j));
    }
    const int yEnd = y0 + 108;
    Pen(0);
    dc.setTextAlign(kCentreTop);
    const int ym = (yTop + yEnd) / 2 - 5;
    TextAt(X + 160, ym, "=");
    TextAt(X + 605, ym, ".");
    auto bracket = [&](int upright, int end) {
        dc.moveTo(end, yTop);
        dc.lineTo(upright, yTop);
        dc.lineTo(upright, yEnd);
        dc.lineTo(end, yEnd);
    };
    bracket(X + 120, X + 130);
    bracket(X + 150, X + 140);
    bracket(X + 170, X + 180);
    bracket(X + 595, X + 585);
    bracket(X + 615, X + 625);
    bracket(X + 645, X + 635);
    dc.setTextAlign(kLeftTop);
    yy = yEnd;

    // 10. Table 4: head displacements, rotations and torsors in the pile's axes.
    auto headHeader = [&] { DrawPileHeadResultsHeader(yy, X + 15); };
    flow.GapThenKeep(kRow, kCaption + kHeader + kRow);
    caption(32040);
    yy += 22;
    headHeader();
    yy += 30;
    rows([&] { caption(32040); }, headHeader, 30, [&](std::size_t i) {
        cell(44, Num("%.3g", Times(At(r.vDeplacementTete1, i), 1000)));
        cell(92, Num("%.3g", Times(At(r.vDeplacementTete2, i), 1000)));
        cell(150, Num("%.3g", Times(At(r.vDeplacementTete3, i), 1000)));
        cell(208, Num("%.2g", Times(At(r.vDeplacementTete4, i), kDegrees)));
        cell(266, Num("%.2g", Times(At(r.vDeplacementTete5, i), kDegrees)));
        cell(324, Num("%.2g", Times(At(r.vDeplacementTete6, i), kDegrees)));
        const CTorseur* t = i < r.vTorseursTete.size() ? &r.vTorseursTete[i] : nullptr;
        const double components[6] = {t ? t->dFx : 0, t ? t->dFy : 0, t ? t->dFz : 0,
                                       t ? t->dMx : 0, t ? t->dMy : 0, t ? t->dMz : 0};
        for (int k = 0; k < 6; ++k)
            cell(382 + 58 * k, Num("%.0f", t ? Finite(components[k]) : std::nullopt));
    });

    // 11.-14. Tables 5 and 6: extremes along the piles in the first and the second lateral direction.
    struct Extremes {
        const std::vector<std::vector<double>>&zMoment, &moment, &shearAtMoment, &zShear, &shear, &momentAtShear,
            &zDisplacement, &displacement;
    };
    const Extremes dir1{res.vvProfMaxDeplacementW, res.vvMaxDeplacementW, res.vvMomentVAuMaxDeplacementW,
                        res.vvProfMaxMomentV,      res.vvMaxMomentV,      res.vvDeplacementWAuMaxMomentV,
                        res.vvProfMaxRotationV,    res.vvMaxRotationV};
    const Extremes dir2{res.vvProfMaxDeplacementV, res.vvMaxDeplacementV, res.vvMomentWAuMaxDeplacementV,
                        res.vvProfMaxMomentW,      res.vvMaxMomentW,      res.vvDeplacementVAuMaxMomentW,
                        res.vvProfMaxRotationW,    res.vvMaxRotationW};
    auto lateralTable = [&](int captionId, const Extremes& e) {
        yy -= 7;
        flow.GapThenKeep(kRow, kCaption + kHeader + kRow);
        auto header = [&] { DrawLateralResultsHeader(yy, X + 15); };
        caption(captionId);
        yy += 22;
        header();
        yy += 30;
        rows([&] { caption(captionId); }, header, 30, [&](std::size_t i) {
            cell(44, Num("%.3g", At2(e.zMoment, c, i)));
            cell(122, Num("%.0f", At2(e.moment, c, i)));
            cell(200, Num("%.0f", At2(e.shearAtMoment, c, i)));
            cell(267, Num("%.3g", At2(e.zShear, c, i)));
            cell(334, Num("%.0f", At2(e.shear, c, i)));
            cell(401, Num("%.0f", At2(e.momentAtShear, c, i)));
            cell(468, Num("%.3g", At2(e.zDisplacement, c, i)));
            cell(535, Num("%.3g", Times(At2(e.displacement, c, i), 1000)));
        });
    };
    lateralTable(32041, dir1);
    lateralTable(32042, dir2);

    // 15.-16. Table 7: axial resistances of each pile for the limit state of the case and the
    // extremes of the resultant of both directions.
    yy -= 7;
    flow.GapThenKeep(kRow, kCaption + kHeader + (piles == 1 ? kClosingRow : kRow));
    auto combinedHeader = [&] { DrawCombinedResultsHeader(yy, X + 15, kind); };
    caption(32043);
    yy += 22;
    combinedHeader();
    yy += 30;
    // The group's limit-state codes: 0 and 1 quasi-permanent, 2 characteristic, 3 fundamental, 4
    // accidental, 5 seismic. A value the standard does not give shows "-".
    static constexpr PileDesignState kStates[] = {PileDesignState::QuasiPermanent, PileDesignState::QuasiPermanent,
                                                   PileDesignState::Characteristic, PileDesignState::Fundamental,
                                                   PileDesignState::Accidental,     PileDesignState::Seismic};
    auto resistance = [&](const std::vector<std::vector<double>>& values, std::size_t i, bool compression) {
        if (kind >= 0 && kind <= 5 && !PileDesignValueGiven(project.ConfigSortie.g_standard, kStates[kind], compression))
            return std::string("-");
        return Num("%.0f", Times(At2(values, c, i), 1000));
    };
    rows([&] { caption(32043); }, combinedHeader, 30, [&](std::size_t i) {
        cell(44, resistance(res.vvRcPieuCas, i, true));
        cell(122, resistance(res.vvRtPieuCas, i, false));
        cell(200, Num("%.3g", At2(res.vvProfMaxDeplacementNorme, c, i)));
        cell(267, Num("%.0f", At2(res.vvMaxDeplacementNorme, c, i)));
        cell(334, Num("%.0f", At2(res.vvMomentNormeAuMaxDeplacement, c, i)));
        cell(401, Num("%.3g", At2(res.vvProfMaxMomentNorme, c, i)));
        cell(468, Num("%.0f", At2(res.vvMaxMomentNorme, c, i)));
        cell(535, Num("%.0f", At2(res.vvDeplacementNormeAuMaxMoment, c, i)));
        cell(602, Num("%.3g", At2(res.vvProfMaxRotationNorme, c, i)));
        cell(669, Num("%.3g", Times(At2(res.vvMaxRotationNorme, c, i), 1000)));
    }, true);

    // 17. Closing.
    yy += kClosingRow - kRow;
    flow.EndFrame(yy);
    yy += 7;
}

void ResultSheetPainter::DrawHeadStiffnessHeader(int top, int left)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(left, top, GetText(32028));
    struct Label {
        int offset;
        const char* name;
        const char* symbol;
        const char* index;
    };
    static constexpr Label kLabels[] = {
        {50, "Pu/", "d", "u"},  {119, "Pv/", "d", "v"}, {188, "P'v/", "q", "w"}, {257, "Pw/", "d", "w"},
        {326, "P'w/", "q", "v"}, {395, "", "W", "G'J/L"}, {464, "M'v/", "d", "w"}, {533, "Mv/", "q", "v"},
        {606, "M'w/", "d", "v"}, {671, "Mw/", "q", "w"},
    };
    dc.setTextAlign(kUpdate);
    for (const Label& l : kLabels) {
        dc.moveTo(left + l.offset, top);
        if (*l.name != '\0') {
            Font(30);
            dc.textOut(0, 0, l.name);
        }
        Font(34);
        dc.textOut(0, 0, l.symbol);
        Font(30);
        dc.textOut(0, 0, l.index);
    }
    dc.setTextAlign(kLeftTop);
}

void ResultSheetPainter::DrawPileHeadResultsHeader(int top, int left)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    // Each heading within its column, fitted where a language makes it longer; the pile's number on the
    // second row too, which has no unit ("Pilote" over "n.º").
    TextWithinLines(left, top, GetText(32028), 44 - 3, 2);
    for (int k = 0; k < 3; ++k) {
        const int at = k == 0 ? 44 : k == 1 ? 92 : 150, next = k == 0 ? 92 : k == 1 ? 150 : 208;
        TextWithin(left + at, top, GetText(32050 + k), next - at - 3);
        TextWithin(left + at, top + 15, GetText(32059), next - at - 3);
    }
    dc.setTextAlign(kUpdate);
    for (int k = 0; k < 3; ++k) {
        dc.moveTo(left + 208 + 58 * k, top);
        Font(34);
        dc.textOut(0, 0, "a");
        Font(30);
        dc.textOut(0, 0, k == 0 ? "u" : k == 1 ? "v" : "w");
    }
    dc.setTextAlign(kLeftTop);
    for (int k = 0; k < 3; ++k) {
        TextWithin(left + 208 + 58 * k, top + 15, GetText(32060), 58 - 3);
        TextWithin(left + 382 + 58 * k, top, GetText(32053 + k), 58 - 3);
        TextWithin(left + 382 + 58 * k, top + 15, GetText(32061), 58 - 3);
        const int room = std::min(58, kHeadingsRight - 556 - 58 * k) - 3;
        TextWithin(left + 556 + 58 * k, top, GetText(32056 + k), room);
        TextWithin(left + 556 + 58 * k, top + 15, GetText(32062), room);
    }
}

void ResultSheetPainter::DrawLateralResultsHeader(int top, int left)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    static constexpr int kOffsets[] = {0, 44, 122, 200, 267, 334, 401, 468, 535};
    static constexpr int kFirst[] = {32028, 32044, 32045, 32046, 32044, 32047, 32048, 32044, 32049};
    static constexpr int kSecond[] = {0, 32063, 32062, 32061, 32063, 32061, 32062, 32063, 32059};
    for (std::size_t k = 0; k < 9; ++k) {
        const int room = (k + 1 < 9 ? kOffsets[k + 1] : kHeadingsRight) - kOffsets[k] - 3;
        TextWithinLines(left + kOffsets[k], top, GetText(kFirst[k]), room, kSecond[k] != 0 ? 1 : 2);
        if (kSecond[k] != 0)
            TextWithin(left + kOffsets[k], top + 15, GetText(kSecond[k]), room);
    }
}

void ResultSheetPainter::DrawCombinedResultsHeader(int top, int left, int kind)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    int compression = 32064, tension = 32065;
    if (project.ConfigSortie.g_standard == kStandardNf) {
        // The serviceability kinds (0 to 2) check against the creep resistances.
        const bool sls = kind >= 0 && kind <= 2;
        compression = sls ? 32092 : 32094;
        tension = sls ? 32093 : 32095;
    }
    static constexpr int kOffsets[] = {0, 44, 122, 200, 267, 334, 401, 468, 535, 602, 669};
    const int first[] = {32028, compression, tension, 32044, 32045, 32046, 32044, 32047, 32048, 32044, 32049};
    static constexpr int kSecond[] = {0, 32061, 32061, 32063, 32062, 32061, 32063, 32061, 32062, 32063, 32059};
    for (std::size_t k = 0; k < 11; ++k) {
        const int room = (k + 1 < 11 ? kOffsets[k + 1] : kHeadingsRight) - kOffsets[k] - 3;
        TextWithinLines(left + kOffsets[k], top, GetText(first[k]), room, kSecond[k] != 0 ? 1 : 2);
        if (kSecond[k] != 0)
            TextWithin(left + kOffsets[k], top + 15, GetText(kSecond[k]), room);
    }
}

} // namespace resultsheet
