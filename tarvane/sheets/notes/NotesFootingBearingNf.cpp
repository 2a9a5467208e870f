// Footing bearing notes under NF P 94-262 (footings by NF P 94-261) on pressuremeter and static
// penetrometer data: equivalent soil value over hr, embedment, kp or kc (Annex D and E), inclination
// and slope factors, net pressure, areas and the design resistance Rv;d, the eccentricity and sliding
// checks, and in the seismic situation NF EN 1998-5 Annex F or the CNJOG note of 12/10/2022.

#include <cmath>
#include <numbers>
#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/drawing/DrawingHelpers.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/BearingFactorConstants.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// NF EN 1998-5 Annex F, Table F.1: a, b, c, d, e, f, m, k, k', cT, cM, c'M, beta, gamma.
constexpr double kAnnexFCohesive[14] = {0.70, 1.29, 2.14, 1.81, 0.21, 0.44, 0.21, 1.22, 1.00, 2.00, 2.00, 1.00, 2.57, 1.85};
// Both rows keep the same order of 14 values. DrawAnnexFChecks passes them by position to a format
// that names each constant, so swapping two entries would print a number under the wrong symbol.
constexpr double kAnnexFCohesionless[14] = {0.92, 1.25, 0.92, 1.25, 0.41, 0.32, 0.96, 1.00, 0.39, 1.14, 1.01, 1.01, 2.90, 2.80};

// The writer of one note: the mode's conditions and the record's values of the page's case.
struct NfNote {
    // Held by reference, so the record must outlive the note. The drawing methods build the note
    // on the stack from their own record and drop it on return.
    const CFeuilleResultat& r;
    int c;
    bool penetro;
    bool lc;      // the case comes from a load-case list
    int situation; // -1 without a load case
    bool uls;
    bool ec8;     // NF EN 1998-5 Annex F seismic check
    bool cn;      // CNJOG seismic check

    // Settles the situation flags once, so that all lines of a note agree on them. Situation 5 is
    // the seismic one. ec8 needs both the pseudo-static and the CNJOG options off, while cn needs
    // the CNJOG option on, so the two are never true together. Without load cases the situation is
    // -1 and the three flags are false.
    NfNote(const CFeuilleResultat& record, int caseIndex, bool penetrometer, bool loadCases)
        : r(record), c(caseIndex), penetro(penetrometer), lc(loadCases)
    {
        const CConfigSortie& cfg = g_ConfigSortie;
        situation = loadCases ? IntAt(g_Fondation.vSituation, caseIndex, -1) : -1;
        // Situations 3 to 5 take the ultimate limit state texts; the seismic situation 5 is one of
        // them, so ec8 or cn can be true together with uls.
        uls = situation >= 3 && situation <= 5;
        ec8 = situation == 5 && !cfg.bCpSemPressioSeismePseudoStatique && !cfg.bCpSemPressioSeismeCNJOG;
        cn = situation == 5 && cfg.bCpSemPressioSeismeCNJOG;
    }

    // Reads a per-case list of the record at the note's case. The result carries a present flag,
    // which has to be tested before the value is used in a calculation.
    NoteValue V(const std::vector<double>& list) const { return At(list, c); }

    // Block A: the span hr of the equivalent soil value, by the compressed part of the base.
    std::string HrText() const
    {
        const CFondation& f = g_Fondation;
        // Only an ultimate situation from a load case can reduce hr; all others print the plain
        // 1.5 * B.
        if (!lc || !uls)
            return "hr = 1.5 * B  = %.3g m ";
        const double eB = std::abs(At(f.vExcentriciteB, c).value);
        const double eL = std::abs(At(f.vExcentriciteL, c).value);
        const double B = f.dB;
        const double L = f.dL;
        // Compressed share of one side, 1 - 2e/width. A zero width gives 0 instead of a division
        // by zero, which then selects the reduced formula.
        const auto ratio = [](double e, double width) { return width > 0.0 ? 1.0 - 2.0 * e / width : 0.0; };
        // Only the wording is chosen here; the hr printed with it is the record's vHrEC7, so these
        // limits must match the ones used to calculate it. Strip with B = 2 and e = 0.6: the share
        // is 0.4, under 1/2, and hr = 3*2 - 6*0.6 = 2.4 m instead of 3 m. At e = 0.5 both strip
        // formulas give 3 m.
        switch (f.nForme) {
        case 3:
            return ratio(eB, B) >= 0.5 ? "1 - 2*e/B >= 1/2 alors hr = 1.5 * B  = %.3g m " : "1 - 2*e/B < 1/2 alors hr = 3*B - 6*e = %.3g m ";
        case 2:
            // 9/16 is where the two circle formulas meet: 8B/3 * 9/16 = 1.5 * B. With B = 1.6 and
            // e = 0.35 the share is 0.5625 and both give 2.4 m.
            return ratio(eB, B) >= 0.5625 ? "1 - 2*e/B >= 9/16 alors hr = 1.5 * B  = %.3g m "
                                          : "1 - 2*e/B < 9/16 alors hr = 8B/3 - 16e/3 = %.3g m ";
        case 0:
            return ratio(eL, B) * ratio(eB, B) >= 0.5 ? "(1 - 2*eB/B)*(1 - 2*eL/B) >= 1/2 alors hr = 1.5 * B  = %.3g m "
                                                      : "(1 - 2*eB/B)*(1 - 2*eL/B) < 1/2 alors hr = min(3*B - 6*eB;3*B - 6*eL) = %.3g m ";
        default:
            return ratio(eL, L) * ratio(eB, B) >= 0.5 ? "(1 - 2*eB/B)*(1 - 2*eL/L) >= 1/2 alors hr = 1.5 * B  = %.3g m "
                                                      : "(1 - 2*eB/B)*(1 - 2*eL/L) < 1/2 alors hr = min(3*B - 6*eB;3*L - 6*eL) = %.3g m ";
        }
    }

    // Design friction angle of the seismic check, tan phi'd = tan phi' / 1.25.
    static double PhiD()
    {
        // The reduction applies to the tangent, not to the angle, hence the way through radians
        // and back to degrees. For 30°: tan = 0.577, over 1.25 = 0.462, which gives about 24.8°.
        const double phi = g_DonneesGenerales.dPhiSismique * std::numbers::pi / 180.0;
        return std::atan(std::tan(phi) / 1.25) * 180.0 / std::numbers::pi;
    }

    // Text of the F barre line, for the Annex F check and for the CNJOG reduction alike. F barre
    // itself comes from the record; ag, the density and the design angle are worked out here only
    // to be shown beside it. For cohesive soil with ρ = 2, ag = 1.5, S = 1.2, B = 2 and cu = 60,
    // the formula gives 7.2 / 60 = 0.12.
    std::string FBarText() const
    {
        const CDonneesGenerales& g = g_DonneesGenerales;
        const NoteValue ag = Val(g.dAgr * g.dGammaI);
        if (g.bSolFrottantSismique)
            return FormatNote(NoteWords("F barre = (ag) / (tan (φ'd) * g) =  %.4g    avec ag = %.3g m/s² ; g = %.3g m/s² ; φ'd = %.3g °"),
                              V(r.vFBarSeisme), ag, Val(g.dGravite), Val(PhiD()));
        // The density of the soil is its unit weight over g: kN/m³ over m/s² gives t/m³, and F barre has no
        // unit with ag in m/s², B in m and cu in kPa.
        const NoteValue rho = g.dGravite != 0.0 ? Val(g.dGammaApresTravaux / g.dGravite) : Missing();
        return FormatNote(NoteWords("F barre = (ρ * ag * S * B) / cu = %.4g    avec ρ = γ/g = %.3g t/m³ ; ag = %.3g m/s² ; S = %.3g"),
                          V(r.vFBarSeisme), rho, ag, Val(g.dSSol));
    }

    // Block C: the CNJOG reduction ig = (1 - Fbar^1.5)^(1/2) (frictional) or ^(1/4) (cohesive).
    NoteValue Ig() const
    {
        const NoteValue fbar = V(r.vFBarSeisme);
        // A negative base under the power 1.5 would give NaN, so it is turned away before the
        // call.
        if (!fbar.present || fbar.value < 0.0)
            return Missing();
        const double t = 1.0 - std::pow(fbar.value, 1.5);
        // F barre above 1 leaves a negative number under the root, and the factor is then reported
        // as missing; exactly 1 still gives a valid factor of 0. Example: F barre = 0.25 gives 1 -
        // 0.125 = 0.875, so ig is 0.935 for frictional soil and 0.967 for cohesive soil.
        if (t < 0.0)
            return Missing();
        return Val(std::pow(t, g_DonneesGenerales.bSolFrottantSismique ? 0.5 : 0.25));
    }
    // Index of the root drawn in front of 1 - F barre^1.5. It must stay the inverse of the
    // exponent in Ig(): 2 for 0.5 and 4 for 0.25.
    int IgIndex() const { return g_DonneesGenerales.bSolFrottantSismique ? 2 : 4; }

    // Block D: the eccentricity check of the situation group: its verdict in the output language
    // before the condition checked.
    std::string EccentricityText() const
    {
        // Indexed by footing shape (the nForme value), then by situation group, then 0 for a
        // condition that holds and 1 for one that fails. The rows must therefore keep the order of
        // the nForme codes.
        static const char* const texts[4][3][2] = {
            // square
            {{"(1 - 2 * eB/B)*(1 - 2 * eL/B)>=2/3", "(1 - 2 * eB/B)*(1 - 2 * eL/B)<2/3"},
             {"(1 - 2 * eB/B)*(1 - 2 * eL/B)>=1/2", "(1 - 2 * eB/B)*(1 - 2 * eL/B)<1/2"},
             {"(1 - 2 * eB/B)*(1 - 2 * eL/B)>=1/15", "(1 - 2 * eB/B)*(1 - 2 * eL/B)<1/15"}},
            // rectangle
            {{"(1 - 2 * eB/B)*(1 - 2 * eL/L)>=2/3", "(1 - 2 * eB/B)*(1 - 2 * eL/L)<2/3"},
             {"(1 - 2 * eB/B)*(1 - 2 * eL/L)>=1/2", "(1 - 2 * eB/B)*(1 - 2 * eL/L)<1/2"},
             {"(1 - 2 * eB/B)*(1 - 2 * eL/L)>=1/15", "(1 - 2 * eB/B)*(1 - 2 * eL/L)<1/15"}},
            // circle
            {{"(1 - 2 * e/B)>=3/4", "(1 - 2 * e/B)<3/4"},
             {"(1 - 2 * e/B)>=9/16", "(1 - 2 * e/B)<9/16"},
             {"(1 - 2 * e/B))>=3/40", "(1 - 2 * e/B)<3/40"}},
            // strip
            {{"(1 - 2 * e/B)>=2/3", "(1 - 2 * e/B)<2/3"},
             {"(1 - 2 * e/B)>=1/2", "(1 - 2 * e/B)<1/2"},
             {"(1 - 2 * e/B))>=1/15", "(1 - 2 * e/B)<1/15"}},
        };
        const int shape = g_Fondation.nForme;
        // An unknown shape has no row in the table, so the line stays empty.
        if (shape < 0 || shape > 3)
            return std::string();
        // Situation 2 takes the middle limit and 3 and above the loosest one; everything else, -1
        // included, takes the strictest. A rectangle in situation 4 whose check holds reads
        // texts[1][2][0], the >=1/15 condition.
        const int group = situation == 2 ? 1 : situation >= 3 ? 2 : 0;
        // The verdict is the record's flag; it is not worked out again from the eccentricities, so
        // text and calculation cannot disagree through rounding.
        const bool holds = IntAt(r.vnExcentriciteOk, c) != 0;
        return platform::FormatChecked(GetText(holds ? 48307 : 48308), std::string(texts[shape][group][holds ? 0 : 1]));
    }
};


// Steps 2 to 6 of the NF EN 1998-5 Annex F check: normalised forces, Fbar, the inequality, the
// constants of Table F.1, and the bound of Nbar (cohesive soil) or the sliding resistance (frictional).
void DrawAnnexFChecks(NoteWriter& w, const NfNote& n)
{
    // All results are read from the record through the note's case. Both the pressuremeter or
    // penetrometer note and the c-phi note end with this block, after writing their own Nmax line,
    // since the normalised forces are ratios to Nmax.
    const CFeuilleResultat& r = n.r;
    const CDonneesGenerales& g = g_DonneesGenerales;
    w.Line().Text(FormatNote(NoteWords("N barre = γRd * Ned/Nmax = %.4g ; V barre = γRd * Ved/Nmax = %.4g ; M barre = γRd * Med/Nmax = %.4g  avec γRd = %.3g"),
                             n.V(r.vNBarSeisme), n.V(r.vVBarSeisme), n.V(r.vMBarSeisme), n.V(r.vGammaRdSeisme)));
    w.Step(20);
    w.Line().Text(n.FBarText());
    w.Step(25);
    w.Line().Value("[((1-e*Fb)^Ct*(β*Vb)^Ct)/(Nb^a*[(1-m*Fb^k)^k'-Nb]^b)]+[((1-f*Fb)^Cm'*(γ*Mb)^Cm)/(Nb^c*[(1-m*Fb^k)^k'-Nb]^d)] - 1 = %.4g",
                   n.V(r.vCritereSeisme));
    w.Step(20);
    // The same soil flag selects the F barre formula in FBarText, so the constants and F barre
    // refer to the same kind of soil.
    const double* t = g.bSolFrottantSismique ? kAnnexFCohesionless : kAnnexFCohesive;
    std::vector<NoteValue> constants;
    for (int i = 0; i < 14; ++i)
        constants.push_back(Val(t[i]));
    w.Line().Text(FormatNoteValues("a = %.2f ; b = %.2f ; c = %.2f ; d = %.2f ; e = %.2f ; f = %.2f ; m = %.2f ; k = %.2f ; k' = %.2f ; "
                                   "Ct = %.2f ; Cm = %.2f ; Cm' = %.2f ; β = %.2f ; γ = %.2f",
                                   constants));
    w.Step(20);
    if (!g.bSolFrottantSismique) {
        const NoteValue nBar = n.V(r.vNBarSeisme);
        const NoteValue bound = n.V(r.vFacteurSeisme);
        // The bound is written only when N barre exceeds it; a missing value on either side leaves
        // the line out.
        if (nBar.present && bound.present && nBar.value > bound.value) {
            w.Line().Value(NoteWords("N barre > (1 - m * Fb)^k' = %.3g"), bound);
            w.Step(20);
        }
    } else {
        w.Step(5);
        w.Line().Values(NoteWords("Frd =  Ned * tan(δ)/γM = %.5g kN    avec δ = %.3g ° ; γM = 1.25"), n.V(r.vRhSeisme), Val(g.dDeltaSolStructure));
        w.Step(20);
    }
}

} // namespace

// Writes the note from top to bottom, each step feeding the next: soil value, embedment, bearing
// factor, reduction factors, qnet, areas, resistance, checks. There are three early ends: no
// record (heading only), the Annex F check, and no load case (three standard situations). The
// writer and the direct drawing calls share x and y, so text drawn outside the writer lands on the
// current row only if the steps are kept in order.
void CFeuilleResultatSup::DrawFootingBearingNoteNf(platform::DeviceContext& dc, int& x, int& y, bool penetro)
{
    const CConfigSortie& cfg = g_ConfigSortie;
    const CFondation& f = g_Fondation;
    const CDonneesGenerales& g = g_DonneesGenerales;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    const bool lc = LoadCasesChecked();
    if (lc) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        // Selects the body font again, so the lines below do not depend on the font left by
        // DrawLoadCaseLine.
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }
    // Tested before the reference to the record is formed. The title and the load-case line are
    // already drawn by then, so a page without results still shows its heading.
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const NfNote n(r, caseIndex, penetro, lc);

    w.Step(20);
    // The same test decides further down whether the load inclination lines are written; the two
    // must change together.
    if (n.situation == 5 && !cfg.bCpSemPressioSeismePseudoStatique)
        w.Plain(cfg.bCpSemPressioSeismeCNJOG ? NoteText(48348) : NoteText(37010));
    else
        w.Plain(NoteText(30934));
    // The reference stress (3 sigma max + sigma min) / 4 of an eccentric load on a rectangular base.
    const bool referenceStress = cfg.nRefStressMethod == 1 && (f.nForme == 0 || f.nForme == 1 || f.nForme == 3);
    // Needs load cases as well as a non-circular base. With σmax = 200 and σmin = 40 kPa the
    // reference stress is (600 + 40) / 4 = 160 kPa.
    if (lc && referenceStress) {
        w.Step(30);
        w.Plain(FormatNote("σmin = %.3g kPa ; σmax = %.3g kPa", n.V(r.vQMinBiax), n.V(r.vQMaxBiax)));
        w.Step(20);
        w.Plain(FormatNote("σv;d = (3 * σmax + σmin)/4  = %.3g kPa ", n.V(r.vQRefBiax)));
    }

    // Equivalent soil value, embedment and bearing factor.
    if (!penetro) {
        w.Step(30);
        w.Line().Text("Ple* = exp( ln(10) / (hr) ").Integral("D", "D + hr").Value("log(Pl*(z)).dz) = %.3g MPa", n.V(r.vPleEtoileEC7));
        w.Step(30);
        w.Line().Value(NoteWords(n.HrText()), n.V(r.vHrEC7));
        w.Step(30);
        // An imposed embedment is only stated with its value; otherwise the integral that gives De
        // is shown.
        if (g.bImposerDe)
            w.Line().Text(NoteText(31321, n.V(r.vDeEC7)));
        else
            w.Line().Text("De = 1/Ple*").Integral("d", "D").Value("Pl*(z).dz = %.3g m", n.V(r.vDeEC7));
    } else {
        w.Step(20);
        // hr comes before qcm here because it is the length over which qcm is averaged, and qce
        // then follows from qcm.
        w.Line().Value(NoteWords(n.HrText()), n.V(r.vHrEC7));
        w.Step(30);
        w.Line().Text("qcm = 1/hr ").Integral("D", "D + hr").Value("qc(z).dz = %.3g MPa", n.V(r.vQcmEC7));
        w.Step(30);
        w.Line().Text(NoteText(35091, n.V(r.vQceEC7)));
        w.Step(30);
        if (g.bImposerDe)
            w.Line().Text(NoteText(31321, n.V(r.vDeEC7)));
        else
            w.Line().Text("De = 1/qce").Integral("d", "D").Value("qc(z).dz = %.3g m", n.V(r.vDeEC7));
    }
    w.Step(30);
    {
        const char* k = penetro ? "kc" : "kp";
        const NfBearingFactorCurves* curves = penetro ? NfKcCurves(g.nTypeSolNF) : NfKpCurves(g.nTypeSolNF);
        const std::string strip = BearingFactorConstantsText(k, curves, false);
        const std::string square = BearingFactorConstantsText(k, curves, true);
        // Adds the lead-in word only when there are constants to follow it, so that no "Avec" or
        // "et" is left hanging when the text of the curves is empty.
        const auto with = [](const std::string& lead, const std::string& constants) {
            return constants.empty() ? constants : lead + constants;
        };
        const NoteValue factor = n.V(penetro ? r.vKcEC7 : r.vKpEC7);
        const std::string base = std::string(k) + "0 + (a+b*De/B)*(1-e^(-c*De/B))";
        // A strip uses the strip constants; the square, the circle and any unknown shape use the
        // square ones. A rectangle needs both, since its factor is interpolated between them.
        switch (f.nForme) {
        case 3:
            w.Line().Value(std::string(k) + " = " + base + "  = %.3g", factor).Text(with(NoteWords(" Avec "), strip));
            break;
        case 1:
            // Linear interpolation on B/L. With B/L = 0.5, a strip factor of 1.0 and a square
            // factor of 1.3, the result is 0.5 * 1.0 + 0.5 * 1.3 = 1.15. The two lines after it
            // explain both end values.
            w.Line().Value(std::string(k) + " = " + k + ";(B/L=0)*(1-B/L) + " + k + ";(B/L=1)*(B/L) = %.3g", factor);
            w.Step(20);
            w.Line().Text(NoteWords("Avec ") + std::string(k) + ";(B/L=0) = " + base + with(NoteWords(" et "), strip));
            w.Step(20);
            w.Line().Text(NoteWords("Avec ") + std::string(k) + ";(B/L=1) = " + base + with(NoteWords(" et "), square));
            break;
        default:
            w.Line().Value(std::string(k) + " = " + base + "  = %.3g", factor).Text(with(NoteWords(" Avec "), square));
            break;
        }
        w.Step(20);
    }
    if (!penetro) {
        // dQ0 is held in MPa, which is why it is multiplied by 1000 here for kPa but goes unscaled
        // into the resistances in MN further down.
        w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dQ0 * 1000.0));
        w.Step(20);
    }

    // Inclination of the load (NF P 94-261 Annex F), not in the seismic checks.
    const double phi = g.dPhiSousFondation;
    const double cohesion = g.dCohesionSousFondation;
    const NoteValue delta = At(f.vInclinaison, caseIndex);
    // A missing inclination counts as not steep. At exactly 45° the two frictional formulas agree,
    // as 0.5 * (2 - 1.5) and (1 - 0.5)² are both 0.25, so the side the limit falls on does not
    // change the value.
    const bool steep = delta.present && delta.value >= 45.0;
    if (!(n.situation == 5 && !cfg.bCpSemPressioSeismePseudoStatique)) {
        const NoteValue iDelta = n.V(r.vIDeltaEC7);
        // Exact comparisons with zero are meant for values entered as 0. Zero friction is tested
        // first, so a soil with neither friction nor cohesion takes the cohesive formula, and the
        // mixed formula, which divides by tan φ, is kept for soils with both.
        if (phi == 0.0) {
            w.Line().Value("iδ = (1-δ/90)² = %.3g ", iDelta);
        } else if (cohesion == 0.0) {
            w.Line().Value(NoteWords(steep ? "δ >= 45° alors iδ = (1-δ/90)² - (1-δ/90)² * e^(-De/B)  = %.3g "
                                           : "δ < 45° alors iδ = (1-δ/90)² - δ/90*(2-3*δ/90) * e^(-De/B) = %.3g "),
                           iDelta);
        } else {
            // Blend of the frictional and cohesive factors, weighted by the cohesion. With c = 10,
            // γ = 20, B = 2 and φ = 30° the exponent is -6 / 23.1 = -0.26 and the weight about
            // 0.23, so the result stays near the frictional value; a growing c moves it towards
            // the cohesive one.
            w.Line().Value("iδ = iδ;f;De/B + (iδ;c;De/B - iδ;f;De/B) * (1-e^(-0.6*c/(γ∙B∙tan\u2061φ)) = %.3g ", iDelta);
            w.Step(20);
            w.Line().Values(steep ? NoteWords("Avec iδ;c;De/B = (1-δ/90)² = %.3g et iδ;f;De/B = (1-δ/90)² - (1-δ/90)² * e^(-De/B) = %.3g (δ > 45°)")
                                  : NoteWords("Avec iδ;c;De/B = (1-δ/90)² = %.3g et iδ;f;De/B = (1-δ/90)² - δ/90*(2-3*δ/90) * e^(-De/B) = %.3g (δ < 45°)"),
                            n.V(r.vIDeltaCEC7), n.V(r.vIDeltaFEC7));
        }
        w.Step(20);
    }
    // Slope beside the footing.
    {
        const NoteValue iBeta = n.V(r.vIBetaEC7);
        // Without a slope no formula applies, so only the record's value is printed. With one, the
        // choice by friction and cohesion follows the same order as for iδ.
        if (!f.bTalus) {
            w.Line().Value("iβ = %.3g ", iBeta);
        } else if (phi == 0.0) {
            w.Line().Value("iβ = 1-β/180*(1-d/8B)² = %.3g ", iBeta);
        } else if (cohesion == 0.0) {
            w.Line().Value("iβ = 1-0.9*tanβ*(2-tanβ)*(1-(d+De/tanβ)/8B)² = %.3g ", iBeta);
        } else {
            w.Line().Value("iβ = iβ;f;De/B + (iβ;c;De/B - iβ;f;De/B) * (1-e^(-0.6*c/(γ∙B∙tan\u2061φ)) = %.3g ", iBeta);
            w.Step(20);
            w.Line().Values(NoteWords("Avec iβ;c;De/B = 1-β/180*(1-d/8B)² = %.3g et iβ;f;De/B = 1-0.9*tanβ*(2-tanβ)*(1-(d+De/tanβ)/8B)² = %.3g "),
                            n.V(r.vIBetaCEC7), n.V(r.vIBetaFEC7));
        }
        w.Step(20);
    }
    // Net pressure.
    if (!n.ec8) {
        // The product iδ * iβ is written when there is an inclination list and the case's
        // inclination is not negative. A negative inclination, or an empty list, goes to the
        // single combined factor.
        const bool separate = !f.vInclinaison.empty() && (!delta.present || delta.value >= 0.0);
        const char* soil = penetro ? "qce * kc" : "ple * kp";
        if (separate) {
            w.Line().Value(std::string("qnet = ") + soil + " * iδ * iβ = %.3g MPa  ", n.V(r.vQNetEC7));
        } else {
            w.Line().Value(std::string("qnet = ") + soil + " * iδβ = %.3g MPa  ", n.V(r.vQNetEC7));
            w.Step(20);
            w.Line().Value(NoteWords("Avec  iδβ = min(iβ;iδ/iβ) = %.3g"), n.V(r.vIDeltaBetaEC7));
        }
        w.Step(20);
    }
    // Areas: A of the base and A' of its compressed part.
    const NoteValue area = n.V(r.vAire);
    const NoteValue effective = n.V(r.vAireEffective);
    if (cfg.nRefStressMethod == 0) {
        static const char* const aTexts[4] = {"A = B² = %.3g m²  ", "A = L*B = %.3g m²  ", "A = π * R² = %.3g m²  ", "A = L*B = %.3g m² avec L = 1 m  "};
        static const char* const aPenetro[4] = {"A = B² = %.3g m²", "A = L*B = %.3g m²", "A = 0.25 * π * B² = %.3g m²", "A = L*B = %.3g m² avec L = 1 m"};
        static const char* const effTexts[4] = {"A' = A*(1-2*eL/B)*(1-2*eB/B) = %.3g m²", "A' = A*(1-2*eL/L)*(1-2*eB/B) = %.3g m²",
                                                "A' = A * [2*arccos(e/R)/π - 2*e/(π*R) * sqrt(1-(e/R)²)] = %.3g m²", "A' = A*(1-2*e/B) = %.3g m²"};
        // Unknown shapes become -1, which skips the area lines instead of reading past the four
        // texts.
        const int shape = f.nForme >= 0 && f.nForme < 4 ? f.nForme : -1;
        if (shape >= 0 && !penetro) {
            // The pressuremeter note puts A and A' on one row by keeping the same line object; the
            // penetrometer note gives each its own row. The Annex F check leaves A' out, since its
            // Nmax formula uses the whole area A.
            NoteLine line = w.Line();
            line.Value(NoteWords(aTexts[shape]), area);
            if (!n.ec8)
                line.Value(std::string("        ") + effTexts[shape], effective);
        } else if (shape >= 0) {
            w.Line().Value(NoteWords(aPenetro[shape]), area);
            w.Step(20);
            if (!n.ec8)
                w.Line().Value(effTexts[shape], effective);
        }
    } else if (!penetro) {
        // Under the reference-stress method the effective area is shown with its value.
        w.Line().Value("A' = %.3g m²", effective);
    }

    const NoteValue gammaRv = n.V(r.vGammaRvEC7);
    const NoteValue gammaRdv = n.V(r.vGammaRdvEC7);
    if (n.ec8) {
        // Block B: NF EN 1998-5 Annex F.
        if (!penetro)
            w.Step(20);
        // The subscript formula differs by the sounding type only; the value is the record's in
        // both cases.
        w.Line().Value(penetro ? "Nmax = A * ((qce * kc0 * iꞵ) / (γr;v * γr;d;v)) = %.4g kN " : "Nmax = A * ((ple * kp0 * iꞵ) / (γr;v * γr;d;v)) = %.4g kN ",
                       n.V(r.vNMaxSeisme))
            .Values(NoteWords("Avec γR;d;v = %.3g et γR;v = %.3g"), gammaRdv, gammaRv);
        w.Step(25);
        DrawAnnexFChecks(w, n);
        // The Annex F check replaces the usual resistance, so Rv;d, eccentricity and sliding are
        // not written after it.
        return;
    }

    // Resistance of the soil above the base, A q'0, continuing the last line.
    const NoteValue r0 = area.present ? Val(area.value * r.dQ0) : Missing();
    {
        NoteLine line = w.Continued();
        line.Value("   ; R0 = A * q0 = %.3g MN", r0);
    }
    w.Step(20);

    // Nothing below this block runs without load cases, so the later code can rely on a case being
    // selected.
    if (!lc) {
        // Block F: without load cases the three design situations, from the case 0 values.
        const NoteValue qnet = At(r.vQNetEC7, 0);
        const NoteValue aEff = At(r.vAireEffective, 0);
        const NoteValue gRdv = At(r.vGammaRdvEC7, 0);
        const NoteValue a0 = At(r.vAire, 0);
        // Resistance for one value of γR;v. The net part is divided by both partial factors and
        // the weight of soil A * q'0 is added back undivided. With qnet = 0.5 MPa, A' = A = 4 m²,
        // γR;d;v = 1.2, a factor of 1.4 and q'0 = 0.02 MPa: 2 / 1.68 + 0.08 = 1.27 MN. Any missing
        // input or a zero γR;d;v gives a missing value.
        const auto rvd = [&](double factor) {
            if (!qnet.present || !aEff.present || !gRdv.present || !a0.present || gRdv.value == 0.0)
                return Missing();
            return Val(qnet.value * aEff.value / (gRdv.value * factor) + r.dQ0 * a0.value);
        };
        struct Situation {
            std::string text;
            double factor;
        };
        // The situation's name in the output language, then its formula.
        const Situation situations[3] = {
            {GetText(36159) + " = A' * qnet / γR;v*γR;d;v + A * q0 = %.3g MN", 2.3},
            {GetText(49605) + (penetro ? " = A' * qnet / γR;v*γR;d;v + A * q0 = %.3g MN" : " = A' * qnet / γR;v*γR;d;v  + A * q0 = %.3g MN"),
             1.4},
            {GetText(36161) + " = A' * qnet / γR;v*γR;d;v + A * q0 = %.3g MN", 1.2},
        };
        for (const Situation& s : situations) {
            w.Line().Value(s.text, rvd(s.factor));
            w.Step(20);
            w.Line().Values(NoteWords("Avec  γR;d;v = %.3g et γR;v = %.3g"), gRdv, Val(s.factor));
            w.Step(penetro ? 20 : 25);
        }
        return;
    }

    const NoteValue ig = n.cn ? n.Ig() : Missing();
    if (n.cn) {
        // Block C: the CNJOG reduction factor.
        w.Line().Text(n.FBarText());
        w.Step(20);
        w.Line().Text("Ig = ");
        const auto& body = g_TablePolices.m_fonts[static_cast<std::size_t>(kNoteBodyFont)];
        // The root is drawn straight on the device, outside the writer, at a fixed offset that
        // leaves room for "Ig = ". The text after it therefore starts from the device's current
        // position, and a change of the lead-in text needs a new offset.
        DrawRootSign(dc, x + 20, y, n.IgIndex(), NoteWords("1 - F barre^1.5"), body ? *body : platform::Font{});
        {
            NoteLine after(dc, dc.currentPosition().x, y);
            after.Value(" = %.3g", ig);
        }
        w.Step(20);
    }
    const NoteValue rvd = n.V(r.vRvdEC7);
    {
        NoteLine line = w.Line();
        if (n.cn) {
            // The reduction bears on the net part only, so A * q'0 is taken off first and is not
            // added back, as the formula printed shows. With Rv;d = 1.27, A * q'0 = 0.08 and ig =
            // 0.8 the line reads 0.952 MN.
            const NoteValue reduced = rvd.present && area.present && ig.present ? Val((rvd.value - r.dQ0 * area.value) * ig.value) : Missing();
            line.Value(penetro ? "Rv;d = Ig * A' * qnet / γR;v*γR;d;v = %.3g MN" : "Rv;d = ig * A' * qnet / γR;v*γR;d;v = %.3g MN", reduced);
        } else {
            line.Value("Rv;d = A' * qnet / γR;v*γR;d;v + A * q0 = %.3g MN", rvd);
        }
        if (!penetro)
            line.Values(NoteWords(" Avec  γR;d;v = %.3g et γR;v = %.3g"), gammaRdv, gammaRv);
    }
    if (penetro) {
        w.Step(20);
        w.Line().Values(NoteWords("Avec  γR;d;v = %.3g et γR;v = %.3g"), gammaRdv, gammaRv);
    }
    if (referenceStress) {
        w.Step(20);
        // The record holds this stress in MPa; 0.35 is shown as 350 kPa.
        w.Line().Value("σR;d = Rv;d / A' = %.3g kPa", Scaled(n.V(r.vQdEC7), 1000.0));
    }
    w.Step(22);
    // The penetrometer note writes the eccentricity and sliding checks unconditionally; the
    // pressuremeter note writes each only when its output option is set.
    if (penetro || cfg.bCpSemPressioRenversement) {
        w.Line().Text(n.EccentricityText());
        w.Step(penetro ? 22 : 20);
    }
    if (penetro || cfg.bCpSemPressioGlissement) {
        // Block E: sliding.
        if (n.cn) {
            w.Line().Values(NoteWords("Frd =  Ned * tan(δ)/γM = %.5g kN    avec δ = %.3g ° ; γM = 1.25"), n.V(r.vRhSeisme), Val(g.dDeltaSolStructure));
            w.Step(20);
        }
        if (n.uls) {
            // Friction selects the formula in tan φ, its absence the one in cohesion over A'. The
            // 1.1 is a constant of this note, not a value of the record, and has to follow any
            // change in the calculation.
            w.Line().Values(phi > 0.0 ? GetText(48309) + " " + NoteWords("Rh;d = Vd*tan(φ)/(γR;h * γR;d;v) = %.3g kN avec γR;h = %.3g et γR;d;h = %.3g")
                                      : GetText(48309) + " " + NoteWords("Rh;d = min(0.4 * Vd; (A' * c)/(γR;h * γR;d;v) = %.3g kN avec γR;h = %.3g et γR;d;h = %.3g"),
                            n.V(r.vRhdEC7), n.V(r.vGammaRhEC7), Val(1.1));
            w.Step(20);
        }
    }
}

void CFeuilleResultatSup::DrawFootingBearingNotePressioNf(platform::DeviceContext& dc, int& x, int& y)
{
    DrawFootingBearingNoteNf(dc, x, y, false);
}

void CFeuilleResultatSup::DrawFootingBearingNotePenetroNf(platform::DeviceContext& dc, int& x, int& y)
{
    DrawFootingBearingNoteNf(dc, x, y, true);
}

// The c-phi counterpart of DrawFootingBearingNoteNf, with the same heading and early ends. It has
// no hr, De or bearing factor curves: qnet comes from the Nc, Nq and Nγ terms and their correction
// factors. NfNote is built with penetro false and supplies the F barre, ig and eccentricity texts.
void CFeuilleResultatSup::DrawFootingBearingNoteCphiNf(platform::DeviceContext& dc, int& x, int& y)
{
    const CConfigSortie& cfg = g_ConfigSortie;
    const CDonneesGenerales& g = g_DonneesGenerales;
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    const bool lc = LoadCasesChecked();
    if (lc) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
        g_TablePolices.SelectFont(dc, kNoteBodyFont);
    }
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const NfNote n(r, caseIndex, false, lc);
    const CFondation& f = g_Fondation;
    w.Step(20);
    if (n.situation == 5 && !cfg.bCpSemPressioSeismePseudoStatique)
        w.Plain(cfg.bCpSemPressioSeismeCNJOG ? NoteText(48348) : NoteText(37010));
    else
        w.Plain(NoteText(30934));
    if (lc && cfg.nRefStressMethod == 1 && (f.nForme == 0 || f.nForme == 1 || f.nForme == 3)) {
        w.Step(30);
        w.Plain(FormatNote("σmin = %.3g kPa ; σmax = %.3g kPa", n.V(r.vQMinBiax), n.V(r.vQMaxBiax)));
        w.Step(20);
        w.Plain(FormatNote("σv;d = (3 * σmax + σmin)/4  = %.3g kPa ", n.V(r.vQRefBiax)));
    }

    if (n.ec8) {
        w.Step(20);
        // Only frictional soil needs this chain: φ'd gives Nq, Nq gives Nγ, and Nγ and av enter
        // Nmax. For φ'd = 24.8° the formulas give Nq of about 10.4 and Nγ of about 8.7.
        if (g.bSolFrottantSismique) {
            w.Line().Value("φ'd = %.3g °", Val(NfNote::PhiD()));
            w.Step(20);
            w.Line().Value("Nq = e^(π*tan(φ'd))*(tan(π/4+φ'd/2))² = %.3g", Val(r.dNqSeisme));
            w.Step(20);
            w.Line().Value("Nγ = 2*(Nq-1)*tan φ'd = %.3g ", Val(r.dNgammaSeisme));
            w.Step(20);
            // Worked out here from the inputs, unlike the lines around it that print record
            // values. With γI = 1.2, agR = 1.6 and S = 1.35, av = 1.296 m/s².
            w.Line().Value("av = 0.5 * γi * agR * S  = %.3g m/s²", Val(0.5 * g.dGammaI * g.dAgr * g.dSSol));
            w.Step(20);
            w.Line().Value("Nmax = 1/2 * ρ * g * (1 + av/g) * B² * Nγ  = %.4g kN ", n.V(r.vNMaxSeisme));
        } else {
            w.Line().Value("Nmax = (π + 2) * (cu/γM) * B  = %.4g kN ", n.V(r.vNMaxSeisme));
            w.Step(20);
            // On the row of Nmax, after it.
            int row = dc.currentPosition().y;
            // Both coordinates come from the device's current position, because y has already been
            // stepped to the next row.
            NoteLine more(dc, dc.currentPosition().x, row);
            more.Text(NoteWords("Avec γM = 1.4"));
        }
        w.Step(25);
        DrawAnnexFChecks(w, n);
        return;
    }

    // The friction angle of the c-phi sounding's first point chooses undrained or drained formulas
    // (NF P 94-261 Annex F).
    const std::vector<CValPressio>& soundings = g.GetSoundings(4);
    const int k = g_currentSounding[4];
    // A negative or too large sounding index gives no sounding, and a sounding without points
    // gives no angle; in both cases phi1 is 0 and the undrained formulas are written.
    const CValPressio* sounding = k >= 0 && static_cast<std::size_t>(k) < soundings.size() ? &soundings[static_cast<std::size_t>(k)] : nullptr;
    const double phi1 = sounding && !sounding->vValeur2.empty() ? sounding->vValeur2.front() : 0.0;
    struct Line {
        const char* format;
        NoteValue value;
    };
    // The formulas are collected first and then written by one loop, a row each. Their order
    // matters to the reader: Nq, sq, iq and bq stand before Nc, sc, ic and bc, which are expressed
    // from them, and qnet closes the list.
    std::vector<Line> lines;
    if (phi1 <= 0.0)
        lines = {{"bc = 1 - (2*α)/(π+2)  = %.3g", Val(r.dBc)},
                 {"ic = 0.5*(1+(1-H/(A'*cu))^0.5) = %.3g", n.V(r.vIcEC7)},
                 {"sc = 1 + 0.2 * B'/L' = %.3g", n.V(r.vScEC7)},
                 {"qnet = (π+2)*cu*bc*sc*ic + q = %.3g MPa", n.V(r.vQNetEC7)}};
    else
        lines = {{"Nq = e^(π*tan(φ))*(tan(π/4+φ/2))² = %.3g", Val(r.dNq)},
                 {"sq = 1 + B'/L'*sin(φ) = %.3g", n.V(r.vSqEC7)},
                 {"iq = (1 - Hd/(V+A'*c'/tan φ))^m = %.3g", n.V(r.vIqEC7)},
                 {"bq = (1 - α * tan φ)² = %.3g", Val(r.dBq)},
                 {"Nc = (Nq-1)/tan φ = %.3g", Val(r.dNc)},
                 {"sc = (sq*Nq-1)/(Nq-1)  = %.3g", n.V(r.vScEC7)},
                 {"ic = iq - (1-iq)/(Nc*tan φ) = %.3g", n.V(r.vIcEC7)},
                 {"bc = bq - (1-bq)/(Nc*tan φ) = %.3g", Val(r.dBc)},
                 {"Nγ = 2*(Nq-1)*tan φ = %.3g", Val(r.dNgammaEC7)},
                 {"sγ = 1 - 0.3 * B'/L' = %.3g", n.V(r.vSgammaEC7)}, // NF P 94-261 Annex F: the shape lessens N-gamma
                 {"iγ = (1 - Hd/(V+A'*c'/tan φ))^(m+1)  = %.3g", n.V(r.vIgammaEC7)},
                 {"bγ = (1 - α * tan φ)² = %.3g", Val(r.dBgamma)},
                 {"qnet = c'*Nc*bc*sc*ic + q'0*Nq*bq*sq*iq + 0.5*γ'*B'*Nγ*bγ*sγ*iγ - q'0 = %.3g MPa", n.V(r.vQNetEC7)}};
    for (const Line& l : lines) {
        w.Step(20);
        w.Line().Value(l.format, l.value);
    }
    w.Step(20);

    if (!lc) {
        // Block F: the three design situations from the case 0 values (the value shown, as in the
        // other notes).
        const NoteValue qnet = At(r.vQNetEC7, 0);
        const NoteValue aEff = At(r.vAireEffective, 0);
        const NoteValue gRdv = At(r.vGammaRdvEC7, 0);
        const NoteValue a0 = At(r.vAire, 0);
        // Must give the same result as the lambda of the same name in DrawFootingBearingNoteNf, so
        // that the notes agree on the three situations.
        const auto rvd = [&](double factor) {
            if (!qnet.present || !aEff.present || !gRdv.present || !a0.present || gRdv.value == 0.0)
                return Missing();
            return Val(qnet.value * aEff.value / (gRdv.value * factor) + r.dQ0 * a0.value);
        };
        // The situation's name in the output language, then its formula.
        const std::pair<std::string, double> situations[3] = {
            {GetText(36159) + " = A' * qnet / γR;v*γR;d;v + A *  q'0 = %.3g MN", 2.3},
            {GetText(49605) + " = A' * qnet / γR;v*γR;d;v + A *  q'0 = %.3g MN", 1.4},
            {GetText(36161) + " = A' * qnet / γR;v*γR;d;v + A *  q'0 = %.3g MN", 1.2},
        };
        for (const auto& [text, factor] : situations) {
            w.Line().Value(text, rvd(factor));
            w.Step(20);
            w.Line().Values(NoteWords("Avec  γR;d;v = %.3g et γR;v = %.3g"), gRdv, Val(factor));
            w.Step(30);
        }
        return;
    }

    const NoteValue area = n.V(r.vAire);
    const NoteValue ig = n.cn ? n.Ig() : Missing();
    if (n.cn) {
        w.Line().Text(n.FBarText());
        w.Step(20);
    }
    {
        NoteLine line = w.Line();
        const NoteValue rvd = n.V(r.vRvdEC7);
        if (n.cn) {
            // As in the other note, ig reduces the net part alone: A * q'0 is subtracted before
            // the product, and one missing operand makes the whole result missing.
            const NoteValue reduced = rvd.present && area.present && ig.present ? Val((rvd.value - r.dQ0 * area.value) * ig.value) : Missing();
            line.Value("Rv;d = ig * A' * qnet / γR;v*γR;d;v = %.3g MN", reduced);
        } else {
            line.Value("Rv;d = A' * qnet / γR;v*γR;d;v + A *  q'0 = %.3g MN", rvd);
        }
        line.Values(NoteWords(" Avec  γR;d;v = %.3g et γR;v = %.3g"), n.V(r.vGammaRdvEC7), n.V(r.vGammaRvEC7));
        if (n.cn) {
            line.Text(NoteWords(" Avec ig = "));
            const auto& body = g_TablePolices.m_fonts[static_cast<std::size_t>(kNoteBodyFont)];
            // Drawn on the same row as the resistance. The offset 415 is fixed and not measured,
            // so it has to be adjusted if the text in front of it grows; the value of ig then
            // continues from the device's current position.
            DrawRootSign(dc, x + 415, y, n.IgIndex(), NoteWords("1 - F barre^1.5"), body ? *body : platform::Font{});
            NoteLine after(dc, dc.currentPosition().x, y);
            after.Value(" = %.3g", ig);
        }
    }
    w.Step(20);
    // Written whatever the output options say, as is the sliding check below, which depends only
    // on the situation.
    w.Line().Text(n.EccentricityText());
    w.Step(20);
    if (n.cn) {
        w.Line().Values(NoteWords("Frd =  Ned * tan(δ)/γM = %.5g kN    avec δ = %.3g ° ; γM = 1.25"), n.V(r.vRhSeisme), Val(g.dDeltaSolStructure));
        w.Step(20);
    }
    if (n.uls) {
        // The formula follows the friction angle under the footing, not the sounding's phi1 that
        // chose the bearing formulas above.
        w.Line().Values(g.dPhiSousFondation > 0.0
                            ? GetText(48309) + " " + NoteWords("Rh;d = Vd*tan(φ)/(γR;h * γR;d;v) = %.3g kN avec γR;h = %.3g et γR;d;h = %.3g")
                            : GetText(48309) + " " + NoteWords("Rh;d = min(0.4 * Vd; (A' * c)/(γR;h * γR;d;v) = %.3g kN avec γR;h = %.3g et γR;d;h = %.3g"),
                        n.V(r.vRhdEC7), n.V(r.vGammaRhEC7), Val(1.1));
        w.Step(20);
    }
}
