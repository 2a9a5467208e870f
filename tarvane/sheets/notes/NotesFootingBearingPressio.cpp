// Footing bearing notes on pressuremeter data: Fascicule 62 title V (equivalent limit pressure,
// equivalent embedment, kp by soil category, inclination and slope factor) and DTU 13.2 (clipped
// limit pressure profile, kp, inclination factor).

#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// kp of Fascicule 62 Annex C.2 by soil category (0 to 7), as the note writes it before its value.
const char* KpFormula(int category)
{
    // The position in this table is the category, so entries must not be reordered: category 6
    // gives the 1.3 factor, 7 the same 0.27 with a factor of 1. Each string ends in "= " because
    // the value is written straight after it.
    static const char* const formulas[] = {
        "0.8(1 + 0.25(0.6 + 0.4 B/L)(De/B)) = ", "0.8(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ",
        "0.8(1 + 0.5(0.6 + 0.4 B/L)(De/B)) = ",  "(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ",
        "(1 + 0.5(0.6 + 0.4 B/L)(De/B)) = ",     "(1 + 0.8(0.6 + 0.4 B/L)(De/B)) = ",
        "1.3(1 + 0.27(0.6 + 0.4 B/L)(De/B)) = ", "(1 + 0.27(0.6 + 0.4 B/L)(De/B)) = ",
    };
    return category >= 0 && category < 8 ? formulas[category] : "";
}

} // namespace

// Draws the head common to both bearing notes and moves x and y on for the caller. The return
// value tells whether load cases are in use; callers keep it to choose, at the end, between one
// allowable pressure for the current case and the pair for both limit states.
bool CFeuilleResultatSup::DrawFootingBearingOpening(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    if (!LoadCasesChecked())
        return false;

    // The result may still be null here, since both callers test it only after this call; each
    // figure then falls back to Missing().
    const CFeuilleResultat* r = result;
    const int c = caseIndex;
    w.Step(20);
    dc.setTextColour(g_TablePolices.Colour(0));
    DrawLoadCaseLine(dc, x, y);
    w.Step(20);
    // Stored pressures are a thousand times the printed figure: 250 is passed on as 0.25.
    const NoteValue qMin = r ? Scaled(At(r->vQMin, c), 0.001) : Missing();
    const NoteValue qMax = r ? Scaled(At(r->vQMax, c), 0.001) : Missing();
    if (r && IntAt(r->vnSoulevement, c) != 0)
        w.Plain(NoteText(31364, qMin, qMax));
    else
        w.Plain(NoteText(31315, qMin, qMax));
    w.Step(20);
    w.Plain(NoteText(35008, r ? Scaled(At(r->vQRef, c), 0.001) : Missing()));
    return true;
}

// Prints values already held in the result beside formula text fixed here, so a change in the
// calculation has to be carried into these strings by hand.
void CFeuilleResultatSup::DrawFootingBearingNotePressioF62(platform::DeviceContext& dc, int& x, int& y)
{
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
    // The opening is already drawn at this point, so it stays on the sheet even when this method
    // is switched off or has no result.
    if (!g_ConfigSortie.bCpSemPressioFasc62 || result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    const int category = g_DonneesGenerales.nTypeSol;
    NoteWriter w(dc, x, y);

    w.Step(20);
    w.Plain(NoteText(30801));
    if (IntAt(r.vnSoulevement, c) != 0) {
        w.Step(20);
        w.Plain(NoteText(35010, At(r.vLargeurComprimee, c)));
    }
    w.Step(40);
    // Averaging the logarithm yields a geometric mean: 1 MPa over half the depth and 4 MPa over
    // the other half give 2 MPa, not 2.5.
    w.Line().Text("Ple* = exp( ln(10) / (1.5 B) ").Integral("D", "D + 1.5 B").Value("log(Pl*(z)).dz) = %.3g MPa", At(r.vPleEtoileFasc62, c));
    w.Step(40);
    if (g_DonneesGenerales.bImposerDe)
        w.Line().Text(NoteText(31321, At(r.vDeFasc62, c)));
    else
        w.Line().Text("De = 1/Ple*").Integral("d", "D").Value("Pl*(z).dz = %.3g m", At(r.vDeFasc62, c));
    w.Step(40);
    // This term is held in MPa and shown in kPa, so 0.018 prints as 18; the later lines add it in
    // MPa.
    w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dQ0 * 1000.0));

    const NoteValue iDeltaBeta = At(r.vIDeltaBetaFasc62, c);
    w.Step(20);
    // Without a known category there is no formula to show, so both coefficients go bare on one
    // line.
    if (category < 0 || category > 7) {
        w.Line().Text("kp = ").Value(" %.3g", At(r.vKpFasc62, c)).Value(" %.3g", iDeltaBeta);
    } else {
        w.Line().Text("kp = ").Text(KpFormula(category)).Value("%.3g", At(r.vKpFasc62, c));
        const bool granular = category >= 3 && category <= 5;
        // The short formula needs both conditions: category 4 on level ground, or category 1
        // beside a slope, takes the longer one.
        if (!granular && !g_Fondation.bTalus) {
            w.Step(20);
            // A 9 degree inclination gives (1 - 0.1)² = 0.81.
            w.Line().Text("i").Greek("db").Text(" = (1 - ").Greek("d").Text("/90)² = ").Value(" %.3g", iDeltaBeta);
        } else {
            w.Step(20);
            // The load leaning toward the slope adds its inclination to the slope's; away from it the
            // difference counts, in absolute value (Fascicule 62 Annex F.2).
            if (At(g_Fondation.vInclinaison, c).value >= 0.0)
                w.Line().Greek("b").Text("' = 45 (1 - sqrt(1 - 0.9 tan").Greek("b").Text(".(2 - tan").Greek("b")
                    .Text(").[max {(1 - d/8D) ; 0}]²) + ").Greek("d");
            else
                w.Line().Greek("b").Text("' = |45 (1 - sqrt(1 - 0.9 tan").Greek("b").Text(".(2 - tan").Greek("b")
                    .Text(").[max {(1 - d/8D) ; 0}]²) - ").Greek("d|");
            w.Step(20);
            // Embedment weights the two terms: at De = 0 only the second remains, so 9 degrees
            // gives (1 - 0.2)² = 0.64, and with growing De/B the result tends to the first, 0.81.
            // The max keeps the second at zero beyond 45 degrees.
            w.Line().Text("i").Greek("db").Text(" = (1 - ").Greek("b").Text("'/90)²(1 - e(-De/B)) + [max{(1 - ").Greek("b")
                .Text("'/45) ; 0}]².e(-De/B) = ").Value(" %.3g", iDeltaBeta);
        }
    }
    w.Step(20);
    // The reduction coefficient is absent here; it enters with the allowable pressures below.
    w.Line().Value("q'u = kp.Ple* + q'0 = %.3g MPa", At(r.vQu, c));

    if (perCase) {
        w.Step(20);
        // Limit state 0 divides by 3, any other value by 2.
        const bool serviceability = IntAt(g_Fondation.vEtatLimite, c) == 0;
        w.Line().Text(NoteText(35133)).Greek("db").Value(serviceability ? " / 3 + q'0 = %.3g MPa" : " / 2 + q'0 = %.3g MPa", At(r.vQAdm, c));
    } else {
        w.Step(20);
        // Without load cases the index into vQAdm stands for the limit state, not the case: 0 goes
        // with the divisor 3, 1 with 2.
        w.Line().Text(NoteText(35018)).Greek("db").Value(" / 3 + q'0 = %.3g MPa", At(r.vQAdm, 0));
        w.Step(20);
        w.Line().Text(NoteText(35019)).Greek("db").Value(" / 2 + q'0 = %.3g MPa", At(r.vQAdm, 1));
    }
}

void CFeuilleResultatSup::DrawFootingBearingNotePressioDtu(platform::DeviceContext& dc, int& x, int& y)
{
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
    if (!g_ConfigSortie.bCpSemPressioDTU || result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    NoteWriter w(dc, x, y);

    w.Step(40);
    dc.moveTo(x, y);
    w.Plain(NoteText(31343));
    w.Step(40);
    // A plain mean, unlike the logarithmic one of Fascicule 62: 1 and 4 MPa over equal halves
    // would give 2.5.
    w.Line().Text("Ple* = 1 / (1.5 B) ").Integral("D", "D + 1.5 B").Value("Plc*(z).dz = %.3g MPa", At(r.vPleEtoileDTU, c));
    w.Step(40);
    w.Line().Text(NoteText(35020));
    w.Step(20);
    // One kp serves every case, whereas the inclination factor below is read per case.
    w.Line().Text(NoteText(35021, Val(r.dKpDTU)));
    w.Step(20);
    w.Line().Text("i").Greek("db").Text(NoteText(35022, At(r.vIDeltaDTU, c)));
    w.Step(20);
    // Here the inclination factor is already inside q'u.
    w.Line().Text("q'u = kp.Ple*.i").Greek("d").Value(" + q'0 = %.3g MPa", At(r.vQuDTU, c));

    if (perCase) {
        w.Step(20);
        if (IntAt(g_Fondation.vEtatLimite, c) == 0)
            w.Line().Text(NoteText(35023, At(r.vQAdmDTU, c)));
        else
            w.Line().Text(NoteText(35024, At(r.vQAdmDTU, c)));
    } else {
        w.Step(20);
        // As in the Fascicule 62 note, entries 0 and 1 are the two limit states when no load cases
        // are checked, and they reuse the texts of the per-case branch.
        w.Line().Text(NoteText(35023, At(r.vQAdmDTU, 0)));
        w.Step(20);
        w.Line().Text(NoteText(35024, At(r.vQAdmDTU, 1)));
    }
}
