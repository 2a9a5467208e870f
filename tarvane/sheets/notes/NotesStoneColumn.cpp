// Stone-column notes. Under an isolated footing, two pages: the bearing capacity of the footing on
// columns (the column stresses from ple* of the columns, the NF P 94-261 bearing factors of the soil
// between them, the composite capacity, and the capacity of the homogeneous equivalent ground by
// COPREC-SOFFONS), then the settlements (Ménard on the untreated ground s00, on the treated height
// alone s0b and on the improved sounding sf; Priebe's integrals; the equivalent stiffness method).
// Under a raft, the settlement of the ground without columns and with them by Priebe, the
// equivalent moduli and the FHWA method, each with its improvement ratio N = S0 / Sf.

#include <algorithm>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/NumberText.h"
#include "platform/gfx/DeviceContext.h"
#include "tarvane/calc/deep/StoneColumnCalcul.h"
#include "tarvane/calc/deep/StoneColumnPriebe.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/StoneColumnMethods.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/BearingFactorConstants.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteStructure.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

constexpr int kHeadingFont = 29;       // Arial 14, bold, underlined
constexpr int kColumnHeadingFont = 30; // Arial 14, bold
constexpr int kSmallBoundsFont = 19;   // Arial 8, bold: bounds of the settlement integrals
constexpr int kEquivalentShape = 1;    // the stone-column bearing computes its footing as a rectangle B x L

// The current pressuremeter sounding of the stone columns, or none.
const CValPressio* CurrentColumnSounding()
{
    const std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(7);
    const int k = g_currentSounding[7];
    return k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
}

bool UniformAlpha()
{
    const CValPressio* s = CurrentColumnSounding();
    return s != nullptr && s->bValeurUniforme;
}

// A ratio S0 / Sf; no value when the settlement it divides by is zero or missing.
NoteValue Ratio(NoteValue s0, NoteValue sf)
{
    if (!s0.present || !sf.present || sf.value == 0.0)
        return Missing();
    return Val(s0.value / sf.value);
}

// The kp lines of a footing shape from the current y (x fixed). The rectangle's strip and square
// lines give the formula and constants only: the record keeps the blended kp alone.
void DrawKpLines(NoteWriter& w, int x, int shape, int soilClass, NoteValue kp)
{
    const std::string strip = BearingFactorConstantsText("kp", NfKpCurves(soilClass), false);
    const std::string square = BearingFactorConstantsText("kp", NfKpCurves(soilClass), true);
    const auto with = [](const std::string& lead, const std::string& constants) {
        return constants.empty() ? constants : lead + constants;
    };
    const char* const curve = "kp0 + (a+b*De/B)*(1-e^(-c*De/B))";
    switch (shape) {
    case 3:
    case 0:
    case 2:
        w.LineAt(x).Value(std::string("kp = ") + curve + "  = %.3g ", kp);
        w.Step(20);
        w.LineAt(x).Text(with(NoteWords("Avec "), shape == 3 ? strip : square));
        w.Step(20);
        break;
    case 1:
        w.LineAt(x).Value("kp = kp;(B/L=0)*(1-B/L) + kp;(B/L=1)*(B/L) = %.3g ", kp);
        w.Step(20);
        w.LineAt(x).Text(NoteWords("Avec kp; (B/L=0) = ") + curve + with(NoteWords(" et "), strip));
        w.Step(20);
        w.LineAt(x).Text(NoteWords("Avec kp;(B/L=1) = ") + curve + with(NoteWords(" et "), square));
        w.Step(20);
        break;
    default: break;
    }
}

// A modulus of the moduli lines: the ground below the columns' toes, which the treated layer's own
// settlement takes as rigid, is named so ("E8 = rigide") rather than by its stand-in modulus.
void ModulusValue(NoteLine& line, const NoteValue& modulus)
{
    if (modulus.present && modulus.value >= 0.5 * kStoneColumnRigidModulus)
        line.Text(GetText(48300));
    else
        line.Value("%.3g MPa", modulus);
}

// Layer moduli E1 ... E16 of a Ménard set: nine on the first line, the rest on the next; the list
// ends at the first layer whose modulus in `tested` is not above 0 (the s0b moduli are shown for
// the layers the s00 set reaches).
void DrawLayerModuliNine(NoteWriter& w, const std::vector<double>& moduli, const std::vector<double>& tested)
{
    NoteLine line = w.Line();
    for (int i = 0; i < 16; ++i) {
        const NoteValue t = At(tested, i);
        if (!t.present || t.value <= 0.0)
            break;
        line.Text(platform::StringPrintf("E%d = ", i + 1));
        ModulusValue(line, At(moduli, i));
        if (i % 9 == 8 && i < 15)
            line.NewRow(w.y(), 20);
        else if (i != 15)
            line.Text(" ; ");
    }
}

// E1, E2, E3,5, E6,8 and E9,16 on one line, up to the first group not above 0 in `tested`.
void DrawGroupedModuliLine(NoteWriter& w, const std::vector<double>& moduli, const std::vector<double>& tested)
{
    static const char* const labels[] = {"E1 = ", "E2 = ", "E3,5 = ", "E6,8 = ", "E9,16 = "};
    NoteLine line = w.Line();
    for (int k = 0; k < 5; ++k) {
        const NoteValue t = At(tested, k);
        if (!t.present || t.value <= 0.0)
            break;
        line.Text(labels[k]);
        ModulusValue(line, At(moduli, k));
        if (k != 4)
            line.Text(" ; ");
    }
}

// Ed of Fascicule 62 Annex F.3 by the groups the sounding reaches (E6,8 first: without it the 3.2
// form holds whatever E9,16 is).
const char* EdFormulaOfGroups(const std::vector<double>& grouped)
{
    const NoteValue e68 = At(grouped, 3);
    const NoteValue e916 = At(grouped, 4);
    if (!e68.present || e68.value <= 0.0)
        return "Ed = 3.2/(1/E1 + 1/(0.85 E2) + 1/(E3,5)) = ";
    if (!e916.present || e916.value <= 0.0)
        return "Ed = 3.6/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8)) = ";
    return "Ed = 4.0/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8) + 1/(2.5 E9,16) = ";
}

// The rheological factors closing a line: both alphas, or one combined value when the sounding has
// one alpha for every depth.
void AlphaSegments(NoteLine& line, const std::string& cFormat, NoteValue alphaC, const std::string& dFormat,
                   NoteValue alphaD)
{
    line.Text("  ;  ");
    if (!UniformAlpha()) {
        line.Greek("a").Value(cFormat, alphaC).Text("  ;  ").Greek("a").Value(dFormat, alphaD);
    } else {
        line.Greek("a").Text("c = ").Greek("a").Value("d = %.3g", alphaD);
    }
}

// One Ménard set as the s0b and sf blocks show it.
struct MenardSet {
    NoteValue ec, ed, stress, lambdaC, lambdaD, alphaC, alphaD, sc, sd;
};

void DrawMenardSetLine(NoteWriter& w, const MenardSet& s)
{
    NoteLine line = w.Line();
    line.Value("Ec  = %.3g MPa", s.ec).Text("  ;  ").Value("Ed = %.3g MPa", s.ed).Text("  ;  ");
    line.Greek("s").Value("v0' = %.3g MPa", s.stress).Text("  ;  ").Greek("l").Value("c = %.3g", s.lambdaC).Text("  ;  ");
    line.Greek("l").Value("d = %.3g", s.lambdaD);
    AlphaSegments(line, "c = %.3g ", s.alphaC, "d = %.3g ", s.alphaD);
    line.Text("  ;  ").Value("Sc = %.3g cm", s.sc).Text("  ;  ").Value("Sd = %.3g cm", s.sd);
}

// The points of a sounding, nine a line: "depth m value MPa" separated by " ; ", each line y += 20.
void DrawSoundingPoints(NoteWriter& w, const CValPressio& s)
{
    const std::size_t n = std::min({static_cast<std::size_t>(std::max(s.nNbPoints, 0)), s.vProfondeur.size(),
                                    s.vValeur2.size()});
    for (std::size_t first = 0; first < n; first += 9) {
        std::string text;
        for (std::size_t i = first; i < std::min(n, first + 9); ++i)
            text += FormatNote(i == first ? "%.3g m %.3g MPa" : " ; %.3g m %.3g MPa", Val(s.vProfondeur[i]), Val(s.vValeur2[i]));
        w.Step(20);
        w.Plain(text);
    }
}

NoteValue Cm(double metres)
{
    return Val(metres * 100.0);
}

NoteValue Mpa(double kpa)
{
    return Val(kpa / 1000.0);
}

} // namespace

void CFeuilleResultatSup::DrawStoneColumnFootingBearingNote(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    w.Step(20);
    w.Plain(NoteText(35147), kHeadingFont);
    w.Step(20);
    w.Plain(NoteText(35148), kColumnHeadingFont);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const CColonneBallastees& col = NoteColumns();
    const int yR = y;
    const int x1 = x + 400;

    // The left column: the stresses a column takes.
    std::optional<ScopedNoteRoom> leftColumn(std::in_place, NoteRoomEndingAt(x1 - 10));
    w.Step(20);
    w.Plain(FormatNote("ple* = min[ple*(z)] = %.3g MPa", Val(r.dPlEquivalentRemblai)));
    w.Step(30);
    w.Line().Text(NoteWords("avec ple*(z) = exp( ")).Integral("z - Φcb", "z + Φcb").Text("log(pl(z)).dz)/ (2 * Φcb)");
    w.Step(30);
    w.Plain(GetText(48317));
    w.Step(20);
    w.Plain(FormatNote("qre = ple*.tan²(π/4 + φ'c/2) = %.3g MPa", Val(r.dPressionPassiveColonne)));
    w.Step(20);
    // The limit states in the output language's letters (SLS and ULS in English).
    const std::string sls = "qa(" + GetText(36990) + ")", uls = "qa(" + GetText(36989) + ")";
    w.Plain(FormatNote(sls + " = min(qre / 2 ; 0.8 MPa) = %.3g MPa", Val(r.dContrainteColonneEls)));
    w.Step(20);
    w.Plain(FormatNote(uls + " = min(qre / 1.5 ; 1.06 MPa) = %.3g MPa", Val(r.dContrainteColonneElu)));

    // The right column: NF P 94-261 bearing of the soil between the columns.
    leftColumn.reset();
    const int leftBottom = y;
    y = yR;
    g_TablePolices.SelectFont(dc, kColumnHeadingFont);
    dc.setTextAlign(platform::TextAlign::Left | platform::TextAlign::Top);
    dc.textOut(x1, y, NoteText(35149));
    w.Step(30);
    w.LineAt(x1).Text("Ple* = exp( ln(10) / (hr) ").Integral("D", "D + hr").Value("log(Pl*(z)).dz) = %.3g MPa", At(r.vPleEtoileEC7, 0));
    w.Step(30);
    w.LineAt(x1).Value("hr = 1.5 * B  = %.3g m ", At(r.vHrEC7, 0));
    w.Step(30);
    if (g_DonneesGenerales.bImposerDe)
        w.LineAt(x1).Text(NoteText(31321, At(r.vDeEC7, 0)));
    else
        w.LineAt(x1).Text("De = 1/Ple*").Integral("d", "D").Value("Pl*(z).dz = %.3g m", At(r.vDeEC7, 0));
    w.Step(30);
    // The constants shown are those of the soil class and shape the computation used: the class of
    // the stone-column data and its rectangular footing.
    DrawKpLines(w, x1, kEquivalentShape, col.nTypeSol, At(r.vKpEC7, 0));
    w.PlainAt(x1, FormatNote("qnet = ple* . kp = %.3g MPa ", At(r.vQNetEC7, 0)));
    y = std::max(y, leftBottom);

    // Across the width: the composite capacity and the homogeneous equivalent ground.
    const CValPressio* sounding = CurrentColumnSounding();
    const double top = col.dProfondeurTF + col.dEncastrementFondation;
    const NoteValue diameter = sounding != nullptr ? Val(col.GetDiameterAtDepth(top, *sounding)) : Missing();
    const NoteValue columnArea = diameter.present ? Val(0.25 * std::numbers::pi * diameter.value * diameter.value) : Missing();
    w.Step(25);
    w.Plain(FormatNote(GetText(48319) + " = (Ncb * Scb * " + uls + " + (S - (Ncb * mScb)) * qnet / 2) / S = %.3g kPa ",
                       Val(r.dQAdmEluComposite * 1000.0)));
    w.Step(20);
    w.Plain(FormatNote(GetText(48320) + " = (Ncb * Scb * " + sls + " + (S - (Ncb * mScb)) * qnet / 3) / S = %.3g kPa ",
                       Val(r.dQAdmElsComposite * 1000.0)));
    w.Step(20);
    w.Plain(GetText(48303) + platform::StringPrintf(" Ncb = %d ; ", col.nNbColonnes) +
            FormatNote("Scb = %.3g m²; S = %.3g m²  ", columnArea, Val(col.dLongueurFondation * col.dLargeurFondation)));
    w.Step(25);
    w.Plain(NoteText(35150), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(25);
    w.Plain(FormatNote(GetText(48318),
                       At(r.vPleEtoileFasc62, 0)));
    w.Step(25);
    w.Plain(FormatNote(GetText(48319) + " = (kp * ple + q'0) / 2  = %.3g kPa ", Val(r.dQAdmEluColonnes * 1000.0)));
    w.Step(20);
    w.Plain(FormatNote(GetText(48320) + " = (kp * ple + q'0) / 3  = %.3g kPa", Val(r.dQAdmElsColonnes * 1000.0)));
}

void CFeuilleResultatSup::DrawStoneColumnFootingSettlementNote(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35034));
    w.Step(20);
    w.Plain(NoteText(35054), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;

    // s00: the ground without columns.
    w.Step(30);
    w.Line().Text("Ei = exp(ln(10) / (B/2) ").Integral("D + (i-1)B/2", "D + i.B/2").Text("log(E(z)).dz)")
        .Text("             Ei,j = (j - i + 1)/(1/Ei + ... + 1/Ej)");
    w.Step(30);
    w.Plain(NoteText(35055));
    w.Step(20);
    DrawLayerModuliNine(w, r.vModulesCouchesSansColonnes, r.vModulesCouchesSansColonnes);
    w.Step(20);
    w.Plain(NoteText(35056));
    w.Step(20);
    DrawGroupedModuliLine(w, r.vModulesZonesSansColonnes, r.vModulesZonesSansColonnes);
    w.Step(20);
    w.Line().Value("Ec = E1 = %.3g MPa", Val(r.dEcSansColonnes)).Text("  ;  ")
        .Text(EdFormulaOfGroups(r.vModulesZonesSansColonnes)).Value("%.3g MPa", Val(r.dEdSansColonnes));
    w.Step(20);
    {
        // The run keeps its effective stress at the base in kPa; the note gives it in MPa.
        NoteLine line = w.Line();
        line.Greek("s").Value("v0' = %.3g MPa", Mpa(r.dSigmaV0SansColonnes)).Text("  ;  ");
        line.Greek("l").Value("c = %.3g", Val(r.dLambdaCSansColonnes)).Text("  ;  ");
        line.Greek("l").Value("d = %.3g", Val(r.dLambdaDSansColonnes));
        AlphaSegments(line, "c = %.3g " + GetText(35057), Val(r.dAlphaCSansColonnes), "d = %.3g " + GetText(35058),
                      Val(r.dAlphaDSansColonnes));
    }
    w.Step(20);
    w.Line().Text("Sc = ").Greek("a").Text("c / (9 Ec) * (qref - ").Greek("s").Text("'v0) * ").Greek("l")
        .Value("c * B = %.3g cm", Val(r.dScSansColonnes)).Text("  ;  ").Text("Sd = 2 / (9 Ed) * (qref - ").Greek("s")
        .Text("'v0) * 0.6 * (").Greek("l").Text("d * B / 0.6)^").Greek("a").Value("d = %.3g cm", Val(r.dSdSansColonnes));
    w.Step(20);
    w.Line().Value("s00 = Sd + Sc = %.3g cm", Cm(r.dS00));

    // s0b: the treated height alone (the moduli below the columns taken as infinite).
    w.Step(20);
    w.Plain(NoteText(35059));
    w.Step(20);
    w.Plain(NoteText(35060));
    w.Step(20);
    DrawLayerModuliNine(w, r.vModulesCouchesS0b, r.vModulesCouchesSansColonnes);
    w.Step(20);
    DrawGroupedModuliLine(w, r.vModulesZonesS0b, r.vModulesZonesSansColonnes);
    w.Step(20);
    DrawMenardSetLine(w, MenardSet{Val(r.dEcS0b), Val(r.dEdS0b), Mpa(r.dSigmaV0S0b), Val(r.dLambdaCS0b), Val(r.dLambdaDS0b),
                                   Val(r.dAlphaCS0b), Val(r.dAlphaDS0b), Val(r.dScS0b), Val(r.dSdS0b)});
    w.Step(20);
    w.Line().Value("s0b = Sd + Sc = %.3g cm", Cm(r.dS0b)).Text("  ;  ")
        .Text(FormatNote(GetText(35061), Cm(r.dTassSousPointes)));

    // Priebe, the legend of its integrals beside them.
    const int legendX = originX + 420;
    w.Step(20);
    w.Plain(NoteText(35043), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(30);
    std::optional<ScopedNoteRoom> besideLegend(std::in_place, NoteRoomEndingAt(legendX - 10));
    const int priebeTop = y;
    w.Line().Text(NoteText(35062)).Greek("\xC2\xA5").Text("c = ").Greek("s")
        .Integral(GetText(30019), GetText(35038), kSmallBoundsFont).Greek("a")
        .Value("(z)/(Em(z).n1(z).fz(z)).dz = %.3g cm", Cm(r.dTassPriebeRadier));
    w.Step(40);
    // Beyond the group chart the footing's integral is not computed: the line says so in its place.
    const CColonneBallastees& c = NoteColumns();
    const std::string outside = PriebeOutsideChartText(r, c.nNbColonnes);
    {
        NoteLine footing = w.Line();
        footing.Text(NoteText(35063)).Greek("s ").Integral(GetText(30019), GetText(35038), kSmallBoundsFont).Greek("a");
        if (outside.empty())
            footing.Value("(z).Rw(z)/(Em(z).n1(z).fz(z)).dz = %.3g cm", Cm(r.dTassPriebeSemelle));
        else
            footing.Text("(z).Rw(z)/(Em(z).n1(z).fz(z)).dz : ").Text(outside);
    }
    besideLegend.reset();
    const int priebeBottom = y;
    y = priebeTop;
    for (int id : {35045, 35046, 35064, 35065}) {
        if (id != 35045)
            w.Step(15);
        w.PlainAt(legendX, NoteText(id));
    }
    y = std::max(y, priebeBottom);
    // The range of the chart's curve for the column count, and how far down the columns read it.
    w.Step(20);
    if (!(r.dPriebeSemelleLimiteAbaque > 0.0))
        w.Plain(FormatText(49104, kPriebeChartColumns, c.nNbColonnes));
    else {
        const int digits = DistinctSignificantDigits(r.dPriebeSemelleLimiteAbaque, r.dPriebeSemelleRapportZD);
        w.Plain(FormatText(outside.empty() ? 49102 : 49103, c.nNbColonnes, digits, r.dPriebeSemelleLimiteAbaque, digits,
                           r.dPriebeSemelleRapportZD));
    }
    w.Step(20);
    {
        NoteLine total = w.Line();
        total.Text(NoteText(35066)).Greek("\xC2\xA5").Text(" = S").Greek("\xC2\xA5")
            .Value("c + S0c = %.3g cm", Cm(r.dSfColonnes)).Text("  ;  ");
        if (outside.empty())
            total.Text(FormatNote(GetText(35067), Cm(r.dSTotalColonnes)));
        else
            // No figure for it: the line says it is not computed and why, as the page does.
            total.Text(FormatText(50602, outside.c_str()));
    }

    // The improved sounding.
    w.Step(20);
    w.Plain(NoteText(35068), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    DrawSoundingPoints(w, r.ValPressioColonnes);

    // sf: the improved ground.
    w.Step(20);
    w.Plain(NoteText(35069));
    w.Step(20);
    DrawLayerModuliNine(w, r.vModulesCouchesRun3, r.vModulesCouchesRun3);
    w.Step(20);
    DrawGroupedModuliLine(w, r.vModulesZonesRun3, r.vModulesZonesRun3);
    w.Step(20);
    DrawMenardSetLine(w, MenardSet{Val(r.dEcRun3), Val(r.dEdRun3), Mpa(r.dSigmaV0Run3), Val(r.dLambdaCRun3),
                                   Val(r.dLambdaDRun3), Val(r.dAlphaCRun3), Val(r.dAlphaDRun3), Val(r.dScRun3),
                                   Val(r.dSdRun3)});
    w.Step(20);
    w.Line().Value("sf = Sd + Sc = %.3g cm", Val(r.dSRun3));

    // The equivalent stiffness method: soil and columns as springs side by side.
    w.Step(20);
    w.Plain(NoteText(35070), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(20);
    w.Line().Text(NoteText(35071, Val(r.dRaideurSol))).Text("  ;  ").Text(NoteText(35072, Val(r.dRaideurColonne))).Text("  ;  ");
    w.Step(20);
    w.Line().Text(NoteText(35073, Val(r.dRaideurEquivalente)));
    w.Step(20);
    w.Line().Text(NoteText(35074, Val(r.dEffortColonne))).Text("  ;  ").Text(NoteText(35075, Cm(r.dRaccourcissementColonne)));
    w.Step(20);
    w.Line().Text(NoteText(35145, Val(r.dEffortSol)));
}

void CFeuilleResultatSup::DrawStoneColumnSettlementNote(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    const int xc = originX + 405;
    w.Title(NoteText(35034));
    w.Step(20);
    w.Plain(NoteText(35036), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const NoteValue s0 = Cm(r.dS00);
    const std::string ground = GetText(30019);
    const std::string base = GetText(35038);

    // Without columns: the treated height and the soil below the columns.
    w.Step(30);
    {
        const int row = y;
        {
            const ScopedNoteRoom left(NoteRoomEndingAt(xc - 10));
            w.Line().Text(NoteText(35037)).Greek("s ").Integral(ground, base, kSmallBoundsFont).Greek("a")
                .Value("(z)/E(z).dz = %.3g cm", Cm(r.dTassNonTraite));
        }
        const int leftBottom = y;
        y = row;
        w.LineAt(xc).Text(NoteText(35039)).Greek("s ").Integral(GetText(35040), GetText(35041), kSmallBoundsFont).Greek("a")
            .Value("(z)/E(z).dz = %.3g cm", Cm(r.dTassSousPointes));
        y = std::max(y, leftBottom);
    }
    w.Step(30);
    w.Plain(NoteText(35042, s0));

    // Priebe.
    w.Step(20);
    w.Plain(NoteText(35043), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(30);
    {
        const int row = y;
        {
            const ScopedNoteRoom left(NoteRoomEndingAt(xc - 10));
            w.Line().Text(NoteText(35044)).Greek("s ").Integral(ground, base, kSmallBoundsFont).Greek("a")
                .Value("(z)/(Em(z).n1(z).fz(z)).dz = %.3g cm", Cm(r.dTassPriebeRadier));
        }
        const int leftBottom = y;
        y = row;
        w.Step(-20);
        w.PlainAt(xc, NoteText(35045));
        w.Step(15);
        w.PlainAt(xc, NoteText(35046));
        w.Step(15);
        w.PlainAt(xc, NoteText(35047));
        y = std::max(y, leftBottom);
    }
    w.Step(20);
    const NoteValue priebe = Cm(r.dSfColonnes);
    w.Plain(NoteText(35048, priebe));
    w.Step(20);
    w.Plain(FormatNote("N = S0/Sf = %.3g", Ratio(s0, priebe)));

    // Equivalent moduli of the improved sounding.
    w.Step(20);
    w.Plain(NoteText(35049), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(20);
    w.Plain(NoteText(35050));
    DrawSoundingPoints(w, r.ValPressioColonnes);
    w.Step(30);
    {
        const int row = y;
        {
            const ScopedNoteRoom left(NoteRoomEndingAt(xc - 10));
            w.Line().Text(NoteText(35044)).Greek("s ").Integral(ground, base, kSmallBoundsFont).Greek("a")
                .Value("ei(z)/Emei(z).dz = %.3g cm", Cm(r.dIntegraleEi));
        }
        const int leftBottom = y;
        y = row;
        w.Step(-15);
        w.PlainAt(xc, NoteText(35051));
        w.Step(15);
        w.LineAt(xc).Greek("a").Text(NoteText(35052));
        y = std::max(y, leftBottom);
    }
    w.Step(30);
    const NoteValue equivalent = Scaled(At(r.vTassAlpan, 0), 100.0);
    w.Plain(NoteText(35048, equivalent));
    w.Step(20);
    w.Plain(FormatNote("N = S0/Sf = %.3g", Ratio(s0, equivalent)));

    // FHWA.
    w.Step(20);
    w.Plain(NoteText(35053), kHeadingFont);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(20);
    // The caption "Hauteur traitée, Sc : " without its colon: the line gives the value after "=".
    std::string treated = GetText(35044);
    while (!treated.empty() && (treated.back() == ' ' || treated.back() == ':'))
        treated.pop_back();
    w.Plain(FormatNote(treated + " = %.3g cm", Cm(r.dTassFHWA)));
    w.Step(20);
    const NoteValue fhwa = Scaled(At(r.vTassBurland, 0), 100.0);
    w.Plain(NoteText(35048, fhwa));
    w.Step(20);
    w.Plain(FormatNote("N = S0/Sf = %.3g", Ratio(s0, fhwa)));
}
