// The closing recap page of a pile calculated by the pile-model method of NF P 94-262 (one
// single-pile computation per sounding): the mean and smallest resistances over the soundings, the
// correlation factors xi3 and xi4 reduced for the investigated area, the characteristic and design
// resistances with the checks of the given loads, and the mean and greatest settlement and negative
// skin friction over the soundings.

#include "tarvane/sheets/result/ResultSheet.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

#include <array>
#include <cmath>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/TextTable.h"

namespace resultsheet {

namespace {

constexpr unsigned kLeftTop = platform::TextAlign::Left | platform::TextAlign::Top;
constexpr unsigned kUpdate = platform::TextAlign::Left | platform::TextAlign::Top | platform::TextAlign::UpdateCP;

// The soil code at the pile toe (1 cm below the base) in the current sounding of the pile's test
// kind, which chooses the model factor gamma R;d1 of NF P 94-262 Annex F; -1 when there is none.
int ToeSoilCode(const CProjet& project)
{
    const int test = project.ConfigSortie.g_testKind;
    const int kind = test == 0 ? 5 : test == 1 ? 6 : -1;
    if (kind < 0)
        return -1;
    const std::vector<CValPressio>& soundings = project.DonneesGenerales.GetSoundings(kind);
    const int cur = project.currentSounding[static_cast<std::size_t>(kind)];
    if (cur < 0 || static_cast<std::size_t>(cur) >= soundings.size())
        return -1;
    const CValPressio& s = soundings[static_cast<std::size_t>(cur)];
    double toe = project.FondationProf.dProfBase + 0.01;
    return GetCodeAtDepth(toe, s.vProfondeur, kind == 5 ? s.vValeur3 : s.vValeur2);
}

} // namespace

void ResultSheetPainter::DrawRecapPage(bool notesShown)
{
    const int entryX = res.nOrigineX, entryY = res.nOrigineY;
    const bool bare = dc.isPrinting() || res.bExportImage;
    res.nOrigineY += res.nDecalagePage;
    if (bare) {
        res.nOrigineX = 0;
        res.nOrigineY = res.nDecalagePage;
    }
    x = res.nOrigineX;
    y = res.nOrigineY;
    Pen(13);
    if (!bare)
        Frame(x, y, x + 750, y + 1060);
    if (project.calcModule == 1 && project.ConfigSortie.g_foundationKind == 3)
        DrawPileRecapTable(notesShown);
    // One page: one title block, whatever page count the sheets before it left.
    const int pages = res.nNbPages;
    res.nNbPages = 1;
    DrawTitleBlock();
    res.nNbPages = pages;
    res.nOrigineX = entryX;
    res.nOrigineY = entryY;
}

void ResultSheetPainter::DrawPileRecapTable(bool notesShown)
{
    const CFondationProf& p = project.FondationProf;
    const CConfigSortie& cfg = project.ConfigSortie;
    const bool flag = notesShown;
    // Two columns, each a value and the reference of its formula ending at the column's end: the left
    // one ends well before the right one starts, the right one well inside the frame, so that neither
    // reads as running into the next (a longer reference in Spanish or German is condensed to its room).
    const int left = x + 15, middle = x + 190, right = x + 380;
    const int leftEnd = x + 360, rightEnd = x + 725;

    Pen(0);
    Frame(x + 10, y + 10, x + 740, y + 970);
    if (cfg.g_calcKind == 1 || cfg.g_calcKind == 2)
        return;

    const bool C = (cfg.g_testKind == 0 && cfg.bCpPieuPressioEC7Compr) ||
                   (cfg.g_testKind == 1 && cfg.bCpPieuPenetroEC7Compr);
    const bool T = (cfg.g_testKind == 0 && cfg.bCpPieuPressioEC7Trac) ||
                   (cfg.g_testKind == 1 && cfg.bCpPieuPenetroEC7Trac);

    int Y = y + 20;
    auto at = [&](int tx, const std::string& text) { TextAt(tx, Y, text); };
    auto value = [&](int tx, int id, double v) { at(tx, FillNum(GetText(id), {Finite(v)})); };
    // A value from `from` with the reference `ref` (none for 0) ending at `to`.
    auto valueAndReference = [&](int from, int to, int id, double v, int ref) {
        ValueAndReference(from, to, Y, FillNum(GetText(id), {Finite(v)}), ref != 0 ? GetText(ref) : std::string());
    };

    Font(26);
    Colour(0);
    dc.setTextAlign(kLeftTop);
    at(left, GetText(30800));
    // The subtitle below the title's descenders, as on the pile's page.
    Y += 22;
    Font(30);
    at(left, GetText(30872));
    Y = static_cast<int>(Y + 22.5);
    Font(27);
    dc.setTextAlign(kLeftTop);

    // Means and smallest values over the soundings.
    value(left, 30888, res.dRsMoyen);
    value(middle, 30889, res.dRbMoyen);
    value(right, 30890, res.dRcMoyen);
    Y += 15;
    value(left, 30915, res.dRsMin);
    value(middle, 30891, res.dRcMin);
    Y += 15;

    // Correlation factors by the number of soundings, then reduced for the investigated area S:
    // xi' = 1 + (xi - 1) sqrt(S / 2500).
    if (flag) {
        valueAndReference(left, leftEnd, 30908, res.dXi3Table, 30910);
        valueAndReference(right, rightEnd, 30909, res.dXi4Table, 30911);
        Y += 15;
    }
    value(left, 30912, project.DonneesGenerales.dSurfaceInvestigations);
    Y += 15;
    valueAndReference(left, leftEnd, flag ? 30913 : 30892, res.dXi3, 30894);
    valueAndReference(right, rightEnd, flag ? 30914 : 30893, res.dXi4, 30894);
    Y += 15;

    // Model factors at the toe of the current sounding.
    if (flag) {
        // The type in force at the toe (the accessor takes a depth below the natural ground).
        const int type = p.bTypeVariable ? p.GetPileTypeNFAtDepth(p.dProfBase) : p.nTypeNF;
        const int soil = ToeSoilCode(project);
        valueAndReference(left, middle - 10, 30918, cfg.GetGammaRd1Compression(type, soil), 30921);
        if (T)
            valueAndReference(right, right + (middle - 10 - left), 30920, cfg.GetGammaRd1Traction(type, soil), 30921);
        Y += 15;
    }

    // Characteristic resistances.
    // With the notes, the model resistances take the page's width, one a line.
    if (C)
        valueAndReference(left, flag ? rightEnd : leftEnd, flag ? 30916 : 30895, res.dRckModele, 30896);
    if (T) {
        if (flag) {
            Y += 15;
            valueAndReference(left, rightEnd, 30917, res.dRtkModele, 30898);
        } else {
            valueAndReference(right, rightEnd, 30897, res.dRtkModele, 30898);
        }
    }
    Y += 15;
    valueAndReference(left, leftEnd, flag ? 30922 : 30899, res.dRsk, 30900);
    valueAndReference(right, rightEnd, flag ? 30923 : 30901, res.dRbk, 30902);
    Y += 15;
    if (C) {
        const int id = !flag ? 30903 : p.bRefoulement ? 30924 : 30925;
        valueAndReference(left, leftEnd, id, res.dRccrk, p.nTypeNF != 20 || p.bTypeVariable ? 30904 : 0);
    }
    if (T)
        valueAndReference(right, rightEnd, flag ? 30926 : 30905, res.dRtcrk, 30906);
    Y += 22;

    // Design resistances with the check of each given load: compression by the largest load,
    // traction by the magnitude of the smallest (negative) one; a load equal to its resistance holds.
    const std::array<double, 5> maxLoads = {res.dChargeEluFondMax, res.dChargeEluAccMax, res.dChargeEluSismMax,
                                            res.dChargeElsRareMax, res.dChargeElsQpMax};
    const std::array<bool, 5> maxGiven = {res.bChargeEluFondMax, res.bChargeEluAccMax, res.bChargeEluSismMax,
                                          res.bChargeElsRareMax, res.bChargeElsQpMax};
    const std::array<double, 5> minLoads = {res.dChargeEluFondMin, res.dChargeEluAccMin, res.dChargeEluSismMin,
                                            res.dChargeElsRareMin, res.dChargeElsQpMin};
    const std::array<bool, 5> minGiven = {res.bChargeEluFondMin, res.bChargeEluAccMin, res.bChargeEluSismMin,
                                          res.bChargeElsRareMin, res.bChargeElsQpMin};
    auto designLines = [&](int firstCaption, const std::array<double, 5>& design, const std::array<double, 5>& loads,
                           const std::array<bool, 5>& given) {
        for (std::size_t i = 0; i < 5; ++i) {
            dc.setTextAlign(kUpdate);
            dc.moveTo(left, Y);
            Colour(0);
            dc.textOut(0, 0, FillNum(GetText(firstCaption + static_cast<int>(i)), {Finite(design[i])}));
            if (p.bVerifierCharges && given[i] && std::isfinite(loads[i]) && std::isfinite(design[i])) {
                const double load = std::fabs(loads[i]);
                const bool holds = PileCheckHolds(load, design[i]);
                Colour(holds ? 6 : 5);
                dc.textOut(0, 0, " " + FillNum(GetText(holds ? 35144 : 35143), {Finite(load)}));
                Colour(0);
            }
            dc.setTextAlign(kLeftTop);
            Y += i == 2 ? 18 : 15;
        }
        Y += 22 - 15;
    };
    if (C)
        designLines(flag ? 35123 : 30876,
                    {res.dRcdEluFond, res.dRcdEluAcc, res.dRcdEluSism, res.dRccrdCar, res.dRccrdQp}, maxLoads, maxGiven);
    if (T)
        designLines(flag ? 35128 : 30881,
                    {res.dRtdEluFond, res.dRtdEluAcc, res.dRtdEluSism, res.dRtcrdCar, res.dRtcrdQp}, minLoads, minGiven);
    Y += 30;

    // Settlement by load transfer (Frank and Zhao), mean and greatest over the soundings.
    if (cfg.bCpPieuPressioFZ) {
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        at(left, GetText(31504));
        Font(27);
        Y += 22;
        dc.setTextAlign(kUpdate);
        dc.moveTo(left, Y);
        dc.textOut(0, 0, GetText(31600) + " ");
        dc.textOut(0, 0, FillNum(GetText(31601), {Finite(res.dTassementCharge)}));
        dc.setTextAlign(kLeftTop);
        Y += 22;
        value(left, 31633, res.dPieuModeleMoyenne);
        value(middle, 31634, res.dPieuModeleReference);
    }

    // Negative skin friction (Combarieu), mean and greatest over the soundings.
    if (p.bFrottementNegatif) {
        const int J = Y;
        Font(26);
        Colour(0);
        dc.setTextAlign(kLeftTop);
        TextAt(left, J + 22, GetText(31616));
        Font(29);
        TextAt(left, J + 44, GetText(31617));
        Font(27);
        Y = J + 59;
        value(left, 31640, res.dPieuModeleMoy1);
        value(middle, 31641, res.dPieuModeleMax1);
        if (p.bFrottementNegatifGroupe) {
            Font(29);
            TextAt(left, Y + 22, GetText(31621));
            Font(27);
            Y += 37;
            value(left, 31642, res.dPieuModeleMoy2);
            value(middle, 31643, res.dPieuModeleMax2);
            Y += 15;
            if (p.nFiles != 0) {
                at(left, GetText(31627));
                Y += 15;
                value(left, 31644, res.dPieuModeleMoy3);
                value(middle, 31645, res.dPieuModeleMax3);
                Y += 15;
                at(left, GetText(31629));
                Y += 15;
                value(left, 31646, res.dPieuModeleMoy5);
                value(middle, 31647, res.dPieuModeleMax5);
                Y += 15;
                at(left, GetText(31631));
                Y += 15;
                value(left, 31648, res.dPieuModeleMoy4);
                value(middle, 31649, res.dPieuModeleMax4);
            } else {
                at(left, GetText(31623));
                Y += 15;
                value(left, 31644, res.dPieuModeleMoy3);
                value(middle, 31645, res.dPieuModeleMax3);
                Y += 15;
                at(left, GetText(31625));
                Y += 15;
                value(left, 31646, res.dPieuModeleMoy5);
                value(middle, 31647, res.dPieuModeleMax5);
            }
        }
    }
}

} // namespace resultsheet

void DrawRecapPage(platform::DeviceContext& dc, CProjet& project, bool notesShown)
{
    CFeuilleResultat& res = project.FeuilleResultat;
    const int keepX = res.nOrigineX, keepY = res.nOrigineY, keepOffset = res.nDecalagePage;
    res.nOrigineX = 0;
    res.nOrigineY = 0;
    res.nDecalagePage = 0;
    const int saved = dc.save();
    dc.intersectClipRect(platform::Rect{0, 0, resultsheet::kPageWidth + 1, resultsheet::kPageHeight + 1});
    {
        ScopedCurrentProject current(project);
        resultsheet::ResultSheetPainter painter(dc, project);
        painter.DrawRecapPage(notesShown);
    }
    dc.restore(saved);
    res.nOrigineX = keepX;
    res.nOrigineY = keepY;
    res.nDecalagePage = keepOffset;
}
