// Footing bearing notes: on pressuremeter data by Fascicule 62 title V (equivalent limit pressure,
// equivalent embedment, kp by soil category, inclination and slope factor) and DTU 13.2 (clipped
// limit pressure profile, kp, inclination factor); on static penetrometer data by the same two with
// the cone resistance, and by Bowles beside them; on SPT data by Meyerhof's footing and raft formulas.

#include <string>

#include "platform/gfx/DeviceContext.h"
#include "tarvane/drawing/TablePolices.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/sheets/notes/FeuilleResultatSup.h"
#include "tarvane/sheets/notes/NoteWriter.h"

namespace {

// kp of Fascicule 62 Annex C.2 by soil category (0 to 7), as the note writes it before its value.
const char* KpFormula(int category)
{
    // Indexed by category, so the order of the entries is the category numbering. Each ends in "=
    // ", which makes NoteLine keep it together with the value after it.
    static const char* const formulas[] = {
        "0.8(1 + 0.25(0.6 + 0.4 B/L)(De/B)) = ", "0.8(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ",
        "0.8(1 + 0.5(0.6 + 0.4 B/L)(De/B)) = ",  "(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ",
        "(1 + 0.5(0.6 + 0.4 B/L)(De/B)) = ",     "(1 + 0.8(0.6 + 0.4 B/L)(De/B)) = ",
        "1.3(1 + 0.27(0.6 + 0.4 B/L)(De/B)) = ", "(1 + 0.27(0.6 + 0.4 B/L)(De/B)) = ",
    };
    return category >= 0 && category < 8 ? formulas[category] : "";
}

// The inclination and slope factor iδβ of Fascicule 62 Annex F.2: from δ alone on cohesive soils away
// from a slope, else through the equivalent angle β' (the load leaning toward the slope adds its
// inclination to the slope's; away from it the difference counts, in absolute value).
void DrawFascicule62Inclination(NoteWriter& w, int c, int category, NoteValue iDeltaBeta)
{
    // Categories 6 and 7 are not counted as granular, so without a slope they take the short
    // formula like 0 to 2.
    const bool granular = category >= 3 && category <= 5;
    w.Step(20);
    // The factor itself comes from the record; the line only shows how it arises: a load inclined
    // by 9° gives (1 - 0.1)² = 0.81.
    if (!granular && !g_Fondation.bTalus) {
        w.Line().Text("i").Greek("db").Text(" = (1 - ").Greek("d").Text("/90)² = ").Value(" %.3g", iDeltaBeta);
        return;
    }
    const NoteValue inclination = At(g_Fondation.vInclinaison, c);
    // An inclination missing from the list is written with the "+" form, the same as zero or a
    // positive one.
    if (!inclination.present || inclination.value >= 0.0)
        w.Line().Greek("b").Text("' = 45 (1 - sqrt(1 - 0.9 tan").Greek("b").Text(".(2 - tan").Greek("b")
            .Text(").[max {(1 - d/8D) ; 0}]²) + ").Greek("d");
    else
        w.Line().Greek("b").Text("' = |45 (1 - sqrt(1 - 0.9 tan").Greek("b").Text(".(2 - tan").Greek("b")
            .Text(").[max {(1 - d/8D) ; 0}]²) - ").Greek("d|");
    w.Step(20);
    // At β' = 45 the second bracket is 0 and the first is (1 - 0.5)² = 0.25, so only 0.25(1 -
    // e(-De/B)) is left; beyond 45 the max keeps the second bracket from rising again through the
    // square.
    w.Line().Text("i").Greek("db").Text(" = (1 - ").Greek("b").Text("'/90)²(1 - e(-De/B)) + [max{(1 - ").Greek("b")
        .Text("'/45) ; 0}]².e(-De/B) = ").Value(" %.3g", iDeltaBeta);
}

// Design pressures q'0 + (q'u - q'0) iδβ / 3 (serviceability) or / 2 (ultimate): the page's case, or
// both limit states without load cases.
void DrawFascicule62DesignPressures(NoteWriter& w, const CFeuilleResultat& r, int c, bool perCase)
{
    w.Step(20);
    if (perCase) {
        // IntAt gives 0 for a case outside the list, so such a case is written as serviceability.
        // With q'0 = 0.05, q'u = 0.65 and a factor of 1, the formula divides 0.6 by 3 and gives
        // 0.25; the ultimate state divides by 2 and gives 0.35.
        const bool serviceability = IntAt(g_Fondation.vEtatLimite, c) == 0;
        w.Line().Text(NoteText(35133)).Greek("db").Value(serviceability ? " / 3 + q'0 = %.3g MPa" : " / 2 + q'0 = %.3g MPa", At(r.vQAdm, c));
        return;
    }
    // Without load cases the list is read as a pair instead of one entry per case: index 0 is
    // serviceability, index 1 ultimate.
    w.Line().Text(NoteText(35018)).Greek("db").Value(" / 3 + q'0 = %.3g MPa", At(r.vQAdm, 0));
    w.Step(20);
    w.Line().Text(NoteText(35019)).Greek("db").Value(" / 2 + q'0 = %.3g MPa", At(r.vQAdm, 1));
}

// Design pressures q'u / 3 and q'u / 2 of DTU 13.2 and of the SPT formulas.
void DrawDesignPressures(NoteWriter& w, const std::vector<double>& design, int c, bool perCase)
{
    // The caller chooses the list, since one note may show several (footing and raft). Here q'0 is
    // not split off: q'u = 0.6 MPa gives 0.2 or 0.3.
    w.Step(20);
    if (perCase) {
        w.Line().Text(IntAt(g_Fondation.vEtatLimite, c) == 0 ? NoteText(35023, At(design, c)) : NoteText(35024, At(design, c)));
        return;
    }
    w.Line().Text(NoteText(35023, At(design, 0)));
    w.Step(20);
    w.Line().Text(NoteText(35024, At(design, 1)));
}

// Design pressures of the c-phi formula, q0 + (q'u - q0) / 3 or / 2.
void DrawCphiDesignPressures(NoteWriter& w, const std::vector<double>& design, int c, bool perCase)
{
    // Same indexing as the other design pressure lines, but only the part above q0 is reduced: q0
    // = 0.04 and q'u = 0.64 give 0.24 at serviceability and 0.34 at the ultimate state.
    w.Step(20);
    if (perCase) {
        w.Line().Text(IntAt(g_Fondation.vEtatLimite, c) == 0 ? NoteText(35012, At(design, c)) : NoteText(35013, At(design, c)));
        return;
    }
    w.Line().Text(NoteText(35012, At(design, 0)));
    w.Step(20);
    w.Line().Text(NoteText(35013, At(design, 1)));
}

} // namespace

bool CFeuilleResultatSup::DrawFootingBearingOpening(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    DrawSeriesParameterLine(x, y, 20, dc);
    // Title and parameter line are already drawn at this point. The return value tells the calling
    // notes whether to read design pressures by case (true) or as the pair of limit states
    // (false).
    if (!LoadCasesChecked())
        return false;

    // A null result does not stop the opening: the pressures then show as "-", and the callers
    // test result themselves before they go on.
    const CFeuilleResultat* r = result;
    const int c = caseIndex;
    w.Step(20);
    dc.setTextColour(g_TablePolices.Colour(0));
    DrawLoadCaseLine(dc, x, y);
    w.Step(20);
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

void CFeuilleResultatSup::DrawFootingBearingNotePressioF62(platform::DeviceContext& dc, int& x, int& y)
{
    // The opening comes before the method flag is tested, so the title appears even when this
    // method is switched off, and with load cases the contact pressures too. It has already moved
    // y by reference, and the writer below goes on from there.
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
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
    // A mean of the logarithms: a constant Pl* of 10 has log 1 over the whole 1.5 B, and
    // exp(ln(10)) gives 10 back. The steps of 40 around integral lines leave room for their
    // bounds.
    w.Line().Text("Ple* = exp( ln(10) / (1.5 B) ").Integral("D", "D + 1.5 B").Value("log(Pl*(z)).dz) = %.3g MPa", At(r.vPleEtoileFasc62, c));
    w.Step(40);
    if (g_DonneesGenerales.bImposerDe)
        w.Line().Text(NoteText(31321, At(r.vDeFasc62, c)));
    else
        w.Line().Text("De = 1/Ple*").Integral("d", "D").Value("Pl*(z).dz = %.3g m", At(r.vDeFasc62, c));
    w.Step(40);
    // dQ0 is in MPa, as it enters q'u below; times 1000 it shows in kPa, 0.02 becoming 20.
    w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dQ0 * 1000.0));

    w.Step(20);
    if (category < 0 || category > 7) { // an unknown category: no formula, the factor follows kp
        w.Line().Text("kp = ").Value("%.3g", At(r.vKpFasc62, c)).Value(" %.3g", At(r.vIDeltaBetaFasc62, c));
    } else {
        w.Line().Text("kp = ").Text(KpFormula(category)).Value("%.3g", At(r.vKpFasc62, c));
        DrawFascicule62Inclination(w, c, category, At(r.vIDeltaBetaFasc62, c));
    }
    w.Step(20);
    w.Line().Value("q'u = kp.Ple* + q'0 = %.3g MPa", At(r.vQu, c));
    DrawFascicule62DesignPressures(w, r, c, perCase);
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
    // A plain mean, unlike the logarithmic one of Fascicule 62: B = 2 and D = 1 integrate from 1
    // to 4 and divide by 3.
    w.Line().Text("Ple* = 1 / (1.5 B) ").Integral("D", "D + 1.5 B").Value("Plc*(z).dz = %.3g MPa", At(r.vPleEtoileDTU, c));
    w.Step(40);
    w.Line().Text(NoteText(35020));
    w.Step(20);
    // kp is one number for all load cases here, while the pressures and the inclination factor are
    // read by case.
    w.Line().Text(NoteText(35021, Val(r.dKpDTU)));
    w.Step(20);
    w.Line().Text("i").Greek("db").Text(NoteText(35022, At(r.vIDeltaDTU, c)));
    w.Step(20);
    w.Line().Text("q'u = kp.Ple*.i").Greek("d").Value(" + q'0 = %.3g MPa", At(r.vQuDTU, c));

    DrawDesignPressures(w, r.vQAdmDTU, c, perCase);
}

namespace {

// kc of Fascicule 62 Annex C.3 by soil category, as the note writes it before its value (none for
// category 7, whose kc the table does not give).
const char* KcFormula(int category)
{
    // Category 7 and unknown ones end in the empty text, which leaves just "kc = " and the value
    // on the line.
    switch (category) {
    case 0:
    case 1:
    case 2: return "0.32(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ";
    case 3: return "0.14(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = ";
    case 4: return "0.11(1 + 0.5(0.6 + 0.4 B/L)(De/B)) = ";
    case 5: return "0.08(1 + 0.8(0.6 + 0.4 B/L)(De/B)) = ";
    case 6: return "0.17(1 + 0.27(0.6 + 0.4 B/L)(De/B)) = ";
    default: return "";
    }
}

} // namespace

void CFeuilleResultatSup::DrawFootingBearingNotePenetroF62(platform::DeviceContext& dc, int& x, int& y)
{
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
    // Only a null record ends the note here. The Fascicule 62 flag guards its own block, because
    // the Bowles column depends on its own result alone.
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    const int category = g_DonneesGenerales.nTypeSol;
    NoteWriter w(dc, x, y);

    if (g_ConfigSortie.bCpSemPenetroStatFasc62) {
        w.Step(20);
        w.Plain(NoteText(30801));
        if (IntAt(r.vnSoulevement, c) != 0) {
            w.Step(20);
            w.Plain(NoteText(35010, At(r.vLargeurComprimee, c)));
        }
        w.Step(20);
        // B = 2 and h = 0.6 give a = 1 and b = 0.6, so qcm below is averaged from D - 0.6 to D +
        // 3, a length of b + 3a = 3.6.
        w.Plain("a = max(0.5 , B/2) ; b = min(a , h)");
        w.Step(40);
        w.Line().Text("qcm = 1/(b + 3a) ").Integral("D - b", "D + 3a").Value("qc(z).dz = %.3g MPa", At(r.vQcmFasc62, c));
        w.Step(40);
        w.Line().Text(NoteText(35091, At(r.vQceFasc62, c)));
        w.Step(40);
        if (g_DonneesGenerales.bImposerDe)
            w.Line().Text(NoteText(31321, At(r.vDeFasc62, c)));
        else
            w.Line().Text("De = 1/qce").Integral("d", "D").Value("qc(z).dz = %.3g m", At(r.vDeFasc62, c));
        w.Step(40);
        w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dQ0 * 1000.0));
        w.Step(20);
        if (category < 0 || category > 7) {
            w.Line().Text("kc = ").Value("%.3g", At(r.vKcFasc62, c)).Value(" %.3g", At(r.vIDeltaBetaFasc62, c));
        } else {
            w.Line().Text("kc = ").Text(KcFormula(category)).Value("%.3g", At(r.vKcFasc62, c));
            DrawFascicule62Inclination(w, c, category, At(r.vIDeltaBetaFasc62, c));
        }
        w.Step(20);
        w.Line().Value("q'u = kc.qce + q'0 = %.3g MPa", At(r.vQu, c));
        DrawFascicule62DesignPressures(w, r, c, perCase);
    }

    // Bowles' method (cone resistance over D + 0.5B to D + 1.1B) in a column of its own at the right.
    const NoteValue quBowles = At(r.vQuBowles, c);
    // A zero or negative value counts as no Bowles result, and x and y then stay in the left
    // column.
    if (!quBowles.present || quBowles.value <= 0.0)
        return;
    // Taken from the page origin, not from the running y, so the column starts at the same height
    // however far the left one has wrapped down.
    const int top = originY + pageTop;
    g_TableStylos.SelectPen(dc, 0);
    dc.moveTo(originX + 400, top + 10);
    dc.lineTo(originX + 400, top + 470);
    // x and y are the caller's variables and the ones w refers to, so these assignments move the
    // writer to the new column and leave the caller there at the end.
    x = originX + 405;
    y = top + 33;
    dc.moveTo(x, y);
    w.Plain(NoteText(31344));
    w.Step(40);
    w.Line().Text("qcm = 1/(1.1B - 0.5B) ").Integral("D + 0.5B", "D + 1.1B").Value("qc(z).dz = %.3g MPa", At(r.vQcmBowles, c));
    w.Step(40);
    const int shape = g_Fondation.nForme;
    // Stays null for categories outside 0 to 5 and for shapes other than 0 and 3. The formula line
    // is then left out, together with its q'u, while the design pressure line below is still
    // drawn.
    const char* formula = nullptr;
    if (category >= 0 && category <= 2)
        formula = shape == 3 ? "q'u = (2 + 0.28 qcm/100) * 100 = %.3g MPa" : shape == 0 ? "q'u = (5 + 0.34 qcm/100) * 100 = %.3g MPa" : nullptr;
    else if (category >= 3 && category <= 5)
        formula = shape == 3 ? "q'u = (28 - 0.0052 (300 - qcm/100)^1.5) * 100 = %.3g MPa"
                  : shape == 0 ? "q'u = (48 - 0.009 (300 - qcm/100)^1.5) * 100 = %.3g MPa" : nullptr;
    if (formula != nullptr)
        w.Line().Value(formula, quBowles);
    w.Step(20);
    w.Line().Text(NoteText(35101, At(r.vQAdmBowles, c)));
}

void CFeuilleResultatSup::DrawFootingBearingNotePenetroDtu(platform::DeviceContext& dc, int& x, int& y)
{
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
    // The penetrometer note of DTU 13.2 has its own method flag (the pressuremeter one is another).
    if (!g_ConfigSortie.bCpSemPenetroStatDTU || result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    NoteWriter w(dc, x, y);

    w.Step(40);
    dc.moveTo(x, y);
    w.Plain(NoteText(31343));
    w.Step(40);
    w.Line().Text("qce = 1 / (b + 3.a) ").Integral("D-b", "D + 3.a").Value("qcc(z).dz = %.3g MPa", At(r.vQceDTU, c));
    w.Step(40);
    w.Line().Text(NoteText(35020));
    w.Step(20);
    // Unlike kp in the pressuremeter note, kc is read by load case.
    w.Line().Text(NoteText(35092, At(r.vKcDTU, c)));
    w.Step(20);
    w.Line().Text("i").Greek("db").Text(NoteText(35022, At(r.vIDeltaDTU, c)));
    w.Step(20);
    w.Line().Text("q'u = kc.qce.i").Greek("d").Value(" + q'0 = %.3g MPa", At(r.vQuDTU, c));
    DrawDesignPressures(w, r.vQAdmDTU, c, perCase);
}

void CFeuilleResultatSup::DrawFootingBearingNoteSpt(platform::DeviceContext& dc, int& x, int& y)
{
    NoteWriter w(dc, x, y);
    w.Title(NoteText(35000));
    // The shared opening is not used here: the case line comes before the parameter line, and the
    // contact pressures are written only with load cases and only once the record is known to
    // exist.
    const bool perCase = LoadCasesChecked();
    if (perCase) {
        w.Step(20);
        dc.setTextColour(g_TablePolices.Colour(0));
        DrawLoadCaseLine(dc, x, y);
    }
    DrawSeriesParameterLine(x, y, 20, dc);
    w.Step(20);
    w.Plain(NoteText(31347));
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    // On dynamic penetrometer data the record's footing members hold the c-phi run of the mean angle;
    // the SPT run on the converted blow counts keeps its contact and bearing pressures in copies.
    const bool penedyn = g_ConfigSortie.g_testKind == 3;
    // Both operands are lists of the record with the same type, so each reference binds to the
    // list itself without a copy. A new line showing one of these five quantities must go through
    // the reference, or it would mix the c-phi run into the SPT column.
    const std::vector<double>& qMin = penedyn ? r.vQMinMeyerhoffPeneDyn : r.vQMin;
    const std::vector<double>& qMax = penedyn ? r.vQMaxMeyerhoffPeneDyn : r.vQMax;
    const std::vector<double>& qRef = penedyn ? r.vQRefMeyerhoffPeneDyn : r.vQRef;
    const std::vector<double>& qu = penedyn ? r.vQuMeyerhoffPeneDyn : r.vQu;
    const std::vector<double>& qAdm = penedyn ? r.vQAdmMeyerhoffPeneDyn : r.vQAdm;
    if (perCase) {
        w.Step(20);
        w.Plain(NoteText(31315, Scaled(At(qMin, c), 0.001), Scaled(At(qMax, c), 0.001)));
        w.Step(20);
        w.Plain(NoteText(35008, Scaled(At(qRef, c), 0.001)));
    }
    if (IntAt(r.vnSoulevement, c) != 0) {
        w.Step(20);
        w.Plain(NoteText(35010, At(r.vLargeurComprimee, c)));
    }
    w.Step(20);
    w.Line().Text("q'0 = ").Greek("g").Text(".D - ").Greek("g").Value("e.Ze = %.3g kPa", Val(r.dQ0 * 1000.0));
    w.Step(40);
    // The range from D - 0.5B to D + 2B is 2.5B long: B = 2 and D = 1.5 average N from 0.5 to 5.5,
    // over 5 m.
    w.Line().Text("Nm = 1/(2B + 0.5B) ").Integral("D - 0.5B", "D + 2B").Value("N(z).dz = %.3g", At(r.vNMoyenMeyerhoff, c));
    // Meyerhof's formulas for a footing, then for a raft.
    w.Step(40);
    w.Line().Text(NoteText(35025));
    w.Step(20);
    w.Line().Value("3N/0.05 min(1 + D/3B ; 1.33) = %.3g MPa", At(qu, c));
    DrawDesignPressures(w, qAdm, c, perCase);
    w.Step(40);
    w.Line().Text(NoteText(35026));
    w.Step(20);
    // The width factor is (3.3 / 3)² = 1.21 for B = 3. The raft lists serve both test kinds, so no
    // choice of list is made for them.
    w.Line().Value("3N/0.08 min(1 + D/3B ; 1.33) ((B + 0.3) / B)² = %.3g MPa", At(r.vQuRadier, c));
    DrawDesignPressures(w, r.vQAdmRadier, c, perCase);
}

namespace {

// The lines of the c-phi bearing formula (DTU 13.2 Annex D), shared by the c-phi note and the
// dynamic penetrometer note, whose column writes several factors on one line ("; " after them).
struct CphiLines {
    const CFeuilleResultat& r;
    int c;
    bool joined; // the dynamic penetrometer column: a separator follows each value

    const char* End(const char* alone, const char* inLine) const { return joined ? inLine : alone; }
    // Has no joined form, since the dynamic penetrometer column gives it a line of its own. An
    // angle of 30° gives exp(1.814) = 6.13 times tan²(60°) = 3, thus 18.4.
    void Nq(NoteLine& l) const
    {
        l.Text("Nq = exp(").Greek("p").Text(" tan ").Greek("F").Text(") tan²(").Greek("p").Text("/4 + ").Greek("F")
            .Value("/2) = %.3g", Val(r.dNq));
    }
    void Nc(NoteLine& l) const { l.Text("Nc = (Nq - 1) / tan(").Greek("F").Value(End(") = %.3g", ") = %.3g ; "), Val(r.dNc)); }
    void Ngamma(NoteLine& l) const
    {
        l.Text("N").Greek("g");
        if (joined)
            l.Value(" = %.3g ; ", Val(r.dNgammaDTU));
        else
            l.Text(NoteText(35027, Val(r.dNgammaDTU)));
    }
    // δ/π takes the inclination in radians: 9° is π/20, so the factor is (1 - 0.1)² = 0.81.
    void Iq(NoteLine& l) const { l.Text("Iq = Ic = (1 - 2").Greek("d/p").Value(End(")² = %.3g", ")² = %.3g ; "), At(r.vIqDTU, c)); }
    void Igamma(NoteLine& l) const
    {
        l.Text("I").Greek("g").Text(" = (1 - ").Greek("d/F").Value(End(")² = %.3g", ")² = %.3g ; "), At(r.vIgammaDTU, c));
    }
    // The value shown as Sc is read from vTassSpherique; B/L = 0.5 corresponds to 1.1.
    void Sc(NoteLine& l) const { l.Value(End("Sc = 1 + 0.2 B/L = %.3g", "Sc = 1 + 0.2 B/L = %.3g ; "), At(r.vTassSpherique, c)); }
    void Sgamma(NoteLine& l) const { l.Text("S").Greek("g").Value(" = 1 - 0.2 B/L = %.3g", At(r.vSgammaDTU, c)); }
    void Qu(NoteLine& l) const
    {
        // "g g" draws the index of S and, after the blank, the γ of γ1 in one Symbol piece; the
        // text after it supplies the "1".
        l.Text("q'u = Ic Sc C Nc + 0.5 I").Greek("g").Text(" S").Greek("g g").Text("1 B N").Greek("g").Text(" + Iq Sq ").Greek("g")
            .Value("2 D Nq = %.3g MPa", At(r.vQu, c));
    }
};

} // namespace

void CFeuilleResultatSup::DrawFootingBearingNoteCphiDtu(platform::DeviceContext& dc, int& x, int& y)
{
    const bool perCase = DrawFootingBearingOpening(dc, x, y);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    NoteWriter w(dc, x, y);
    const CphiLines lines{r, c, false};
    w.Step(20);
    w.Plain(NoteText(35094));
    if (IntAt(r.vnSoulevement, c) != 0) {
        w.Step(20);
        w.Plain(NoteText(35010, At(r.vLargeurComprimee, c)));
    }
    // The named line sits in a block of its own so that its destructor draws any held text and
    // restores the alignment before y moves on.
    w.Step(20);
    { NoteLine l = w.Line(); lines.Nq(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Nc(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Ngamma(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Iq(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Igamma(l); }
    w.Step(20);
    w.Line().Text("Sq = 1");
    w.Step(20);
    { NoteLine l = w.Line(); lines.Sc(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Sgamma(l); }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Qu(l); }
    DrawCphiDesignPressures(w, r.vQAdm, c, perCase);
}

void CFeuilleResultatSup::DrawFootingBearingNotePenedyn(platform::DeviceContext& dc, int& x, int& y)
{
    // Writes the left column from the title down and returns nothing, which is why
    // LoadCasesChecked is asked again near the end.
    DrawFootingBearingNoteSpt(dc, x, y);
    if (result == nullptr)
        return;
    const CFeuilleResultat& r = *result;
    const int c = caseIndex;
    // The c-phi column at the right, with the friction angle from the blow count and its scatter.
    x = originX + 380;
    y = originY + pageTop + 13;
    NoteWriter w(dc, x, y);
    g_TablePolices.SelectFont(dc, kNoteBodyFont);
    w.Step(40);
    DrawSeriesParameterLine(x, y, 20, dc);
    w.Step(20);
    w.Plain(NoteText(35107));
    w.Step(40);
    w.Line().Text(NoteText(35108)).Integral("D", "D + 2B").Value("N(z).dz = %.3g", Val(r.dNMoyenPeneDyn));
    w.Step(30);
    // N = 10 gives 0.063 - 0.838 + 5.861 + 27.084 = 32.17°.
    w.Line().Greek("F").Value(" = 0.000063 N³ - 0.008379 N² + 0.586094 N + 27.084407 = %.3g °", Val(r.dPhiMoyen));
    w.Step(20);
    {
        NoteLine l = w.Line();
        l.Greek("DF").Text(" = 0.00000057 N");
        // The exponent is drawn straight on the device at the current position. That works because
        // the text before it ends in "N" and is already drawn; a text ending in "=" would still be
        // held back and come out after the "4". Text selects the body font again for what follows.
        g_TablePolices.SelectFont(dc, 19);
        dc.textOut(0, 0, "4");
        l.Text("- 0.00011756 N³ + 0.00858709 N² ");
    }
    w.Step(20);
    // Second half of the same polynomial, indented by 10. For N = 10 the sum is 0.006 - 0.118 +
    // 0.859 + 2.273 + 4.703 = 7.72°, which puts the angle between 24.45° and 39.89°.
    w.LineAt(x + 10).Value("+ 0.22725967 N + 4.70325694 = %.3g °", Val(r.dDeltaPhiPeneDyn));
    w.Step(20);
    w.Line().Greek("F").Text("min = ").Greek("F").Values(" - %.3g ° = %.3g ° ; ", Val(r.dDeltaPhiPeneDyn), Val(r.dPhiMin))
        .Greek("F").Text("max = ").Greek("F").Values(" + %.3g ° = %.3g °", Val(r.dDeltaPhiPeneDyn), Val(r.dPhiMax));
    w.Step(20);
    // Read from the main list, which on this data is the c-phi run, not from the copy the SPT
    // column shows.
    w.Line().Text(NoteText(35008, Scaled(At(r.vQRef, c), 0.001)));
    if (IntAt(r.vnSoulevement, c) != 0) {
        w.Step(20);
        w.Plain(NoteText(35010, At(r.vLargeurComprimee, c)));
    }
    const CphiLines lines{r, c, true};
    w.Step(20);
    { NoteLine l = w.Line(); lines.Nq(l); }
    w.Step(20);
    w.Line().Value("Nqmin =  %.3g ; ", Val(r.dNqPhiMin)).Value("Nqmax = %.3g", Val(r.dNqPhiMax));
    w.Step(20);
    {
        NoteLine l = w.Line();
        lines.Nc(l);
        l.Value("Ncmin = %.3g ; ", Val(r.dNcPhiMin)).Value("Ncmax = %.3g ; ", Val(r.dNcPhiMax));
    }
    w.Step(20);
    {
        NoteLine l = w.Line();
        lines.Ngamma(l);
        l.Text("N").Greek("g").Value("min = %.3g ; ", Val(r.dNgammaDTUPhiMin)).Text("N").Greek("g").Text(NoteText(35011, Val(r.dNgammaDTUPhiMax)));
    }
    w.Step(20);
    {
        NoteLine l = w.Line();
        lines.Iq(l);
        lines.Igamma(l);
        l.Text("I").Greek("g").Value("min = %.3g ; ", At(r.vIgammaDTUPhiMin, c)).Text("I").Greek("g").Value("max = %.3g ; ", At(r.vIgammaDTUPhiMax, c));
    }
    w.Step(20);
    {
        NoteLine l = w.Line();
        l.Text("Sq = 1 ; ");
        lines.Sc(l);
        lines.Sgamma(l);
    }
    w.Step(20);
    { NoteLine l = w.Line(); lines.Qu(l); }
    w.Step(20);
    w.Line().Value("q'u min = %.3g ; ", At(r.vQuPhiMin, c)).Value("q'u max = %.3g", At(r.vQuPhiMax, c));
    const bool perCase = LoadCasesChecked();
    DrawCphiDesignPressures(w, r.vQAdm, c, perCase);
    // The min and max bounds are written only by load case; without cases the note ends with the
    // two limit state pressures.
    if (perCase) {
        const bool serviceability = IntAt(g_Fondation.vEtatLimite, c) == 0;
        w.Step(20);
        // The label becomes part of the format string, so a percent sign in the language text has
        // to be written "%%".
        const std::string capacity = GetText(serviceability ? 48342 : 48343);
        w.Line().Value(capacity + " min = %.3g MPa ; ", At(r.vQAdmPhiMin, c)).Value(capacity + " max = %.3g MPa", At(r.vQAdmPhiMax, c));
    }
}
