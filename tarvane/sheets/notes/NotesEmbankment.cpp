// Embankment notes: the safety factors against bearing failure of the ground under the embankment by
// six methods (pressuremeter or c-phi data), and the settlement at the first result point on
// pressuremeter data (settlement integral with its correction coefficient, or the Ménard method).

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// The six method lines, shared by both data kinds; only Terzaghi's joint differs.
void DrawEmbankmentSafetyFactors(NoteWriter& w, const CFeuilleResultat& r, bool pressio)
{
    w.Step(20);
    w.Line().Text(NoteText(35028) + " = 0.8 Pl / (").Greek("g ").Value("H) = %.3g", Val(r.dFsCassan));
    w.Step(20);
    w.Line().Text(NoteText(35029) + (pressio ? "  = (" : " = (")).Greek("p").Text(" + 2) Cu / (").Greek("g ")
        .Value("H) = %.3g", Val(r.dFsTerzaghi));
    w.Step(20);
    w.Line().Text(NoteText(35030) + " = 0.8 Pl / (").Greek("g ").Value("H / 2 (1 + b/B)) = %.3g", Val(r.dFsMenard));
    w.Step(20);
    w.Line().Text(NoteText(35031) + " = ( (1 +").Greek("p").Text(") / H + 1 / (D tg").Greek("b").Text(") ) Cu / ").Greek("g")
        .Value(" = %.3g", Val(r.dFsCassanModifie));
    w.Step(20);
    w.Line().Text(NoteText(35032) + " = ( (1 +").Greek("p").Text(") / H + 2 / (D tg").Greek("b").Text(") ) Cu / ").Greek("g")
        .Value(" = %.3g", Val(r.dFsSilvestri));
    w.Step(20);
    w.Line().Text(NoteText(35033) + " = Cu / (").Greek("g ").Text("H) Max[").Greek("p ")
        .Value("+ 2 ; 4.44 + 0.47 (B+b)/2D] = %.3g", Val(r.dFsMandelSalencon));
}

const CValPressio* CurrentPressioSounding()
{
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(0);
    const int k = g_currentSounding[0];
    return k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
}

} // namespace

void CFeuilleResultatSup::DrawEmbankmentBearingNotePressio(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const CRemblai& e = g_Remblai;
    w.Step(20);
    // b and B are the crest and base dimensions the averaging zone was taken with: along the
    // embankment when it is shorter that way.
    w.Line().Text(FormatNote("d = %.3g m ; b = %.3g m ; B = %.3g m ; D = %.3g m ; Hr = %.3g m", Val(e.dProfondeurBase),
                             Val(e.ComputeEquivalentPlZone().crest), Val(r.dDimensionBaseRemblai),
                             Val(e.dEpaisseurCompressible), Val(e.dHauteur)));
    w.Step(40);
    w.Line().Text("Pl = exp( log(10) / ((B + b)/2) ").Integral("d", "d + (B + b)/2")
        .Value("log(Pl(z)).dz) = %.3g MPa", Val(r.dPlEquivalentRemblai));
    // Undrained cohesion from the limit pressure, Cu = 0.67 Pl^0.75 with Pl in kPa (Cassan's correlation).
    const NoteValue cu = r.dPlEquivalentRemblai >= 0.0 ? Val(0.67 * std::pow(1000.0 * r.dPlEquivalentRemblai, 0.75) / 1000.0) : Missing();
    w.Step(40);
    w.Line().Value("Cu = 0.67 Pl^0.75 = %.3g MPa", cu);
    DrawEmbankmentSafetyFactors(w, r, true);
}

void CFeuilleResultatSup::DrawEmbankmentBearingNoteCphi(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const CRemblai& e = g_Remblai;
    w.Step(20);
    w.Line().Text(FormatNote("d = %.3g m ; b = %.3g m ; B = %.3g m ; D = %.3g m", Val(e.dProfondeurBase), Val(e.dLargeurCrete),
                             Val(r.dDimensionBaseRemblai), Val(e.dEpaisseurCompressible)));
    w.Step(40);
    w.Line().Value("Pl = (Cu / 0.67)^1.33 = %.3g MPa", Val(r.dPlEquivalentRemblai));
    DrawEmbankmentSafetyFactors(w, r, false);
}

void CFeuilleResultatSup::DrawEmbankmentSettlementNotePressio(platform::DeviceContext& dc, int& x, int& y)
{
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const CConfigSortie& cfg = g_ConfigSortie;
    NoteWriter w(dc, x, y);
    // The settlement shown is that of the record's first result point: the title names that point.
    const NoteValue pointX = r.vPointsResultatRemblai.empty() ? Missing() : Val(r.vPointsResultatRemblai.front().dX);
    w.Title(FormatNote(GetText(35034) + " " + GetText(30159), pointX));
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    const NoteValue firstSettlement = At(r.vTassementPointPressio, 0);

    // Method 12 (the run reads 0 as 12): the settlement integral over the embankment height.
    if (cfg.nSettlementMethod == 12 || cfg.nSettlementMethod == 0) {
        w.Step(40);
        NoteLine line = w.Line();
        if (cfg.nEmbankmentCorrection == 0)
            line.Text("Sf = 1.2 * β(fs) * ");
        else if (cfg.nEmbankmentCorrection == 2)
            line.Text("Sf = β(fs) * ");
        else
            line.Text("Sf = ");
        line.Integral("0", "H");
        if (cfg.nEmbankmentCorrection == 1)
            line.Text("ζ[σ(z)/pl(z)] * ");
        line.Value("(α(z) * σ(z)/E(z)) * dz) = %.3g cm", firstSettlement);
        return;
    }

    w.Step(40);
    w.Plain(NoteText(35035));
    w.Step(40);
    w.Line().Text("Ei = (B/16)/").Integral("d + (i-1)B/16", "d + i.B/16").Text("(1/E(z)).dz)");
    w.Step(40);
    DrawLayerModuli(dc, x, y, &r.vModulesCouchesRemblai);
    w.Step(20);
    w.Line().Text("Ei,j = (j - i + 1)/(1/Ei + ... + 1/Ej)");
    w.Step(20);
    DrawGroupedModuli(dc, x, y, &r.vModulesZonesRemblai);
    w.Step(20);
    w.Line().Text(EdFormula(false, &r.vModulesZonesRemblai)).Value("%.3g MPa", Val(r.dEdRemblai));
    const CValPressio* sounding = CurrentPressioSounding();
    w.Step(20);
    if (sounding == nullptr || !sounding->bValeurUniforme)
        w.Line().Greek("a").Text(NoteText(35111, Val(r.dAlphaD)));
    else
        w.Line().Greek("a").Value(" = %.3g", Val(r.dAlphaD));
    // beta of the Ménard embankment settlement: max(2 FS / (3 (FS - 1)), 1); a safety factor of 1 or
    // less leaves the ratio without meaning, and beta is then shown as missing.
    const double fs = r.dFsMenard;
    const NoteValue beta = fs > 1.0 ? Val(std::max(2.0 * fs / (3.0 * fs - 3.0), 1.0)) : Missing();
    w.Step(20);
    w.Line().Greek("b").Value(" = max[2.FS(Ménard) / ( 3.FS(Ménard) - 3) ; 1] = %.3g", beta);
    w.Step(20);
    w.Line().Value("B' = %.3g m", Val(r.dLargeurBaseRemblai));
    if (g_DonneesGenerales.bCoucheMolle) {
        w.Step(20);
        w.Line().Greek("D").Value("qm = %.3g ; ", Val(r.dSigmaCoucheMolleCentre)).Greek("a")
            .Values("m = %.3g ; Em = %.3g", Val(r.dAlphaCoucheMolleRemblai), Val(r.dModuleCoucheMolleRemblai));
        w.Step(20);
        w.Line().Text("Sm = ").Greek("a").Text("m (1/Em - 1/Ed) ").Greek("D").Value("qm Hm = %.3g cm", Val(r.dTassCoucheMolleCentre));
        w.Step(20);
        w.Line().Text("Sf = 1.2 ").Greek("a ").Greek("g ").Text("r Hr B' ").Greek("b").Value("/ Ed + Sm = %.3g cm", Val(r.dTassRemblaiCoucheMolle));
    } else {
        w.Step(20);
        w.Line().Text("Sf = 1.2 ").Greek("a ").Greek("g ").Text("r Hr B' ").Greek("b").Value("/ Ed = %.3g cm", firstSettlement);
    }
}
