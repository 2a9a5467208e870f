#include "lumarel/ResultPages.h"

#include "lumarel/LabelLayout.h"
#include "lumarel/LumarelDrawing.h"
#include "lumarel/LumarelHelpers.h"
#include "platform/core/NumberText.h"
#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "platform/gfx/TextFitting.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumarel {

using platform::DeviceContext;
using platform::Point;
using platform::Rect;
using platform::StringPrintf;
namespace TA = platform::TextAlign;

namespace {

// The line above a results table that heads each block of columns with its calculation abscissa.
constexpr int kBlockHeadingHeight = 15;
// How far the texts of a results page keep above its title block.
constexpr int kClearOfTitleBlock = 5;
// How far a mark's label on the settlement-time curves moves from its places where none is clear.
constexpr int kMarkLabelReach = 60;
// "(suite)": after the title of a case whose time rows a page continues.
constexpr int kContinuedText = 54351;

// A result set's case k (0-based) is instantaneous when its one period lasts 0 s.
bool Instantaneous(const CResultatsTassement& r, int k) { return r.m_nTimes[k] == 1 && r.m_dTimes[k][0] == 0.0; }

// How far down a case's part of a results page reaches from the foot of its title: its stress table
// (to the box of its total) and the whole of it (to its last time row). A case without a table (an
// instantaneous case before the last) has its title alone.
struct CaseTableMeasure {
    int stresses = 0;
    int whole = 0;
};

CaseTableMeasure MeasureCaseTable(int subLayers, int periods, bool instantaneous, bool table, bool blocks) {
    CaseTableMeasure m;
    if (!table) return m;
    // The title's foot, 30 lower the table's headings (under their block headings), a row of 30 a
    // sub-layer, the total 30 lower and its box 10 below it.
    m.stresses = 30 + (blocks ? kBlockHeadingHeight : 0) + 50 + 30 * subLayers;
    // The time rows: their headings 30 under the total, a row of 30 a period from 40 under them.
    m.whole = instantaneous ? m.stresses : m.stresses + 30 + 30 * periods;
    return m;
}

struct TextStyle {
    DeviceContext& dc;
    TextStyle(DeviceContext& d, const platform::Font& font, unsigned align, platform::Colour colour) : dc(d) {
        dc.save();
        dc.selectFont(font);
        dc.setTextAlign(align);
        dc.setTextColour(colour);
        dc.setBackgroundMode(platform::BackgroundMode::Transparent);
    }
    ~TextStyle() { dc.restore(); }
    TextStyle(const TextStyle&) = delete;
    TextStyle& operator=(const TextStyle&) = delete;
};

// The numbers of a text of the pages (a result, a caption holding some) with their digits, never an
// exponent, and a zero, or a result its digits round to zero, without a sign ("-0" of a settlement
// that is none said nothing).
std::string PageNumbers(std::string text) { return platform::WithoutExponents(platform::WithoutNegativeZeros(std::move(text))); }

// A result in a table's cell, its text `room` units wide at most in the selected font: its six
// significant digits ("%g", without an exponent) where they fit, else as many as fit (-0.0000963566 m in
// a Δh cell reads -0.0000964).
std::string CellNumber(DeviceContext& dc, double value, int room) {
    return NumberForCell(dc, value, room, 6, [value](int digits) { return PageNumbers(StringPrintf("%.*g", digits, value)); });
}

// The room of a number written 3 units into a cell `width` units wide, clear of its right side by as much.
constexpr int CellRoom(int width) { return width - 6; }

void Line(DeviceContext& dc, int x1, int y1, int x2, int y2) {
    dc.moveTo(x1, y1);
    dc.lineTo(x2, y2);
}

// The note of a page whose figures left `count` labels out, at `at` with the alignment `align`.
void LeftOutNote(DeviceContext& dc, int count, Point at, unsigned align) {
    if (count <= 0) return;
    TextStyle t(dc, CRessourcesDessin::Get().textFont, align, CRessourcesDessin::Get().textColour);
    dc.textOut(at.x, at.y, LabelsLeftOutNote(count));
}

}  // namespace

void SplitDecimal(double v, double& mantissa, int& exponent) {
    if (v == 0.0 || !std::isfinite(v)) {
        mantissa = 0.0;
        exponent = 0;
        return;
    }
    const double a = std::fabs(v);
    exponent = int(std::floor(std::log10(a)));
    mantissa = a / std::pow(10.0, exponent);
    // log10 may land a hair off at exact powers of ten.
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        ++exponent;
    } else if (mantissa < 1.0) {
        mantissa *= 10.0;
        --exponent;
    }
}

std::string TitleBlockReference(const std::string& reference, const std::string& signature) {
    if (!reference.empty() && !signature.empty()) return reference + " _ " + signature;
    return reference + signature;
}

std::vector<LoadCaseEnd> CollectLoadCaseEnds(const LumarelStudy& study) {
    std::vector<LoadCaseEnd> ends;
    double acc = 0.0;
    for (std::size_t k = 0; k < study.cas.size(); ++k) {
        const CCasCharge& c = *study.cas[k];
        const int n = c.GetPeriodCount();
        if (n == 0 || (n == 1 && c.GetTimeSeconds(0) == 0.0)) continue;
        for (int p = 0; p < n; ++p) ends.push_back({acc + c.GetTimeSeconds(p), int(k), p});
        acc += c.GetTimeSeconds(n - 1);
    }
    return ends;
}

std::vector<double> CollectLoadCaseEndTimes(const LumarelStudy& study) {
    std::vector<double> times;
    for (const LoadCaseEnd& end : CollectLoadCaseEnds(study)) times.push_back(end.time);
    return times;
}

void ResultPageSet::Reset(int clientWidth) {
    originX = clientWidth / 2 - 375;
    originY = 10;
    timeStamp = std::time(nullptr);
    extraPages_.clear();
}

void ResultPageSet::SetRun(const LumarelStudy& study, const ConsolidationResults& results) {
    snapshot_ = study;
    results_ = results;
    hasRun_ = true;
    extraPages_.clear();
}

void PreparePrintedPage(platform::DeviceContext& dc, int page, const PrintMargins& margins) {
    const platform::DeviceInfo& d = dc.device();
    const int W = d.widthPixels, H = d.heightPixels;
    // Margins in centimetres turned into device pixels.
    const int left = int(margins.left * W * 10 / d.widthMm), right = int(margins.right * W * 10 / d.widthMm);
    const int top = int(margins.top * H * 10 / d.heightMm), bottom = int(margins.bottom * H * 10 / d.heightMm);
    dc.setMapMode(margins.keepAspect ? platform::MapMode::Isotropic : platform::MapMode::Anisotropic);
    dc.setViewportOrigin(left, top);
    dc.setWindowExtent(kPageWidth, kPageHeight);
    dc.setViewportExtent(std::max(1, W - left - right), std::max(1, H - top - bottom));
    // The pages are drawn stacked from (0, 0) when printing: page p's part of the stack is moved
    // to the corner and the others are clipped away.
    const int y0 = (page - 1) * kPageStep;
    dc.setWindowOrigin(0, y0);
    dc.intersectClipRect(platform::Rect{0, y0, kPageWidth, y0 + kPageHeight});
}

int LayOutPrintedPages(ResultPageSet& pages, const PageEnvironment& env) {
    platform::DeviceInfo info;
    info.printer = true;
    platform::RecordingDC layout(info);
    pages.DrawAll(layout, env);
    return pages.PageCount();
}

int ResultPageSet::PageCount() const {
    int n = int(extraPages_.size()) + 2;
    if (results_.profileShown) ++n;
    if (snapshot_.optionTempsTassement && results_.curveCount > 0) ++n;
    return n;
}

Point CFeuilleTassement::BeginPage(DeviceContext& dc, const PageEnvironment& env, int number) const {
    const bool printing = dc.isPrinting();
    const Point at = printing ? Point{0, (number - 1) * kPageStep} : Point{set_->originX, set_->originY + (number - 1) * kPageStep};
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    if (!printing) {
        dc.save();
        dc.selectPen(res.redDashedPen);
        dc.selectBrush(res.nullBrush);
        dc.rectangle(at.x, at.y, at.x + kPageWidth, at.y + kPageHeight);
        dc.restore();
    }
    DrawTitleBlock(dc, env, at, number);
    return at;
}

void CFeuilleTassement::DrawTitleBlock(DeviceContext& dc, const PageEnvironment& env, Point at, int number) const {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const CCartoucheTassement& t = env.current ? env.current->cartouche : set_->snapshot_.cartouche;
    const int x = at.x, y = at.y;
    dc.save();
    dc.selectPen(res.blackPen);
    dc.selectBrush(res.nullBrush);
    dc.rectangle(x + 10, y + 975, x + 740, y + 1040);
    Line(dc, x + 180, y + 975, x + 180, y + 1040);
    Line(dc, x + 675, y + 975, x + 675, y + 1040);
    Line(dc, x + 10, y + 995, x + 675, y + 995);
    dc.restore();
    // What the user typed stands in its cell: narrower letters where they are enough, else cut short
    // with an ellipsis, 3 units clear of the cell's sides, of the date and of the page's number.
    int titleRight = 672;
    {
        TextStyle s(dc, res.textFont, TA::Left | TA::Top, res.textColour);
        std::tm tm{};
        localtime_r(&set_->timeStamp, &tm);
        const std::string date = StringPrintf("%.2d/%.2d/%.2d %.2d:%.2d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900,
                                              tm.tm_hour, tm.tm_min);
        const std::string page = StringPrintf("page %d", number);
        const int blank = platform::BlankWidth(dc);
        platform::DrawTypedText(dc, x + 13, y + 978, TitleBlockReference(t.m_strReference, t.m_strSignature),
                                177 - dc.textWidth(date) - blank - 13);
        dc.setTextAlign(TA::Right | TA::Top);
        dc.textOut(x + 177, y + 978, date);
        dc.textOut(x + 672, y + 978, page);
        titleRight = 672 - dc.textWidth(page) - blank;
    }
    constexpr int kFigureRoom = 740 - 675 - 6;
    {
        TextStyle s(dc, res.bigTitleFont, TA::Left | TA::Top, res.textColour);
        platform::DrawTypedText(dc, x + 183, y + 978, t.m_strTitre, titleRight - 183);
        dc.setTextAlign(TA::Centre | TA::Top);
        platform::DrawTypedText(dc, x + 708, y + 978, t.m_strTypeFigure, kFigureRoom);
        dc.setTextAlign(TA::Centre | TA::Bottom);
        platform::DrawTypedText(dc, x + 708, y + 1020, t.m_strNumeroPage, kFigureRoom);
    }
    {
        TextStyle s(dc, res.tableFont, TA::Left | TA::Top, res.textColour);
        for (const auto& [line, comment] : {std::pair{996, &t.m_strCommentaire1}, std::pair{1011, &t.m_strCommentaire2},
                                            std::pair{1026, &t.m_strCommentaire3}})
            platform::DrawTypedText(dc, x + 183, y + line, *comment, 672 - 183);
    }
    // The user's logo, read once and again as soon as the file changes, so that a new file shows at
    // once without a read at each page.
    if (!env.programFolder.empty()) {
        const auto logo = platform::LoadImageOnce(env.programFolder + "utilisateur.bmp");
        if (logo && !logo->isNull()) {
            const double k = 39.0 / logo->height();
            const int w = int(logo->width() * k), h = int(logo->height() * k);
            const int lx = x + 13 + (164 - w) / 2, ly = y + 998 + (39 - h) / 2;
            dc.drawImage(*logo, Rect{lx, ly, lx + w, ly + h});
        }
    }
}

void CFeuilleTassement::Draw(DeviceContext& dc, const PageEnvironment& env) {
    if (pageNumber < 1) return;
    if (!dc.isPrinting() && (set_->originY < -kPageHeight || set_->originY > env.visibleHeight)) return;
    const Point at = BeginPage(dc, env, pageNumber);
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const int x = at.x, y = at.y;
    dc.save();
    dc.selectPen(res.blackPen);
    dc.selectBrush(res.nullBrush);
    dc.rectangle(x + 10, y + 20, x + 740, y + 480);
    dc.restore();
    const LumarelStudy& s = set_->snapshot_;
    const ProfileStyle style{HitResult{}, -1, false};
    const DrawnProfile p = DrawProfile(dc, s.couches, s.sousCouches, s.sols, s.site, x + 30, y + 70, 380, 390, style);
    DrawSoilTable(dc, s.sols, x + 420, y + 70);
    DrawWaterTable(dc, s.site, p, false);
    {
        TextStyle t(dc, res.titleFont, TA::Left | TA::Bottom, res.textColour);
        dc.textOut(x + 20, y + 50, "Données du calcul");
    }
    // The case boxes, each figure about the ground, a change of the water table from the level the
    // cases before it left.
    int leftOut = 0;
    double water = s.site.GetAltitudeNappe();
    for (std::size_t i = 0; i < s.cas.size(); ++i) {
        const int top = y + 560 + 82 * int(i);
        dc.save();
        dc.selectPen(res.blackPen);
        dc.selectBrush(res.whiteBrush);
        dc.rectangle(x + 10, top, x + 740, top + 75);
        dc.restore();
        DrawDescription(dc, *s.cas[i], x + 13, y + 562 + 82 * int(i), 545, 72);  // the figure on the right
        leftOut += DrawCaseSketch(dc, *s.cas[i], x + 560, top + 4, 175, 67, FirstTrapezoidalFill(s.cas),
                                  s.site.GetAltitudeTN(), water);
        if (s.cas[i]->GetKindIndex() == 1) water = static_cast<const CCasChargeNappe&>(*s.cas[i]).m_dNouvelleNappe;
    }
    {
        // Under the frame, from its right side back to its left at most: a long path takes narrower,
        // then smaller letters.
        TextStyle t(dc, res.textFont, TA::Right | TA::Bottom, res.textColour);
        const std::string file = "Fichier : " + env.documentPath;
        platform::FitToWidth(dc, file, 740 - 10);
        dc.textOut(x + 740, y + 507, file);
    }
    // A neutral product band, and at its right the labels the case boxes left out.
    {
        TextStyle t(dc, res.smallBoldFont, TA::Left | TA::Bottom, res.greyColour);
        dc.textOut(x + 10, y + 540, std::string("Lumarel ") + kVersionString + " - tassements et consolidation");
    }
    LeftOutNote(dc, leftOut, {x + 740, y + 540}, TA::Right | TA::Bottom);
}

void CFeuilleResultats::DrawTables(DeviceContext& dc, const PageEnvironment& env, const TablePage& page) {
    const Point at = BeginPage(dc, env, page.number);
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const ConsolidationResults& rr = set_->results_;
    const CResultatsTassement& R = rr.byAbscissa.empty() ? rr.page : rr.byAbscissa.front();
    const int f = page.firstCase;
    const int cases = std::min(R.m_nCases, int(set_->snapshot_.cas.size()));
    if (page.number == 2) water_ = set_->snapshot_.site.GetAltitudeNappe();
    // A page that continues a case's time rows draws that case's figure as the page before did.
    if (page.part == 1) water_ = page.water;
    pageWater_ = water_;

    // Ground altitude at the start of case f: the end of the last time-dependent case before it.
    double g0 = set_->snapshot_.site.GetAltitudeTN();
    for (int k = f - 1; k >= 0; --k)
        if (!Instantaneous(R, k)) {
            const int last = std::max(0, R.m_nTimes[k] - 1);
            const double g = R.m_dTimeRows[k][last][CResultatsTassement::kGroundAltitude];
            if (g > 0.0) g0 = g;
            break;
        }
    double m = 1.0;
    for (const auto& c : set_->snapshot_.cas) m = std::min(m, c->GetFigureScale(g0));
    if (water_ != g0) m = std::min(m, 1.0 / std::fabs(water_ - g0));
    const int ns = set_->snapshot_.sousCouches.GetCount();
    if (ns > 0 && set_->snapshot_.sousCouches.GetBottom(ns - 1) != g0)
        m = std::min(m, 1.0 / std::fabs(set_->snapshot_.sousCouches.GetBottom(ns - 1) - g0));
    const double scale = 87.0 * m;

    dc.save();
    dc.selectPen(res.blackPen);
    dc.selectBrush(res.nullBrush);
    dc.rectangle(at.x + 160, at.y + 20, at.x + 590, at.y + 200);
    dc.restore();
    if (f < cases) {
        int f1 = cases - 1;
        for (int k = f; k < cases; ++k)
            if (!Instantaneous(R, k)) {
                f1 = k;
                break;
            }
        dc.save();
        dc.intersectClipRect(Rect{at.x + 161, at.y + 21, at.x + 589, at.y + 199});
        // The sub-layer lines under the figures, whose labels (the calculation points) they
        // would otherwise strike through.
        DrawBottomLines(dc, set_->snapshot_.sousCouches, at.x + 210, at.y + 20, 330, 180, g0, scale);
        // The calculation points marked once, with the first fill drawn. The figures in the order of
        // the cases, so that each starts from the water level the case before it left.
        std::vector<const CCasCharge*> figures;
        for (int k = f; k <= f1; ++k) figures.push_back(set_->snapshot_.cas[std::size_t(k)].get());
        const int leftOut = DrawFigures(dc, figures, at.x + 210, at.y + 20, 330, 180, g0, scale, water_,
                                        FirstTrapezoidalFill(set_->snapshot_.cas), nullptr);
        dc.restore();
        LeftOutNote(dc, leftOut, {at.x + 590, at.y + 202}, TA::Right | TA::Top);
    }

    int c = 230;
    for (int k = f + 1; k <= cases; ++k)
        if (!DrawCaseTable(dc, at.x, at.y, c, k, page)) break;

    const std::size_t next = std::size_t(page.number - 2);
    if (next < set_->extraPages_.size()) {
        const TablePage following = set_->extraPages_[next];
        DrawTables(dc, env, following);
    }
}

bool CFeuilleResultats::DrawCaseTable(DeviceContext& dc, int x0, int y0, int& c, int k, const TablePage& page) {
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const ConsolidationResults& rr = set_->results_;
    const bool blocks = !rr.byAbscissa.empty();
    const int B = blocks ? int(std::min<std::size_t>(rr.byAbscissa.size(), 3)) : 1;
    const CResultatsTassement& R = blocks ? rr.byAbscissa.front() : rr.page;
    auto set = [&](int b) -> const CResultatsTassement& { return blocks ? rr.byAbscissa[std::size_t(b)] : rr.page; };
    const int n = R.m_nSubLayers;
    const int kk = k - 1;
    const bool inst = Instantaneous(R, kk);
    const int periods = R.m_nTimes[kk];
    const int cases = std::min(R.m_nCases, int(set_->snapshot_.cas.size()));
    // An instantaneous case leaves its load to the next: only the last one has a table.
    const bool table = !inst || k == cases;
    const CaseTableMeasure measure = MeasureCaseTable(n, periods, inst, table, blocks);
    const bool continued = page.part == 1 && kk == page.firstCase;
    // What the page may hold: its texts end clear of the title block.
    const int foot = kTableLimit - kClearOfTitleBlock;
    bool timeRowsFollow = false;
    if (!continued && c + measure.whole > foot) {
        // A case that does not fit goes to a new page; one that starts its page and still does not fit
        // leaves its time rows to the next page (a page holds the rows of the 20 sub-layers, and the
        // time rows of 10 periods, but not both).
        if (kk != page.firstCase) {
            set_->extraPages_.push_back(TablePage{int(set_->extraPages_.size()) + 3, kk, 0});
            return false;
        }
        timeRowsFollow = !inst;
    }
    const int x = x0;
    auto Y = [&](int v) { return y0 + v; };
    {
        TextStyle t(dc, res.bigTitleFont, TA::Left | TA::Bottom, res.textColour);
        std::string title = StringPrintf("Cas de charge %d : %s", k, set_->snapshot_.cas[std::size_t(kk)]->GetTitle());
        if (continued) title += " " + platform::LookUpMessageText(kContinuedText);
        dc.textOut(x + 10, Y(c), title);
    }
    // The time rows: "Temps acc. (s)" and each block's heading with their foot at `top`, the rows
    // 30 apart from 40 under it.
    auto timeRows = [&](int top) {
        TextStyle t(dc, res.tableFont, TA::Left | TA::Bottom, res.textColour);
        dc.textOut(x + 10, Y(top), "Temps acc. (s)");
        for (int b = 1; b <= B; ++b) {
            const int bx = x + 10 + 80 * b;
            dc.textOut(bx, Y(top), "Tass. acc. (m)");
            if (blocks) dc.textOut(bx, Y(top + 15), PageNumbers(StringPrintf("X = %g m", rr.abscissae[std::size_t(b - 1)])));
        }
        dc.selectFont(res.textFont);
        // Each column 80 wide, its numbers a blank clear of the next.
        const int room = 80 - platform::BlankWidth(dc);
        for (int p = 0; p < periods; ++p) {
            const int yy = top + 40 + 30 * p;
            dc.textOut(x + 10, Y(yy), CellNumber(dc, R.m_dTimeRows[kk][p][CResultatsTassement::kTotalTime], room));
            for (int b = 1; b <= B; ++b)
                dc.textOut(x + 10 + 80 * b, Y(yy),
                           CellNumber(dc, set(b - 1).m_dTimeRows[kk][p][CResultatsTassement::kCumulatedSettlement], room));
        }
    };
    if (continued) {
        timeRows(c + 30);
        c = kTableLimit + 1;
        return true;
    }
    c += 30;
    if (!table) return true;
    if (blocks) c += kBlockHeadingHeight;
    if (blocks) {
        TextStyle t(dc, res.tableFont, TA::Centre | TA::Bottom, res.textColour);
        for (int b = 0; b < B; ++b)
            dc.textOut(x + 185 + 210 * b, Y(c - 23),
                       PageNumbers(StringPrintf("X = %g m", rr.abscissae[std::size_t(b)])));
    }

    dc.save();
    dc.selectPen(res.blackPen);
    const int right = 80 + 210 * B;
    Line(dc, x + 10, Y(c - 20), x + right, Y(c - 20));
    Line(dc, x + 10, Y(c + 20), x + right, Y(c + 20));
    for (int i = 1; i <= n; ++i) Line(dc, x + 10, Y(c + 20 + 30 * i), x + right, Y(c + 20 + 30 * i));
    Line(dc, x + 10, Y(c - 20), x + 10, Y(c + 20 + 30 * n));
    Line(dc, x + 80, Y(c - 20), x + 80, Y(c + 20 + 30 * n));
    for (int b = 0; b < B; ++b) {
        const int o = 210 * b;
        Line(dc, x + 130 + o, Y(c - 20), x + 130 + o, Y(c + 20 + 30 * n));
        Line(dc, x + 180 + o, Y(c - 20), x + 180 + o, Y(c + 20 + 30 * n));
        Line(dc, x + 230 + o, Y(c - 20), x + 230 + o, Y(c + 50 + 30 * n));
        Line(dc, x + 290 + o, Y(c - 20), x + 290 + o, Y(c + 50 + 30 * n));
        Line(dc, x + 230 + o, Y(c + 50 + 30 * n), x + 290 + o, Y(c + 50 + 30 * n));
    }
    dc.restore();

    {
        TextStyle t(dc, res.tableFont, TA::Left | TA::Bottom, res.textColour);
        dc.textOut(x + 13, Y(c), "Ss-couche");
        dc.textOut(x + 13, Y(c + 20), "n° (alt. calc.)");
        for (int b = 0; b < B; ++b) {
            const int o = 210 * b;
            const char* heads[4][2] = {{"σ'v initial", "(kN/m²)"},
                                       {"σ'v final", "(kN/m²)"},
                                       {"P'c", "(kN/m²)"},
                                       {"Δh", "m"}};
            const int cols[4] = {80, 130, 180, 230};
            for (int h = 0; h < 4; ++h) {
                dc.textOut(x + cols[h] + 3 + o, Y(c), heads[h][0]);
                dc.textOut(x + cols[h] + 3 + o, Y(c + 20), heads[h][1]);
            }
        }
        double top = set_->snapshot_.site.GetAltitudeTN();
        for (int i = 1; i <= n; ++i) {
            const double bottom = set_->snapshot_.sousCouches.GetBottom(i - 1);
            dc.selectFont(res.tableFont);
            dc.textOut(x + 13, Y(c + 10 + 30 * i), PageNumbers(StringPrintf("%d (%g)", i, RoundToDecimals((top + bottom) / 2, 10))));
            top = bottom;
            dc.selectFont(res.textFont);
            for (int b = 0; b < B; ++b) {
                const CResultatsTassement& S = set(b);
                const int o = 210 * b;
                const double values[4] = {S.m_dInitialStress[kk][i - 1], S.m_dFinalStress[kk][i - 1],
                                          S.m_dPreconsolidation[kk][i - 1], S.m_dFinalSettlement[kk][i - 1]};
                const int cols[4] = {83, 133, 183, 233}, widths[4] = {50, 50, 50, 60};
                for (int v = 0; v < 4; ++v)
                    dc.textOut(x + cols[v] + o, Y(c + 10 + 30 * i), CellNumber(dc, values[v], CellRoom(widths[v])));
            }
        }
        const int totalY = Y(c + 40 + 30 * n);
        dc.selectFont(res.tableFont);
        dc.textOut(x + 10, totalY, "Tass. (sans effet de déjaugeage) (m) :");
        for (int b = 0; b < B; ++b) {
            // The instantaneous cases before it left their loads to this case: its final
            // settlement holds theirs already.
            const double total = set(b).m_dTotalSettlement[kk];
            dc.selectFont(res.textFont);
            dc.setTextAlign(TA::Left | TA::Bottom);
            dc.textOut(x + 233 + 210 * b, totalY, CellNumber(dc, RoundToDecimals(total, 10), CellRoom(60)));
        }
    }
    if (timeRowsFollow) {
        set_->extraPages_.push_back(TablePage{int(set_->extraPages_.size()) + 3, kk, 1, pageWater_});
        return false;
    }
    if (!inst) timeRows(c + 70 + 30 * n);
    // A time-dependent case ends its page; after the last, instantaneous, case the cursor stands where
    // its total's box ends, as its measure counts it.
    c = inst ? c + 50 + 30 * n : kTableLimit + 1;
    return true;
}

void CFeuilleProfil::Draw(DeviceContext& dc, const PageEnvironment& env) {
    if (pageNumber < 1) return;
    const int number = pageNumber;
    const Point at = BeginPage(dc, env, number);
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const ConsolidationResults& r = set_->results_;
    const LumarelStudy& cur = env.current ? *env.current : set_->snapshot_;
    const int x = at.x, y = at.y;
    dc.save();
    dc.selectPen(res.blackPen);
    dc.selectBrush(res.nullBrush);
    dc.rectangle(x + 10, y + 20, x + 740, y + 912);
    const double X1 = r.profileFrom, X2 = r.profileTo;
    double pMax = 0.0, pMin = 0.0;
    for (double p : r.profile) {
        pMax = std::max(pMax, p);
        pMin = std::min(pMin, p);
    }
    double sv = 1e7;
    if (pMax > 0) sv = std::min(sv, 0.9 * 594 / pMax);
    if (pMin < 0) sv = std::min(sv, 0.9 * 297 / -pMin);
    const double span = std::max(std::fabs(X1), std::fabs(X2));
    double sh = span > 0 ? std::min(100000.0, 730 / (2.2 * span)) : 100000.0;
    const double ground = cur.site.GetAltitudeTN();
    for (const auto& c : cur.cas)
        if (c->GetKindIndex() == 5) sh = std::min(sh, c->GetFigureScale(ground) * 446 * 730);

    // The axes: the abscissa along the ground, the geometry and settlements up the origin's line from
    // above the abscissae written along the bottom edge, which it would strike through at 0.
    dc.selectFont(res.textFont);
    const int abscissaTop = y + 908 - dc.textExtent("0").height - 2;
    dc.selectBrush(res.blackBrush);
    DrawArrow(x + 10, y + 317, x + 740, y + 317, 3, dc);
    DrawArrow(x + 375, abscissaTop, x + 375, y + 20, 3, dc);
    FigureSurroundings around;
    around.obstacles.AddStroke({x + 10, y + 317}, {x + 740, y + 317});
    around.obstacles.AddStroke({x + 375, abscissaTop}, {x + 375, y + 20});
    for (const auto& head : ArrowHeads(x + 10, y + 317, x + 740, y + 317, 3))
        around.obstacles.AddPolyline({head[0], head[1], head[2], head[0]});
    for (const auto& head : ArrowHeads(x + 375, abscissaTop, x + 375, y + 20, 3))
        around.obstacles.AddPolyline({head[0], head[1], head[2], head[0]});
    around.verticals.push_back(x + 375);
    std::vector<Point> curve;
    for (int k = 0; k < kProfilePoints; ++k) {
        const double xk = X1 + k * (X2 - X1) / 99;
        curve.push_back({x + int(375 + xk * sh), y + int(317 + r.profile[std::size_t(k)] * sv)});
    }
    dc.selectPen(res.thickRedPen);
    dc.polyline(curve);
    around.obstacles.AddPolyline(curve);
    dc.restore();
    double water = cur.site.GetAltitudeNappe();
    dc.save();
    dc.intersectClipRect(Rect{x + 11, y + 21, x + 739, y + 911});
    // The calculation points marked once, with the first fill.
    std::vector<const CCasCharge*> fills;
    for (const auto& c : cur.cas)
        if (c->GetKindIndex() == 5) fills.push_back(c.get());
    const int leftOut = DrawFigures(dc, fills, x + 10, y + 20, 730, 594, ground, sh, water, FirstTrapezoidalFill(cur.cas), &around);
    dc.restore();
    LeftOutNote(dc, leftOut, {x + 740, y + 916}, TA::Right | TA::Top);

    TextStyle t(dc, res.textFont, TA::Centre | TA::Bottom, res.labelColour);
    dc.selectPen(res.blackPen);
    double mant = 0;
    int e = 0;
    SplitDecimal((X2 - X1) / 4, mant, e);
    const double step = std::pow(10.0, e);
    double u = 0.0;
    // The first graduation right of X1 by steps from 0; taken at once when the range lies far from
    // 0, where walking there step by step would not end.
    if (X1 < 0 && -X1 / step > 1000)
        u = -step * std::ceil(-X1 / step - 1);
    else if (X1 < 0)
        while (u - step > X1) u -= step;
    std::vector<Rect> abscissaLabels;  // where the labels along the bottom edge fall
    for (int guard = 0; u < X2 + step && guard < 200; ++guard, u = RoundToDecimals(u + step, 10)) {
        const int ux = x + int(375 + u * sh);
        // A graduation past the frame's side (the step beyond the range) is not the page's.
        if (ux < x + 10 || ux > x + 740 || TextCell(dc, PageNumbers(StringPrintf("%g", u)), {ux, y + 908}, TA::Centre | TA::Bottom).right > x + 740)
            continue;
        Line(dc, ux, y + 314, ux, y + 317);
        Line(dc, ux, y + 20, ux, y + 23);
        Line(dc, ux, y + 909, ux, y + 912);
        const std::string label = PageNumbers(StringPrintf("%g", u));
        const int w = dc.textExtent(label).width;
        abscissaLabels.push_back(Rect{ux - w / 2 - 1, y + 908 - dc.textExtent(label).height, ux + w / 2 + 1, y + 908});
        dc.textOut(ux, y + 908, label);
        around.obstacles.AddCell(abscissaLabels.back());
    }
    auto overlapsAbscissaLabel = [&](const Rect& r) {
        for (const Rect& a : abscissaLabels)
            if (r.left < a.right && a.left < r.right && r.top < a.bottom && a.top < r.bottom) return true;
        return false;
    };
    // Geometry upward on the left, settlements downward on the right. A mark's label stands over its
    // line at the frame's side, the label of 0 clear of the axis' arrowhead; one that would fall on
    // the figure (the ground's hatching, a fill, its labels) or the curve is left out, its mark stays.
    const Rect frame{x + 10, y + 20, x + 740, y + 912};
    around.obstacles.AddPolyline({{x + 10, y + 20}, {x + 740, y + 20}, {x + 740, y + 912}, {x + 10, y + 912}, {x + 10, y + 20}});
    auto graduate = [&](double from, double to, double scaleY, bool upward, bool left, const char* title) {
        SplitDecimal((to - from) / 6, mant, e);
        const double st = std::pow(10.0, e);
        double v = std::ceil(from / st) * st;
        int lastY = y + 317;
        std::string lastLabel;
        for (int guard = 0; v <= to && guard < 100; ++guard, v = RoundToDecimals(v + st, 10)) {
            const int vy = y + int(317 + (upward ? -v : v) * scaleY);
            lastLabel = PageNumbers(StringPrintf("%g", v));
            if (left) {
                Line(dc, x + 10, vy, x + 13, vy);
            } else {
                // On the axis as far as it goes: it stops over the abscissae.
                if (vy <= abscissaTop) Line(dc, x + 375, vy, x + 378, vy);
                Line(dc, x + 737, vy, x + 740, vy);
            }
            const Point at{left ? x + 14 : x + 736, vy == y + 317 ? vy - 4 : vy};
            const unsigned align = (left ? TA::Left : TA::Right) | TA::Bottom;
            const Rect cell = TextCell(dc, lastLabel, at, align);
            if (around.obstacles.Clear(cell, frame)) {
                dc.setTextAlign(align);
                dc.textOut(at.x, at.y, lastLabel);
                around.obstacles.AddCell(cell);
            }
            lastY = vy;
        }
        const unsigned align = (left ? TA::Left : TA::Right) | TA::Bottom;
        dc.setTextAlign(align);
        const platform::Size size = dc.textExtent(title);
        const int tx = left ? x + 14 : x + 736;
        // Past the last mark's label; below the last settlement mark, where it may fall on the
        // abscissa labels of the bottom edge or the frame, on the last mark's line left of its label,
        // else higher up, left of the labels.
        std::vector<Point> places{{tx, lastY + (upward ? -14 : 14)}};
        if (!left) {
            const int beside = tx - dc.textExtent(lastLabel).width - 8;
            places.push_back({beside, std::min(lastY, y + 908 - size.height - 2)});
            for (int ty = std::min(lastY, y + 908 - size.height - 2) - 2; ty > y + 317 + size.height; ty -= 2)
                places.push_back({beside, ty});
        }
        const Rect page{x, y, x + kPageWidth, y + kTableLimit};
        Point chosen = places.front();
        for (const Point& p : places)
            if (around.obstacles.Clear(TextCell(dc, title, p, align), page) && !overlapsAbscissaLabel(TextCell(dc, title, p, align))) {
                chosen = p;
                break;
            }
        dc.textOut(chosen.x, chosen.y, title);
    };
    graduate(-594 / sh, 297 / sh, sh, true, true, "géométrie (m)");
    graduate(-297 / sv, 594 / sv, sv, false, false, "tassements (m)");
}

void CFeuilleTemps::Draw(DeviceContext& dc, const PageEnvironment& env) {
    if (pageNumber < 1) return;
    const int number = pageNumber;
    const Point at = BeginPage(dc, env, number);
    const CRessourcesDessin& res = CRessourcesDessin::Get();
    const ConsolidationResults& r = set_->results_;
    const int x = at.x, y = at.y;
    const std::vector<LoadCaseEnd> ends = CollectLoadCaseEnds(set_->snapshot_);
    static const int tops[5] = {50, 250, 450, 650, 850}, bottoms[5] = {210, 420, 610, 810, 1010};
    int leftOut = 0, lastBottom = 0;
    for (int j = 0; j < r.curveCount && j < 3; ++j) {
        const auto& S = r.curves[std::size_t(j)];
        const CResultatsTassement& set = r.byAbscissa.empty() ? r.page : r.byAbscissa[std::size_t(j)];
        const double sInf = CombinedFinalSettlement(set);
        const int top = tops[j], bottom = bottoms[j];
        lastBottom = bottom;
        if (!r.byAbscissa.empty()) {
            TextStyle t(dc, res.verticalItalicFont, TA::Centre | TA::Bottom, res.textColour);
            dc.textOut(x + 25, y + top / 2 + bottom / 2, PageNumbers(StringPrintf("X = %g m", r.abscissae[std::size_t(j)])));
        }
        dc.save();
        dc.selectPen(res.blackPen);
        dc.selectBrush(res.nullBrush);
        dc.rectangle(x + 50, y + top, x + 700, y + bottom);
        dc.restore();
        {
            TextStyle t(dc, res.textFont, TA::Left | TA::Bottom, res.textColour);
            dc.textOut(x + 60, y + top - 4, "Δh (m)");
            dc.textOut(x + 630, y + top - 4, "U = Δh / Δh∞ (%)");
        }
        double smin = sInf, smax = sInf;
        for (double s : S) {
            smin = std::min(smin, s);
            smax = std::max(smax, s);
        }
        const double widen = 0.05 * (smax - smin);
        smin -= widen;
        smax += widen;
        if (smax == smin) {
            smin -= 0.001;
            smax += 0.001;
        }
        auto TimeToPlotX = [&](double t) {
            const double tt = std::clamp(t, 86400.0, 3.1536e9);
            return 50 + int((std::log10(tt) - std::log10(86400.0)) / (std::log10(3.1536e9) - std::log10(86400.0)) * 650);
        };
        auto SettlementToPlotY = [&](double s) {
            return top + int((std::min(s, smax) - smin) / (smax - smin) * (bottom - top));
        };
        // What the marks' labels keep clear of: the curve, the lines of the final settlement and of
        // the marks, and the graduations' ticks.
        LabelObstacles obstacles;
        std::vector<Point> curve;
        for (int k = 0; k < kCurvePoints; ++k)
            curve.push_back({x + TimeToPlotX(SettlementTimeAt(k)), y + SettlementToPlotY(S[std::size_t(k)])});
        obstacles.AddPolyline(curve);
        struct Mark {
            int mx, my;
            double settlement, time;
        };
        std::vector<Mark> marks;
        dc.save();
        dc.selectPen(res.thickRedPen);
        dc.polyline(curve);
        dc.selectPen(res.greyDashedPen);
        Line(dc, x + 50, y + SettlementToPlotY(sInf), x + 700, y + SettlementToPlotY(sInf));
        obstacles.AddStroke({x + 50, y + SettlementToPlotY(sInf)}, {x + 700, y + SettlementToPlotY(sInf)});
        for (const LoadCaseEnd& end : ends) {
            const double tm = end.time;
            int k = 0;
            while (k < kCurvePoints && tm > SettlementTimeAt(k)) ++k;
            if (k < 1 || k > 99) continue;
            const int mx = TimeToPlotX(tm);
            // The time axis starts at one day: a mark up to then falls on its left edge, where its
            // lines vanish into the edge and its labels fall on the settlement graduation's and on
            // each other's.
            if (mx <= 50) continue;
            // The settlement the period ends with, as the results table gives it: the curve's
            // samples on either side of the end belong, the later one, to the next case already.
            const int c = end.loadCase, p = end.period;
            if (c >= std::min(set.m_nCases, CResultatsTassement::kMaxCases) ||
                p >= std::min(set.m_nTimes[c], CResultatsTassement::kMaxTimes) ||
                CaseHasNoTimeRows(set.m_nTimes[c], set.m_dTimes[c][0]))
                continue;
            const double settlement = set.m_dTimeRows[c][p][CResultatsTassement::kCumulatedSettlement];
            const int my = SettlementToPlotY(settlement);
            Line(dc, x + mx, y + my, x + mx, y + bottom);
            Line(dc, x + mx, y + my, x + 50, y + my);
            obstacles.AddStroke({x + mx, y + my}, {x + mx, y + bottom});
            obstacles.AddStroke({x + mx, y + my}, {x + 50, y + my});
            marks.push_back({mx, my, settlement, tm});
        }
        dc.restore();
        {
            TextStyle t(dc, res.textFont, TA::Left | TA::Top, res.labelColour);
            dc.selectPen(res.blackPen);
            static const double graduations[7] = {86400, 2592000, 31536000, 63072000, 315360000, 1576800000, 3153600000};
            static const char* labels[7] = {"1 j", "1 m", "1 a", "2 a", "10 a", "50 a", "100 a"};
            for (int i = 0; i < 7; ++i) {
                const int mx = x + TimeToPlotX(graduations[i]);
                Line(dc, mx, y + bottom - 3, mx, y + bottom);
                Line(dc, mx, y + top, mx, y + top + 3);
                obstacles.AddStroke({mx, y + bottom - 3}, {mx, y + bottom});
                obstacles.AddStroke({mx, y + top}, {mx, y + top + 3});
                dc.textOut(mx, y + bottom + 1, labels[i]);
            }
            double mant = 0;
            int e = 0;
            SplitDecimal((smax - smin) / 2, mant, e);
            const double st = std::pow(10.0, e);
            double v = 0.0;
            if (v < smin)
                while (v < smin) v = RoundToDecimals(v + st, 10);
            else
                while (v - st >= smin) v = RoundToDecimals(v - st, 10);
            // The labels are centred on their marks, the lowest kept above the bottom edge (clear of
            // the time labels below the box); a label that would run into the one above it is left
            // out, its mark stays.
            const int labelHeight = dc.textExtent("0").height;
            int labelsEnd = y + top - labelHeight;  // bottom of the last label written
            dc.setTextAlign(TA::Right | TA::Bottom);
            for (int guard = 0; v < smax && guard < 100; ++guard, v = RoundToDecimals(v + st, 10)) {
                const int vy = y + SettlementToPlotY(v);
                Line(dc, x + 50, vy, x + 53, vy);
                Line(dc, x + 697, vy, x + 700, vy);
                obstacles.AddStroke({x + 50, vy}, {x + 53, vy});
                obstacles.AddStroke({x + 697, vy}, {x + 700, vy});
                const int labelBottom = std::min(vy + labelHeight / 2, y + bottom);
                if (labelBottom - labelHeight < labelsEnd) continue;
                labelsEnd = labelBottom;
                dc.setTextAlign(TA::Right | TA::Bottom);
                dc.textOut(x + 48, labelBottom, PageNumbers(StringPrintf("%g", v)));
                if (sInf != 0.0) {
                    const double U = v / sInf * 100;
                    if (U >= 0 && U <= 100) {
                        dc.setTextAlign(TA::Left | TA::Bottom);
                        dc.textOut(x + 702, labelBottom, PageNumbers(StringPrintf("%.2f", U)));
                    }
                }
            }
        }
        // Each mark's settlement by its line, under it next to the point on the curve, where a rising
        // curve has not passed, else over it, further along the line to the left, or right of the
        // point; its time reads upward along the mark's line, on its left under the settlement, else
        // lower down or on its right. A label that finds no room clear of the curve, the lines and
        // the other labels moves from its first places, as little as takes it clear, tied to them by a
        // leader (PlaceLabel); one that finds none within reach either is left out.
        const Rect room{x + 50, y + top, x + 700, y + bottom};
        TextStyle t(dc, res.smallFont, TA::Right | TA::Bottom, res.labelColour);
        dc.selectPen(platform::Pen::solid(1, res.labelColour));
        auto place = [&](const std::string& text, const std::vector<std::pair<Point, unsigned>>& places,
                         std::size_t movable, Point mark) -> std::optional<Rect> {
            const std::optional<LabelPlace> p = PlaceLabel(dc, obstacles, text, places, room, movable, 2, kMarkLabelReach, mark);
            if (!p) {
                ++leftOut;
                return std::nullopt;
            }
            if (p->leader) {
                Line(dc, p->leader->first.x, p->leader->first.y, p->leader->second.x, p->leader->second.y);
                obstacles.AddStroke(p->leader->first, p->leader->second);
            }
            dc.setTextAlign(p->align);
            dc.textOut(p->at.x, p->at.y, text);
            obstacles.AddCell(p->cell);
            return p->leader ? std::nullopt : std::optional<Rect>(p->cell);
        };
        for (const Mark& m : marks) {
            const int mx = x + m.mx, my = y + m.my;
            dc.selectFont(res.smallFont);
            std::vector<std::pair<Point, unsigned>> places;
            for (int along = mx - 3; along > x + 50; along -= 4) {
                places.push_back({{along, my + 1}, TA::Right | TA::Top});
                places.push_back({{along, my - 1}, TA::Right | TA::Bottom});
            }
            places.push_back({{mx + 3, my + 1}, TA::Left | TA::Top});
            places.push_back({{mx + 3, my - 1}, TA::Left | TA::Bottom});
            const std::optional<Rect> settlement = place(PageNumbers(StringPrintf("%.2g m", m.settlement)), places, 2, {mx, my});
            // Down the line from the point (from under the settlement when it stands there).
            const int from = settlement && settlement->right <= mx && settlement->top > my ? settlement->bottom + 2 : my + 2;
            dc.selectFont(res.smallVerticalFont);
            places.clear();
            for (int down = from; down < y + bottom; down += 2) places.push_back({{mx - 1, down}, TA::Right | TA::Bottom});
            for (int down = my + 2; down < y + bottom; down += 2) places.push_back({{mx + 1, down}, TA::Right | TA::Top});
            place(TimeMarkLabel(m.time), places, 1, {mx, my});
        }
    }
    LeftOutNote(dc, leftOut, {x + 700, y + lastBottom + 20}, TA::Right | TA::Top);
}

ResultPageSet::ResultPageSet(const ResultPageSet& o)
    : originX(o.originX), originY(o.originY), timeStamp(o.timeStamp), hasRun_(o.hasRun_), snapshot_(o.snapshot_),
      results_(o.results_), extraPages_(o.extraPages_) {}

ResultPageSet& ResultPageSet::operator=(const ResultPageSet& o) {
    if (this != &o) {
        originX = o.originX;
        originY = o.originY;
        timeStamp = o.timeStamp;
        hasRun_ = o.hasRun_;
        snapshot_ = o.snapshot_;
        results_ = o.results_;
        extraPages_ = o.extraPages_;
    }
    return *this;
}

int ResultPageSet::DrawAll(DeviceContext& dc, const PageEnvironment& env) {
    extraPages_.clear();
    dataPage_.Draw(dc, env);
    if (!hasRun_) return 1;
    resultsPage_.pageNumber = 2;
    resultsPage_.DrawTables(dc, env, TablePage{2, 0});
    int n = int(extraPages_.size()) + 2;
    if (results_.profileShown) {
        profilePage_.pageNumber = ++n;
        profilePage_.Draw(dc, env);
    }
    if (snapshot_.optionTempsTassement && results_.curveCount > 0) {
        timePage_.pageNumber = ++n;
        timePage_.Draw(dc, env);
    }
    return n;
}

}  // namespace lumarel
