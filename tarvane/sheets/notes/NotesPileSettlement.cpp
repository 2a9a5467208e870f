// Pile settlement note (pressuremeter and static penetrometer data): the head settlement of the
// load-settlement curve and, with negative skin friction, two charts over depth (Combarieu): the
// negative-friction force along the pile and the vertical effective stress beside it, for the
// isolated pile and, when asked, for a pile within a group, with the depths h1, h1(b) and h2.

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Graphique.h"
#include "tarvane/model/PileSettlementCurves.h"
#include "tarvane/model/Projet.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteStructure.h"
#include "tarvane/sheets/notes/NoteWriter.h"
#include "tarvane/sheets/result/ResultSheetPainter.h"

namespace {

constexpr int kProfilePoints = 500;
constexpr int kReasonWidth = 720; // why a curve was not computed, within the page

// The curve of one profile of the record over the depths of the note, flagged below the pile head.
CCourbe ProfileCurve(const char* name, PenRef pen, const std::array<double, 500>& values, double top, double step, double head)
{
    CCourbe c(kProfilePoints);
    c.sNom = name;
    c.pStylo = pen;
    for (int i = 0; i < kProfilePoints; ++i) {
        const double z = top + i * step;
        const std::size_t k = static_cast<std::size_t>(i);
        c.vPoints[k] = CPointReel(values[k], z);
        c.vnUtilise[k] = z > head ? 1 : 0;
    }
    return c;
}

// The last point whose depth below the head does not exceed the height; -1 when none does.
int MarkerIndex(double height, double top, double step, double head)
{
    int index = -1;
    for (int i = 0; i < kProfilePoints; ++i)
        if (top + i * step - head <= height)
            index = i;
    return index;
}

CGraphique DepthChart(std::string title, std::string valueUnit)
{
    CGraphique chart;
    chart.sTitre = std::move(title);
    chart.sUniteX = std::move(valueUnit);
    chart.sLibelleAxe = "z";
    chart.sUniteY = NoteText(36143);
    chart.bAxeInverse = true;       // depth grows downwards
    chart.bAfficherTitre = false;   // the depth axis shows only its letter and unit
    return chart;
}

void SetMarker(CGraphique& chart, int which, int index, std::string label)
{
    if (which == 1) {
        chart.nPoint1 = index;
        chart.nOption1 = -1;
        chart.sTexteLigne1 = std::move(label);
    } else {
        chart.nPoint2 = index;
        chart.nOption2 = -1;
        chart.sTexteLigne2 = std::move(label);
    }
}

} // namespace

void CFeuilleResultatSup::DrawPileSettlementNote(platform::DeviceContext& dc, int& x, int& y)
{
    const CConfigSortie& c = g_ConfigSortie;
    const CFondationProf& p = NotePile();
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    w.Step(20);
    w.Plain(NoteText(35103));
    w.Step(20);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;

    // Under the pile-model method of NF P 94-262 the settlement of the sounding whose note this is. A curve
    // that was not computed has no settlement to show: the note says so and why (a sounding the record has
    // no entry for shows "-").
    const CFeuilleResultatTassPieux& sheet = g_FeuilleResultatTassPieux;
    NoteValue settlement = r.bTassementCalcule ? Val(r.dTassementPieu) : Missing();
    const PileCurveStatus* notComputed = sheet.curveStatus.computed() ? nullptr : &sheet.curveStatus;
    if (c.g_standard == 10 && g_DonneesGenerales.nModelisation == 0) {
        const int kind = c.g_testKind == 1 ? 6 : 5;
        const int s = g_currentSounding[static_cast<std::size_t>(kind)];
        settlement = At(r.vTassementPieuSondage, s);
        const bool computed = s >= 0 && static_cast<std::size_t>(s) < r.vbTassementCalculeSondage.size() &&
                              r.vbTassementCalculeSondage[static_cast<std::size_t>(s)];
        if (!computed)
            settlement = Missing();
        const bool kept = s >= 0 && static_cast<std::size_t>(s) < sheet.curveStatusBySounding.size();
        notComputed = kept && !sheet.curveStatusBySounding[static_cast<std::size_t>(s)].computed()
                          ? &sheet.curveStatusBySounding[static_cast<std::size_t>(s)]
                          : nullptr;
    }
    if (notComputed != nullptr) {
        w.Line().Text(NoteText(31615));
        w.Step(20);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
        dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
        const std::string reason = PileCurveNotComputedReason(*notComputed);
        WrapTextToWidth(dc, reason, x, y, kReasonWidth);
        // The lines below the first, as many as the reason took.
        std::vector<std::string> words;
        for (std::size_t start = 0; start < reason.size();) {
            const std::size_t end = std::min(reason.find(' ', start), reason.size());
            words.push_back(reason.substr(start, end - start));
            start = end + 1;
        }
        const std::size_t lines = std::max<std::size_t>(WrapWords(dc, words, kReasonWidth).size(), 1);
        w.Step(dc.textMetrics().height * static_cast<int>(lines - 1));
    } else {
        w.Line().Text(NoteText(35104, settlement));
    }

    if (!p.bFrottementNegatif)
        return;
    w.Step(20);
    g_TableStylos.SelectPen(dc, 0);
    dc.moveTo(originX + 2, y);
    dc.lineTo(originX + 740, y);
    w.Step(20);
    w.Title(NoteText(35105));
    w.Step(20);

    // Depths of the profiles: from the head (or the ground surface when the head is below it) down to
    // the toe, cut at the bottom of the negative-friction layers and at the limit depth.
    const double head = p.GetHeadDepth();
    const double top = std::min(head, 0.0);
    double bottom = p.dProfBase;
    const int layerList = p.nSolsCourant;
    if (layerList >= 0 && static_cast<std::size_t>(layerList) < p.vSolsFrottementNegatif.size()) {
        const CSolsFn& layers = p.vSolsFrottementNegatif[static_cast<std::size_t>(layerList)];
        if (layers.Count() > 0)
            bottom = std::min(bottom, layers.dProfBas[layers.Count() - 1]);
    }
    if (p.bProfLimiteCalcul)
        bottom = std::min(bottom, head + p.dProfLimiteCalcul);
    const double step = (bottom - top) / kProfilePoints;
    const auto& profiles = r.adCourbeChargeTass; // f1, sigma1, sigma'v0, f2, sigma2

    const auto label = [&](const char* format, double height) { return FormatNote(format, Val(head + height)); };
    const int h1 = MarkerIndex(r.dH1, top, step, head);

    CGraphique force = DepthChart(NoteText(35106), NoteText(36144));
    force.vCourbes.push_back(ProfileCurve("Fn(Inf)", 21, profiles[0], top, step, head));
    if (p.bFrottementNegatifGroupe)
        force.vCourbes.push_back(ProfileCurve("Fn(b)", 30, profiles[3], top, step, head));
    SetMarker(force, 1, h1, label("h1 = %.3g m", r.dH1));
    if (p.bProfLimiteCalcul)
        SetMarker(force, 2, MarkerIndex(r.dH2, top, step, head), label("h2 = %.3g m", r.dH2));

    CGraphique stress = DepthChart("σv", NoteText(36135));
    stress.vCourbes.push_back(ProfileCurve("Sv0'", 4, profiles[2], top, step, head));
    stress.vCourbes.push_back(ProfileCurve("Sv'", 21, profiles[1], top, step, head));
    if (p.bFrottementNegatifGroupe)
        stress.vCourbes.push_back(ProfileCurve("Sv'(b)", 30, profiles[4], top, step, head));
    SetMarker(stress, 1, h1, label("h1 = %.3g m", r.dH1));
    if (p.bFrottementNegatifGroupe)
        SetMarker(stress, 2, MarkerIndex(r.dH1b, top, step, head), label("h1(b) = %.3g m", r.dH1b));
    force.nNbCourbes = static_cast<int>(force.vCourbes.size());
    stress.nNbCourbes = static_cast<int>(stress.vCourbes.size());

    const int chartBottom = originY + pageTop + 925;
    resultsheet::ResultSheetPainter painter(dc, CurrentProject());
    painter.DrawCurveChart(force, x + 35, y, 318, chartBottom - y, -1);
    painter.DrawCurveChart(stress, x + 400, y, 295, chartBottom - y, -1);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
}
