// The pages of stone columns: the column data box of the right column, the bearing box (column
// check, COPREC-SOFFONS, Priebe's column stress, FHWA stresses at the critical layer) and the
// settlement box (untreated soil, Priebe, ME, COPREC-SOFFONS and FHWA), or the series curves.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <iterator>
#include <string>
#include <string_view>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DiagrammeValPressio.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

// Alignment for text placed by its own coordinates. Each passage that switches to kUpdate for a
// run of pieces sets this back if anything drawn by coordinates follows.
constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
// With UpdateCP a textOut starts at the current position, ignores the coordinates passed to it
// (hence the 0, 0 below) and moves the position to the end of the text. That lets pieces in
// different fonts follow each other on one row after a moveTo.
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

// a / b, nothing when either is missing or b is 0 (a ratio of settlements with none below).
std::optional<double> Ratio(double a, std::optional<double> b)
{
    if (!b || *b == 0)
        return std::nullopt;
    // The quotient still goes through Finite, because a itself may not be finite and a very small
    // b can overflow the division.
    return Finite(a / *b);
}

} // namespace

// Draws from top to bottom at fixed rows: title, kind of foundation, diameter, mesh or footing,
// then a flowing list of properties. In a series the diameter and the mesh appear as the range
// being varied, otherwise as the single value of the project. It leaves the device context in
// kUpdate alignment, so whatever draws next must set its own.
void ResultSheetPainter::DrawStoneColumnData()
{
    const CColonneBallastees& col = project.ColonneBallastees;
    const CConfigSortie& cfg = project.ConfigSortie;
    Pen(0);
    Frame(x + 470, y + 10, x + 740, y + 180);
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, y + 12, GetText(30300));
    Font(27);
    TextAt(x + 475, y + 27, platform::FormatChecked(GetText(30303), GetText(col.bSousSemelle ? 30302 : 30301)));

    const bool series = cfg.g_calcKind == 1;
    // The varied parameters by their catalogue code, whatever language named them.
    const int diameterCode = TextId(1629), meshCode = TextId(1627);
    std::string diameter;
    // The first series parameter needs only its code to match. The second counts only when
    // bSeriesParam2 is set, since its code can hold a value while the parameter is off.
    if (series && cfg.nSeriesParam1 == diameterCode)
        diameter = FillNum(GetText(30304), {Finite(cfg.dSeriesMin1), Finite(cfg.dSeriesMax1)});
    else if (series && cfg.bSeriesParam2 && cfg.nSeriesParam2 == diameterCode)
        diameter = FillNum(GetText(30305), {Finite(cfg.dSeriesMin2), Finite(cfg.dSeriesMax2)});
    else
        diameter = FillNum(GetText(30306), {Finite(col.GetDiameterAtDepth(col.dEncastrementFondation + col.dProfondeurTF,
                                                                           g_DiagrammeValPressio.m_sounding))});
    TextAt(x + 475, y + 42, diameter);

    static constexpr int kLayouts[] = {30307, 30308, 30309, 30310};
    // The range test guards the array index: a type outside 0 to 3 gives an empty layout word
    // instead of reading past kLayouts.
    const std::string layout =
        col.nTypeImplantation >= 0 && col.nTypeImplantation <= 3 ? GetText(kLayouts[col.nTypeImplantation]) : std::string();
    // The layout word goes in as an argument: the text's first conversion is a string.
    auto withLayout = [&](int id, std::initializer_list<std::optional<double>> values) {
        const std::string format = GetText(id);
        const std::size_t at = format.find("%s");
        if (at == std::string::npos)
            return FillNum(format, values);
        return platform::FormatChecked(format.substr(0, at + 2), layout) + FillNum(format.substr(at + 2), values);
    };
    std::string mesh;
    // The footing case is tested before the series, so under a footing this row shows width,
    // length and number of columns even when the mesh is a series parameter.
    if (col.bSousSemelle)
        mesh = FillNum(GetText(30313), {Finite(col.dLargeurFondation), Finite(col.dLongueurFondation),
                                        Finite(static_cast<double>(col.nNbColonnes))});
    else if (series && cfg.bSeriesParam2 && cfg.nSeriesParam2 == meshCode)
        mesh = withLayout(30311, {Finite(cfg.dSeriesMin2), Finite(cfg.dSeriesMax2)});
    else if (series && cfg.nSeriesParam1 == meshCode)
        mesh = withLayout(30311, {Finite(cfg.dSeriesMin1), Finite(cfg.dSeriesMax1)});
    else
        mesh = withLayout(30312, {Finite(col.dTailleMaille)});
    TextAt(x + 475, y + 57, mesh);

    // The column's properties one after the other, each whole on a row: one that would reach the
    // frame starts the next row. The rheological factor and ple* start a row of their own.
    struct Property {
        const char* symbol; // a Greek letter of the Symbol font, or none
        std::string text;
    };
    // The order matters: the loop below forces a new row at index 4, the rheological factor, so an
    // entry inserted before it means changing that index. In the Symbol font j, n, g and a show as
    // phi, nu, gamma and alpha; the "c" that opens some of the texts is their subscript.
    const Property properties[] = {{nullptr, FillNum(GetText(30314), {Finite(col.dModuleOedometrique)})},
                                   {"j", FillNum("c : %g° ; ", {Finite(col.dAngleFrottement)})},
                                   {"n", FillNum("c : %g ; ", {Finite(col.dCoefPoisson)})},
                                   {"g", FillNum(" : %g kN/m³;", {Finite(col.dPoidsVolumique)})},
                                   {"a", FillNum("c : %g  ; ", {Finite(col.dCoefRheologique)})},
                                   {nullptr, FillNum(GetText(30315), {Finite(col.dPlEtoile)})}};
    // A row is 260 units wide and stops 5 short of the frame's right side at x + 740.
    const int rowStart = x + 475, rowEnd = x + 735;
    int ry = y + 72;
    dc.setTextAlign(kUpdate);
    dc.moveTo(rowStart, ry);
    for (std::size_t i = 0; i < std::size(properties); ++i) {
        const Property& p = properties[i];
        // An extent is measured in the selected font, so the symbol is measured in font 33 and the
        // text in font 27, the same fonts that draw them further down.
        Font(33);
        const int symbol = p.symbol != nullptr ? dc.textExtent(p.symbol).width : 0;
        Font(27);
        std::string_view shown = p.text;
        // Trailing blanks are left out of the width, so a property is not pushed to the next row
        // by blanks nobody sees. The full text is still drawn, and its blanks separate it from the
        // next property.
        while (!shown.empty() && shown.back() == ' ')
            shown.remove_suffix(1);
        const bool ownRow = i == 4;
        // A new row is started only if something already stands on the current one. A property
        // wider than a whole row therefore stays where it is instead of leaving an empty row above
        // it.
        if (dc.currentPosition().x > rowStart && (ownRow || dc.currentPosition().x + symbol + dc.textExtent(shown).width > rowEnd)) {
            ry += 15;
            dc.moveTo(rowStart, ry);
        } else if (i > 0 && !properties[i - 1].text.ends_with(' ')) {
            dc.textOut(0, 0, " "); // after a text whose separator has no blank behind it ("MPa ;")
        }
        if (p.symbol != nullptr) {
            Font(33);
            dc.textOut(0, 0, p.symbol);
            Font(27);
        }
        dc.textOut(0, 0, p.text);
    }
}

// Fills the box according to the kind of calculation: kinds 1 and 2 get the profile chart with a
// caption, kind 0 gets up to four text blocks. Which blocks appear depends on raft or footing and
// on the bCP flags.
void ResultSheetPainter::DrawStoneColumnBearing()
{
    const CColonneBallastees& col = project.ColonneBallastees;
    const CConfigSortie& cfg = project.ConfigSortie;
    Pen(0);
    Frame(x + 10, y + 570, x + 360, y + 970);
    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
        DrawCurveChart(res.GraphiqueProfil, x + 60, y + 620, 250, 275, -1);
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        // The bearing curve chosen for the series is kept in the standard's member.
        const int choice = cfg.g_standard;
        // Any choice other than 6, 7 or 8 leaves the chart without a caption.
        const int caption = choice == 8 ? 31200 : choice == 6 ? 31201 : choice == 7 ? 31202 : 0;
        if (caption != 0)
            TextAt(x + 60, y + 940, GetText(caption));
        return;
    }
    // In the remaining cases the box stays as an empty frame.
    if (cfg.g_calcKind != 0 || cfg.g_testKind != 0)
        return;
    const bool raft = !col.bSousSemelle;
    const int y0 = y + 572;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 15, y0, GetText(30800));
    Font(27);
    auto left = [&](int ly, const std::string& text) { TextAt(x + 15, ly, text); };
    const auto pleHr = At(res.vPleEtoileEC7, 0);
    const auto kp = At(res.vKpEC7, 0);
    const double applied = res.dChargeColonne;
    // r is the last row drawn. Each block starts 22.5 below it and then moves it on, so a block
    // that is switched off leaves no gap.
    int r = y0;

    // One block serves both foundations, each under its own flag; only the heading of the right
    // half differs. With y = 0 the rows are y0 = 572, yA = 594, yB = 627 and yC = 705, the halves
    // being cut off by the casts, and r ends at 720.
    if ((raft && cfg.bCPColPressioRadPriebe) || (!raft && cfg.bCPColPressioSemME)) {
        const int yA = static_cast<int>(y0 + 22.5);
        Font(29);
        left(yA, GetText(31203));
        Font(27);
        left(yA + 15, GetText(31204));
        const int yB = static_cast<int>(yA + 15 + 18.75);
        left(yB, GetText(31226));
        left(yB + 15, FillNum(GetText(31205), {Finite(res.dPlEquivalentRemblai)}));
        left(yB + 30, FillNum(GetText(31206), {Finite(res.dPressionPassiveColonne)}));
        // Stresses are kept in MPa and shown in kPa, so 0.4 is printed as 400.
        left(yB + 45, FillNum(GetText(31207), {Finite(res.dContrainteColonneEls * 1000)}));
        left(yB + 60, FillNum(GetText(31208), {Finite(res.dContrainteColonneElu * 1000)}));
        TextAt(x + 190, yB, GetText(raft ? 31229 : 31227));
        TextAt(x + 190, yB + 15, FillNum(GetText(31205), {pleHr}));
        TextAt(x + 190, yB + 30, FillNum(GetText(31209), {kp}));
        TextAt(x + 190, yB + 45, FillNum(GetText(31228), {Scaled(At(res.vQNetEC7, 0), 1000)}));
        const int yC = static_cast<int>(yB + 60 + 18.75);
        left(yC, FillNum(GetText(31225), {Finite(res.dQAdmEluComposite * 1000)}));
        // The applied load is in kPa and the admissible stress in MPa. A load of 150 against 0.2
        // compares 0.2 with 0.15, so the check holds and 200 is printed. Without an applied load
        // the check counts as held.
        const bool holds = applied <= 0 || res.dQAdmElsComposite >= applied / 1000;
        left(yC + 15, FillNum(GetText(holds ? 31213 : 31214), {Finite(res.dQAdmElsComposite * 1000)}));
        r = yC + 15;
    }
    // Needs the same footing flag as the block above, so it always follows that block and starts
    // from its r. A dQp of 0 means there is nothing to show.
    if (res.dQp != 0 && !raft && cfg.bCPColPressioSemME) {
        const int yD = static_cast<int>(r + 22.5);
        Font(29);
        left(yD, GetText(31201));
        Font(27);
        const int yE = static_cast<int>(yD + 18.75);
        left(yE, FillNum(GetText(31209), {kp}));
        left(yE + 15, FillNum(GetText(31210), {At(res.vPleEtoileFasc62, 0)}));
        // q'0 of stone columns is kept in kPa.
        left(yE + 30, FillNum(GetText(31211), {Finite(res.dQ0)}));
        left(yE + 45, FillNum(GetText(31212), {Finite(res.dQp * 1000)}));
        // Without an applied load there is nothing to compare, so text 31224 gives the value with
        // neither verdict.
        int id = 31224;
        if (applied > 0)
            id = res.dQAdmElsColonnes >= applied / 1000 ? 31213 : 31214;
        left(yE + 60, FillNum(GetText(id), {Finite(res.dQAdmElsColonnes * 1000)}));
        r = yE + 60;
    }
    if (raft && cfg.bCPColPressioRadPriebe) {
        const int yF = static_cast<int>(r + 22.5);
        Font(29);
        left(yF, GetText(31215));
        Font(27);
        left(yF + 15, FillNum(GetText(31216), {Finite(res.dColBalDiviseur)}));
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 15, yF + 30);
        // The "s" of the Symbol font is sigma; the next piece supplies its subscript c and the
        // value.
        Font(33);
        dc.textOut(0, 0, "s");
        Font(27);
        const double sc = res.dCohesionEquivalente;
        dc.textOut(0, 0, FillNum("c = %.3g kPa ; ", {Finite(sc)}));
        // sc is in kPa and the column stress in MPa, hence the division: 250 against 0.2 compares
        // 0.25 with 0.2 and picks 31217.
        dc.textOut(0, 0, FillNum(GetText(sc / 1000 >= res.dContrainteColonneEls ? 31217 : 31218), {Finite(sc)}));
        dc.setTextAlign(kLeftTop);
        r = yF + 30;
    }
    if ((raft && cfg.bCPColPressioRadFHWA) || (!raft && cfg.bCPColPressioSemFHWA)) {
        // The FHWA stresses at the layer where the column stress is greatest, zc its middle.
        const int k = res.nIndiceProfondeurColonnes;
        const auto& depths = g_DiagrammeValPressio.m_sounding.vProfondeur;
        std::optional<double> zc;
        // k is tested before the cast, because a negative index turned into size_t would become a
        // huge position.
        const auto dk = k >= 0 ? At(depths, static_cast<std::size_t>(k)) : std::nullopt;
        const auto dk1 = k >= 0 ? At(depths, static_cast<std::size_t>(k) + 1) : std::nullopt;
        if (dk && dk1)
            zc = Finite(0.5 * (*dk + std::min(col.dLongueur + col.dProfondeurTF, *dk1)));
        auto curve = [&](int which) -> std::optional<double> {
            return k >= 0 ? At(res.adCourbesFHWA[static_cast<std::size_t>(which)], static_cast<std::size_t>(k))
                          : std::nullopt;
        };
        const auto sigmaC = curve(9), sigmaS = curve(8), ultimate = curve(7);
        const int yG = static_cast<int>(r + 22.5);
        Font(29);
        left(yG, GetText(31219));
        Font(27);
        left(yG + 15, FillNum("  " + GetText(31220), {zc}));
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 15, yG + 30);
        Font(33);
        dc.textOut(0, 0, "    s");
        Font(27);
        // The curve is in kPa and the acting stress in MPa: 0.2 against 180 compares 0.2 with
        // 0.18, so the stress is exceeded and 31218 is chosen.
        const bool below = sigmaC && res.dContrainteColonneEls > *sigmaC / 1000;
        // sigmaC is passed twice because the joined format holds two conversions, one in the
        // literal and one in the catalogue text.
        dc.textOut(0, 0, FillNum("c = %.3g kPa ; " + GetText(below ? 31218 : 31217), {sigmaC, sigmaC}));
        dc.setTextAlign(kLeftTop);
        left(yG + 45, FillNum("  " + GetText(31221), {zc}));
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 15, yG + 60);
        Font(33);
        dc.textOut(0, 0, "    s");
        Font(27);
        dc.textOut(0, 0, FillNum("s = %.3g kPa", {sigmaS}));
        dc.setTextAlign(kLeftTop);
        left(yG + 75, FillNum("  " + GetText(31222), {zc}));
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 15, yG + 90);
        dc.textOut(0, 0, FillNum("  " + GetText(31223), {ultimate}));
        dc.setTextAlign(kLeftTop);
    }
}

// Shares the pattern of the bearing box: kinds 1 and 2 draw the settlement chart and return, kind
// 0 writes figures. A raft has its own list and returns early; the code after it is for footings
// only.
void ResultSheetPainter::DrawStoneColumnSettlement()
{
    const CColonneBallastees& col = project.ColonneBallastees;
    const CConfigSortie& cfg = project.ConfigSortie;
    Pen(0);
    Frame(x + 370, y + 570, x + 740, y + 970);
    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
        DrawCurveChart(res.GraphiqueTassement, x + 420, y + 620, 270, 275, -1);
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        // The configuration's settlement codes: 7 Priebe, 8 ME, 9 FHWA, 10 COPREC-SOFFONS.
        const int m = cfg.nSettlementMethod;
        const int caption = m == 7 ? 31500 : m == 8 ? 31501 : m == 9 ? 31503 : m == 10 ? 31502 : 0;
        if (caption != 0)
            TextAt(x + 420, y + 940, GetText(caption));
        // A probabilistic approach whose runs left Priebe's group chart has no law to draw: why.
        if (cfg.g_calcKind == 2 && m == 7 && col.bSousSemelle && res.bPriebeSemelleHorsAbaque)
            TextWithin(x + 420, y + 954, PriebeOutsideChartText(res, col.nNbColonnes), 740 - 420 - 5);
        return;
    }
    if (cfg.g_calcKind != 0 || cfg.g_testKind != 0)
        return;
    const int y0 = y + 572;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 375, y0, GetText(31504));
    Font(29);
    TextAt(x + 375, y0 + 15, FillNum(GetText(31505), {Finite(res.dChargeColonne)}));
    Font(27);
    int r = 0;
    // Sets r to the heading's own row, so the values that follow count down from it.
    auto heading = [&](int hy, const std::string& text) {
        Font(29);
        // Inside the frame whatever the language (the German headings run past its side).
        TextWithin(x + 375, hy, text, 740 - 375 - 5);
        Font(27);
        r = hy;
    };
    // Moves down before drawing, so r is always the row just written, and the next heading is
    // placed relative to it.
    auto value = [&](const std::string& text) {
        r += 15;
        TextAt(x + 385, r, text);
    };
    const double s0 = res.dS00;
    const auto me = At(res.vTassAlpan, 0), fhwa = At(res.vTassBurland, 0);

    if (!col.bSousSemelle) {
        TextAt(x + 375, y0 + 45, GetText(31506));
        TextAt(x + 385, y0 + 60, FillNum(GetText(31507), {Finite(res.dTassNonTraite * 100)}));
        TextAt(x + 385, y0 + 75, FillNum(GetText(31508), {Finite(res.dTassSousPointes * 100)}));
        TextAt(x + 385, y0 + 90, FillNum(GetText(31509), {Finite(s0 * 100)}));
        // This is one step below the last figure, at y0 + 90. With all three methods on, the
        // headings fall at y0 + 120, 195 and 270 and the last value at y0 + 315, inside the frame,
        // which ends at y0 + 398.
        r = y0 + 105;
        if (cfg.bTassPressioRadPriebe) {
            TextAt(x + 375, r + 15, GetText(31200));
            r += 15;
            value(FillNum(GetText(31507), {Finite(res.dTassPriebeRadier * 100)}));
            value(FillNum(GetText(31510), {Finite(res.dSfColonnes * 100)}));
            // Untreated over treated settlement: 0.06 over 0.03 gives 2. Both are in the same
            // unit, so the factor 100 used for display is not needed here.
            value(FillNum(GetText(31511), {Ratio(s0, Finite(res.dSfColonnes))}));
        }
        if (cfg.bTassPressioRadME) {
            TextAt(x + 375, r + 30, GetText(31512));
            r += 30;
            value(FillNum(GetText(31507), {Finite(res.dIntegraleEi * 100)}));
            value(FillNum(GetText(31510), {Scaled(me, 100)}));
            value(FillNum(GetText(31511), {Ratio(s0, me)}));
        }
        if (cfg.bTassPressioRadFHWA) {
            TextAt(x + 375, r + 30, GetText(31202));
            r += 30;
            value(FillNum(GetText(31507), {Finite(res.dTassFHWA * 100)}));
            value(FillNum(GetText(31510), {Scaled(fhwa, 100)}));
            value(FillNum(GetText(31511), {Ratio(s0, fhwa)}));
        }
        return;
    }

    // Under a footing the figures rest on two bases: S0 and the ME method are Ménard footing settlements
    // (sc + sd, COPREC-SOFFONS takes its soil stiffness from S0), Priebe and FHWA integrate alpha/Em
    // over the column length. Each heading names its basis, so that a treated settlement larger than S0
    // is read for what it is.
    const double sb = res.dTassSousPointes;
    const bool below = sb > 0;
    // A settlement below the tips adds lines to the blocks, so the gaps are halved to make room.
    // With every method on, the last row is at y0 + 367 with it and y0 + 360 without, against a
    // frame ending at y0 + 398. An extra line has to fit in what is left.
    const int g = below ? 15 : 30;
    heading(y0 + 15 + (below ? 22 : 30), GetText(45759));
    value(FillNum(GetText(31507), {Finite(res.dS0b * 100)}));
    value(FillNum(GetText(31508), {Finite(sb * 100)}));
    value(FillNum(GetText(31509), {Finite(s0 * 100)}));
    // Zone and total settlement lines of a footing block; the total only with a settlement below the tips.
    auto zoneAndTotal = [&](std::optional<double> zone, std::optional<double> total) {
        value(FillNum(GetText(below ? 31520 : 31521), {below ? zone : total}));
        if (below)
            value(FillNum(GetText(31510), {total}));
    };
    if (cfg.bTassColPressioSemPriebe) {
        heading(r + g, GetText(45760));
        value(GetText(31515));
        // Writes one row in three pieces that share the current position: the S text, the infinity
        // sign (0xA5 in the Symbol font) and the value. It moves r itself because value() cannot
        // change fonts within a row.
        auto infinityLine = [&](int prefixId, double settlement) {
            r += 15;
            dc.setTextAlign(kUpdate);
            dc.moveTo(x + 385, r);
            Font(27);
            dc.textOut(0, 0, below ? GetText(prefixId) : std::string("S"));
            Font(33);
            dc.textOut(0, 0, "\xA5");
            Font(27);
            dc.textOut(0, 0, FillNum(GetText(31517), {Finite(settlement * 100)}));
            dc.setTextAlign(kLeftTop);
        };
        infinityLine(31516, res.dTassPriebeRadier);
        if (below)
            infinityLine(31518, res.dSfColonnes);
        value(GetText(31519));
        // Columns beyond Priebe's group chart: no settlement under the footing, and why.
        const std::string outside = PriebeOutsideChartText(res, col.nNbColonnes);
        if (!outside.empty())
            value(outside);
        else
            zoneAndTotal(Finite(res.dTassPriebeSemelle * 100), Finite(res.dSTotalColonnes * 100));
    }
    if (cfg.bTassColPressioSemME) {
        // The ME settlement of the footing is kept in cm, as the Ménard settlement gives it.
        heading(r + g, GetText(45761));
        // No factor 100 here, unlike the other methods.
        zoneAndTotal(Finite(res.dSRun3Page), Finite(res.dSRun3));
    }
    if (cfg.bTassColPressioSemSoffons) {
        heading(r + g, GetText(45762));
        zoneAndTotal(Finite(res.dRaccourcissementColonne * 100), Finite(res.dTassementTotalColonnes * 100));
        const auto pleHr = At(res.vPleEtoileEC7, 0), kp = At(res.vKpEC7, 0);
        // The sum is in MPa, so dQ0, kept in kPa, is divided by 1000. With ple* 0.6, kp 0.8 and
        // dQ0 20 it is 0.24 + 0.02 = 0.26, which holds against a soil stress of 0.25. If ple* or
        // kp is missing, the check counts as not held.
        const bool holds = pleHr && kp && *pleHr * *kp * 0.5 + res.dQ0 / 1000 >= res.dEffortSol;
        value(FillNum(GetText(holds ? 31536 : 31537), {Finite(res.dEffortSol * 1000)}));
        value(FillNum(GetText(31511), {Ratio(s0, Finite(res.dTassementTotalColonnes))}));
    }
    if (cfg.bTassColPressioSemFHWA) {
        heading(r + g, GetText(45763));
        // Unlike zoneAndTotal, the first line shows dTassFHWA in both cases; only its label
        // depends on a settlement below the tips. The ratio further down uses the total from
        // vTassBurland.
        value(FillNum(GetText(below ? 31520 : 31521), {Finite(res.dTassFHWA * 100)}));
        if (below)
            value(FillNum(GetText(31510), {Scaled(fhwa, 100)}));
        value(FillNum(GetText(45764), {Ratio(s0, fhwa)}));
    }
}

} // namespace resultsheet
