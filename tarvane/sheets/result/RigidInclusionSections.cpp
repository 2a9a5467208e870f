// The pages of rigid inclusions: the inclusion and load-transfer platform boxes of the right column,
// the bearing box (design resistances, stresses at the inclusion head and their checks) and the
// settlement box (oedometric settlement of the soil, load-transfer results at the platform top and
// at the inclusion head), or the series curve.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/model/ChoiceLists.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

std::optional<std::pair<double, double>> SeriesOn(const CConfigSortie& cfg, int nameId)
{
    if (cfg.g_calcKind != 1)
        return std::nullopt;
    if (cfg.nSeriesParam1 == nameId)
        return std::make_pair(cfg.dSeriesMin1, cfg.dSeriesMax1);
    if (cfg.bSeriesParam2 && cfg.nSeriesParam2 == nameId)
        return std::make_pair(cfg.dSeriesMin2, cfg.dSeriesMax2);
    return std::nullopt;
}

// A value beside the load it comes from, as the page shows it: what three significant digits of that
// load cannot show (less than 0.05 % of it) is the rounding error of figures that cancel, such as the
// force an inclusion takes at the platform top when its imposed share is nil (1e-13 kN of 400 kN), and
// shows as 0; the formatting writes that zero without a sign. Nothing when the value is not a number.
std::optional<double> BesideLoad(double value, double load)
{
    if (!std::isfinite(value))
        return std::nullopt;
    return std::fabs(value) < 5e-4 * std::fabs(load) ? 0.0 : value;
}

// A line whose value the run did not compute: the caption of its format with the words "not computed"
// where the value and its unit stand ("Q = %.3g kPa (inclusion en tête)" gives "Q = non calculé
// (inclusion en tête)").
std::string NotComputedLine(const std::string& format)
{
    const std::string word = GetText(47800);
    std::size_t at = format.find('%');
    while (at != std::string::npos && at + 1 < format.size() && format[at + 1] == '%')
        at = format.find('%', at + 2);
    if (at == std::string::npos)
        return format + word;
    std::size_t end = at + 1;
    while (end < format.size() && !std::isalpha(static_cast<unsigned char>(format[end])))
        ++end;
    end = std::min(end + 1, format.size());
    // The unit after the value goes with it.
    if (end < format.size() && format[end] == ' ') {
        std::size_t unitEnd = format.find(' ', end + 1);
        if (unitEnd == std::string::npos)
            unitEnd = format.size();
        const std::string unit = format.substr(end + 1, unitEnd - end - 1);
        for (const char* u : {"cm", "mm", "m", "kN", "MN", "kPa", "MPa", "%%"})
            if (unit == u) {
                end = unitEnd;
                break;
            }
    }
    return format.substr(0, at) + word + format.substr(end);
}

// The load transfer of the inclusion runs only with the load-settlement option: without it the forces,
// stresses and displacements along the inclusion, and the resistances read from its mobilised friction,
// are not computed.
bool LoadTransferComputed(const CConfigSortie& cfg)
{
    return cfg.bCpPieuPressioFZ;
}

} // namespace

// A stress checked against its limit: it holds up to the limit itself.
bool InclusionCheckHolds(double value, double limit)
{
    return !(value > limit);
}

void ResultSheetPainter::DrawRigidInclusionData(int& yy)
{
    const CInclusionRigide& inc = project.InclusionRigide;
    const CConfigSortie& cfg = project.ConfigSortie;
    const int Y = yy;
    // A line of the box, kept inside its frame (a long pile type name in another language).
    auto line = [&](int ly, const std::string& text) { TextWithin(x + 475, ly, text, 740 - 475 - 5); };
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, Y + 2, GetText(30400));
    Font(27);
    std::string name;
    if (inc.nTypeNF >= 0 && inc.nTypeNF <= 20) {
        name = GetText(31032 + inc.nTypeNF);
        if (inc.nTypeNF == 16 || inc.nTypeNF == 17)
            name = inc.nTypeMicropieu >= 0 && inc.nTypeMicropieu <= 19
                       ? name + "(" + GetText(31032 + inc.nTypeMicropieu) + ")"
                       : std::string();
    }
    // A long type (a German standard's name of the kind) on two lines rather than in letters too narrow
    // to read; the box grows with it.
    int ly = Y + 17;
    int n = 7;
    {
        const NarrowedLines shown = NarrowOrWrap(dc, platform::FormatChecked(GetText(30412), name), 740 - 475 - 5, 2);
        for (std::size_t k = 0; k < shown.lines.size(); ++k) {
            TextAt(x + 475, ly, shown.lines[k]);
            ly += 15;
            n += k > 0 ? 1 : 0;
        }
        if (shown.previous)
            dc.selectFont(*shown.previous);
    }
    // The width and the modulus the calculation takes at the inclusion head: depth 0 lies above the head
    // whenever the finished ground is not the natural ground, and there the inclusion has no section.
    const double head = inc.GetHeadDepth();
    const auto onWidth = SeriesOn(cfg, 1629);
    if (onWidth)
        line(ly, FillTyped(GetText(30401), {Finite(onWidth->first), Finite(onWidth->second)}));
    else
        line(ly, FillTyped(GetText(30402), {Finite(inc.GetWidthAtDepth(head))}));
    ly += 15;
    // The perimeter and the area follow the width: one value each only where the width has one.
    if (!onWidth) {
        line(ly, FillNum(GetText(30413), {Finite(res.dPerimetrePointe)}) + " ; " +
                     FillNum(GetText(30414), {Finite(res.dAirePointe)}));
        ly += 15;
        ++n;
    }
    const auto onDepth = SeriesOn(cfg, 1630);
    if (onDepth)
        line(ly, FillTyped(GetText(30411), {Finite(onDepth->first), Finite(onDepth->second)}));
    else
        line(ly, FillTyped(GetText(30410), {Finite(inc.dProfBase)}));
    ly += 15;
    // A series on D moves the toe: the inclusion keeps its length, its head follows the toe.
    if (onDepth)
        line(ly, FillTyped(GetText(30405), {Finite(onDepth->first - inc.dLongueur), Finite(onDepth->second - inc.dLongueur)}));
    else
        line(ly, FillTyped(GetText(141), {Finite(inc.dLongueur)}));
    ly += 15;
    if (const auto r = SeriesOn(cfg, 1627))
        line(ly, FillTyped(GetText(30403), {Finite(r->first), Finite(r->second)}));
    else
        line(ly, FillTyped(GetText(30404), {Finite(inc.dMailleX)}) + " ; " + FillTyped(GetText(30409), {Finite(inc.dMailleY)}));
    ly += 15;
    // The modulus table may be empty before a calculation: no modulus then.
    const bool modulus = !inc.bModuleVariable || !inc.vModuleProfondeur.empty();
    line(ly, FillTyped(GetText(142), {modulus ? Finite(inc.GetYoungModulusAtDepth(head)) : std::nullopt}));
    ly += 15;
    if (const auto r = SeriesOn(cfg, 1632)) {
        line(ly, FillTyped(GetText(30408), {Finite(r->first), Finite(r->second)}));
        ++n;
    }
    Pen(0);
    Frame(x + 470, Y, x + 740, Y + 15 * n + 4);
    yy += 15 * n + 9;
}

void ResultSheetPainter::DrawLoadTransferPlatformData(int& yy)
{
    const CInclusionRigide& inc = project.InclusionRigide;
    const int Y = yy;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 475, Y + 2, GetText(30415));
    Font(27);
    TextWithin(x + 475, Y + 17, FillTyped(GetText(30416), {Finite(inc.dEpaisseurMatelas)}), 740 - 475 - 5);
    TextWithin(x + 475, Y + 32, FillTyped(GetText(30417), {Finite(inc.dGammaMatelas)}), 740 - 475 - 5);
    TextWithin(x + 475, Y + 47, FillTyped(GetText(30418), {Finite(inc.dPlMatelas)}), 740 - 475 - 5);
    TextWithin(x + 475, Y + 62, FillTyped(GetText(30419), {Finite(inc.dEmMatelas)}), 740 - 475 - 5);
    TextWithin(x + 475, Y + 77, FillTyped(GetText(30420), {Finite(inc.dAlphaMatelas)}), 740 - 475 - 5);
    TextAt(x + 475, Y + 92,
           FillNum(GetText(30421), {inc.dAlphaMatelas != 0 ? Finite(inc.dEmMatelas / inc.dAlphaMatelas) : std::nullopt}));
    // A soil type outside the formation names shows "-" and the box goes on; the name is in the
    // pages' language.
    const std::string formation = ChoiceListText(2, inc.nTypeSolMatelas);
    TextWithin(x + 475, Y + 107, platform::FormatChecked(GetText(30422), formation), 740 - 475 - 5);
    TextWithin(x + 475, Y + 122, FillNum(GetText(30423), {Finite(inc.dCohesionMatelas)}), 740 - 475 - 5);
    TextWithin(x + 475, Y + 137, FillNum(GetText(30424), {Finite(inc.dPhiMatelas)}), 740 - 475 - 5);
    Pen(0);
    Frame(x + 470, Y, x + 740, Y + 154);
    yy += 159;
}

void ResultSheetPainter::DrawRigidInclusionBearing()
{
    const CInclusionRigide& inc = project.InclusionRigide;
    const CConfigSortie& cfg = project.ConfigSortie;
    Pen(0);
    Frame(x + 10, y + 570, x + 360, y + 970);
    const int y0 = y + 572;
    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    TextAt(x + 15, y0, GetText(37412));
    // A series or a probabilistic approach checks no bearing run by run: the box says so and where the
    // results are, rather than stand empty.
    if (cfg.g_calcKind != 0) {
        Font(27);
        WrapTextToWidth(dc, GetText(cfg.g_calcKind == 1 ? TextId(50600) : TextId(50601)), x + 15, y0 + 25, 335);
        return;
    }
    Font(29);
    TextAt(x + 15, y0 + 22, GetText(37413));
    Font(27);
    // The resistances add the tip and the friction the load transfer mobilises: without it they would
    // be the tip alone, and say nothing of the inclusion.
    const bool transfer = LoadTransferComputed(cfg);
    auto value = [&](int id, double v) { return transfer ? FillNum(GetText(id), {Finite(v)}) : NotComputedLine(GetText(id)); };
    TextAt(x + 25, y0 + 40, value(37414, res.dEffortContrainteMax));
    TextAt(x + 25, y0 + 58, value(37415, res.dRcdEluFond));
    TextAt(x + 25, y0 + 73, value(37416, res.dRcdEluAcc));
    TextAt(x + 25, y0 + 88, value(37417, res.dRcdEluSism));
    TextAt(x + 25, y0 + 106, value(37418, res.dRccrdCar));
    TextAt(x + 25, y0 + 121, value(37419, res.dRccrdQp));
    Font(29);
    TextAt(x + 15, y0 + 139, GetText(37420));
    Font(27);
    const int yb = static_cast<int>(y0 + 139 + 18.75);
    // The stresses at the head beside the distributed load; the checks compare the values shown.
    const double q = inc.dChargeRepartie;
    const double Q = BesideLoad(res.dInclusionNiveauTete4, q).value_or(res.dInclusionNiveauTete4); // inclusion
    const double S = BesideLoad(res.dInclusionNiveauTete3, q).value_or(res.dInclusionNiveauTete3); // soil between
    TextAt(x + 25, yb, value(37392, Q));
    TextAt(x + 25, yb + 15, value(37393, S));
    TextAt(x + 25, yb + 33, GetText(37421));
    // The limit, then the value checked against it in green (up to the limit) or red; a value or a limit
    // that was not computed is said so, and nothing is checked.
    auto check = [&](int ly, int caption, double value, double limit, bool limitComputed = true) {
        dc.setTextAlign(kUpdate);
        dc.moveTo(x + 25, ly);
        Colour(0);
        // " = %.3g kPa : vérifié" without its value, and without a verdict.
        const std::string verdict = GetText(37430);
        const std::string valueNotComputed = verdict.substr(0, verdict.find('%')) + GetText(47800);
        if (!limitComputed) {
            dc.textOut(0, 0, NotComputedLine(GetText(caption)));
            dc.textOut(0, 0, valueNotComputed);
            return;
        }
        dc.textOut(0, 0, FillNum(GetText(caption), {Finite(limit)}));
        if (!transfer) {
            dc.textOut(0, 0, valueNotComputed);
        } else if (std::isfinite(value) && std::isfinite(limit)) {
            const bool holds = InclusionCheckHolds(value, limit);
            Colour(holds ? 6 : 5);
            dc.textOut(0, 0, FillNum(GetText(holds ? 37430 : 37429), {Finite(value)}));
        } else {
            dc.textOut(0, 0, "-");
        }
        Colour(0);
    };
    check(yb + 48, 37422, Q, res.dPortanceInclusion09);
    dc.setTextAlign(kUpdate);
    dc.moveTo(x + 25, yb + 63);
    dc.textOut(0, 0, FillNum(GetText(37423), {Finite(res.dPortanceInclusion10)}));
    int ly = yb + 63;
    if (inc.nModele == 3) {
        dc.setTextAlign(kLeftTop);
        ly += 18;
        TextAt(x + 25, ly, GetText(37424));
        ly += 15;
        check(ly, 37425, Q, res.dPortanceInclusion11);
    }
    dc.setTextAlign(kLeftTop);
    ly += 18;
    TextAt(x + 25, ly, GetText(37426));
    ly += 15;
    check(ly, 37427, S, res.dPortanceInclusion02);
    // The inclusion's own design stress bounds the stress in the inclusion: Q is both the value
    // compared and the value shown.
    ly += 15;
    check(ly, 37428, Q, res.dPortanceInclusion01, transfer);
}

void ResultSheetPainter::DrawRigidInclusionSettlement()
{
    const CInclusionRigide& inc = project.InclusionRigide;
    const CConfigSortie& cfg = project.ConfigSortie;
    const CDonneesGenerales& gen = project.DonneesGenerales;
    Pen(0);
    Frame(x + 370, y + 570, x + 740, y + 970);
    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2) {
        DrawCurveChart(res.GraphiqueTassement, x + 420, y + 620, 270, 275, -1);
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
    TextAt(x + 375, y0 + 15, FillNum(GetText(31505), {Finite(inc.dChargeRepartie)}));
    const int y1 = static_cast<int>(y0 + 15 + 22.5);
    TextAt(x + 375, y1, GetText(31513));
    Font(27);
    TextAt(x + 385, y1 + 15, FillNum(GetText(37380), {Finite(res.dInclusionSommeSol * 100)}));
    const bool transfer = LoadTransferComputed(cfg);
    const int y2 = static_cast<int>(y1 + 15 + 22.5);
    Font(29);
    const int model = inc.nModele;
    if (model >= 2 && model <= 4)
        TextAt(x + 375, y2, GetText(37276 + (model - 2)));
    Font(27);
    struct Pair {
        int first;
        std::optional<double> a;
        int second;
        std::optional<double> b;
    };
    const bool elevations = gen.modeCote.IsElevationMode();
    // The forces at the platform top beside the load of a cell, the shares beside the whole of it and
    // the stresses beside the distributed load.
    const double cellLoad = inc.dMailleX * inc.dMailleY * inc.dChargeRepartie;
    // A stress at the platform top is its force over the area it acts on: it is nil where the force is
    // (a nil share left 0.17 kN of round-off, shown as 0 kN beside 1.35 kPa).
    const auto stressOfForce = [&](double stress, double force) -> std::optional<double> {
        const std::optional<double> shown = BesideLoad(force, cellLoad);
        if (shown && *shown == 0.0 && std::isfinite(stress))
            return 0.0;
        return BesideLoad(stress, inc.dChargeRepartie);
    };
    const Pair pairs[] = {
        {37383, Finite(res.dInclusionTete6 * 100), 37384, Finite(res.dInclusionTete5 * 100)},
        {37394, Finite(res.dInclusionNiveauTete6 * 100), 37395, Finite(res.dInclusionNiveauTete5 * 100)},
        {37386, BesideLoad(res.dInclusionTete3, cellLoad), 37387, BesideLoad(res.dInclusionTete4, cellLoad)},
        {37382, BesideLoad(res.dRatioChargeInclusion * 100, 100), 37381,
         BesideLoad(res.dRatioChargeInclusion2 * 100, 100)},
        {37388, stressOfForce(res.dInclusionTete2, res.dInclusionTete3), 37389,
         stressOfForce(res.dInclusionTete1, res.dInclusionTete4)},
        {37390, Finite(res.dContrainteMaxInclusion), elevations ? 37432 : 37391,
         Finite(gen.modeCote.ToDepth(res.dProfContrainteMax))},
    };
    // Mode 4 imposes the soil's displacement and gives the column no force of its own (Ns = 0): the
    // soil's force, share and stress at the platform top are not computed, and the page says so rather
    // than show zeros beside the inclusion's share.
    const bool soilNotComputed = model == 4;
    const int soilNotComputedText[] = {0, 0, 45756, 45757, 45758, 0};
    int ly = y2;
    bool firstPair = true;
    int k = 0;
    for (const Pair& p : pairs) {
        ly = firstPair ? y2 + 15 : static_cast<int>(ly + 18.75);
        firstPair = false;
        const bool depth = p.second == 37391 || p.second == 37432;
        TextAt(x + 385, ly, transfer ? FillNum(GetText(p.first), {p.a}) : NotComputedLine(GetText(p.first)));
        ly += 15;
        const int instead = soilNotComputed ? soilNotComputedText[k] : 0;
        if (!transfer)
            TextAt(x + 385, ly, depth ? std::string() : instead != 0 ? GetText(instead) : NotComputedLine(GetText(p.second)));
        else
            TextAt(x + 385, ly, instead != 0 ? GetText(instead) : FillNum(GetText(p.second), {p.b}));
        ++k;
    }
}

} // namespace resultsheet
