// Footing settlement notes. Pressuremeter data: the Ménard method (Fascicule 62 Annex F.3, or the
// NF P 94-261 Annex H coefficients under NF P 94-262) with the soft-layer term. Static penetrometer
// data: Schmertmann (1970, 1978 and its NF P 94-261 form) and Meyerhof. SPT and dynamic penetrometer
// data: Burland and Burbidge, Terzaghi and Peck, Peck and Bazaraa, Alpan. Under NF P 94-262 the
// settlement by the strain-influence integral and the footing stiffnesses stand beside them.

#include <string>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteStructure.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

const std::vector<double>* ListAt(const std::vector<std::vector<double>>& lists, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < lists.size() ? &lists[static_cast<std::size_t>(i)] : nullptr;
}

// The current sounding of a kind of the shallow module (0 pressuremeter, 1 static penetrometer), or none.
const CValPressio* CurrentSounding(int kind)
{
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(kind);
    const int k = g_currentSounding[static_cast<std::size_t>(kind)];
    return k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
}


// The deepest bound of the strain-influence integral of NF P 94-261 Annex J the sounding reaches:
// D + 8B, else D + 4B, else D + 2.5B (its decimal mark that of the output language's formulas).
std::string IntegralDepthBound(const CValPressio* sounding)
{
    const CFondation& f = NoteFooting();
    if (sounding == nullptr || sounding->vProfondeur.empty())
        return "D + 8*B";
    const double zmax = sounding->vProfondeur.back();
    if (f.dProfondeurBase + 8.0 * f.dB <= zmax)
        return "D + 8*B";
    return f.dProfondeurBase + 4.0 * f.dB <= zmax ? "D + 4*B" : GetText(49609);
}

// The springs of the footing come from the Young's modulus typed under it; without one they are not
// computed (the record holds zeros), and the notes leave them out as the page and the series do.
bool FootingSpringsComputed()
{
    return g_DonneesGenerales.dModuleSousFondation > 0.0;
}

// The stiffnesses of the footing on an elastic half-space, by its shape, one line each from (cx, y).
void DrawStiffnessLines(NoteWriter& w, int cx, const CFeuilleResultat& r)
{
    struct Stiffness {
        std::string format;
        double value;
    };
    std::vector<Stiffness> lines;
    switch (NoteFooting().nForme) {
    case 0:
        lines = {{NoteWords("Kv = βv * B * E/(2*(1-ν²)) =  %.3g MN/m avec βv = 2.35"), r.dRaideurVerticale},
                 {NoteWords("Kh = βh * B * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m avec βh = 4.6"), r.dRaideurHorizontale},
                 {GetText(49608), r.dRaideurBalancement}};
        break;
    case 1:
        lines = {{"Kv = βv * (B*L)^0.5 * E/(2*(1-ν²)) =  %.3g MN/m", r.dRaideurVerticale},
                 {NoteWords("avec βv = 1.55*(L/B)^0.25+0.8*(B/L)^0.5 = %.3g"), r.dFacteurVertical},
                 {"Kh;B = βh;B * (B*L)^0.5 * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale},
                 {NoteWords("avec βh;B = 3.4*(L/B)^0.15+1.2*(B/L)^0.5 = %.3g"), r.dFacteurHorizontal},
                 {"Kh;L = βh;L * (B*L)^0.5 * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale2},
                 {NoteWords("avec βh;L = 3.4*(L/B)^0.15+0.4*(L/B)^0.5+0.8*(B/L)^0.5 = %.3g"), r.dFacteurHorizontal2},
                 {"Kθ;B=Kv*B²*(0.4*(L/B)^0.5+0.1*(B/L)^0.5)/(L/B*βv)=%.3g MN.m/rd", r.dRaideurBalancement},
                 {"Kθ;L=Kv*B²*(0.4*(L/B)^1.9+0.034*(B/L)^0.5)/(L/B*βv)=%.3g MN.m/rd", r.dRaideurBalancement2}};
        break;
    case 2:
        lines = {{"Kv = B*E/(1-ν²) =  %.3g MN/m", r.dRaideurVerticale},
                 {"Kh = 4 * B*E/((2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale},
                 {"Kθ = Kv*B²/6 =  %.3g MN.m/rd", r.dRaideurBalancement}};
        break;
    case 3:
        lines = {{"Kv = 0.73*E/(2*(1-ν²)) =  %.3g MN/m", r.dRaideurVerticale},
                 {"Kh = E/((2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale},
                 {"Kθ = 1.15*B²*Kv =  %.3g MN.m/rd", r.dRaideurBalancement}};
        break;
    default: break;
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            w.Step(20);
        w.LineAt(cx).Value(lines[i].format, Val(lines[i].value));
    }
}

} // namespace

// Up to 16 moduli of the layers B/2 thick (B/16 under an embankment), four a line; the list ends at
// its first value that is not above 0.
void CFeuilleResultatSup::DrawLayerModuli(platform::DeviceContext& dc, int x, int& y, const std::vector<double>* moduli)
{
    NoteLine line(dc, x, y);
    const int count = moduli ? static_cast<int>(std::min<std::size_t>(moduli->size(), 16)) : 0;
    for (int i = 0; i < count; ++i) {
        const NoteValue e = At(*moduli, i);
        if (!e.present || e.value <= 0.0)
            break;
        line.Text(platform::StringPrintf("E%d = ", i + 1)).Value("%.3g MPa", e);
        if (i % 4 != 3)
            line.Text(" ; ");
        else if (i < 15)
            line.NewRow(y, 20);
    }
}

// E1, E2, E3,5, E6,8 and E9,16; the list ends at its first value that is not above 0.
void CFeuilleResultatSup::DrawGroupedModuli(platform::DeviceContext& dc, int x, int& y, const std::vector<double>* moduli)
{
    static const char* const labels[] = {"E1 = ", "E2 = ", "E3,5 = ", "E6,8 = ", "E9,16 = "};
    NoteLine line(dc, x, y);
    for (int k = 0; k < 5 && moduli; ++k) {
        const NoteValue e = At(*moduli, k);
        if (!e.present || e.value <= 0.0)
            break;
        line.Text(labels[k]).Value("%.3g MPa", e);
        if (k % 4 != 3)
            line.Text(" ; ");
        else
            line.NewRow(y, 20);
    }
}

// The deviatoric modulus Ed as the sounding's depth allows it: NF P 94-261 Annex H weights, or
// Fascicule 62 Annex F.3.
const char* CFeuilleResultatSup::EdFormula(bool nf261, const std::vector<double>* grouped)
{
    const bool e68 = grouped && At(*grouped, 3).present && At(*grouped, 3).value > 0.0;
    const bool e916 = grouped && At(*grouped, 4).present && At(*grouped, 4).value > 0.0;
    if (nf261) {
        if (!e68)
            return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.45/E3,5) = ";
        if (!e916)
            return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.25/E3,5 + 0.2/E6,8) = ";
        return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.25/E3,5 + 0.1/E6,8 + 0.1/E9,16 = ";
    }
    if (!e68)
        return "Ed = 3.2/(1/E1 + 1/(0.85 E2) + 1/(E3,5)) = ";
    if (!e916)
        return "Ed = 3.6/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8)) = ";
    return "Ed = 4.0/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8) + 1/(2.5 E9,16) = ";
}

bool CFeuilleResultatSup::DrawSettlementNotComputedUltimate(platform::DeviceContext& dc, int& x, int& y)
{
    // Whether the page has its load-case block is the project's (a series of a footing without loads
    // computes on cases of its own making); the case's limit state is that of the run.
    if (!LoadCasesChecked() || !NoteFooting().SettlementNotComputedAtUltimate(g_ConfigSortie.g_standard, caseIndex))
        return false;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    w.Step(20);
    dc.setTextColour(g_TablePolices.Colour(0));
    DrawLoadCaseLine(dc, x, y);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(20);
    w.Plain(NoteText(kSettlementNotComputedUltimateText));
    w.Step(20);
    return true;
}

void CFeuilleResultatSup::DrawFootingSettlementNotePressio(platform::DeviceContext& dc, int& x, int& y)
{
    const CConfigSortie& cfg = g_ConfigSortie;
    const bool nf = cfg.g_standard == 10;
    const int c = caseIndex;
    if (!cfg.bTassSemPressioFasc62 && !nf)
        return;
    // Settlements are a serviceability check: an ultimate case has none outside NF P 94-262.
    if (DrawSettlementNotComputedUltimate(dc, x, y))
        return;
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int y0 = y;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    if (LoadCasesChecked()) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }

    const CValPressio* sounding = CurrentSounding(0);
    if (cfg.bTassSemPressioFasc62) {
        const NoteValue ec = At(nf ? r.vEcEls : r.vEc, c);
        const NoteValue ed = At(nf ? r.vEdEls : r.vEd, c);
        const NoteValue lambdaC = At(nf ? r.vLambdaCEls : r.vLambdaC, c);
        const NoteValue lambdaD = At(nf ? r.vLambdaDEls : r.vLambdaD, c);
        const NoteValue sc = At(nf ? r.vTassSpheriqueEls : r.vTassSpherique, c);
        const NoteValue sd = At(nf ? r.vTassDeviatoriqueEls : r.vTassDeviatorique, c);
        const NoteValue sf = At(nf ? r.vTassMenardEls : r.vTassMenard, c);
        const NoteValue sm = At(nf ? r.vTassCoucheMolleEls : r.vTassCoucheMolle, c);
        const std::vector<double>* grouped = ListAt(nf ? r.vvModulesZonesEls : r.vvModulesZones, c);

        w.Step(20);
        w.Plain(NoteText(nf ? 31713 : 30801));
        w.Step(20);
        w.Line().Greek("s").Text("'v0 = ").Greek("g").Text(".Z - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dSigmaV0Base * 1000.0));
        w.Step(40);
        w.Line().Text("Ei = (B/2) / ").Integral("D + (i-1)B/2", "D + i.B/2").Text("1/E(z).dz)");
        w.Step(40);
        DrawLayerModuli(dc, x, y, ListAt(r.vvModulesCouches, c));
        w.Step(20);
        w.Line().Text("Ei,j = (j - i + 1)/(1/Ei + ... + 1/Ej)");
        w.Step(20);
        DrawGroupedModuli(dc, x, y, grouped);
        w.Step(20);
        w.Line().Value("Ec = E1 = %.3g MPa", ec);
        w.Step(20);
        w.Line().Text(EdFormula(nf, grouped)).Value("%.3g MPa", ed);
        w.Step(20);
        w.Line().Greek("l").Value("c = %.3g", lambdaC);
        w.Step(20);
        w.Line().Greek("l").Value("d = %.3g", lambdaD);

        const NoteValue alphaC = nf ? At(r.vAlphaCEls, c) : Val(r.dAlphaC);
        const NoteValue alphaD = nf ? At(r.vAlphaDEls, c) : Val(r.dAlphaD);
        if (!NoteUniformAlpha(sounding)) {
            w.Step(20);
            w.Line().Greek("a").Text(FormatNote("c = %.3g " + GetText(35057), alphaC));
            w.Step(20);
            w.Line().Greek("a").Text(FormatNote("d = %.3g " + GetText(35058), alphaD));
        } else {
            w.Step(20);
            w.Line().Greek("a").Text("c = ").Greek("a").Value("d = %.3g", alphaD);
        }
        w.Step(20);
        w.Line().Text("Sc = ").Greek("a").Text("c / (9 Ec) * (qref - ").Greek("s").Text("'v0) * ").Greek("l").Value("c * B = %.3g cm", sc);
        w.Step(20);
        w.Line().Text("Sd = 2 / (9 Ed) * (qref - ").Greek("s").Text("'v0) * 0.6 * (").Greek("l").Text("d * B / 0.6)^").Greek("a")
            .Value("d = %.3g cm", sd);
        if (g_DonneesGenerales.bCoucheMolle) {
            w.Step(20);
            w.Line().Greek("D").Value("qm = %.3g kPa; ", At(r.vSigmaCoucheMolle, c)).Greek("a")
                .Values("m = %.3g ; Em = %.3g MPa", At(r.vAlphaCoucheMolle, c), At(r.vModuleCoucheMolle, c));
            w.Step(20);
            w.Line().Text("Sm = ").Greek("a").Text("m (1/Em - 1/Ed) ").Greek("D").Value("qm Hm = %.3g cm", sm);
            w.Step(20);
            w.Line().Value("Sf = Sc + Sd + Sm = %.3g cm", sf);
        } else {
            w.Step(20);
            w.Line().Value("Sf = Sc + Sd = %.3g cm", sf);
        }
    }

    if (!nf)
        return;
    // The NF P 94-261 Annex J column: settlement by the strain-influence integral down to D + 8B, or
    // as deep as the sounding allows, and the stiffnesses of the footing on an elastic half-space.
    x += 2;
    y = y0 + 80;
    const int cx = x + 390;
    w.PlainAt(cx, NoteText(31724));
    const std::string upper = IntegralDepthBound(sounding);
    w.Step(40);
    w.LineAt(cx).Text("s = qref *  ").Integral("D", upper).Value("Iz(z)/D(z).dz) = %.3g cm", At(r.vTassElastique, c));

    if (cfg.bTassSemPressioRaideur && FootingSpringsComputed()) {
        w.Step(40);
        w.PlainAt(cx, NoteText(31714));
        w.Step(40);
        DrawStiffnessLines(w, cx, r);
    }
    w.Step(40);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    dc.moveTo(x, y);
}

void CFeuilleResultatSup::DrawFootingSettlementNotePenetro(platform::DeviceContext& dc, int& x, int& y)
{
    const CConfigSortie& cfg = g_ConfigSortie;
    const bool nf = cfg.g_standard == 10;
    const int c = caseIndex;
    if (DrawSettlementNotComputedUltimate(dc, x, y))
        return;
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int y0 = y;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    if (LoadCasesChecked()) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }

    // Schmertmann (1970): not part of NF P 94-261.
    if (cfg.bTassSemPenetroStatSchmertmann && !nf) {
        w.Step(20);
        w.Plain(NoteText(31706));
        w.Step(20);
        w.Line().Value("C1 = max ( 0.5 ; 1 - 0.5 (σ'v0 / (qref - σ'v0)) ) = %.3g", At(r.vC1Schmertmann, c));
        w.Step(20);
        w.Line().Value("C2 = 1 + 0.2 log(t/0.1) = %.3g", Val(r.dC2Schmertmann));
        w.Step(20);
        w.Line().Greek("S").Text("(Iz(i) / E(i))").Greek("D").Value("z(i) = %.3g", At(r.vIntegraleSchmertmann, c));
        w.Step(20);
        w.Line().Text("Sf = C1.C2.(qref - σ'v0)").Greek("S").Text("(Iz(i) / E(i))").Greek("D").Value("z(i) = %.3g cm", At(r.vTassMenard, c));
    }
    // Schmertmann (1978), under NF P 94-262 on the effective footing with the shape factor C3.
    if (cfg.bTassSemPenetroStatSchmertmannModif) {
        w.Step(25);
        w.Plain(NoteText(nf ? 31726 : 31707));
        w.Step(20);
        w.Line().Value(nf ? "C1 = 1 - 0.5 (σ'v0 / (qref - σ'v0)) = %.3g" : "C1 = 1 - 0.5 (σ'v0 / (qref - σ'v0) = %.3g",
                       At(nf ? r.vC1SchmertmannModifEff : r.vC1SchmertmannModif, c));
        w.Step(20);
        w.Line().Value("C2 = 1.2 + 0.2 log(t) = %.3g", Val(r.dC2SchmertmannModif));
        if (nf) {
            w.Step(20);
            w.Line().Value(GetText(48310), At(r.vFacteurFormeSchmertmann, c));
        }
        w.Step(20);
        w.Line().Greek("S").Text("(I'z(i) / E(i))").Greek("D").Value("z(i) = %.3g", At(nf ? r.vIntegraleSchmertmannModifEff : r.vIntegraleSchmertmannModif, c));
        w.Step(20);
        w.Line().Text(NoteText(35109));
        w.Step(20);
        w.Line().Value(GetText(48311), At(nf ? r.vIz0SchmertmannModifEff : r.vIz0SchmertmannModif, c));
        w.Step(20);
        w.Line().Value(GetText(48312), At(nf ? r.vZpSchmertmannModifEff : r.vZpSchmertmannModif, c));
        w.Step(20);
        w.Line().Value(GetText(48313), At(nf ? r.vZbSchmertmannModifEff : r.vZbSchmertmannModif, c));
        w.Step(20);
        w.Line().Text("Izp = 0.5 + 0.1 * ");
        const auto& body = g_TablePolices.m_fonts[static_cast<std::size_t>(kNoteBodyFont)];
        DrawRootSign(dc, x + 80, y, 2, "((qref-σ'v0)/σ'v0zp)", body ? *body : platform::Font{});
        w.LineAt(x + 200).Text(NoteWords("avec σ'v0zp = ")).Greek("g").Text(".Zp - ").Greek("g")
            .Value("e.Ze = %.3g kPa", Scaled(At(nf ? r.vSigmaVpSchmertmannModifEff : r.vSigmaVpSchmertmannModif, c), 1000.0));
        w.Step(20);
        w.Line().Text("Sf = C1.C2.(qref - σ'v0)").Greek("S").Text(nf ? "(I'z(i) / C3*E(i))" : "(I'z(i) / E(i))").Greek("D")
            .Value("z(i) = %.3g cm", At(nf ? r.vTassSchmertmannModifEff : r.vTassSchmertmannModif, c));
    }
    if (cfg.bTassSemPenetroStatMeyerhoff) {
        w.Step(25);
        w.Plain(NoteText(31347));
        w.Step(30);
        w.Line().Text("qcm = 1/B ").Integral("D", "D + B").Value("qc(z).dz = %.3g MPa", At(r.vQcMeyerhof, c));
        w.Step(30);
        w.Line().Value("Sf = 1.27 (qref - σ'v0) (B / (B + 0.3048))² /qcm = %.3g cm", At(r.vTassMeyerhof, c));
    }
    if (!nf)
        return;
    // The NF P 94-261 Annex J column and the stiffnesses, at the right.
    x += 400;
    y = y0 + 60;
    w.Plain(NoteText(31724));
    w.Step(40);
    w.Line().Text("s = qref *  ").Integral("D", IntegralDepthBound(CurrentSounding(1))).Value("Iz(z)/D(z).dz = %.3g cm", At(r.vTassElastique, c));
    if (FootingSpringsComputed()) {
        w.Step(40);
        w.Plain(GetText(48314) + " ");
        w.Step(40);
        DrawStiffnessLines(w, x, r);
    }
    w.Step(40);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    dc.moveTo(x, y);
}

void CFeuilleResultatSup::DrawFootingSettlementNoteSpt(platform::DeviceContext& dc, int& x, int& y)
{
    const int c = caseIndex;
    if (DrawSettlementNotComputedUltimate(dc, x, y))
        return;
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    if (LoadCasesChecked()) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }
    const NoteValue n = At(r.vNMoyenBurland, c);

    w.Step(20);
    w.Plain(FormatNote("Zi = 10 ^ (0.7606 * log(B) - 0.0065) = %.3g", At(r.vZInfluenceBurland, c)));
    // Room for the integral's upper bound above its line.
    w.Step(30);
    w.Line().Text("Nm = 1/Zi ").Integral("D", "D + Zi").Value("N(z).dz = %.3g", n);
    // Burland and Burbidge (1985).
    w.Step(28);
    w.Line().Text(NoteText(31708));
    w.Step(20);
    w.Line().Value("f1 = ( (1.25 L/B) / (L/B + 0.25) )² = %.3g", At(r.vFsBurland, c));
    w.Step(20);
    w.Line().Text("f2 = 1.0");
    w.Step(20);
    w.Line().Value("f3 = 1.3 + 0.2 log(t/3) = %.3g", At(r.vFtBurland, c));
    w.Step(20);
    {
        // Below the overburden the whole pressure counts a third (reloading); above it the overburden
        // part only.
        NoteLine line = w.Line();
        line.Text("Sf = (1.71 B^0.7 / N^1.4) f1 f2 f3 (");
        const NoteValue qref = At(r.vQRef, c);
        if (!qref.present || qref.value >= r.dSigmaV0Base * 1000.0)
            line.Greek("s").Text("'v0/3 + ").Text("Δσ - ").Greek("s").Value("'v0) = %.3g cm", At(r.vTassBurland, c));
        else
            line.Greek("D").Value("p/3) = %.3g cm", At(r.vTassBurland, c));
    }
    // Terzaghi and Peck (1967).
    w.Step(28);
    w.Line().Text(NoteText(31709));
    w.Step(20);
    w.Line().Text("Cw = ").Greek("s").Text("v / ").Greek("s").Text(NoteText(35112, At(r.vCwTerzaghiPeck, c)));
    w.Step(20);
    w.Line().Value("Cd = max(1 - D/(4B) ; 0.75) = %.3g", At(r.vCdTerzaghiPeck, c));
    w.Step(20);
    w.Line().Value("Sf = 0.000723 qref / (N - 3) (2B / (B + 0.3048) )²Cw Cd = %.3g cm", At(r.vTassTerzaghiPeck, c));
    // Peck and Bazaraa (1969).
    const NoteValue cn = At(r.vCnPeckBazaraa, c);
    w.Step(28);
    w.Line().Text(NoteText(31710));
    w.Step(20);
    w.Line().Value("Cn = min(0.77 log (2000 / σ'v0) ; 2) = %.3g", cn);
    w.Step(20);
    w.Line().Value("N* = Cn.N = %.3g", cn.present && n.present ? Val(cn.value * n.value) : Missing());
    w.Step(20);
    w.Line().Value("Sf = 0.000508 qref / N* (2B / (B + 0.3048) )²Cw Cd = %.3g cm", At(r.vTassPeckBazaraa, c));
    // Alpan (1964): a0 from the blow count, which must be positive.
    w.Step(30);
    w.Line().Text(NoteText(31711));
    w.Step(20);
    w.Line().Greek("a").Value("0 = 4.98054 N^(-1.18020) = %.3g", n.present && n.value > 0.0 ? Val(4.98054 * std::pow(n.value, -1.1802)) : Missing());
    w.Step(20);
    w.Line().Text("Sf = (L/B)^0.39 * (2B / (B + 0.3048) )² * ").Greek("a").Value("0/12 * (qref - σ'v0)/95.76052 * 24/100 = %.3g cm", At(r.vTassAlpan, c));
}
