// The lower part of the shallow page: the bearing-capacity section, the per-load-case
// verification sections, the settlement section and the raft stiffness page.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/PageFlow.h"

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/CurveColour.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Lays out the case tables of the shallow page over as many pages as they need, the diagram page
// of a varied raft, and a fixed settlement panel. DrawVerificationSections chooses its sections
// from the standard, the test kind and the method flags, moves a cursor of yy and page down them,
// and stores the page count in res.nNbPages. DrawRaftStiffnessSection takes that count to find its
// own page and then raises it, so it has to run afterwards: in the other order its page would be
// overwritten in the count. DrawSettlementSection uses no page cursor; it fills a frame at a fixed
// place from the first entries of the result vectors.
constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
// With UpdateCP each textOut goes on where the previous one ended, which is how a line mixes the
// Symbol face with the text font.
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

// The places down the sections (logical units): the space above a section, a line of its title or of
// the headings over its table, a table row of one line; and the least room a section starts with: 82
// units above the body's usual end at 960 (its space, title, a header and a row), 15 above the title block.
constexpr int kSectionSpace = 22;
constexpr int kSectionLine = 22;
constexpr int kRowHeight = 15;
constexpr int kSectionLeastRoom = 82 + (kTitleBlockTop - kBodyBottom);

// Whether the current c-phi sounding's first point has a positive friction angle (column 2).
bool FirstPointHasFrictionAngle(const CProjet& project)
{
    const auto& list = project.DonneesGenerales.GetSoundings(4);
    const int cur = project.currentSounding[4];
    // No selected sounding, an empty list and an index past its end are all treated as no friction
    // angle.
    if (cur < 0 || static_cast<std::size_t>(cur) >= list.size())
        return false;
    const CValPressio& s = list[static_cast<std::size_t>(cur)];
    // An angle of exactly 0 counts as none, which makes the bearing section print its short line
    // of factors.
    return !s.vValeur2.empty() && s.vValeur2[0] > 0;
}

} // namespace

// The sections share one pattern: decide whether to draw, then sectionStart, title, an optional
// line of headings, and the table. The order matters because sectionStart may move yy to another
// page, and nothing of the section may be drawn before that.
void ResultSheetPainter::DrawVerificationSections(int yStart)
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CFondation& fnd = project.Fondation;
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int std_ = cfg.g_standard;
    const int test = cfg.g_testKind;
    const int n = static_cast<int>(fnd.vEtatLimite.size());
    // A case without a stored situation becomes -1 and so counts as non-seismic; the seismic
    // situation is 5.
    auto situation = [&](int i) { return static_cast<int>(At(fnd.vSituation, static_cast<std::size_t>(i)).value_or(-1)); };

    // This pair is the cursor that the lambdas below capture by reference, so each of them starts
    // where the previous one stopped.
    int yy = yStart;
    int page = 1;
    // The footing's pages have no frame round their sections: they end above the title block.
    PageFlow flow(y, yy, page, kTitleBlockTop, 10);
    // The rows of the cases that `include` keeps.
    auto rowsOf = [&](const std::function<bool(int)>& include) {
        // The entries are indices of load cases in their stored order, not positions in the table,
        // and are passed on as such to the row functions.
        std::vector<int> rows;
        for (int i = 0; i < n; ++i)
            if (include(i))
                rows.push_back(i);
        return rows;
    };
    // The start of a section after the first: a space, then its title, `headings` lines of headings
    // over the table, the table's header and its first row, all on one page, or all at the top of the
    // next; with at least kSectionLeastRoom below, as the sections of a page have always started.
    bool first = true;
    auto sectionStart = [&](int headings, int kind, int w, const std::function<bool(int)>& include) {
        // The first section begins exactly at yStart, with no space above it and no check of the
        // room left.
        if (first) {
            first = false;
            return;
        }
        // Heights are taken with the fonts that table uses for drawing, 30 for the header and 27
        // for the rows. With another font selected, the room reserved might not match the room
        // taken.
        Font(30);
        // With one line of headings, a header 40 high and a first row of 15, the need is 22 + 22 x
        // 2 + 40 + 15 = 121 units.
        int need = kSectionSpace + kSectionLine * (1 + headings) + LoadCaseTableHeaderHeight(w, kind);
        Font(27);
        const std::vector<int> rows = rowsOf(include);
        // Without a case to print, one plain row is still reserved; rows.front() must not be
        // called on an empty list.
        need += rows.empty() ? kRowHeight : LoadCaseTableRowHeight(w, kind, rows.front());
        // When the section has been moved to a new page it starts at the top, so the space above
        // it is added only if it stays on this page.
        if (!flow.KeepTogether(std::max(kSectionLeastRoom, need)))
            yy += kSectionSpace;
    };
    auto title = [&](const std::string& text) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(x + 10, yy, text);
    };
    // Header at yy, then the rows of the cases that `include` keeps; yy is left on the last row (where
    // it would stand were that row one line tall, its own extra lines below).
    auto table = [&](int kind, int w, const std::function<bool(int)>& include) {
        Font(30);
        const int header = LoadCaseTableHeaderHeight(w, kind);
        // Index -1 asks for the header row; indices from 0 up are load cases.
        DrawLoadCaseTableRow(yy, w, header, kind, -1);
        yy = static_cast<int>(yy + header + 0.5);
        Font(27);
        Colour(0);
        const std::vector<int> rows = rowsOf(include);
        for (std::size_t r = 0; r < rows.size(); ++r) {
            const int height = LoadCaseTableRowHeight(w, kind, rows[r]);
            DrawLoadCaseTableRow(yy, w, height, kind, rows[r]);
            // The height of the next row is passed as well, so that a page break can be decided
            // before that row is drawn. After the last row yy grows only by what exceeds 15: a row
            // of 40 adds 25. The 22 units of kSectionSpace then cover that last 15 and leave 7
            // clear.
            if (r + 1 < rows.size())
                AdvanceLoadCaseTableRow(yy, page, height, w, kind, LoadCaseTableRowHeight(w, kind, rows[r + 1]));
            else
                yy += height - 15;
        }
    };
    // The headings over groups of columns, from `offset` after the table's left edge; they narrow
    // with the table's columns (kind and width unit w) when these narrow to the page.
    auto headingCells = [&](double offset, const std::vector<std::pair<double, std::string>>& cells, int kind, int w) {
        // The caller gives nominal widths, and the edges drawn come from the table itself. The
        // kind and w passed here must therefore be those of the table that follows.
        Font(30);
        Pen(0);
        dc.setTextAlign(kLeftTop);
        // Each heading's edges on the table's column edges nearest to them, so that it ends where its
        // columns do whatever the table's narrowing.
        const std::vector<std::pair<double, int>> edges = LoadCaseTableEdges(w, kind);
        // Compares with the nominal position of an edge (first) and returns its place on the page
        // (second). On a tie the earlier edge stays, since the test is strict, and the list must
        // hold at least one edge.
        auto edge = [&](double at) {
            std::pair<double, int> best = edges.front();
            for (const auto& e : edges)
                if (std::fabs(e.first - at) < std::fabs(best.first - at))
                    best = e;
            return x + 10 + best.second;
        };
        const int x1 = edge(offset);
        // The running position adds up the nominal widths, not the snapped ones, so the rounding
        // of one heading is not carried into the next. From 228.5 with a width of 175.5, the right
        // side is looked up at 404.
        double at = offset;
        int cx = x1;
        for (const auto& [width, caption] : cells) {
            const int ix = cx;
            at += width;
            cx = edge(at);
            dc.moveTo(ix, yy);
            dc.lineTo(ix, yy + 22);
            // The 7 units are the inset of 5 on the left and 2 on the right. If the caption needed
            // another font, the former one is put back afterwards, so that the next caption starts
            // from the normal size.
            const std::optional<platform::Font> previous = FitTo(caption, cx - ix - 7);
            TextAt(ix + 5, yy + 4, caption);
            if (previous)
                dc.selectFont(*previous);
        }
        dc.selectBrush(platform::Brush::hollow());
        // The line runs up the left side, along the top and down the right side. The bottom stays
        // open because the table's header comes directly under it.
        const platform::Point frame[] = {{x1, yy + 22}, {x1, yy}, {cx, yy}, {cx, yy + 22}};
        dc.polyline(frame);
        yy = static_cast<int>(yy + 22.5);
    };

    // 1. Load cases.
    int nOrdinary = 0, nEC8 = 0, nCNJOG = 0;
    // A seismic case enters at most one counter. The NF EN 1998-5 flag takes it first, then the
    // pseudo-static flag, which makes it an ordinary case, and the CNJOG flag has it only when
    // both others are off.
    for (int i = 0; i < n; ++i) {
        if (situation(i) != 5 || (!cfg.bCpSemPressioSeismeNFEN19985 && cfg.bCpSemPressioSeismePseudoStatique))
            ++nOrdinary;
        if (situation(i) == 5 && cfg.bCpSemPressioSeismeNFEN19985)
            ++nEC8;
        if (situation(i) == 5 && !cfg.bCpSemPressioSeismeNFEN19985 && !cfg.bCpSemPressioSeismePseudoStatique &&
            cfg.bCpSemPressioSeismeCNJOG)
            ++nCNJOG;
    }
    const auto everyCase = [](int) { return true; };
    // The kind and width unit given to sectionStart must be the ones given to table, since the
    // room is reserved from them. Here they are kind 0 and unit 47, with no heading line.
    sectionStart(0, 0, 47, everyCase);
    title(GetText(36980));
    // The cast drops the half, so a title takes 22 units, the kSectionLine that sectionStart has
    // counted for it.
    yy = static_cast<int>(yy + 22.5);
    table(0, 47, everyCase);

    // 2. Bearing capacity.
    bool bearing = false;
    // For tests 2 and 3 the method flags decide alone, whatever the standard; the tests below also
    // look at the standard.
    if (test == 2)
        bearing = cfg.bCpSemSPTMeyerhoff || cfg.bCpSemSPTMeyerhoffRad;
    else if (test == 3)
        bearing = cfg.bCpSemPenetroDynMeyerhoff || cfg.bCpSemPenetroDynMeyerhoffRad;
    else if (test == 0 || test == 1 || test == 4) {
        // Each test has its own flag here. For test 4 it opens the section under standards other
        // than 10, and for tests 0 and 1 under standard 3. Under standard 10 the sliding and
        // overturning flags will also do, but at least one ordinary case is needed.
        const bool methodFlag = test == 1 ? cfg.bCpSemPenetroStatFasc62 : test == 0 ? cfg.bCpSemPressioFasc62 : cfg.bCpSemTradDTU;
        if (test == 4 ? (methodFlag && std_ != 10) : (methodFlag && std_ == 3))
            bearing = true;
        else if (std_ == 10)
            bearing = nOrdinary > 0 && (cfg.bCpSemPressioGlissement || cfg.bCpSemPressioRenversement || methodFlag);
        if (!bearing && std_ == 5)
            bearing = cfg.bCpSemPressioDTU || cfg.bCpSemPenetroStatDTU;
    }
    // Under standard 10 the seismic cases leave this table unless the pseudo-static check is on;
    // sections 4 and 5 are the ones that list them.
    const bool skipSeismic = !cfg.bCpSemPressioSeismePseudoStatique && std_ == 10 && (test == 0 || test == 1 || test == 4);
    // The same filter goes to sectionStart and to table, so the row whose height is reserved is
    // the row that is printed first.
    const auto bearingCase = [&](int i) { return !(skipSeismic && situation(i) == 5); };
    if (bearing) {
        // Tests 2, 3 and 4 put one line between title and table, either column headings or the
        // bearing factors. The count given here has to follow the branches below.
        sectionStart(test == 4 || test == 2 || test == 3 ? 1 : 0, 1, 54, bearingCase);
        std::string t = GetText(36991);
        if (test == 2)
            t += " " + GetText(36992);
        else if (test == 3) // Meyerhof's method on the blow counts of a dynamic penetrometer, not an SPT
            t += " " + GetText(47001);
        else if (std_ == 3)
            t += " " + GetText(36993);
        else if (std_ == 10)
            t += " " + GetText(36994);
        else if (std_ == 5)
            t += " " + GetText(36995);
        title(t);
        yy = static_cast<int>(yy + 22.5);
        const CFeuilleResultat& r = res;
        if (test == 4) {
            Font(28);
            dc.setTextAlign(kLeftTop);
            std::string line;
            // Under standard 10 the full set of factors is shown only when the first point of the
            // sounding has a friction angle; otherwise the line gives dBc alone. Other standards
            // use dNgammaDTU and have no dB factors to show.
            if (std_ == 10 && FirstPointHasFrictionAngle(project))
                line = FillNum(GetText(36998), {Finite(r.dNc), Finite(r.dBc), Finite(r.dNq), Finite(r.dBq), Finite(r.dNgammaEC7),
                                       Finite(r.dBgamma), Finite(r.dGammaSol)});
            else if (std_ == 10)
                line = FillNum(GetText(36999), {Finite(r.dBc)});
            else
                line = FillNum(GetText(37000), {Finite(r.dNc), Finite(r.dNq), Finite(r.dNgammaDTU), Finite(r.dGammaSol)});
            TextAt(x + 25, yy + 4, line);
            yy = static_cast<int>(yy + 22.5);
        } else if (test == 2 || test == 3) {
            // One heading per chosen method, each 175.5 wide. With only the second method chosen,
            // its heading moves to the first place.
            std::vector<std::pair<double, std::string>> cells;
            if (test == 2 ? cfg.bCpSemSPTMeyerhoff : cfg.bCpSemPenetroDynMeyerhoff)
                cells.emplace_back(175.5, GetText(36996));
            if (test == 2 ? cfg.bCpSemSPTMeyerhoffRad : cfg.bCpSemPenetroDynMeyerhoffRad)
                cells.emplace_back(175.5, GetText(36997));
            headingCells(229.5 - 1, cells, 1, 54);
        }
        table(1, 54, bearingCase);
    }

    // 3. DTU c-phi bearing of the dynamic penetrometer.
    if (test == 3 && cfg.bCpSemPenetroDynDTU) {
        // This table can follow the Meyerhof one, as test 3 may have both methods on. Its headings
        // are three equal groups for the mean, the lowest and the highest friction angle.
        sectionStart(1, 2, 54, everyCase);
        title(GetText(36991) + " " + GetText(47002));
        yy = static_cast<int>(yy + 22.5);
        headingCells(229.5 - 1,
                     {{161, FillNum("\u03C6 = %.3g \u00B0", {Finite(res.dPhiMoyen)})},
                      {161, FillNum("\u03C6 min = %.3g \u00B0", {Finite(res.dPhiMin)})},
                      {161, FillNum("\u03C6 max = %.3g \u00B0", {Finite(res.dPhiMax)})}},
                     2, 54);
        table(2, 54, everyCase);
    }

    // 4. Seismic check by the CNJOG note.
    const bool seismicKinds = std_ == 10 && (test == 0 || test == 1 || test == 4);
    const auto seismicCase = [&](int i) { return situation(i) == 5; };
    // The width unit is that of the table above: 54 after a bearing section, 47 after the load
    // cases alone. This section and the next exclude each other, because nCNJOG counts cases only
    // with the NF EN 1998-5 flag off and nEC8 only with it on.
    if (nCNJOG > 0 && cfg.bCpSemPressioSeismeCNJOG && seismicKinds) {
        sectionStart(0, 7, bearing ? 54 : 47, seismicCase);
        title(GetText(48328));
        yy = static_cast<int>(yy + 22.5);
        table(7, bearing ? 54 : 47, seismicCase);
    }
    // 5. Seismic check by NF EN 1998-5.
    if (seismicKinds && nEC8 > 0 && cfg.bCpSemPressioSeismeNFEN19985) {
        sectionStart(0, 5, 54, seismicCase);
        title(GetText(37010));
        yy = static_cast<int>(yy + 22.5);
        table(5, 54, seismicCase);
    }

    // 6. Settlements.
    bool settlement = false;
    // Tests 2 and 3 share the same four flags. For test 1 the older Schmertmann method is left out
    // under standard 10, and the Young method is accepted only there.
    if (test == 2 || test == 3)
        settlement = cfg.bTassSemPenetroDynBurland || cfg.bTassSemPenetroDynTP || cfg.bTassSemPenetroDynPB ||
                     cfg.bTassSemPenetroDynAlpan;
    else if (test == 1)
        settlement = cfg.bTassSemPenetroStatSchmertmannModif || (cfg.bTassSemPenetroStatSchmertmann && std_ != 10) ||
                     (cfg.bTassSemPressioYoung && std_ == 10);
    else if (test == 0)
        settlement = cfg.bTassSemPressioFasc62 || (std_ == 10 && (cfg.bTassSemPressioRaideur || cfg.bTassSemPressioYoung));
    bool stop = test == 0 && (std_ == 3 || std_ == 5) && !cfg.bTassSemPressioFasc62;
    if (settlement) {
        // One heading line for tests 1, 2 and 3, which name their methods over the columns; test 0
        // says it in the title instead.
        sectionStart(test == 1 || test == 2 || test == 3 ? 1 : 0, 3, 65, everyCase);
        std::string t = GetText(37003);
        if (test == 0 && std_ == 3)
            t += " " + GetText(37004);
        else if (test == 0 && std_ == 10)
            t += " " + GetText(37005);
        else if (test == 0 && std_ == 5)
            t += " " + GetText(37006);
        title(t);
        yy = static_cast<int>(yy + 22.5);
        if (test == 1) {
            std::vector<std::pair<double, std::string>> cells;
            // With both methods on, the headings run from 97.5 to 317.5 and on to 686. Under
            // standard 10 there is a single heading, 485 wide for shapes 0 and 1 and 448 for the
            // others.
            if (std_ != 10) {
                if (cfg.bTassSemPenetroStatSchmertmann)
                    cells.emplace_back(220, "Schmertmann 1970");
                if (cfg.bTassSemPenetroStatSchmertmannModif)
                    cells.emplace_back(368.5, GetText(48334));
            } else {
                cells.emplace_back(fnd.nForme == 0 || fnd.nForme == 1 ? 485 : 448, "Schmertmann NF P 94-261");
            }
            headingCells(97.5, cells, 3, 65);
        } else if (test == 2 || test == 3) {
            // Headings are added only for the methods that are on, in this fixed order, so those
            // after a missing one close up to the left. With all four they span 526.5 units.
            std::vector<std::pair<double, std::string>> cells;
            if (cfg.bTassSemPenetroDynBurland)
                cells.emplace_back(175.5, "Burland");
            if (cfg.bTassSemPenetroDynTP)
                cells.emplace_back(136.5, "Terzaghi & Peck");
            if (cfg.bTassSemPenetroDynPB)
                cells.emplace_back(136.5, "Peck & Bazaraa");
            if (cfg.bTassSemPenetroDynAlpan)
                cells.emplace_back(78, "Alpan");
            headingCells(211.25 - 1, cells, 3, 65);
        }
        table(3, 65, everyCase);
    }

    if (!stop) {
        // 7. Stiffness.
        if (std_ == 10 && dg.dModuleSousFondation > 0 && dg.dPoissonSousFondation > 0 && cfg.bTassSemPressioRaideur) {
            sectionStart(0, 4, 75, everyCase);
            title(GetText(37007));
            yy = static_cast<int>(yy + 22.5);
            table(4, 75, everyCase);
        }
        // 8. Raft stiffness of one raft (the curves have their own page otherwise).
        if (std_ == 10 && (test == 0 || test == 1) && fnd.bRadier && !fnd.bVarierModuleRadier && !fnd.bVarierEpaisseurRadier) {
            // The raft gives one result for the whole footing, so the table shows the row of case
            // 0 and no other.
            const auto firstCase = [](int i) { return i == 0; };
            sectionStart(0, 6, 75, firstCase);
            title(GetText(37009));
            yy = static_cast<int>(yy + 22.5);
            table(6, 75, firstCase);
        }
    }
    // Overwrites any earlier count. DrawRaftStiffnessSection starts from this value.
    res.nNbPages = page;
}

void ResultSheetPainter::DrawRaftStiffnessSection()
{
    const CFondation& fnd = project.Fondation;
    const int p = res.nNbPages;
    // Page 1 lies at y, so after p pages the next one begins p steps lower: with 2 pages counted,
    // the diagram goes 2 steps down.
    const int yTop = y + kPageStep * p + 10;
    const auto& records = res.vCourbesRaideurRadier;
    const int n = static_cast<int>(records.size());
    Font(26);
    TextAt(x + 60, yTop, GetText(48329));
    const int yy = yTop + 30;
    // The page is counted before the results are looked at, since the title is on it in either
    // case.
    res.nNbPages = p + 1;
    // Without results (a raft computation that stopped early) the page keeps its title alone.
    if (n == 0 || records[0].vPoints.empty())
        return;

    std::vector<double> abscissae;
    CurveList curves;
    std::vector<double> factors;
    std::vector<platform::Pen> pens;
    std::vector<std::string> legends;
    // With a fixed modulus there is a single curve: each record gives one point, its thickness
    // against the stiffness of its first entry. With a varied modulus each record is a curve of
    // its own, labelled with its thickness.
    if (!fnd.bVarierModuleRadier) {
        curves.emplace_back();
        factors.push_back(1.0);
        legends.push_back(FillNum(GetText(48330), {Finite(records[0].vPoints[0].dModuleRadier)}));
    }
    for (int i = 0; i < n; ++i) {
        const auto& rec = records[static_cast<std::size_t>(i)];
        // The colour index runs down from n + 2 to 3 out of n + 3: three records get 5, 4 and 3
        // out of 6.
        pens.push_back(platform::Pen::solid(1, GetCurveColour(n - i + 2, n + 3, 0.9)));
        if (fnd.bVarierModuleRadier) {
            legends.push_back(FillNum(GetText(48333), {Finite(rec.dEpaisseur)}));
            // The diagram takes one list of abscissae for all curves. It is rebuilt for each
            // record and the last one stays, so the records are taken to share the same moduli.
            abscissae.clear();
            curves.emplace_back();
            for (const auto& pt : rec.vPoints) {
                abscissae.push_back(pt.dModuleRadier);
                curves.back().push_back(pt.dRaideur);
            }
            factors.push_back(1.0);
        } else if (!rec.vPoints.empty()) {
            // The abscissa and the point are added together, so a record without points drops out
            // of both lists and they keep the same length.
            abscissae.push_back(rec.dEpaisseur);
            curves[0].push_back(rec.vPoints[0].dRaideur);
        }
    }
    DrawCurveDiagramStyled(dc, x + 90, x + 715, yy, yy + 350, abscissae, curves, factors, false, pens, 26, 0, 0, true, 2);

    Colour(0);
    // The 900 is the text angle in tenths of a degree, which turns the caption to run along the
    // vertical axis.
    dc.selectFont(platform::Font::make("Arial", 15, 0, 900, 800, false, false));
    dc.drawText("kv (MPa/m)", platform::Rect{x + 50, yy, x + 90, yy + 350},
                platform::TextFormat::SingleLine | platform::TextFormat::VerticalCentre | platform::TextFormat::NoClip);
    dc.selectFont(platform::Font::make("Arial", 15, 0, 0, 800, false, false));
    dc.drawText(GetText(fnd.bVarierModuleRadier ? 48331 : 48332), platform::Rect{x + 50, yy + 365, x + 715, yy + 390},
                platform::TextFormat::Centre | platform::TextFormat::VerticalCentre | platform::TextFormat::NoClip);
    dc.selectFont(platform::Font::make("Arial", 10, 0, 0, 400, false, false));
    int xL = x + 50, yL = yy + 390;
    for (std::size_t k = 0; k < legends.size(); ++k) {
        // Legends and pens are filled separately, and in the single-curve mode there may be more
        // pens than legends. The legend takes the pen with its own index.
        if (k < pens.size())
            dc.selectPen(pens[k]);
        dc.moveTo(xL, yL);
        dc.lineTo(xL + 30, yL);
        dc.drawText(legends[k], platform::Rect{xL + 35, yL - 5, xL + 170, yL + 5}, platform::TextFormat::VerticalCentre);
        xL += 170;
        // Four legends of 170 units fill a row, from x + 50 to x + 730; the fifth starts again at
        // the left, 15 units lower.
        if ((k + 1) % 4 == 0) {
            yL += 15;
            xL = x + 50;
        }
    }
}

// The frame is drawn first, so it stands even when nothing is written in it. After that the method
// leaves at the first case that applies: no settlement to show, a chart, a notice in place of the
// chart, or a calculation other than kind 0. What remains is the detailed list of a plain
// calculation.
void ResultSheetPainter::DrawSettlementSection()
{
    const CConfigSortie& cfg = project.ConfigSortie;
    const CFondation& fnd = project.Fondation;
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int std_ = cfg.g_standard;
    const int test = cfg.g_testKind;
    const bool nf = std_ == 10;
    const int tx = x + 375;
    Pen(0);
    Frame(x + 370, y + 570, x + 740, y + 570 + 400);
    int yy = y + 572;

    auto line = [&](int step, const std::string& text) {
        // The step is taken before the text, so yy stays on the line last written. A step of 30
        // opens a new block and 15 continues it.
        yy += step;
        Font(27);
        dc.setTextAlign(kLeftTop);
        TextAt(tx, yy, text);
    };
    // A line that starts with one letter of the Symbol face.
    auto symbolLine = [&](int step, const char* letter, const std::string& rest) {
        yy += step;
        // The letter and the rest are joined through the current point: "l" in the Symbol face
        // followed by "c = " reads as lambda c. The plain alignment is restored at the end because
        // later TextAt calls need it.
        dc.setTextAlign(kUpdate);
        dc.moveTo(tx, yy);
        Font(33);
        dc.textOut(0, 0, letter);
        Font(27);
        dc.textOut(0, 0, rest);
        dc.setTextAlign(kLeftTop);
    };
    auto v0 = [&](const std::vector<double>& v) { return At(v, 0); };

    bool content = false;
    if (test == 0)
        content = cfg.bTassSemPressioFasc62 || (nf && (cfg.bTassSemPressioYoung || cfg.bTassSemPressioRaideur));
    else if (test == 1)
        content = cfg.bTassSemPenetroStatSchmertmannModif || cfg.bTassSemPenetroStatMeyerhoff ||
                  (cfg.bTassSemPenetroStatSchmertmann && !nf) || (cfg.bTassSemPressioYoung && nf);
    else if (test == 2 || test == 3)
        content = cfg.bTassSemPenetroDynBurland || cfg.bTassSemPenetroDynTP || cfg.bTassSemPenetroDynPB ||
                  cfg.bTassSemPenetroDynAlpan;

    auto raftLines = [&]() {
        // The same raft conditions as section 8 of the tables, but only for a plain calculation,
        // where one stiffness can be quoted.
        if (cfg.g_calcKind == 0 && fnd.bRadier && !fnd.bVarierEpaisseurRadier && !fnd.bVarierModuleRadier && nf) {
            line(30, GetText(37009));
            line(15, FillNum(GetText(31727), {Finite(fnd.dModuleRadierMin), Finite(fnd.dEpaisseurRadierMin), Finite(fnd.dPoissonRadier)}));
            std::optional<double> kv, r0;
            // Without results the three lines are still printed, the last two without figures. The
            // radius shown is half of dLargeur, so 8 gives 4.
            if (!res.vCourbesRaideurRadier.empty() && !res.vCourbesRaideurRadier[0].vPoints.empty()) {
                kv = Finite(res.vCourbesRaideurRadier[0].vPoints[0].dRaideur);
                r0 = Finite(0.5 * res.vCourbesRaideurRadier[0].vPoints[0].dLargeur);
            }
            line(15, FillNum(GetText(31728), {kv}));
            line(15, FillNum(GetText(31729), {r0}));
        }
    };
    // A raft can be shown without any settlement method, but only for tests 0 and 1. The raft
    // lines then follow directly from the top of the frame.
    if (!content) {
        if (test == 0 || test == 1)
            raftLines();
        return;
    }

    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(tx, yy, GetText(31504));
    Font(27);

    // 4. The stress line.
    const bool seriesOnLevel = cfg.g_calcKind == 1 && !cfg.bSeriesParam2 &&
                               (cfg.nSeriesParam1 == TextId(1634) || cfg.nSeriesParam1 == TextId(1630) ||
                                cfg.nSeriesParam1 == TextId(1670));
    // Printed for a plain calculation, or for a series on one single parameter out of the three
    // named above. A second varied parameter suppresses it.
    if (cfg.g_foundationKind != 1 && (cfg.g_calcKind == 0 || seriesOnLevel)) {
        yy += 22;
        dc.setTextAlign(kUpdate);
        dc.moveTo(tx, yy);
        // The first vQRefBiax entry is divided by 1000 to bring it to the unit of vQAdm, so both
        // can go through one text: 250 becomes 0.25. A missing entry stays missing and is not
        // divided.
        dc.textOut(0, 0, GetText(31600) + " ");
        const auto stress = nf ? (v0(res.vQRefBiax) ? std::optional<double>(*v0(res.vQRefBiax) / 1000) : std::nullopt) : v0(res.vQAdm);
        dc.textOut(0, 0, FillNum(GetText(31601), {stress}));
        dc.setTextAlign(kLeftTop);
    }

    // 5. The chart of a series.
    const int method = cfg.nSettlementMethod;
    // The caption of the settlement method a series or probabilistic run charts, by its code; 0 for a
    // code that names none.
    const auto methodCaption = [](int code) {
        switch (code) {
        case 1: return TextId(31604);
        case 2: return TextId(31300);
        case 3: return TextId(31605);
        case 4: return TextId(31606);
        case 5: return TextId(31607);
        case 6: return TextId(31608);
        case 11: return TextId(31653);
        default: return 0;
        }
    };
    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2 || cfg.g_foundationKind == 1) {
        // There is one chart for the run, so for most tests a method must be both switched on and
        // the one selected by nSettlementMethod. Test 0 asks for its flag alone, and standard 10
        // accepts the modified Schmertmann method whatever the selected code.
        bool chart = false;
        if (test == 0)
            chart = cfg.bTassSemPressioFasc62;
        else if (test == 1)
            chart = (cfg.bTassSemPenetroStatSchmertmann && method == 1) || (cfg.bTassSemPenetroStatMeyerhoff && method == 2) ||
                    (cfg.bTassSemPenetroStatSchmertmannModif && (method == 11 || nf));
        else if (test == 2 || test == 3)
            chart = (cfg.bTassSemPenetroDynAlpan && method == 6) || (cfg.bTassSemPenetroDynBurland && method == 3) ||
                    (cfg.bTassSemPenetroDynPB && method == 5) || (cfg.bTassSemPenetroDynTP && method == 4);
        if (chart) {
            // The height is worked out from the top so that the chart ends at y + 920 in both
            // cases. With the stress line above, it starts at y + 622 and is 298 high; without it,
            // at y + 600 and 320 high.
            DrawCurveChart(res.GraphiqueTassement, x + 410, yy + 28, 310, 920 - (yy + 28 - y), -1, GetText(TextId(31504)));
            Font(27);
            Colour(0);
            dc.setTextAlign(kLeftTop);
            // A caption of 0 means none is printed. Test 0 has none, and test 1 under standard 10
            // has a fixed one because the selected code played no part in showing its chart.
            int caption = 0;
            if (test == 0)
                caption = 0;
            else if (nf && test == 1)
                caption = TextId(31604);
            else
                caption = methodCaption(method);
            if (caption != 0)
                TextAt(x + 410, y + 940, GetText(caption));
            raftLines();
            return;
        }
        // Penetrometer and SPT data chart the settlement of the one method the configuration chooses
        // for the run: without one of the data's methods, or with one whose results are not shown, the
        // panel says so rather than stand empty.
        if ((cfg.g_calcKind == 1 || cfg.g_calcKind == 2) && cfg.g_foundationKind != 1 &&
            ((test == 1 && !nf) || test == 2 || test == 3)) {
            // A method that belongs to the test but is switched off is named in the notice.
            // Another code gets the general text, so methodCaption is called only with codes it
            // knows. For test 2, code 4 is named and code 1 is not.
            const bool ofTheData = test == 1 ? method == 1 || method == 2 || method == 11 : method >= 3 && method <= 6;
            Font(27);
            Colour(0);
            dc.setTextAlign(kLeftTop);
            WrapTextToWidth(dc, ofTheData ? FormatText(TextId(52602), GetText(methodCaption(method)).c_str()) : GetText(52601),
                            tx, yy + 30, 340);
            return;
        }
    }
    // Beyond this point the figures are those of a single calculation; a series or probabilistic
    // run has no such list.
    if (cfg.g_calcKind != 0)
        return;

    auto springBlock = [&]() {
        if (!(nf && dg.dModuleSousFondation > 0 && dg.dPoissonSousFondation > 0 && cfg.bTassSemPressioRaideur))
            return;
        std::optional<double> rvd;
        // All four values are needed and the divisor must not be 0, otherwise rvd stays empty.
        // With q = 2.3, a = 4, g = 1, dQ0 = 0.02 and an area of 5, rvd is 4 + 0.1 = 4.1. A
        // vertical stiffness of 205 then gives a displacement of 2.
        const auto q = v0(res.vQNetEC7), a = v0(res.vAireEffective), g = v0(res.vGammaRdvEC7), area = v0(res.vAire);
        if (q && a && g && area && *g != 0)
            rvd = Finite(*q * *a / (2.3 * *g) + res.dQ0 * *area);
        line(30, GetText(31714));
        line(15, FillNum(GetText(31715), {rvd}));
        line(15, FillNum(GetText(31716), {Finite(res.dRaideurVerticale)}));
        // The displacement under Rv;d: none without a vertical stiffness.
        line(15, FillNum(GetText(31717), {rvd && res.dRaideurVerticale != 0 ? Finite(100 * *rvd / res.dRaideurVerticale) : std::nullopt}));
        // Shape 1 has different stiffnesses in its two directions, so it prints two horizontal and
        // two rocking values; the other shapes print one of each.
        if (fnd.nForme == 1) {
            line(15, FillNum(GetText(31719), {Finite(res.dRaideurHorizontale)}));
            line(15, FillNum(GetText(31720), {Finite(res.dRaideurHorizontale2)}));
            line(15, FillNum(GetText(31722), {Finite(res.dRaideurBalancement)}));
            line(15, FillNum(GetText(31723), {Finite(res.dRaideurBalancement2)}));
        } else {
            line(15, FillNum(GetText(31718), {Finite(res.dRaideurHorizontale)}));
            line(15, FillNum(GetText(31721), {Finite(res.dRaideurBalancement)}));
        }
    };
    auto youngBlock = [&]() {
        if (cfg.bTassSemPressioYoung) {
            line(30, GetText(31724));
            line(15, FillNum(GetText(31725), {v0(res.vTassElastique)}));
        }
    };
    auto meyerhoffBlock = [&]() {
        if (cfg.bTassSemPenetroStatMeyerhoff) {
            line(30, GetText(31347));
            line(15, FillNum(GetText(31712), {v0(res.vQcMeyerhof)}));
            line(15, FillNum(GetText(31521), {v0(res.vTassMeyerhof)}));
        }
    };
    Font(27);
    if (test == 0) {
        // Standard 10 reads the Els vectors and the other standards the plain ones, through the
        // same lines. A new line here needs both sources. The components come first and the total
        // settlement closes the block.
        if (cfg.bTassSemPressioFasc62) {
            line(30, GetText(nf ? TextId(31713) : TextId(31700)));
            if (!nf)
                symbolLine(15, "s", FillNum("'v0 = %.3g kPa", {Finite(res.dSigmaV0Base * 1000)}));
            line(15, FillNum(GetText(31701), {v0(nf ? res.vEcEls : res.vEc)}));
            line(15, FillNum(GetText(31702), {v0(nf ? res.vEdEls : res.vEd)}));
            symbolLine(15, "l", FillNum("c = %.3g", {v0(nf ? res.vLambdaCEls : res.vLambdaC)}));
            symbolLine(15, "l", FillNum("d = %.3g", {v0(nf ? res.vLambdaDEls : res.vLambdaD)}));
            line(15, FillNum(GetText(31703), {v0(nf ? res.vTassSpheriqueEls : res.vTassSpherique)}));
            line(15, FillNum(GetText(31704), {v0(nf ? res.vTassDeviatoriqueEls : res.vTassDeviatorique)}));
            if (dg.bCoucheMolle)
                line(15, FillNum(GetText(31705), {v0(nf ? res.vTassCoucheMolleEls : res.vTassCoucheMolle)}));
            if (dg.bModuleRechargement) {
                line(15, FillNum(GetText(31730), {v0(nf ? res.vEcElsRechargement : res.vEcRechargement)}));
                line(15, FillNum(GetText(31731), {v0(nf ? res.vEdElsRechargement : res.vEdRechargement)}));
                line(15, FillNum(GetText(31732), {v0(nf ? res.vTassSpheriqueElsRechargement : res.vTassSpheriqueRechargement)}));
                line(15, FillNum(GetText(31733), {v0(nf ? res.vTassDeviatoriqueElsRechargement : res.vTassDeviatoriqueRechargement)}));
            }
            line(15, FillNum(GetText(31521), {v0(nf ? res.vTassMenardEls : res.vTassMenard)}));
        }
        // The elastic and spring blocks are for standard 10. Their order differs between the
        // tests: elastic first here, springs first for test 1.
        if (nf) {
            youngBlock();
            springBlock();
        }
    } else if (test == 1) {
        // Shared by both modified Schmertmann blocks, which must pass five values in this order:
        // the sum, I0, Izp, Zp and Zi. The summation sign before it is the "S" of symbolLine.
        const std::string sumFormat = "(Iz/E)dz = %.3g  " + GetText(48303) + " I0 = %.3g Izp = %.3g Zp = %.3g m Zi = %.3g m";
        if (nf) {
            if (cfg.bTassSemPenetroStatSchmertmannModif) {
                line(30, GetText(31726));
                if (fnd.nForme == 1)
                    line(15, FillNum("L' = %.3g m; B' = %3g m", {v0(res.vLongueurEffective), v0(res.vLargeurEffective)}));
                else
                    line(15, FillNum("B' = %.3g m", {v0(res.vLargeurEffective)}));
                // Standard 10 takes the results worked out on the effective dimensions, the Eff
                // vectors; the block for the other standards reads the vectors without that
                // ending.
                symbolLine(15, "S",
                           FillNum(sumFormat, {v0(res.vIntegraleSchmertmannModifEff), v0(res.vIz0SchmertmannModifEff),
                                                  v0(res.vIzpSchmertmannModifEff), v0(res.vZpSchmertmannModifEff),
                                                  v0(res.vZbSchmertmannModifEff)}));
                line(15, FillNum("C1 = %.3g", {v0(res.vC1SchmertmannModifEff)}));
                line(15, FillNum("C2 = %.3g", {Finite(res.dC2SchmertmannModif)}));
                line(15, FillNum("C3 = %.3g", {v0(res.vFacteurFormeSchmertmann)}));
                line(15, FillNum(GetText(31521), {v0(res.vTassSchmertmannModifEff)}));
            }
            springBlock();
            youngBlock();
        } else {
            if (cfg.bTassSemPenetroStatSchmertmann) {
                line(30, GetText(31706));
                symbolLine(15, "S", FillNum("(Iz/E)dz = %.3g", {v0(res.vIntegraleSchmertmann)}));
                line(15, FillNum("C1 = %.3g", {v0(res.vC1Schmertmann)}));
                line(15, FillNum("C2 = %.3g", {Finite(res.dC2Schmertmann)}));
                line(15, FillNum(GetText(31521), {v0(res.vTassMenard)}));
            }
            if (cfg.bTassSemPenetroStatSchmertmannModif) {
                line(30, GetText(31707));
                symbolLine(15, "S",
                           FillNum(sumFormat, {v0(res.vIntegraleSchmertmannModif), v0(res.vIz0SchmertmannModif),
                                                  v0(res.vIzpSchmertmannModif), v0(res.vZpSchmertmannModif),
                                                  v0(res.vZbSchmertmannModif)}));
                line(15, FillNum("C1 = %.3g", {v0(res.vC1SchmertmannModif)}));
                line(15, FillNum("C2 = %.3g", {Finite(res.dC2SchmertmannModif)}));
                line(15, FillNum(GetText(31521), {v0(res.vTassSchmertmannModif)}));
            }
        }
        meyerhoffBlock();
    } else {
        // N and the overburden stress are common to the methods of tests 2 and 3, so they are
        // printed once, ahead of the method blocks.
        line(30, FillNum("N = %.3g", {v0(res.vNMoyenBurland)}));
        symbolLine(15, "s", FillNum("'v0 = %.3g kPa", {Finite(res.dSigmaV0Base * 1000)}));
        if (cfg.bTassSemPenetroDynBurland) {
            line(30, GetText(31708));
            line(15, FillNum("f1 = %.3g", {v0(res.vFsBurland)}));
            line(15, FillNum("f2 = %.3g", {v0(res.vFlBurland)}));
            line(15, FillNum("f3 = %.3g", {v0(res.vFtBurland)}));
            line(15, FillNum(GetText(31521), {v0(res.vTassBurland)}));
        }
        if (cfg.bTassSemPenetroDynTP) {
            line(30, GetText(31709));
            line(15, FillNum("Cw = %.3g", {v0(res.vCwTerzaghiPeck)}));
            line(15, FillNum("Cd = %.3g", {v0(res.vCdTerzaghiPeck)}));
            line(15, FillNum(GetText(31521), {v0(res.vTassTerzaghiPeck)}));
        }
        if (cfg.bTassSemPenetroDynPB) {
            line(30, GetText(31710));
            // The corrected count is formed here and needs both factors: Cn = 1.5 and N = 20 give
            // N* = 30.
            const auto cn = v0(res.vCnPeckBazaraa), nm = v0(res.vNMoyenBurland);
            line(15, FillNum("Cn = %.3g", {cn}));
            line(15, FillNum("N* = %.3g", {cn && nm ? Finite(*cn * *nm) : std::nullopt}));
            line(15, FillNum(GetText(31521), {v0(res.vTassPeckBazaraa)}));
        }
        if (cfg.bTassSemPenetroDynAlpan) {
            line(30, GetText(31711));
            line(15, FillNum(GetText(31521), {v0(res.vTassAlpan)}));
        }
        // Leaves before the raft lines, which belong to tests 0 and 1, as in the branch without
        // settlement content.
        return;
    }
    raftLines();
}

} // namespace resultsheet
