// The page of a single pile under lateral loads: the pile's data block beside the sketch, then per
// load case its axial resistances, the displacements and rotations at the head and the extremes of
// moment, shear force and displacement along the pile in the two horizontal directions, and per
// soil-displacement case (a pile beside an embankment on soft soil) the head values and extremes.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"
#include "tarvane/sheets/result/PageFlow.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <numbers>
#include <span>

#include "platform/gfx/DeviceContext.h"
#include "platform/gfx/TextFitting.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

constexpr int kStandardNf = 10;
constexpr double kDegrees = 180.0 / std::numbers::pi;

// The series range of a parameter named by text `nameId`, as entered: (first, last) when the
// calculation is a series on it.
std::optional<std::pair<double, double>> SeriesRange(const CConfigSortie& cfg, int nameId)
{
    if (cfg.RunCalcKind() != 1)
        return std::nullopt;
    if (cfg.nSeriesParam1 == nameId)
        return std::make_pair(cfg.dSeriesMin1, cfg.dSeriesMax1);
    if (cfg.bSeriesParam2 && cfg.nSeriesParam2 == nameId)
        return std::make_pair(cfg.dSeriesMin2, cfg.dSeriesMax2);
    return std::nullopt;
}

// Node 0 (the pile head) of the profile of case j.
std::optional<double> Head(const std::vector<std::vector<double>>& profiles, std::size_t j)
{
    return j < profiles.size() ? At(profiles[j], 0) : std::nullopt;
}

template <std::size_t N>
std::optional<double> Element(const std::vector<std::array<double, N>>& records, std::size_t j, std::size_t k)
{
    if (j >= records.size())
        return std::nullopt;
    return Finite(records[j][k]);
}

std::optional<double> Times(std::optional<double> v, double factor)
{
    return v ? Finite(*v * factor) : std::nullopt;
}

// Brought to 10 decimals before formatting, as the lateral results are kept.
std::optional<double> Rounded(std::optional<double> v)
{
    return v ? Finite(RoundToDecimals(*v, 10)) : std::nullopt;
}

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

// The suffix of a case title: " - " and the duration of the loading, when it has one.
std::string DurationSuffix(int code)
{
    const std::string name = GetLoadDurationName(code);
    return name.empty() ? name : " - " + name;
}

} // namespace

void ResultSheetPainter::DrawSinglePileSection()
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    const CModeCote& cote = project.DonneesGenerales.modeCote;
    const bool nf = cfg.g_standard == kStandardNf;
    const int X = x, Y = y;

    // Data block, a frame of fixed size.
    Pen(0);
    Frame(X + 470, Y + 10, X + 740, Y + 265);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    // A line of the box, kept inside its frame (a long pile type name in another language).
    auto line = [&](int ly, const std::string& text) { TextWithin(X + 475, ly, text, 740 - 475 - 5); };
    Font(26);
    line(Y + 12, GetText(30200));
    Font(27);
    // The type under every standard, as the bearing pages name it: "Type :" alone told the reader
    // nothing under the Fascicule 62 or the DTU.
    line(Y + 32, platform::FormatChecked(GetText(30201), PileTypeLabel(project)));
    int k0 = 8;
    if (p.bModuleVariable) {
        line(Y + 47, FillNum(GetText(30203), {Finite(p.dModuleYoung)}));
        k0 = 7;
    } else {
        line(Y + 47, FillNum(GetText(37035), {Finite(p.dEyCourtTerme)}));
        line(Y + 62, FillNum(GetText(37036), {Finite(p.dEyLongTerme)}));
    }
    const int d = 15 * (k0 - 7);
    const bool elevations = cote.IsElevationMode();
    const auto onDepth = SeriesRange(cfg, 1628);
    const auto onWidth = SeriesRange(cfg, 1629);
    const std::string depthLine =
        onDepth ? FillNum(GetText(elevations ? 37262 : 30204), {Finite(onDepth->first), Finite(onDepth->second)})
                : FillNum(GetText(elevations ? 37260 : 30205), {Finite(cote.ToDepth(p.dProfBase))});
    const std::string widthLine =
        onWidth ? FillNum(GetText(30206), {Finite(onWidth->first), Finite(onWidth->second)})
                : FillNum(GetText(30207), {Finite(p.GetWidthAtDepth(p.dProfBase - p.dLongueur))});
    const std::string suffix = !p.bSectionCirculaire && p.dL > 0 ? FillNum(" x L : %.3g m", {Finite(p.dL)}) : "";
    std::string perimeter, area;
    if (widthLine.find(GetText(30209)) == std::string::npos) {
        perimeter = FillNum(GetText(30210), {Finite(res.dPerimetrePointe)});
        area = FillNum(GetText(30211), {Finite(res.dAirePointe)});
    }
    std::string embedment;
    if (!p.bEncastrementPorteur)
        embedment = GetText(30240);
    else if (onDepth) {
        // A series on the length grows the embedment from the project's own length (never below 0).
        const auto grown = [&p](double length) { return std::max(0.0, p.dEncastrementPorteur + length - p.dLongueur); };
        embedment = FillNum(GetText(30213), {Finite(grown(onDepth->first)), Finite(grown(onDepth->second))});
    }
    else
        embedment = FillNum(GetText(30212), {Finite(p.dEncastrementPorteur)});
    line(Y + 62 + d, depthLine);
    line(Y + 77 + d, widthLine + suffix);
    if (!perimeter.empty())
        line(Y + 92 + d, perimeter + " ; " + area);
    line(Y + 107 + d, embedment);
    int k = k0;
    auto counted = [&](const std::string& text) {
        line(Y + 15 * k + 17, text);
        ++k;
    };
    if (p.dHauteurFrottementNeglige != 0)
        counted(FillNum(GetText(30214), {Finite(p.dHauteurFrottementNeglige)}));
    if (nf) {
        counted(GetText(p.bRefoulement ? 30215 : 30216));
        if (p.bVibrofoncage && (p.nTypeNF == 12 || p.nTypeNF == 13 || p.nTypeNF == 15))
            counted(GetText(30241));
    }
    line(Y + 15 * k + 17, FillNum(GetText(37056), {Finite(p.dIw)}));
    line(Y + 15 * k + 32, FillNum(GetText(37057), {Finite(p.dIv)}));
    line(Y + 15 * k + 47, FillNum(GetText(37058), {Finite(p.dIt)}));
    const std::string sHead = ConnectionText(p.nLiaisonTete, true);
    const std::string sToe = ConnectionText(p.nLiaisonPied, false);
    line(Y + 15 * k + 62, platform::FormatChecked(GetText(32100), sHead));
    line(Y + 15 * k + 77, platform::FormatChecked(GetText(32101), sToe));

    // Results blocks below the sketch.
    int yy = Y + 575;
    int page = 1;
    for (std::size_t j = 0; j < p.vTorseurs.size(); ++j) {
        static constexpr int kLabels[] = {1333, 1332, 1334, 1335, 1336, 1337};
        const auto kind = At(p.vnTypeCas, j);
        const std::string label = kind && *kind >= 0 && *kind <= 5 ? GetText(kLabels[static_cast<int>(*kind)]) : "";
        DrawSinglePileLoadCase(label, static_cast<int>(j), yy, page);
    }
    for (std::size_t c = 0; c < p.vCasDeplacementSol.size(); ++c)
        DrawSoilDisplacementCase(p.vCasDeplacementSol[c].sNom, static_cast<int>(c), yy, page);
    res.nNbPages = page;
}

namespace {

// The places down a single-pile block (logical units): a line of text, a caption above its table's
// header, the header's two rows, the row under them and the space a frame closes below the last row.
constexpr int kLine = 15;
constexpr int kCaption = 22;
constexpr int kHeader = 30;
constexpr int kClosing = 22;
// The title of a load-case block down to its first resistance line; the least room a block starts with.
constexpr int kLoadCaseTitle = 37;
constexpr int kBlockLeastRoom = 60;
// From the second resistance line to the head table's caption.
constexpr int kResistancesToTable = 22;
// A line of a block from its left text margin to 5 units before the frame's right side; a case's name
// (user text) takes up to this many of them.
constexpr int kBlockTextRoom = 740 - 5 - 15;
constexpr int kMostNameLines = 3;

// The columns of a soil-displacement case's table: the head's displacement (mm) and rotation (degrees,
// as every rotation of the pile pages), then the extremes along the pile. The head's two columns are the
// widest, their headings the longest ("Desp. cabeza", "Kopfversch."), and the last one holds "Max.
// Versch." before the frame.
constexpr ResultSheetPainter::HeaderCell kSoilDisplacementCells[] = {
    {0, 37060, 32059},   {75, 37061, 32060},  {145, 32044, 32063}, {215, 32045, 32062}, {285, 32046, 32061},
    {370, 32044, 32063}, {440, 32047, 32061}, {510, 32048, 32062}, {595, 32044, 32063}, {655, 32049, 32059}};

// The page flow of the single-pile blocks: a frame across the page round each block, closed at the
// bottom of a page's body where the block goes on to the next page.
PageFlow BlockFlow(ResultSheetPainter& painter, int& yy, int& page)
{
    return PageFlow(painter.y, yy, page, kFramedBodyBottom, 12, [&painter](int top, int bottom) {
        g_TableStylos.SelectPen(painter.dc, 0);
        const platform::Point pts[] = {{painter.x + 10, top},
                                       {painter.x + 740, top},
                                       {painter.x + 740, bottom},
                                       {painter.x + 10, bottom},
                                       {painter.x + 10, top}};
        painter.dc.polyline(pts);
    });
}

} // namespace

void ResultSheetPainter::DrawSinglePileLoadCase(const std::string& label, int caseIndex, int& yy, int& page)
{
    const CFondationProf& p = project.FondationProf;
    const CResultatsLateraux& lat = res.ResultatsLateraux;
    const auto j = static_cast<std::size_t>(caseIndex);
    const int X = x;
    PageFlow flow = BlockFlow(*this, yy, page);
    auto caption = [&](int id) {
        Font(0);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(X + 15, yy, platform::FormatChecked(GetText(id), label));
    };
    // A table of one row: its caption, header and row on one page (the caller has kept them together).
    auto table = [&](int captionId, void (ResultSheetPainter::*header)(int, int), const std::function<void()>& row) {
        caption(captionId);
        yy += kCaption;
        (this->*header)(yy, X + 15);
        yy += kHeader;
        Font(27);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        row();
    };
    auto cell = [&](int offset, const std::string& text) { TextAt(X + offset, yy, text); };

    // 1.-2. Title, with the two resistance lines under it, on the page of the head table that follows
    // them (its caption, header and row): a title never stands at a page's foot without its tables.
    flow.KeepTogether(std::max(kBlockLeastRoom, kLoadCaseTitle + kLine + kResistancesToTable + kCaption + kHeader + kLine));
    flow.OpenFrame(yy);
    const CTorseur t = j < p.vTorseurs.size() ? p.vTorseurs[j] : CTorseur();
    const auto duration = At(p.vnTypeCas2, j);
    Font(0);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    // Condensed to the frame where a language makes it longer (the duration ends it), on one line so
    // that the pages' flow stays that of every device.
    TextWithin(X + 15, yy,
               label + " : " +
                   FillNum(GetText(32083), {Finite(t.dFx), Finite(t.dFy), Finite(t.dFz), Finite(t.dMx), Finite(t.dMy),
                                            Finite(t.dMz)}) +
                   DurationSuffix(duration ? static_cast<int>(*duration) : -1),
               740 - 15 - 3);
    yy += kLoadCaseTitle;

    // 3. Axial resistances for the limit state of the case (creep resistances for the
    // serviceability kinds 0 to 2).
    const auto kind = At(p.vnTypeCas, j);
    const bool creep = kind && *kind >= 0 && *kind <= 2;
    // The single pile's limit-state codes: 0 quasi-permanent, 1 and 2 characteristic, 3
    // fundamental, 4 accidental, 5 seismic. A value the standard does not give shows "-".
    static constexpr PileDesignState kStates[] = {PileDesignState::QuasiPermanent, PileDesignState::Characteristic,
                                                   PileDesignState::Characteristic, PileDesignState::Fundamental,
                                                   PileDesignState::Accidental,     PileDesignState::Seismic};
    auto resistance = [&](const std::vector<double>& values, bool compression) -> std::optional<double> {
        if (kind && *kind >= 0 && *kind <= 5 &&
            !PileDesignValueGiven(project.ConfigSortie.g_standard, kStates[static_cast<int>(*kind)], compression))
            return std::nullopt;
        return Times(At(values, j), 1000);
    };
    Font(27);
    TextAt(X + 15, yy, FillNum(creep ? "Rc;cr;d = %.3g kN" : "Rc;d = %.3g kN", {resistance(lat.vValeurs1, true)}));
    yy += kLine;
    TextAt(X + 15, yy, FillNum(creep ? "Rt;cr;d = %.3g kN" : "Rt;d = %.3g kN", {resistance(lat.vValeurs2, false)}));
    yy += kResistancesToTable;

    // 4. Head table: displacements (mm) and rotations (degrees) at the head.
    std::optional<double> resultant = Head(lat.vvDeplacementNorme, j);
    const auto dx = Head(lat.blocX.vvDeplacement, j), dy = Head(lat.blocY.vvDeplacement, j);
    if (!resultant && dx && dy)
        resultant = std::hypot(*dx, *dy);
    flow.KeepTogether(kCaption + kHeader + kLine);
    table(32040, &ResultSheetPainter::DrawSinglePileHeadHeader, [&] {
        cell(15, Num("%.3g", Rounded(Times(dx, 1000))));
        cell(95, Num("%.3g", Rounded(Times(dy, 1000))));
        cell(175, Num("%.3g", Rounded(Times(resultant, 1000))));
        cell(255, Num("%.3g", Rounded(Times(Head(lat.blocX.vvRotation, j), kDegrees))));
        cell(335, Num("%.3g", Rounded(Times(Head(lat.blocY.vvRotation, j), kDegrees))));
    });
    yy += 22;

    // 5.-8. Extremes along the pile in each direction.
    auto extremes = [&](int captionId, const CBlocResultatsLateraux& b) {
        table(captionId, &ResultSheetPainter::DrawSinglePileLateralHeader, [&] {
            cell(15, Num("%.3g", Rounded(Element(b.vTriplets1, j, 2))));
            cell(95, Num("%.0f", Rounded(Element(b.vTriplets1, j, 0))));
            cell(175, Num("%.0f", Rounded(Element(b.vTriplets1, j, 1))));
            cell(285, Num("%.3g", Rounded(Element(b.vTriplets2, j, 2))));
            cell(365, Num("%.0f", Rounded(Element(b.vTriplets2, j, 0))));
            cell(445, Num("%.0f", Rounded(Element(b.vTriplets2, j, 1))));
            cell(555, Num("%.3g", Rounded(Element(b.vCouples, j, 1))));
            cell(635, Num("%.3g", Rounded(Times(Element(b.vCouples, j, 0), 1000))));
        });
    };
    // Each table with its row, the last one with the block's closing below it, after a line's space
    // on the same page.
    flow.GapThenKeep(kLine, kCaption + kHeader + kLine);
    extremes(37046, lat.blocX);
    yy += 30;
    flow.GapThenKeep(kLine, kCaption + kHeader + kClosing);
    extremes(37047, lat.blocY);
    yy += kClosing;

    // 9. Closing.
    flow.EndFrame(yy);
    yy += 7;
}

void ResultSheetPainter::DrawSoilDisplacementCase(const std::string& name, int caseIndex, int& yy, int& page)
{
    const CFondationProf& p = project.FondationProf;
    const CBlocResultatsLateraux& b = res.ResultatsLateraux.blocDeplacementSol;
    const auto k = static_cast<std::size_t>(caseIndex);
    const int X = x;
    PageFlow flow = BlockFlow(*this, yy, page);
    static const CCasDeplacementSol kNoCase;
    const CCasDeplacementSol& c = k < p.vCasDeplacementSol.size() ? p.vCasDeplacementSol[k] : kNoCase;
    const CTorseur& h = c.torseurTete;

    // The head loads acting in the direction of the case (a value that is not 0, an undefined one
    // included): Px, Pz, My, Mz along X; Py, Pz, Mx, Mz along Y. The name is user text: it is put
    // beside the formatted loads, never into a format; a long one takes more lines, and one longer than
    // they hold gives way before the loads and the duration, which are written whole.
    std::string loads;
    if (c.nAxe == 0 && (h.dFx != 0 || h.dMy != 0))
        loads = FillNum(" : Px = %.3g kN, Pz = %.3g kN, My = %.3g kN.m, Mz = %.3g kN.m",
                        {Finite(h.dFx), Finite(h.dFz), Finite(h.dMy), Finite(h.dMz)});
    else if (c.nAxe == 1 && (h.dFy != 0 || h.dMx != 0))
        loads = FillNum(" : Py = %.3g kN, Pz = %.3g kN, Mx = %.3g kN.m, Mz = %.3g kN.m",
                        {Finite(h.dFy), Finite(h.dFz), Finite(h.dMx), Finite(h.dMz)});
    // The case's duration, as for the load cases: its limit state (0 to 5) is another list.
    loads += DurationSuffix(c.nDuree);
    // The caption names the case again before the table: the name, the text around it.
    const std::string caption = GetText(37059);
    const std::size_t slot = caption.find("%s");
    const std::string before = slot == std::string::npos ? caption : caption.substr(0, slot);
    const std::string after = slot == std::string::npos ? std::string() : caption.substr(slot + 2);
    Font(0);
    const int titleLines = platform::TypedTextLineCount(dc.font(), name, kBlockTextRoom, kMostNameLines, loads);
    const int captionLines = platform::TypedTextLineCount(dc.font(), before + name, kBlockTextRoom, kMostNameLines, after);

    // The title with the table's caption, header and row, and the block's closing below it.
    flow.KeepTogether(22 + kLine * (titleLines - 1) + kCaption + kLine * (captionLines - 1) + kHeader + kClosing);
    flow.OpenFrame(yy);
    Font(0);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    platform::DrawTypedText(dc, X + 15, yy, name, kBlockTextRoom, titleLines, kLine, loads);
    yy += 22 + kLine * (titleLines - 1);

    Font(0);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    platform::DrawTypedText(dc, X + 15, yy, before + name, kBlockTextRoom, captionLines, kLine, after);
    yy += kCaption + kLine * (captionLines - 1);
    DrawSoilDisplacementHeader(yy, X + 15);
    yy += kHeader;
    Font(27);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    const std::string cells[] = {Num("%.3g", Times(Head(b.vvDeplacement, k), 1000)),
                                 Num("%.3g", Times(Head(b.vvRotation, k), kDegrees)),
                                 Num("%.3g", Element(b.vTriplets1, k, 2)),
                                 Num("%.0f", Element(b.vTriplets1, k, 0)),
                                 Num("%.0f", Element(b.vTriplets1, k, 1)),
                                 Num("%.3g", Element(b.vTriplets2, k, 2)),
                                 Num("%.0f", Element(b.vTriplets2, k, 0)),
                                 Num("%.0f", Element(b.vTriplets2, k, 1)),
                                 Num("%.3g", Element(b.vCouples, k, 1)),
                                 Num("%.3g", Times(Element(b.vCouples, k, 0), 1000))};
    for (std::size_t c = 0; c < std::size(cells); ++c)
        TextAt(X + 15 + kSoilDisplacementCells[c].offset, yy, cells[c]);
    yy += kClosing;
    flow.EndFrame(yy);
    yy += 7;
}

void ResultSheetPainter::DrawSinglePileHeadHeader(int top, int left)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    for (int k = 0; k < 3; ++k) {
        TextAt(left + 80 * k, top, GetText(37037 + k));
        TextAt(left + 80 * k, top + 15, GetText(32059));
    }
    dc.setTextAlign(kUpdate);
    for (int k = 0; k < 2; ++k) {
        dc.moveTo(left + 240 + 80 * k, top);
        Font(34);
        dc.textOut(0, 0, "a");
        Font(30);
        dc.textOut(0, 0, k == 0 ? "x" : "y");
    }
    dc.setTextAlign(kLeftTop);
    TextAt(left + 240, top + 15, GetText(32060));
    TextAt(left + 320, top + 15, GetText(32060));
}

void ResultSheetPainter::DrawSinglePileLateralHeader(int top, int left)
{
    static constexpr HeaderCell kCells[] = {{0, 32044, 32063},   {80, 32045, 32062},  {160, 32046, 32061},
                                            {270, 32044, 32063}, {350, 32047, 32061}, {430, 32048, 32062},
                                            {540, 32044, 32063}, {620, 32049, 32059}};
    DrawHeaderCells(top, left, kCells);
}

void ResultSheetPainter::DrawSoilDisplacementHeader(int top, int left)
{
    DrawHeaderCells(top, left, kSoilDisplacementCells);
}

void ResultSheetPainter::DrawHeaderCells(int top, int left, std::span<const HeaderCell> cells)
{
    Font(30);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    // Each heading and its unit within its column, up to the next one's start less a blank's room (the
    // last one up to the frame), fitted where a language makes it longer: "Desp. cabeza" ran into
    // "Rot. cabeza".
    constexpr int kRight = 740 - 15;
    for (std::size_t k = 0; k < cells.size(); ++k) {
        const int room = (k + 1 < cells.size() ? cells[k + 1].offset : kRight) - cells[k].offset - 3;
        TextWithin(left + cells[k].offset, top, GetText(cells[k].first), room);
        TextWithin(left + cells[k].offset, top + 15, GetText(cells[k].second), room);
    }
}

} // namespace resultsheet
