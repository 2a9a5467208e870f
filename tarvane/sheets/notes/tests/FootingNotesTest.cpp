// The footing notes on pressuremeter data drawn from the sample footing computed by the calculation
// run: the lines of each page against golden lists, and every number of a line against the record.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include "tarvane/sheets/notes/NoteText.h"

using namespace notetest;

namespace {

struct NumberLine {
    const char* start; // the line that begins so
    std::string whole; // reads so, with the record's values
};

void ExpectNumbers(const std::vector<std::string>& lines, const std::vector<NumberLine>& expected)
{
    for (const NumberLine& n : expected)
        EXPECT_EQ(LineStarting(lines, n.start), n.whole) << n.start;
}

std::string G3(double v)
{
    return FormatNote("%.3g", Val(v));
}

} // namespace

// The sample footing (2 m square, D = 1 m, soil category 0) has two load cases of 1000 kN: one
// serviceability case and one ultimate case, each with its page.
TEST_F(NoteTest, FootingPressioFascicule62PagesPerLoadCase)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx"));
    ASSERT_EQ(NotePageCount(), 2);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> first = NotePageLines(0);
    const std::vector<std::string> second = NotePageLines(1);
    ExpectGolden(first, "footing-pressio-f62-case1.txt");
    ExpectGolden(second, "footing-pressio-f62-case2.txt");

    for (int c = 0; c < 2; ++c) {
        const std::vector<std::string>& lines = c == 0 ? first : second;
        SCOPED_TRACE(c);
        ExpectNumbers(lines, {
            {"Cas de charge", "Cas de charge n° " + std::to_string(c + 1) + (c == 0 ? " ELS" : " ELU")},
            {"Contraintes sous", "Contraintes sous la semelle : qmin = " + G3(r.vQMin[c] / 1000) + " MPa ; qmax = " + G3(r.vQMax[c] / 1000) + " MPa"},
            {"Contrainte de référence", "Contrainte de référence qref = (3 qmax + qmin) / 4 = " + G3(r.vQRef[c] / 1000) + " MPa"},
            {"Ple* = exp", "Ple* = exp( ln(10) / (1.5 B) ∫[D; D + 1.5 B]log(Pl*(z)).dz) = " + G3(r.vPleEtoileFasc62[c]) + " MPa"},
            {"De = ", "De = 1/Ple*∫[d; D]Pl*(z).dz = " + G3(r.vDeFasc62[c]) + " m"},
            {"q'0 = ", "q'0 = γ.D - γe.Ze = " + G3(r.dQ0 * 1000) + " kPa"},
            {"kp = ", "kp = 0.8(1 + 0.25(0.6 + 0.4 B/L)(De/B)) = " + G3(r.vKpFasc62[c])},
            {"iδβ = ", "iδβ = (1 - δ/90)² =  " + G3(r.vIDeltaBetaFasc62[c])},
            {"q'u = ", "q'u = kp.Ple* + q'0 = " + G3(r.vQu[c]) + " MPa"},
            {"q'adm", "q'adm = (q'u - q'0) iδβ / " + std::string(c == 0 ? "3" : "2") + " + q'0 = " + G3(r.vQAdm[c]) + " MPa"},
        });
    }
    // Settlements are a serviceability check: the ultimate case's settlement box stays empty.
    ExpectNumbers(first, {
        {"σ'v0", "σ'v0 = γ.Z - γe.Ze = " + G3(r.dSigmaV0Base * 1000) + " kPa"},
        {"Ec = E1", "Ec = E1 = " + G3(r.vEc[0]) + " MPa"},
        {"Ed = ", "Ed = 3.6/(1/E1 + 1/(0.85 E2) + 1/E3,5 + 1/(2.5 E6,8)) = " + G3(r.vEd[0]) + " MPa"},
        {"λc", "λc = " + G3(r.vLambdaC[0])},
        {"λd", "λd = " + G3(r.vLambdaD[0])},
        {"αc", "αc = αd = " + G3(r.dAlphaD)},
        {"Sc = ", "Sc = αc / (9 Ec) * (qref - σ'v0) * λc * B = " + G3(r.vTassSpherique[0]) + " cm"},
        {"Sd = ", "Sd = 2 / (9 Ed) * (qref - σ'v0) * 0.6 * (λd * B / 0.6)^αd = " + G3(r.vTassDeviatorique[0]) + " cm"},
        {"Sf = ", "Sf = Sc + Sd = " + G3(r.vTassMenard[0]) + " cm"},
        {"E1 = 7", "E1 = " + G3(r.vvModulesCouches[0][0]) + " MPa ; E2 = " + G3(r.vvModulesCouches[0][1]) + " MPa ; E3 = " +
                       G3(r.vvModulesCouches[0][2]) + " MPa ; E4 = " + G3(r.vvModulesCouches[0][3]) + " MPa"},
    });
    EXPECT_EQ(LineStarting(second, "Calcul des tassements"), "");
}

TEST_F(NoteTest, FootingPressioDtuWithoutLoadCasesShowsBothDesignPressures)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] {
        g_ConfigSortie.g_standard = 5;
        g_Fondation.bChargesSaisies = false;
    }));
    ASSERT_EQ(NotePageCount(), 1);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-pressio-dtu.txt");
    ExpectNumbers(lines, {
        {"Ple* = 1 / (1.5 B)", "Ple* = 1 / (1.5 B) ∫[D; D + 1.5 B]Plc*(z).dz = " + G3(r.vPleEtoileDTU[0]) + " MPa"},
        {"kp = ", "kp = " + G3(r.dKpDTU)},
        {"iδβ", "iδβ = (1 - δ/90)² = " + G3(r.vIDeltaDTU[0])},
        {"q'u = ", "q'u = kp.Ple*.iδ + q'0 = " + G3(r.vQuDTU[0]) + " MPa"},
        {"ELS : ", "ELS : q'adm = q'u / 3 = " + G3(r.vQAdmDTU[0]) + " MPa"},
        {"ELU : ", "ELU : q'adm = q'u / 2 = " + G3(r.vQAdmDTU[1]) + " MPa"},
    });
    EXPECT_EQ(LineStarting(lines, "Cas de charge"), "");
}

// Under NF P 94-262 the settlement box adds the strain-influence column and the stiffnesses beside
// the Ménard block of NF P 94-261, and the ultimate case keeps its settlement note.
TEST_F(NoteTest, FootingSettlementUnderNfP94262)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { g_ConfigSortie.g_standard = 10; }));
    ASSERT_EQ(NotePageCount(), 2);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-pressio-nf-case1.txt");
    // The sounding ends at 11 m: D + 8B = 17 m is beyond it, D + 4B = 9 m is not.
    ExpectNumbers(lines, {
        {"s = qref", "s = qref *  ∫[D; D + 4*B]Iz(z)/D(z).dz) = " + G3(r.vTassElastique[0]) + " cm"},
        {"Kv = ", "Kv = βv * B * E/(2*(1-ν²)) =  " + G3(r.dRaideurVerticale) + " MN/m avec βv = 2.35"},
        {"Kh = ", "Kh = βh * B * E/(2*(2-ν)*(1+ν)) =  " + G3(r.dRaideurHorizontale) + " MN/m avec βh = 4.6"},
        {"Kθ = ", "Kθ = Kv*B²*0,434/(βv) =  " + G3(r.dRaideurBalancement) + " MN.m/rd"},
        {"Ec = E1", "Ec = E1 = " + G3(r.vEcEls[0]) + " MPa"},
        {"Sf = ", "Sf = Sc + Sd = " + G3(r.vTassMenardEls[0]) + " cm"},
    });
    EXPECT_NE(LineStarting(NotePageLines(1), "Calcul des tassements"), "");
}
