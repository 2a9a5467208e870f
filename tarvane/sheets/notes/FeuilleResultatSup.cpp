#include "tarvane/sheets/notes/FeuilleResultatSup.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <mutex>
#include <numbers>
#include <string>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/document/UserConfig.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/NoteDispatch.h"
#include "tarvane/sheets/notes/NotePages.h"
#include "tarvane/sheets/notes/NoteStructure.h"
#include "tarvane/sheets/notes/NoteWriter.h"
#include "tarvane/sheets/result/TitleBlock.h"

namespace {

constexpr int kPageWidth = 750;
constexpr int kPageHeight = 1060;
constexpr double kPageStep = 1166.0;
constexpr int kNoteRight = 735; // the notes' lines end 5 units inside the boxes' right side at 740
constexpr int kBoxLeft = 10;    // every box's left side, under the title block's, their lines 5 units inside it
// The body of a note page: its lines end by 962 (a box closes 20 units below its last line's top, 6 below
// its letters, by 968, clear of the title block from 975), and a page that goes on with a note opens its
// boxes at 10, as a first page does.
constexpr int kBodyBottom = 962;
constexpr int kContinuedTop = 10;
constexpr int kTitleBlockTop = 975;
// A stroke taller than this (the side of a box) runs down the note: a cut may cross it.
constexpr int kTallestUncut = 60;

// One layout at a time: a page painted on another thread may lay its note out.
std::mutex g_layoutMutex;

void Polyline(platform::DeviceContext& dc, std::initializer_list<platform::Point> points)
{
    const platform::Point* p = points.begin();
    dc.moveTo(*p);
    for (++p; p != points.end(); ++p)
        dc.lineTo(*p);
}

std::string CalculationTime(std::int64_t seconds)
{
    const std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr)
        return "-";
    return platform::StringPrintf("%.2d/%.2d/%.2d %.2d:%.2d", local.tm_mday, local.tm_mon + 1, local.tm_year + 1900,
                                  local.tm_hour, local.tm_min);
}

} // namespace

bool CFeuilleResultatSup::LoadCasesChecked()
{
    // Whether the page has its load-case block is the project's, as the series table's columns are: a
    // series on Q or δ of a footing without loads computes on cases of its own making, and its pages
    // keep both limit states' pressures.
    return g_Fondation.bChargesSaisies && !g_Fondation.vCharge.empty();
}

void CFeuilleResultatSup::DrawSheet(platform::DeviceContext& dc)
{
    if (pageNumber < 1)
        return;
    originX = g_FeuilleResultat.nOrigineX;
    originY = g_FeuilleResultat.nOrigineY;
    pageTop = static_cast<int>(pageNumber * kPageStep);
    const bool plain = dc.isPrinting() || drawingForExport;
    if (plain)
        originX = originY = 0;
    const int x = originX;
    const int y = originY + pageTop;
    if (measuring_) {
        DrawBody(dc);
        return;
    }

    g_TableStylos.SelectPen(dc, 13);
    if (!plain)
        Polyline(dc, {{x, y}, {x + kPageWidth, y}, {x + kPageWidth, y + kPageHeight}, {x, y + kPageHeight}, {x, y}});

    const std::vector<Cut>& cuts = Cuts(stoneColumnPart);
    if (cuts.empty()) {
        DrawBody(dc);
    } else {
        // This page's share of the note: from the cut above it (the note's top on its first page),
        // shown from the top of the page's body, down to the cut below it.
        const std::size_t page = static_cast<std::size_t>(std::clamp(continuation, 0, static_cast<int>(cuts.size())));
        const Cut* above = page > 0 ? &cuts[page - 1] : nullptr;
        const Cut* below = page < cuts.size() ? &cuts[page] : nullptr;
        const int shownFrom = above != nullptr ? kContinuedTop : 0;
        const int shift = (above != nullptr ? above->y : 0) - shownFrom;
        const int shownTo = below != nullptr ? below->y - shift : kTitleBlockTop;
        // Each line on the one page that shows it: a line of the note that falls outside this page's
        // share is not drawn at all, not even hidden by the clip.
        const int saved = dc.save();
        dc.intersectClipRect(platform::Rect{x, y + shownFrom, x + kPageWidth, y + shownTo});
        dc.setTextsWithinClip(true);
        const platform::Point origin = dc.windowOrigin();
        dc.setWindowOrigin(origin.x, origin.y + shift);
        DrawBody(dc);
        dc.restore(saved);
        g_TableStylos.SelectPen(dc, 0);
        if (above != nullptr && above->left < above->right)
            Polyline(dc, {{x + above->left, y + shownFrom}, {x + above->right, y + shownFrom}});
        if (below != nullptr && below->left < below->right)
            Polyline(dc, {{x + below->left, y + shownTo}, {x + below->right, y + shownTo}});
    }
    DrawTitleBlock(dc);
}

void CFeuilleResultatSup::DrawBody(platform::DeviceContext& dc)
{
    // A series run's page describes the structure that run computed on.
    const ScopedNoteStructure structure(result);
    const CConfigSortie& c = g_ConfigSortie;
    if (c.g_testKind == 0 && c.g_foundationKind == 2 && g_ColonneBallastees.bSousSemelle) {
        DrawStoneColumnNotePage(dc, stoneColumnPart);
    } else if (const LateralNoteWriter lateral = ChooseLateralNoteWriter(c.g_foundationKind, secondList);
               lateral != LateralNoteWriter::None) {
        switch (lateral) {
        case LateralNoteWriter::PileGroup: DrawPileGroupNote(dc); break;
        case LateralNoteWriter::SinglePileLoadCase: DrawSinglePileLoadCaseNote(dc); break;
        case LateralNoteWriter::SoilDisplacementCase: DrawSoilDisplacementCaseNote(dc); break;
        default: break;
        }
    } else {
        DrawSettlementNote(dc, DrawBearingCapacityNote(dc));
    }
}

int CFeuilleResultatSup::PageCount(int part)
{
    return static_cast<int>(Cuts(part).size()) + 1;
}

const std::vector<CFeuilleResultatSup::Cut>& CFeuilleResultatSup::Cuts(int part)
{
    Layout& layout = layouts_[static_cast<std::size_t>(std::clamp(part, 0, 2))];
    const std::lock_guard<std::mutex> lock(g_layoutMutex);
    const int generation = g_noteLayoutGeneration;
    if (layout.done && layout.language == g_languages[1] && layout.generation == generation)
        return layout.cuts;
    platform::RecordingDC* const dc = NoteLayoutDevice();
    if (dc == nullptr) {
        layout = Layout{true, g_languages[1], generation, {}};
        return layout.cuts;
    }
    dc->clear();
    const int fresh = dc->save();
    // The note on a page without end, drawn by a copy of this entry so that nothing of it moves.
    CFeuilleResultatSup measured = *this;
    measured.pageNumber = 1;
    measured.stoneColumnPart = part;
    measured.drawingForExport = true;
    measured.measuring_ = true;
    measured.DrawSheet(*dc);
    dc->restore(fresh);
    const int top = measured.pageTop;

    // What a cut must not pass through: the texts, and the strokes no taller than a few lines (formula
    // signs, a table's rules); the sides of the boxes and of tall tables run down the whole note. A
    // stroke across the page (a box's top or bottom, a rule) is no part of the note's length. A title (a
    // box's, in the notes' title font) stays with what follows it: no cut right below it.
    struct Span {
        int top, bottom;
        bool title = false;
    };
    const platform::Font& titleFont = *g_TablePolices.m_fonts[kNoteTitleFont];
    std::vector<Span> spans;
    std::vector<Span> sides;
    std::vector<int> sideX;
    for (const platform::DrawnText& t : dc->texts())
        if (!t.text.empty())
            spans.push_back({t.cell.top - top, t.cell.bottom - top,
                             t.font.height == titleFont.height && t.font.weight == titleFont.weight});
    for (const platform::DrawnSegment& s : dc->segments()) {
        const Span span{std::min(s.from.y, s.to.y) - top, std::max(s.from.y, s.to.y) - top};
        if (span.bottom == span.top)
            continue;
        if (span.bottom - span.top <= kTallestUncut) {
            spans.push_back(span);
        } else if (s.from.x == s.to.x) {
            sides.push_back(span);
            sideX.push_back(s.from.x);
        }
    }
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) { return a.top < b.top; });
    // The spans merged where less than two units apart: the gaps between them are where a cut may go.
    // A run of spans is a title where its lowest piece is one.
    std::vector<Span> merged;
    for (const Span& s : spans) {
        if (!merged.empty() && s.top < merged.back().bottom + 2) {
            if (s.bottom >= merged.back().bottom)
                merged.back().title = s.title;
            merged.back().bottom = std::max(merged.back().bottom, s.bottom);
        } else {
            merged.push_back(s);
        }
    }
    std::vector<Cut> cuts;
    const int end = merged.empty() ? 0 : merged.back().bottom;
    for (int from = 0, shownFrom = 0;;) {
        // The lowest y of the note this page shows within its body.
        const int reach = from - shownFrom + kBodyBottom;
        if (end <= reach)
            break;
        // The lowest gap above it, below the page's first line and not right below a title (below one
        // only where the page has no other gap); a block taller than a page is cut through where the
        // page ends.
        int cut = reach;
        bool belowTitle = true; // the cut found so far stands right below a title, or there is none
        for (std::size_t k = 0; k + 1 < merged.size(); ++k)
            if (merged[k].bottom > from && merged[k].bottom <= reach && (belowTitle || !merged[k].title)) {
                cut = std::min(reach, (merged[k].bottom + merged[k + 1].top) / 2);
                belowTitle = merged[k].title;
            }
        Cut c{cut, 0, 0};
        bool crossed = false;
        for (std::size_t k = 0; k < sides.size(); ++k)
            if (sides[k].top < cut && cut < sides[k].bottom) {
                c.left = crossed ? std::min(c.left, sideX[k]) : sideX[k];
                c.right = crossed ? std::max(c.right, sideX[k]) : sideX[k];
                crossed = true;
            }
        cuts.push_back(c);
        from = cut;
        shownFrom = kContinuedTop;
    }
    layout = Layout{true, g_languages[1], generation, std::move(cuts)};
    return layout.cuts;
}

int CFeuilleResultatSup::DrawBearingCapacityNote(platform::DeviceContext& dc)
{
    const int left = originX;
    const int top = originY + pageTop;
    const CConfigSortie& c = g_ConfigSortie;
    NoteRoom room;
    room.right = left + kNoteRight;
    g_TableStylos.SelectPen(dc, 0);
    const bool concreteCheck = g_calcModule == 1 && c.g_foundationKind == 3 && g_FondationProf.bVerifierBeton;
    if (concreteCheck) {
        // The concrete check of the pile shares the upper right of the bearing box: the pile's own
        // lines stop short of it.
        int cx = left + 420;
        int cy = top + 13;
        {
            const ScopedNoteRoom scoped(room);
            DrawPileConcreteCheckNote(dc, cx, cy);
        }
        const int concreteBottom = NoteBoxBottom(top + 340, cy);
        g_TableStylos.SelectPen(dc, 0);
        Polyline(dc, {{left + 400, top + 10}, {left + 400, concreteBottom}, {left + 740, concreteBottom}});
        room.reservedLeft = left + 395;
        room.reservedBottom = concreteBottom;
    }

    int x = left + 15;
    int y = top + 13;
    const BearingNoteWriter writer = ChooseBearingNoteWriter(g_calcModule, c.g_testKind, c.g_foundationKind, c.g_standard);
    if (writer == BearingNoteWriter::None && !concreteCheck) {
        // No bearing note for this structure (stone columns under a raft, whose column checks the result
        // page gives): the box says so under its title, as tall as its words, and the settlement box
        // follows it.
        const int bottom = DrawNoteWithoutWriter(dc, left + kBoxLeft, top + 10, NoteText(35000),
                                                 c.g_foundationKind == 2 ? TextId(51500) : TextId(51503));
        return bottom - (top + 470);
    }
    {
        const ScopedNoteRoom scoped(room);
        switch (writer) {
        case BearingNoteWriter::FootingPressioF62: DrawFootingBearingNotePressioF62(dc, x, y); break;
        case BearingNoteWriter::FootingPressioDtu: DrawFootingBearingNotePressioDtu(dc, x, y); break;
        case BearingNoteWriter::FootingPenetroF62: DrawFootingBearingNotePenetroF62(dc, x, y); break;
        case BearingNoteWriter::FootingPenetroDtu: DrawFootingBearingNotePenetroDtu(dc, x, y); break;
        case BearingNoteWriter::FootingSpt: DrawFootingBearingNoteSpt(dc, x, y); break;
        case BearingNoteWriter::FootingPenedyn: DrawFootingBearingNotePenedyn(dc, x, y); break;
        case BearingNoteWriter::FootingCphiDtu: DrawFootingBearingNoteCphiDtu(dc, x, y); break;
        case BearingNoteWriter::FootingPressioNf: DrawFootingBearingNotePressioNf(dc, x, y); break;
        case BearingNoteWriter::FootingPenetroNf: DrawFootingBearingNotePenetroNf(dc, x, y); break;
        case BearingNoteWriter::FootingCphiNf: DrawFootingBearingNoteCphiNf(dc, x, y); break;
        case BearingNoteWriter::EmbankmentPressio: DrawEmbankmentBearingNotePressio(dc, x, y); break;
        case BearingNoteWriter::EmbankmentCphi: DrawEmbankmentBearingNoteCphi(dc, x, y); break;
        case BearingNoteWriter::PilePressio:
        case BearingNoteWriter::PilePenetro: {
            int x2 = left + 215;
            int x3 = left + 405;
            if (c.g_testKind == 1)
                DrawPileBearingNotePenetro(dc, x, x2, x3, y);
            else
                DrawPileBearingNotePressio(dc, x, x2, x3, y);
            break;
        }
        case BearingNoteWriter::PileCphi: DrawPileBearingNoteCphi(dc, x, y); break;
        default: break; // no bearing note for the other modes: the box stays empty
        }
    }
    // Drawn round what the note wrote.
    const int bottom = NoteBoxBottom(top + 470, y);
    g_TableStylos.SelectPen(dc, 0);
    Polyline(dc, {{left + kBoxLeft, top + 10}, {left + 740, top + 10}, {left + 740, bottom}, {left + kBoxLeft, bottom},
                  {left + kBoxLeft, top + 10}});
    return bottom - (top + 470);
}

void CFeuilleResultatSup::DrawSettlementNote(platform::DeviceContext& dc, int below)
{
    const int left = originX;
    const int top = originY + pageTop + below;
    int x = left + 15;
    int y = top + 503;
    const CConfigSortie& c = g_ConfigSortie;
    const SettlementNoteWriter writer = ChooseSettlementNoteWriter(c.g_testKind, c.g_foundationKind, g_ColonneBallastees.bSousSemelle);
    if (writer == SettlementNoteWriter::None) {
        // No settlement note (laboratory c-φ values give no settlement): the box says so under its
        // title, as tall as its words.
        DrawNoteWithoutWriter(dc, left + kBoxLeft, top + 500, NoteText(35034), c.g_testKind == 4 ? TextId(51501) : TextId(51502));
        return;
    }
    {
        const ScopedNoteRoom scoped(NoteRoom{left + kNoteRight});
        switch (writer) {
        case SettlementNoteWriter::FootingPressio: DrawFootingSettlementNotePressio(dc, x, y); break;
        case SettlementNoteWriter::FootingPenetro: DrawFootingSettlementNotePenetro(dc, x, y); break;
        case SettlementNoteWriter::FootingSpt: DrawFootingSettlementNoteSpt(dc, x, y); break;
        case SettlementNoteWriter::EmbankmentPressio: DrawEmbankmentSettlementNotePressio(dc, x, y); break;
        case SettlementNoteWriter::StoneColumnRaft: DrawStoneColumnSettlementNote(dc, x, y); break;
        case SettlementNoteWriter::Pile: DrawPileSettlementNote(dc, x, y); break;
        default: break;
        }
    }
    // Moved down under a longer bearing box, it keeps its usual bottom while its note fits; moved up
    // under a bearing box that only says why it has no note, its usual height.
    const int bottom = NoteBoxBottom(originY + pageTop + 960 + std::min(below, 0), y);
    g_TableStylos.SelectPen(dc, 0);
    Polyline(dc, {{left + kBoxLeft, top + 500}, {left + 740, top + 500}, {left + 740, bottom}, {left + kBoxLeft, bottom},
                  {left + kBoxLeft, top + 500}});
}

int CFeuilleResultatSup::DrawNoteWithoutWriter(platform::DeviceContext& dc, int boxLeft, int boxTop, const std::string& title,
                                               int reason)
{
    int x = boxLeft + 5;
    int y = boxTop + 3;
    {
        const ScopedNoteRoom scoped(NoteRoom{originX + kNoteRight});
        NoteWriter w(dc, x, y);
        w.Title(title);
        w.Step(20);
        w.Plain(GetText(reason));
    }
    const int bottom = NoteBoxBottom(boxTop, y);
    g_TableStylos.SelectPen(dc, 0);
    Polyline(dc, {{boxLeft, boxTop}, {originX + 740, boxTop}, {originX + 740, bottom}, {boxLeft, bottom}, {boxLeft, boxTop}});
    return bottom;
}

void CFeuilleResultatSup::DrawStoneColumnNotePage(platform::DeviceContext& dc, int part)
{
    const int left = originX;
    const int top = originY + pageTop;
    const CConfigSortie& c = g_ConfigSortie;
    int x = left + 15;
    int y = top + 13;
    if (c.g_testKind == 0 && c.g_foundationKind == 2 && g_ColonneBallastees.bSousSemelle) {
        const ScopedNoteRoom scoped(NoteRoom{left + kNoteRight});
        if (part == 1)
            DrawStoneColumnFootingBearingNote(dc, x, y);
        else if (part == 2)
            DrawStoneColumnFootingSettlementNote(dc, x, y);
    }
    const int bottom = NoteBoxBottom(top + 960, y);
    g_TableStylos.SelectPen(dc, 0);
    Polyline(dc, {{left + kBoxLeft, top + 10}, {left + 740, top + 10}, {left + 740, bottom}, {left + kBoxLeft, bottom},
                  {left + kBoxLeft, top + 10}});
}

void CFeuilleResultatSup::DrawTitleBlock(platform::DeviceContext& dc, int titleRight)
{
    const int x = originX;
    const int y = originY + pageTop;
    const CCartouche& t = g_Cartouche;

    g_TableStylos.SelectPen(dc, 0);
    Polyline(dc, {{x + 10, y + 975}, {x + 740, y + 975}, {x + 740, y + 1040}, {x + 10, y + 1040}, {x + 10, y + 975}});
    Polyline(dc, {{x + 180, y + 975}, {x + 180, y + 1040}});
    Polyline(dc, {{x + 10, y + 995}, {x + 675, y + 995}});
    Polyline(dc, {{x + 675, y + 975}, {x + 675, y + 1040}});

    DrawTitleBlockTexts(dc, t, x, y, result != nullptr ? CalculationTime(result->nDateCalcul) : std::string("-"), titleRight);

    if (const std::shared_ptr<const platform::Image> logo = TitleBlockLogo())
        DrawImageFitted(dc, *logo, x + 12, y + 997, 41, 166);
}

void CFeuilleResultatSup::DrawLoadCaseLine(platform::DeviceContext& dc, int& x, int& y)
{
    const CFondation& f = NoteFooting();
    const int standard = g_ConfigSortie.g_standard;
    const bool caseExists = caseIndex >= 0 && caseIndex < f.GetLoadCaseCount();

    const platform::Font oldFont = dc.font();
    const platform::Colour oldColour = dc.textColour();
    const unsigned oldAlign = dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);

    g_TablePolices.SelectFont(dc, kNoteTitleFont);
    const std::string heading = FormatText(31366, caseIndex + 1) + " " + (caseExists ? f.GetLoadCaseLabel(standard, caseIndex) : std::string());
    dc.textOut(x, y, heading);
    y += 20;

    g_TablePolices.SelectFont(dc, kNoteItalicFont);
    dc.setTextColour(g_TablePolices.Colour(0));
    CResultanteCharge r;
    if (caseExists)
        f.ComputeLoadResultant(standard, caseIndex, r);

    std::string line;
    const NoteValue none = Missing();
    switch (f.nModeSaisieCharges) {
    case 0: {
        const bool has = caseExists && static_cast<std::size_t>(caseIndex) < f.vTorseurs.size();
        const CTorseur* t = has ? &f.vTorseurs[static_cast<std::size_t>(caseIndex)] : nullptr;
        line = FormatNote("Px = %.4g kN, Py = %.4g kN, Pz = %.4g kN, ", t ? Val(t->dFx) : none, t ? Val(t->dFy) : none,
                          t ? Val(t->dFz) : none);
        break;
    }
    case 1: line = FormatNote("F = %.4g kN, ", At(f.vCharge, caseIndex)); break;
    case 2: line = FormatNote("q = %.4g kPa, ", At(f.vPression, caseIndex)); break;
    default: break;
    }
    line += FormatNote("δ = %.4g °, ", Val(r.dDelta));

    const bool biaxial = standard == 10 && (f.nForme == 0 || f.nForme == 1);
    if (biaxial) {
        // The components give their inclinations in radians; the other input modes in degrees.
        const double toDegrees = f.nModeSaisieCharges == 0 ? 180.0 / std::numbers::pi : 1.0;
        line += FormatNote("δx = %.4g °, δy = %.4g °", Val(r.dDeltaB * toDegrees), Val(r.dDeltaL * toDegrees));
        DrawWrappedNoteText(dc, line, x, y);
        y += 20;
        line = FormatNote("eB = %.4g m, ", Val(r.dEB)) + FormatNote("eL = %.4g m, ", Val(r.dEL));
    } else {
        line += FormatNote("e = %.4g m, ", Val(r.dEB));
    }

    const CConfigSortie& c = g_ConfigSortie;
    const bool seismic = standard == 10 && IntAt(f.vSituation, caseIndex, -1) == 5 &&
                         (c.g_testKind == 0 || c.g_testKind == 1 || c.g_testKind == 4) && c.bCpSemPressioSeismeNFEN19985;
    if (seismic) {
        line += FormatNote("Ned = %.4g kN, Ved = %.4g kN, Med = %.4g kN.m ", Val(r.dV), Val(r.dH), Val(std::abs(r.dEB * r.dV)));
    } else {
        // Where the footing takes one eccentricity e (a strip, a circle, a footing outside NF P 94-262)
        // the moment is the one that goes with it, My, whatever way the load was typed: the component
        // typed (e = -My / V), e V for a force and its eccentricity, 0 for a pressure; the moment the
        // data page shows. Mx, from an eccentricity such a footing does not take, would hide it.
        if (!biaxial) {
            line += FormatNote("Hd = %.4g kN, Vd = %.4g kN, My = %.4g kN.m ", Val(r.dH), Val(r.dV), Val(r.dML));
        } else {
            line += FormatNote("Hd = %.4g kN, Vd = %.4g kN, Mx = %.4g kN.m, My = %.4g kN.m ", Val(r.dH), Val(r.dV), Val(r.dMB),
                               Val(r.dML));
        }
    }
    DrawWrappedNoteText(dc, line, x, y);

    dc.selectFont(oldFont);
    dc.setTextColour(oldColour);
    dc.setTextAlign(oldAlign);
}

void CFeuilleResultatSup::DrawSeriesParameterLine(int& x, int& y, int dy, platform::DeviceContext& dc)
{
    const CConfigSortie& c = g_ConfigSortie;
    if (c.RunCalcKind() != 1)
        return;
    const bool deep = g_calcModule == 1;
    const NoteValue area = result ? Val(result->dAirePointe) : Missing();
    const NoteValue perimeter = result ? Val(result->dPerimetrePointe) : Missing();

    // The varied parameter is known by its catalogue code, whatever language named it.
    const auto part = [&](int code, NoteValue value, bool second) -> std::string {
        const char* joint = second ? " ; " : "";
        if (code == TextId(1629)) {
            if (deep)
                return joint + FormatNote("B = %.3g m ; A = %.3g m² ; P = %.3g m", value, area, perimeter);
            return joint + FormatNote("B = %.3g m", value);
        }
        // The named parameters in the output language (mesh and length), the others by their symbols.
        struct Named {
            int id;
            const char* format;
            int textId;
        };
        static const Named named[] = {{TextId(1630), "D = %.3g m", 0},      {TextId(1633), "Q = %.3g kN", 0},
                                      {TextId(1634), "alpha = %.3g", 0},    {TextId(1631), "delta = %.3g °", 0},
                                      {TextId(1627), nullptr, 48338},       {TextId(1628), nullptr, 48337},
                                      {TextId(1670), "Base = %.3g m", 0}};
        for (const Named& n : named)
            if (code == n.id)
                return joint + FormatNote(n.format != nullptr ? std::string(n.format) : GetText(n.textId), value);
        return std::string();
    };
    std::string line = part(c.nSeriesParam1, result ? Val(result->dValeurParam1) : Missing(), false);
    if (c.bSeriesParam2)
        line += part(c.nSeriesParam2, result ? Val(result->dValeurParam2) : Missing(), true);

    y += dy;
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    DrawWrappedNoteText(dc, line, x, y);
}
