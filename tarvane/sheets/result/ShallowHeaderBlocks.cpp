// The right column of the shallow page: footing or embankment, soil, slope and seismic blocks.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Draws the boxed text blocks of the right column, from a running ordinate downwards, with the
// frame last because the height depends on which lines were printed. The footing and embankment
// blocks start from the page origin y. The soil, slope and seismic blocks start at the yy they are
// given and move it to their end, so blocks can be stacked by passing the same variable on.
// Figures come from the project's records and from the results in res, and SeriesRange decides
// where a pair of limits replaces a single figure. Missing figures travel as empty optionals, so a
// line keeps its place without its value.
constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr int kLoadSeriesText = 1633;  // the series parameter Q
constexpr int kLoadRangeText = 49700;   // "Charge Q = %s à %s kN"
// "Aire A = %.3g m²/m" and its range: the area of a strip, per metre run.
constexpr int kStripAreaText = 48401;
constexpr int kStripAreaRangeText = 48402;

// The series range of a parameter named by text `nameId`: (first, last) when the calculation is a
// series on it.
std::optional<std::pair<double, double>> SeriesRange(const CConfigSortie& cfg, int nameId)
{
    // Kind 1 is the series calculation. For other kinds the series fields may still hold limits,
    // and they must not reach the sheet.
    if (cfg.g_calcKind != 1)
        return std::nullopt;
    // The first parameter is tried first, so its limits win if both parameters name the same id.
    if (cfg.nSeriesParam1 == nameId)
        return std::make_pair(cfg.dSeriesMin1, cfg.dSeriesMax1);
    // The second parameter counts only with its flag set; a matching id alone is not enough.
    if (cfg.bSeriesParam2 && cfg.nSeriesParam2 == nameId)
        return std::make_pair(cfg.dSeriesMin2, cfg.dSeriesMax2);
    return std::nullopt;
}

// Uniform coefficient of the current sounding of a store kind; nothing when there is none.
const CValPressio* CurrentSounding(const CProjet& project, int kind)
{
    // The result is the whole sounding record, not just its coefficient. It points into the
    // project's list, so it must not be kept across a change to that list.
    const auto& list = project.DonneesGenerales.GetSoundings(kind);
    const int cur = project.currentSounding[static_cast<std::size_t>(kind)];
    // Both ends are checked: a negative index means no sounding is selected, and an empty list
    // refuses index 0 as well, since 0 >= 0.
    if (cur < 0 || static_cast<std::size_t>(cur) >= list.size())
        return nullptr;
    return &list[static_cast<std::size_t>(cur)];
}

} // namespace

// The value passed in yy is not read: the block starts at y + 12. On return yy is one step below
// the last line, 2 units above the frame's lower edge.
void ResultSheetPainter::DrawFootingBlock(int& yy)
{
    const CFondation& f = project.Fondation;
    const CConfigSortie& cfg = project.ConfigSortie;
    // In a series on 1629 the two limits take the place of dB, in the dimension line and in the
    // area line alike.
    const auto onB = SeriesRange(cfg, 1629);
    const std::optional<double> A = At(res.vAire, 0);
    const double B = f.dB, L = f.dL;
    std::string dimension, name;
    // These stay empty for a shape the switch does not know, so a series then prints its area line
    // without figures instead of with zeros.
    std::optional<double> a1, a2;
    const double b1 = onB ? onB->first : 0, b2 = onB ? onB->second : 0;
    // The areas of the limits are worked out here, since vAire gives only one figure to print. For
    // widths 1 to 2 and L = 3, shape 1 gives 3 to 6, shape 2 gives 0.785 to 3.14, and shape 3
    // gives 1 to 2.
    switch (f.nForme) {
    case 0:
        dimension = onB ? FillNum(GetText(30501), {b1, b2, b1 * b1, b2 * b2}) : FillNum(GetText(30505), {B, A});
        name = GetText(30534);
        a1 = b1 * b1;
        a2 = b2 * b2;
        break;
    case 1:
        // The arguments follow the order of the placeholders in each text: both widths, the length
        // that the series leaves alone, then both areas.
        dimension = onB ? FillNum(GetText(30502), {b1, b2, L, b1 * L, b2 * L}) : FillNum(GetText(30506), {B, L, A});
        name = GetText(30535);
        a1 = b1 * L;
        a2 = b2 * L;
        break;
    case 2:
        dimension = onB ? FillNum(GetText(30503), {b1, b2, std::numbers::pi / 4 * b1 * b1, std::numbers::pi / 4 * b2 * b2})
                        : FillNum(GetText(30507), {B, A});
        name = GetText(30536);
        a1 = std::numbers::pi / 4 * b1 * b1;
        a2 = std::numbers::pi / 4 * b2 * b2;
        break;
    case 3:
        // Per metre run the area of a strip equals its width, so the same limits are passed twice.
        dimension = onB ? FillNum(GetText(30504), {b1, b2, b1, b2}) : FillNum(GetText(30508), {B, A});
        name = GetText(30537);
        a1 = b1;
        a2 = b2;
        break;
    default: break;
    }
    // A strip is computed per metre run: its area is in m² per metre, as the line above says.
    const bool strip = f.nForme == 3;
    const std::string area = onB ? FillNum(GetText(strip ? kStripAreaRangeText : 30539), {a1, a2})
                                 : FillNum(GetText(strip ? kStripAreaText : 30538), {A});

    yy = y + 12;
    Font(26);
    Colour(0);
    // With UpdateCP, textOut ignores its coordinates and goes on from the current point. This lets
    // the bold-role font 26 and font 27 share one line and one baseline, set by moveTo.
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Baseline | platform::TextAlign::UpdateCP);
    dc.moveTo(x + 475, yy + 15);
    dc.textOut(0, 0, GetText(30500));
    Font(27);
    dc.textOut(0, 0, " : " + name);
    yy = static_cast<int>(yy + 18.75);
    // UpdateCP has to go before the next TextAt, or the coordinates given there would be ignored.
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, yy, dimension);
    yy += 15;
    TextAt(x + 475, yy, area);
    yy += 15;
    if (const auto r = SeriesRange(cfg, 1630))
        TextAt(x + 475, yy, FillNum(GetText(30509), {r->first, r->second}));
    else
        TextAt(x + 475, yy, FillNum(GetText(30510), {Finite(f.dHauteurEncastrement)}));
    // A series on the base depth (1670) is looked up before one on the embedment. With a base at
    // 1.5 and an embedment of 1.0, an embedment series from 0.8 to 2.0 prints a base from 1.3 to
    // 2.5.
    yy += 15;
    // The base goes down with the embedment in a series on D, from the project's own base and embedment.
    if (const auto r = SeriesRange(cfg, 1670))
        TextAt(x + 475, yy, FillNum(GetText(30541), {r->first, r->second}));
    else if (const auto d = SeriesRange(cfg, 1630))
        TextAt(x + 475, yy,
               FillNum(GetText(30541), {Finite(f.dProfondeurBase + (d->first - f.dHauteurEncastrement)),
                                        Finite(f.dProfondeurBase + (d->second - f.dHauteurEncastrement))}));
    else
        TextAt(x + 475, yy, FillNum(GetText(30540), {Finite(f.dProfondeurBase)}));
    yy += 15;
    // A series on the load gives every case the load Q: the block says the range it takes, every digit
    // of each figure.
    if (const auto q = SeriesRange(cfg, kLoadSeriesText); q && std::isfinite(q->first) && std::isfinite(q->second)) {
        // The strings from LoadDigits are temporaries that live until this statement ends, so
        // their c_str pointers are good for this call and must not be stored.
        TextAt(x + 475, yy, FormatText(kLoadRangeText, LoadDigits("%.4g", q->first).c_str(), LoadDigits("%.4g", q->second).c_str()));
        yy += 15;
    }
    Pen(0);
    Frame(x + 470, y + 10, x + 740, yy + 2);
}

// Returns the ordinate of the frame's lower edge. The caller cannot assume a fixed height, since
// the flags add lines and a wide text takes several rows.
int ResultSheetPainter::DrawEmbankmentBlock()
{
    const CRemblai& r = project.Remblai;
    const bool finite = !r.bInfini;
    int yy = y + 12;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, yy, GetText(finite ? TextId(30108) : TextId(30100)));
    yy += 17;
    Font(27);
    // A line wider than the block goes on after its " ; " on the next line, and a piece still wider
    // is condensed to the block: the last value (the crest length in Spanish) stays on the page.
    const int room = 740 - 475 - 3;
    // Widths are measured in the font selected at the time of the call, so font 27 has to be
    // chosen before the first line.
    auto line = [&](const std::string& text) {
        std::vector<std::string> pieces;
        std::size_t start = 0;
        // The test measures the whole text, not what is left of it. A text that is too wide is
        // therefore cut at each separator: "a ; b ; c" gives "a ;", "b ;" and "c", even if two
        // pieces would fit together.
        for (std::size_t at = text.find(" ; "); dc.textExtent(text).width > room && at != std::string::npos;
             at = text.find(" ; ", start)) {
            pieces.push_back(text.substr(start, at + 2 - start));
            start = at + 3;
        }
        // What follows the last cut. For a text that fits, start is still 0 and this is the whole
        // text.
        pieces.push_back(text.substr(start));
        for (const std::string& piece : pieces) {
            TextWithin(x + 475, yy, piece, room);
            yy += 17;
        }
    };
    if (finite)
        line(FillNum(GetText(30101) + " ; " + GetText(30109), {Finite(r.dLargeurCrete), Finite(r.dLongueurCrete)}));
    else
        line(FillNum(GetText(30101), {Finite(r.dLargeurCrete)}));
    // Widths 0 and 1 are the pair printed for an asymmetric section, and a symmetric one shows
    // width 0 alone. Widths 2 and 3 are printed only for a finite embankment.
    if (r.bRisberme) {
        if (r.bSymetrique)
            line(FillNum(GetText(30124), {Finite(r.GetBermWidth(0))}));
        else
            line(FillNum(GetText(30125), {Finite(r.GetBermWidth(0)), Finite(r.GetBermWidth(1))}));
        if (finite)
            line(FillNum(GetText(30126), {Finite(r.GetBermWidth(2)), Finite(r.GetBermWidth(3))}));
    }
    line(FillNum(GetText(30102), {Finite(r.dHauteur)}));
    if (r.bRisberme) {
        if (r.bSymetrique)
            line(FillNum(GetText(30110), {Finite(r.GetBermHeight(0))}));
        else
            line(FillNum(GetText(30111), {Finite(r.GetBermHeight(0)), Finite(r.GetBermHeight(1))}));
    }
    // Slope texts are user-facing values of the record, passed as arguments.
    auto slopes = [&](int c1, int s1, int c2, int s2) {
        // The slope strings are joined on, not run through FillNum, so a percent sign inside them
        // cannot be taken for a format.
        line(GetText(c1) + " : " + r.GetSlopeText(s1) + " ; " + GetText(c2) + " : " + r.GetSlopeText(s2));
    };
    // A symmetric embankment prints slope 0 and nothing else, even when it is finite or has a
    // berm. Otherwise each berm slope sits 6 places after its plain one: 0 and 6, 1 and 7, 2 and
    // 8, 4 and 10.
    if (r.bSymetrique) {
        line(GetText(30103) + " : " + r.GetSlopeText(0));
    } else {
        slopes(TextId(30115), 0, TextId(30116), 1);
        if (r.bRisberme)
            slopes(TextId(30117), 6, TextId(30116), 7);
        if (finite) {
            slopes(TextId(30118), 2, TextId(30119), 4);
            if (r.bRisberme)
                slopes(TextId(30120), 8, TextId(30119), 10);
        }
    }
    line(FillNum(GetText(30107), {Finite(r.ComputeBaseWidth())}));
    if (finite)
        line(FillNum(GetText(30121), {Finite(r.ComputeBaseLength())}));
    line(FillNum(GetText(30104), {Finite(r.dPoidsVolumique)}));
    line(FillNum(GetText(30105), {Finite(r.dProfondeurBase)}));
    if (r.bSurcharge)
        line(FillNum(GetText(30106), {Finite(r.dSurcharge)}));
    if (r.bPrechargement)
        line(FillNum(GetText(30122), {Finite(r.dHauteurPrechargement)}));
    if (r.dEpaisseurPurge > 0)
        line(FillNum(GetText(30123), {Finite(r.dEpaisseurPurge), Finite(r.dPoidsVolumiquePurge)}));
    Pen(0);
    // The last call of line has already stepped 17 units down, so yy serves as the lower edge
    // without a margin.
    Frame(x + 470, y + 10, x + 740, yy);
    return yy;
}

void ResultSheetPainter::DrawSoilBlock(int& yy)
{
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const CConfigSortie& cfg = project.ConfigSortie;
    const int test = cfg.g_testKind;
    const int std_ = cfg.g_standard;
    const int top = yy;
    yy = top + 2;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, yy, GetText(30600));
    yy += 15;
    Font(27);
    // The soil category is printed for tests 0 and 1 only; the other tests start directly with the
    // weights.
    if (test == 0 || test == 1) {
        TextAt(x + 475, yy, GetText(30601));
        yy += 15;
        // The category lists: 8 categories (Fascicule 62, DTU 13.2) or 4 classes.
        const bool older = std_ == 3 || std_ == 5;
        const int index = older ? dg.nTypeSol : dg.nTypeSolNF;
        const int count = older ? 8 : 4;
        // The index is checked before it is added to the first text id, or a bad category would
        // print an unrelated text. In the list of 8, index 7 reads text 36643 and index 8 prints a
        // dash.
        TextAt(x + 485, yy, index >= 0 && index < count ? GetText((older ? TextIdRange(36636, 8) : TextIdRange(36644, 4)) + index)
                                                        : std::string("-"));
        yy += 19;
    }
    TextAt(x + 475, yy, GetText(30610));
    yy += 15;
    // The c-phi method of DTU 13.12 takes the soil's own unit weight under the base and q0 = gamma D; the
    // box shows those, not the project's weights after works, which that method does not read.
    const bool cphiDtu = test == 4 && std_ == 5 && cfg.g_foundationKind == 0;
    if (cphiDtu)
        TextAt(x + 485, yy, FillNum(GetText(31370), {Finite(res.dGammaSol)}));
    else
        TextAt(x + 485, yy, FillNum(GetText(30622), {Finite(dg.dGammaApresTravaux)}));
    if (test != 4) {
        yy += 15;
        TextAt(x + 485, yy, FillNum(GetText(30620), {Finite(dg.dGammaAvantTravaux)}));
    }
    yy += 15;
    // The results hold stresses a thousand times smaller than the sheet shows: 0.018 is printed as
    // 18.
    TextAt(x + 475, yy, FillNum(GetText(30619), {Finite((cphiDtu ? res.dQ0Trad : res.dQ0) * 1000)}));
    if (test != 4) {
        yy += 15;
        TextAt(x + 475, yy, FillNum(GetText(30621), {Finite(res.dSigmaV0Base * 1000)}));
    }
    yy += 19;
    if (std_ == 10 && test == 0 && cfg.g_foundationKind == 0 && dg.bModuleRechargement) {
        TextAt(x + 475, yy, FillNum(GetText(30623), {Finite(dg.dRapportRechargement)}));
        yy += 19;
    }
    // The letter goes out in font 33, the Symbol face, where "a" is drawn as alpha. The figure
    // follows from the current point in font 27.
    if (test == 0 && !(cfg.g_foundationKind == 1 && cfg.nSettlementMethod == 12)) {
        Font(33);
        dc.moveTo(x + 475, yy);
        dc.setTextAlign(kLeftTop | platform::TextAlign::UpdateCP);
        dc.textOut(0, 0, "a");
        Font(27);
        const CValPressio* s = CurrentSounding(project, 0);
        // The limits of a series come first, then the sounding's uniform value, and the computed
        // dAlphaD is the fallback, also when no sounding is selected.
        if (const auto r = SeriesRange(cfg, 1634))
            dc.textOut(0, 0, FillNum(GetText(30612), {r->first, r->second}));
        else if (s != nullptr && s->bValeurUniforme)
            dc.textOut(0, 0, FillNum(GetText(30613), {Finite(s->dValeurUniforme)}));
        else
            dc.textOut(0, 0, FillNum(GetText(30614), {Finite(res.dAlphaD)}));
        yy += 19;
        dc.setTextAlign(kLeftTop);
    }
    if (std_ == 10 && cfg.g_foundationKind == 0 && test != 4) {
        TextAt(x + 475, yy, FillNum(GetText(30615), {Finite(dg.dCohesionSousFondation)}));
        yy += 15;
        TextAt(x + 475, yy, FillNum(GetText(30616), {Finite(dg.dPhiSousFondation)}));
        // A zero modulus hides the Poisson line too, as the two are printed as a pair.
        if (dg.dModuleSousFondation > 0) {
            yy += 19;
            TextAt(x + 475, yy, FillNum(GetText(30617), {Finite(dg.dModuleSousFondation)}));
            yy += 15;
            TextAt(x + 475, yy, FillNum(GetText(30618), {Finite(dg.dPoissonSousFondation)}));
        }
        yy += 19;
    }
    // yy already stands on this row and the steps below do not depend on the flag, so without a
    // water table the row stays blank.
    if (dg.bNappe) {
        const bool elevations = dg.modeCote.IsElevationMode();
        TextAt(x + 475, yy, FillNum(GetText(elevations ? TextId(37259) : TextId(30704)), {Finite(dg.modeCote.ToDepth(dg.dProfNappe))}));
    }
    if (test == 1 || test == 2 || test == 3) {
        yy += 19;
        // The store numbers are not the test numbers: tests 2 and 3 read stores 3 and 2, crossed
        // over.
        const int kind = test == 3 ? 2 : test == 2 ? 3 : 1;
        const CValPressio* s = CurrentSounding(project, kind);
        TextAt(x + 475, yy, FillNum(GetText(30703), {s != nullptr ? Finite(s->dValeurUniforme) : std::nullopt}));
        if (test == 1 && std_ == 5) {
            yy += 15;
            const CFondation& f = project.Fondation;
            const double h = f.dEncastrementCouchePorteuse;
            // A series on the embedment or on the base depth moves the height with the base, from the
            // project's own values and never below 0, as the calculation does.
            const auto moved = [h](double from, double x) { return std::max(0.0, h + x - from); };
            // With h = 0.8 and a project embedment of 1.5, a series from 0.5 to 2.0 prints 0 to
            // 1.3: the lower limit would give -0.2 and is held at 0.
            if (const auto r = SeriesRange(cfg, 1630))
                TextAt(x + 475, yy, FillNum(GetText(30709), {Finite(moved(f.dHauteurEncastrement, r->first)),
                                                             Finite(moved(f.dHauteurEncastrement, r->second))}));
            else if (const auto b = SeriesRange(cfg, 1670))
                TextAt(x + 475, yy, FillNum(GetText(30709), {Finite(moved(f.dProfondeurBase, b->first)),
                                                             Finite(moved(f.dProfondeurBase, b->second))}));
            else
                TextAt(x + 475, yy, FillNum(GetText(30705), {Finite(h)}));
        }
    }
    yy += 15;
    Pen(0);
    Frame(x + 470, top, x + 740, yy + 2);
}

// Rows are placed from top, and yy is set to the lower edge afterwards. The option row, for
// standard 10 with shapes 0 and 1, makes the box 17 units taller.
void ResultSheetPainter::DrawSlopeBlock(int& yy)
{
    const CFondation& f = project.Fondation;
    const int top = yy;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, top + 2, GetText(30702));
    Font(27);
    TextAt(x + 485, top + 19, FillNum(GetText(30706) + "; " + GetText(30711), {Finite(f.dAngleTalus), Finite(f.dDistanceTalus)}));
    yy = top + 36;
    if (project.ConfigSortie.g_standard == 10 && (f.nForme == 0 || f.nForme == 1)) {
        TextAt(x + 485, top + 36, GetText(f.nOptionTalus != 0 ? TextId(30713) : TextId(30712)));
        yy = top + 53;
    }
    Pen(0);
    Frame(x + 470, top, x + 740, yy);
}

// A fixed grid of three columns, at 475, 565 and 655, with rows 15 units apart. The box is 92
// units high whatever the soil, so a missing figure does not move its neighbours.
void ResultSheetPainter::DrawSeismicBlock(int& yy)
{
    const CDonneesGenerales& dg = project.DonneesGenerales;
    const int top = yy;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, top + 2, GetText(37080));
    Font(27);
    if (dg.bSolFrottantSismique) {
        TextAt(x + 475, top + 17, GetText(37081));
        TextAt(x + 565, top + 17, FillNum("\u03C6;k = %.3g \u00B0", {Finite(dg.dPhiSismique)}));
        TextAt(x + 655, top + 17, FillNum("\u03B4 = %.3g \u00B0", {Finite(dg.dDeltaSolStructure)}));
    } else {
        TextAt(x + 475, top + 17, GetText(37082));
        TextAt(x + 565, top + 17, FillNum("c = %.3g kPa", {Finite(dg.dCuSismique)}));
    }
    const int cls = dg.nTypeSolSismique;
    TextAt(x + 475, top + 32, cls >= 0 && cls < 5 ? GetText(TextIdRange(36648, 5) + cls) : std::string("-"));
    // Gravity is an acceleration: m/s².
    TextAt(x + 475, top + 47, FillNum("g = %.3g m/s\u00B2", {Finite(dg.dGravite)}));
    TextAt(x + 565, top + 47, FillNum("agr = %.3g ", {Finite(dg.dAgr)}));
    TextAt(x + 655, top + 47, FillNum("\u03B3i = %.3g ", {Finite(dg.dGammaI)}));
    TextAt(x + 475, top + 62, FillNum("r = %.3g ", {Finite(dg.dRSismique)}));
    TextAt(x + 565, top + 62, FillNum("ST = %.3g ", {Finite(dg.dSt)}));
    TextAt(x + 655, top + 62, FillNum("S = %.3g ", {Finite(dg.dSSol)}));
    // The vertical-to-horizontal ratio: sigma-v = sigma-h x ratio.
    std::optional<double> sh;
    // A zero r or g leaves sh empty, and with it both coefficients below. With agr = 2, a factor
    // of 1, S = 1.5, r = 2 and g = 10, sh is 3 / 20 = 0.15, and a ratio of 0.5 makes the vertical
    // one 0.075.
    if (dg.dRSismique != 0 && dg.dGravite != 0)
        sh = Finite(dg.dAgr * dg.dGammaI * dg.dSSol / (dg.dRSismique * dg.dGravite));
    TextAt(x + 475, top + 77, FillNum("\u03C3v/\u03C3h = %.3g ", {Finite(dg.dRapportAvAh)}));
    TextAt(x + 565, top + 77, FillNum("\u03C3h = %.3g ", {sh}));
    TextAt(x + 655, top + 77, FillNum("\u03C3v = %.3g ", {sh ? Finite(*sh * dg.dRapportAvAh) : std::nullopt}));
    yy = top + 92;
    Pen(0);
    Frame(x + 470, top, x + 740, yy);
}

} // namespace resultsheet
