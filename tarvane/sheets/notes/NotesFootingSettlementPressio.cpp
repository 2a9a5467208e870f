// Footing settlement note on pressuremeter data: the Ménard method (Fascicule 62 Annex F.3, or the
// NF P 94-261 Annex H coefficients under NF P 94-262) with the soft-layer term, and under NF P 94-262
// the settlement by the strain-influence integral and the footing stiffnesses.

#include <string>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// Returns null when no list exists for the index, and the drawing methods take null as an empty
// list. The sign test must come before the cast, because a negative int would become a huge
// unsigned index. The pointer refers to the caller's vector, so it lasts only as long as that
// vector is left unchanged.
const std::vector<double>* ListAt(const std::vector<std::vector<double>>& lists, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < lists.size() ? &lists[static_cast<std::size_t>(i)] : nullptr;
}

// The current pressuremeter sounding, or none.
const CValPressio* CurrentPressioSounding()
{
    // The same kind, 0, must select both the store and the entry of g_currentSounding, otherwise
    // the index belongs to another list.
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(0);
    const int k = g_currentSounding[0];
    return k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
}

} // namespace

// Up to 16 moduli of the layers B/2 thick (B/16 under an embankment), four a line; the list ends at
// its first value that is not above 0.
void CFeuilleResultatSup::DrawLayerModuli(platform::DeviceContext& dc, int x, int& y, const std::vector<double>* moduli)
{
    NoteLine line(dc, x, y);
    // A null list gives a count of 0, so nothing is written; entries past the sixteenth are
    // ignored.
    const int count = moduli ? static_cast<int>(std::min<std::size_t>(moduli->size(), 16)) : 0;
    for (int i = 0; i < count; ++i) {
        const NoteValue e = At(*moduli, i);
        if (!e.present || e.value <= 0.0)
            break;
        // Separators depend on the position in the row: after E4, E8 and E12 a new row starts, and
        // the limit on i keeps E16 from opening a row that nothing could fill.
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
    // The labels follow the order of the grouped list, whose entries 3 and 4 are E6,8 and E9,16.
    // EdFormula reads those same two positions, so the order must stay the same in both.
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
    // A group counts only when it is present and above 0, the same test that ends the printed list
    // of moduli. E6,8 is examined first, so without it the three-term formula is returned even if
    // E9,16 has a value. Only the text is chosen here; the caller prints Ed from the record.
    const bool e68 = grouped && At(*grouped, 3).present && At(*grouped, 3).value > 0.0;
    const bool e916 = grouped && At(*grouped, 4).present && At(*grouped, 4).value > 0.0;
    // Each set of weights adds up to 1, so a uniform soil gives Ed equal to its modulus. The 0.45
    // of E3,5 becomes 0.25 + 0.2 once E6,8 exists, and that 0.2 becomes 0.1 + 0.1 with E9,16.
    if (nf261) {
        if (!e68)
            return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.45/E3,5) = ";
        if (!e916)
            return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.25/E3,5 + 0.2/E6,8) = ";
        return "Ed = 1/(0.25/E1 + 0.3/E2 + 0.25/E3,5 + 0.1/E6,8 + 0.1/E9,16 = ";
    }
    // The numerator is the rounded sum of the coefficients: 1 + 1/0.85 + 1 = 3.18, written 3.2,
    // and each deeper group adds 1/2.5 = 0.4, giving 3.6 and then 4.0. Changing one term means
    // changing the numerator too.
    if (!e68)
        return "Ed = 3.2/(1/E1 + 1/(0.85 E2) + 1/(E3,5)) = ";
    if (!e916)
        return "Ed = 3.6/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8)) = ";
    return "Ed = 4.0/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8) + 1/(2.5 E9,16) = ";
}

// Writes the Ménard block down the left when its option is set, then, under NF P 94-262 only, a
// second column to its right. The results come from the record; the formulas are printed as text
// beside them. Both x and y are references: y advances with the rows, and the second column also
// shifts x by 2.
void CFeuilleResultatSup::DrawFootingSettlementNotePressio(platform::DeviceContext& dc, int& x, int& y)
{
    const CConfigSortie& cfg = g_ConfigSortie;
    const bool nf = cfg.g_standard == 10;
    const int c = caseIndex;
    // NF P 94-262 goes on even with the Ménard option off, since its second column does not depend
    // on that option.
    if (!cfg.bTassSemPressioFasc62 && !nf)
        return;
    // Settlements are a serviceability check: an ultimate case has none outside NF P 94-262.
    if (!nf && LoadCasesChecked() && IntAt(g_Fondation.vEtatLimite, c) == 1)
        return;
    // This test precedes the title, so without a result nothing is drawn and the caller's position
    // stays unchanged.
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    // Kept so that the second column can start level with the top of the note, however many rows
    // the Ménard block takes.
    const int y0 = y;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    if (LoadCasesChecked()) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }

    const CValPressio* sounding = CurrentPressioSounding();
    if (cfg.bTassSemPressioFasc62) {
        // Under NF P 94-262 the values come from the lists ending in Els, otherwise from the plain
        // ones. The layer moduli and the soft-layer inputs further down are read from the same
        // lists under both standards.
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
        // This is a harmonic mean, so soft layers weigh most: layers of 10, 20 and 20 MPa give
        // 3/(0.1 + 0.05 + 0.05) = 15 MPa, not the arithmetic 16.7.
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

        // NF P 94-262 holds one pair of coefficients per load case, while the other standards
        // share a single pair across the cases.
        const NoteValue alphaC = nf ? At(r.vAlphaCEls, c) : Val(r.dAlphaC);
        const NoteValue alphaD = nf ? At(r.vAlphaDEls, c) : Val(r.dAlphaD);
        // With a uniform sounding the two coefficients share one line, which prints the deviatoric
        // value for both. Having no sounding is handled like a varying one, and the null test must
        // stay first.
        if (sounding == nullptr || !sounding->bValeurUniforme) {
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
        // The switch adds the soft-layer lines and the Sm term in the label; the total itself is
        // read from the record in both branches, not summed here.
        if (g_DonneesGenerales.bCoucheMolle) {
            w.Step(20);
            w.Line().Greek("D").Value("qm = %.3g kPa; ", At(r.vSigmaCoucheMolle, c)).Greek("a")
                .Values("m = %.3g ; Em = %.3g MPa", At(r.vAlphaCoucheMolle, c), At(r.vModuleCoucheMolle, c));
            w.Step(20);
            w.Line().Text("Sm = ").Greek("a").Text("m (1/Em - 1/Ed) ").Greek("D").Value("qm Hm = %.3g cm", sm);
            w.Step(20);
            w.Line().Value("Sf = Sc + Sd + Sm= %.3g cm", sf);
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
    // Moves y back up beside the Ménard block, so from here on it follows the right column rather
    // than the foot of the left one.
    y = y0 + 80;
    const int cx = x + 390;
    w.PlainAt(cx, NoteText(31724));
    const CFondation& f = g_Fondation;
    std::string upper = "D + 8*B";
    // Only the printed upper bound is chosen here. With D = 2 m and B = 1.5 m, 8B reaches 14 m and
    // 4B reaches 8 m: a sounding ending at 10 m gives D + 4*B, one ending at 7 m gives D + 2,5*B.
    // The last depth is taken as the deepest, and without a sounding the bound stays at D + 8*B.
    if (sounding != nullptr && !sounding->vProfondeur.empty()) {
        const double zmax = sounding->vProfondeur.back();
        if (f.dProfondeurBase + 8.0 * f.dB > zmax) {
            upper = "D + 4*B";
            if (f.dProfondeurBase + 4.0 * f.dB > zmax)
                upper = "D + 2,5*B";
        }
    }
    w.Step(40);
    w.LineAt(cx).Text("s = qref *  ").Integral("D", upper).Value("Iz(z)/D(z).dz) = %.3g cm", At(r.vTassElastique, c));

    if (cfg.bTassSemPressioRaideur) {
        w.Step(40);
        w.PlainAt(cx, NoteText(31714));
        w.Step(40);
        struct Stiffness {
            // Each format must contain exactly one conversion for a double, because one value is
            // passed with it.
            const char* format;
            double value;
        };
        std::vector<Stiffness> lines;
        // A shape outside 0 to 3 leaves the list empty, so only the heading is printed.
        switch (f.nForme) {
        case 0:
            lines = {{"Kv = βv * B * E/(2*(1-ν²)) =  %.3g MN/m avec βv = 2.35", r.dRaideurVerticale},
                     {"Kh = βh * B * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m avec βh = 4.6", r.dRaideurHorizontale},
                     {"Kθ = Kv*B²*0,434/(βv) =  %.3g MN.m/rd", r.dRaideurBalancement}};
            break;
        case 1:
            // The rectangle has separate horizontal and rotational stiffnesses for B and L, with
            // the factors on lines of their own. At L = B they meet those of shape 0: 1.55 + 0.8 =
            // 2.35 for βv and 3.4 + 1.2 = 4.6 for βh;B.
            lines = {{"Kv = βv * (B*L)^0.5 * E/(2*(1-ν²)) =  %.3g MN/m", r.dRaideurVerticale},
                     {"avec βv = 1.55*(L/B)^0.25+0.8*(B/L)^0.5 = %.3g", r.dFacteurVertical},
                     {"Kh;B = βh;B * (B*L)^0.5 * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale},
                     {"avec βh;B = 3.4*(L/B)^0.15+1.2*(B/L)^0.5 = %.3g", r.dFacteurHorizontal},
                     {"Kh;L = βh;L * (B*L)^0.5 * E/(2*(2-ν)*(1+ν)) =  %.3g MN/m", r.dRaideurHorizontale2},
                     {"avec βh;L = 3.4*(L/B)^0.15+0.4*(L/B)^0.5+0.8*(B/L)^0.5 = %.3g", r.dFacteurHorizontal2},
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
        // The step after the heading has already placed the first line, so only the later ones
        // move down.
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (i > 0)
                w.Step(20);
            w.LineAt(cx).Value(lines[i].format, Val(lines[i].value));
        }
    }
    w.Step(40);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    dc.moveTo(x, y);
}
