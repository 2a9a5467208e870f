// The footing notes on static penetrometer and SPT data, drawn from the sample footing computed on a
// sounding of that kind: the lines of each page against golden lists, every number against the record.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include "tarvane/sheets/notes/NoteText.h"

using namespace notetest;

namespace {

// The sample footing on a sounding of test kind 1 (store kind 1: cone resistance qc, MPa, with the E/qc
// code 0) or 2 (store kind 3: SPT blow count), 12 m deep, made current in place of the pressuremeter one.
void UseSounding(int testKind)
{
    const int kind = testKind == 1 ? 1 : 3;
    CValPressio s;
    for (int i = 0; i <= 12; ++i) {
        const double z = i;
        s.AddPoint3(z, kind == 1 ? 3.0 + 0.5 * z : 8.0 + 2.0 * z, 0.0, 0.0);
    }
    s.dValeurUniforme = 10.0; // years, for the time factors of the settlements
    g_DonneesGenerales.GetSoundings(kind) = {s};
    g_currentSounding[static_cast<std::size_t>(kind)] = 0;
    g_ConfigSortie.g_testKind = testKind;
}

} // namespace

TEST_F(NoteTest, FootingPenetroFascicule62WithBowlesAndSettlements)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { UseSounding(1); }));
    ASSERT_EQ(NotePageCount(), 2);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-penetro-f62-case1.txt");
    const int c = 0;
    const std::pair<const char*, std::string> expected[] = {
        {"qcm = 1/(b + 3a)", "qcm = 1/(b + 3a) ∫[D - b; D + 3a]qc(z).dz = " + G3(r.vQcmFasc62[c]) + " MPa"},
        {"qce = ", "qce = " + G3(r.vQceFasc62[c]) + " MPa (qc écrêté à 1.3 qcm)"},
        {"De = 1/qce", "De = 1/qce∫[d; D]qc(z).dz = " + G3(r.vDeFasc62[c]) + " m"},
        {"kc = ", "kc = 0.32(1 + 0.35(0.6 + 0.4 B/L)(De/B)) = " + G3(r.vKcFasc62[c])},
        {"q'u = kc.qce", "q'u = kc.qce + q'0 = " + G3(r.vQu[c]) + " MPa"},
        {"q'adm = (q'u", "q'adm = (q'u - q'0) iδβ / 3 + q'0 = " + G3(r.vQAdm[c]) + " MPa"},
        {"C1 = max", "C1 = max ( 0.5 ; 1 - 0.5 (σ'v0 / (qref - σ'v0)) ) = " + G3(r.vC1Schmertmann[c])},
        {"C2 = 1 + ", "C2 = 1 + 0.2 log(t/0.1) = " + G3(r.dC2Schmertmann)},
        {"Sf = C1.C2.(qref - σ'v0)Σ(Iz(i) / E(i))", "Sf = C1.C2.(qref - σ'v0)Σ(Iz(i) / E(i))Δz(i) = " + G3(r.vTassMenard[c]) + " cm"},
        {"Sf = C1.C2.(qref - σ'v0)Σ(I'z", "Sf = C1.C2.(qref - σ'v0)Σ(I'z(i) / E(i))Δz(i) = " + G3(r.vTassSchmertmannModif[c]) + " cm"},
        {"Zp varie", "Zp varie de D + B'/2 à D + B' = " + G3(r.vZpSchmertmannModif[c]) + " m"},
        {"Sf = 1.27", "Sf = 1.27 (qref - σ'v0) (B / (B + 0.3048))² /qcm = " + G3(r.vTassMeyerhof[c]) + " cm"},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
    if (!r.vQuBowles.empty() && r.vQuBowles[c] > 0.0) {
        EXPECT_EQ(LineStarting(lines, "q'u = (5 + 0.34"), "q'u = (5 + 0.34 qcm/100) * 100 = " + G3(r.vQuBowles[c]) + " MPa");
        EXPECT_EQ(LineStarting(lines, "q'adm = q'u / 3"), "q'adm = q'u / 3 = " + G3(r.vQAdmBowles[c]) + " MPa");
    }
}

TEST_F(NoteTest, FootingPenetroUnderDtuAndNfP94262)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] {
        UseSounding(1);
        g_ConfigSortie.g_standard = 5;
    }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-penetro-dtu-case1.txt");
    EXPECT_EQ(LineStarting(lines, "qce = "), "qce = 1 / (b + 3.a) ∫[D-b; D + 3.a]qcc(z).dz = " + G3(r.vQceDTU[0]) + " MPa");
    EXPECT_EQ(LineStarting(lines, "kc = "), "kc = " + G3(r.vKcDTU[0]));
    EXPECT_EQ(LineStarting(lines, "q'u = "), "q'u = kc.qce.iδ + q'0 = " + G3(r.vQuDTU[0]) + " MPa");

    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] {
        UseSounding(1);
        g_ConfigSortie.g_standard = 10;
    }));
    lines = NotePageLines(0);
    ExpectGolden(lines, "footing-penetro-nf-case1.txt");
    // No Schmertmann 1970 under NF P 94-261; the 1978 form carries C3.
    EXPECT_EQ(LineStarting(lines, "C1 = max"), "");
    EXPECT_EQ(LineStarting(lines, "C3 varie"), "C3 varie de 1.25 (semelle axisymétrique) à 1.75 (semelle filante) = " +
                                                   G3(g_FeuilleResultat.vFacteurFormeSchmertmann[0]));
    EXPECT_EQ(LineStarting(lines, "Sf = C1.C2.(qref - σ'v0)Σ(I'z"),
              "Sf = C1.C2.(qref - σ'v0)Σ(I'z(i) / C3*E(i))Δz(i) = " + G3(g_FeuilleResultat.vTassSchmertmannModifEff[0]) + " cm");
    // The sample types no modulus under the footing: no springs to write.
    EXPECT_EQ(LineStarting(lines, "Calcul Raideur du sol"), "");
}

// The springs of the 2 m square footing under NF P 94-262 come from the modulus typed under it: none
// typed, neither note writes them (nor their heading); typed, both write them. With E = 20 MPa and
// nu = 0.3 (worked by hand): Kv = 2.35 * 20 * 2 / (2 * 0.91) = 51.6 MN/m, Kh = 4.6 * 20 * 2 /
// (2 * 1.7 * 1.3) = 41.6 MN/m, Ktheta = 51.65 * 4 * 0.434 / 2.35 = 38.2 MN.m/rd.
TEST_F(NoteTest, FootingSpringsUnderNfP94262OnlyFromAModulusTyped)
{
    struct Case {
        int testKind;
        double modulus, poisson;
        const char* heading;
        bool drawn;
    };
    const Case cases[] = {
        {0, 0.0, 0.0, "Raideurs de la fondation", false},
        {0, 20.0, 0.3, "Raideurs de la fondation", true},
        {1, 0.0, 0.0, "Calcul Raideur du sol", false},
        {1, 20.0, 0.3, "Calcul Raideur du sol", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "test kind " << k.testKind << ", E = " << k.modulus);
        ASSERT_TRUE(RunExample("semelle-pressio.tvx", [&] {
            if (k.testKind == 1)
                UseSounding(1);
            g_ConfigSortie.g_standard = 10;
            g_ConfigSortie.bTassSemPressioRaideur = true;
            g_DonneesGenerales.dModuleSousFondation = k.modulus;
            g_DonneesGenerales.dPoissonSousFondation = k.poisson;
        }));
        const std::vector<std::string> lines = NotePageLines(0);
        // The settlement column beside them is there either way.
        EXPECT_NE(LineStarting(lines, "s = qref"), "");
        EXPECT_EQ(LineStarting(lines, k.heading) != "", k.drawn);
        EXPECT_EQ(LineStarting(lines, "Kv = "), k.drawn ? "Kv = βv * B * E/(2*(1-ν²)) =  51.6 MN/m avec βv = 2.35" : "");
        EXPECT_EQ(LineStarting(lines, "Kh = "), k.drawn ? "Kh = βh * B * E/(2*(2-ν)*(1+ν)) =  41.6 MN/m avec βh = 4.6" : "");
        EXPECT_EQ(LineStarting(lines, "Kθ = "), k.drawn ? "Kθ = Kv*B²*0.434/(βv) =  38.2 MN.m/rd" : "");
    }
}

TEST_F(NoteTest, FootingSptBearingAndSettlements)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { UseSounding(2); }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-spt-case1.txt");
    const int c = 0;
    const double n = r.vNMoyenBurland[c];
    const std::pair<const char*, std::string> expected[] = {
        {"Nm = 1/(2B", "Nm = 1/(2B + 0.5B) ∫[D - 0.5B; D + 2B]N(z).dz = " + G3(r.vNMoyenMeyerhoff[c])},
        {"3N/0.05", "3N/0.05 min(1 + D/3B ; 1.33) = " + G3(r.vQu[c]) + " MPa"},
        {"3N/0.08", "3N/0.08 min(1 + D/3B ; 1.33) ((B + 0.3) / B)² = " + G3(r.vQuRadier[c]) + " MPa"},
        {"Zi = ", "Zi = 10 ^ (0.7606 * log(B) - 0.0065) = " + G3(r.vZInfluenceBurland[c])},
        {"Nm = 1/Zi", "Nm = 1/Zi ∫[D; D + Zi]N(z).dz = " + G3(n)},
        {"f1 = ", "f1 = ( (1.25 L/B) / (L/B + 0.25) )² = " + G3(r.vFsBurland[c])},
        {"Cd = ", "Cd = max(1 - D/(4B) ; 0.75) = " + G3(r.vCdTerzaghiPeck[c])},
        {"Cw = ", "Cw = σv / σ'v = " + G3(r.vCwTerzaghiPeck[c])},
        {"N* = ", "N* = Cn.N = " + G3(r.vCnPeckBazaraa[c] * n)},
        // a0 = 4.98054 N^-1.1802, worked out here from the record's mean blow count.
        {"α0 = ", "α0 = 4.98054 N^(-1.18020) = " + G3(4.98054 * std::pow(n, -1.1802))},
        {"Sf = (L/B)^0.39", "Sf = (L/B)^0.39 * (2B / (B + 0.3048) )² * α0/12 * (qref - σ'v0)/95.76052 * 24/100 = " + G3(r.vTassAlpan[c]) + " cm"},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
    // qref = 250 kPa is above the overburden at the base: the Δσ form of Burland and Burbidge.
    EXPECT_EQ(LineStarting(lines, "Sf = (1.71"), "Sf = (1.71 B^0.7 / N^1.4) f1 f2 f3 (σ'v0/3 + Δσ - σ'v0) = " + G3(r.vTassBurland[c]) + " cm");
}

// c-phi values: one point at the ground with c = 10 kPa and phi = 30 degrees.
void UseCphiSounding(int standard)
{
    CValPressio s;
    s.AddPoint3(0.0, 10.0, 30.0, 0.0);
    s.dValeurUniforme = 18.0;
    s.dSecondeValeur = 18.0;
    g_DonneesGenerales.GetSoundings(4) = {s};
    g_currentSounding[4] = 0;
    g_ConfigSortie.g_testKind = 4;
    g_ConfigSortie.g_standard = standard;
}

TEST_F(NoteTest, FootingCphiDtuBearing)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { UseCphiSounding(5); }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(1);
    ExpectGolden(lines, "footing-cphi-dtu-case2.txt");
    const int c = 1;
    const std::pair<const char*, std::string> expected[] = {
        {"Nq = ", "Nq = exp(π tan Φ) tan²(π/4 + Φ/2) = " + G3(r.dNq)},
        {"Nc = ", "Nc = (Nq - 1) / tan(Φ) = " + G3(r.dNc)},
        {"Nγ", "Nγ (DTU 13.12) = " + G3(r.dNgammaDTU)},
        {"Iq = Ic", "Iq = Ic = (1 - 2δ/π)² = " + G3(r.vIqDTU[c])},
        {"Iγ", "Iγ = (1 - δ/Φ)² = " + G3(r.vIgammaDTU[c])},
        {"Sc = ", "Sc = 1 + 0.2 B/L = " + G3(r.vTassSpherique[c])},
        {"Sγ", "Sγ = 1 - 0.2 B/L = " + G3(r.vSgammaDTU[c])},
        {"q'u = ", "q'u = Ic Sc C Nc + 0.5 Iγ Sγ γ1 B Nγ + Iq Sq γ2 D Nq = " + G3(r.vQu[c]) + " MPa"},
        {"ELU : ", "ELU : q'adm = q'0 + (q'u - q'0) / 2 = " + G3(r.vQAdm[c]) + " MPa"},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
}

// Dynamic penetrometer: Rd from 5 to 17 MPa (N = 1000 Rd / 785), unit weight 18 kN/m3. The SPT part
// shows the SPT run on the converted blow counts, the column the c-phi runs of phi and phi +- dphi.
TEST_F(NoteTest, FootingPenedynSptPartAndCphiColumn)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] {
        CValPressio s;
        for (int i = 0; i <= 12; ++i)
            s.AddPoint3(i, 5.0 + i, 0.0, 18.0);
        s.dValeurUniforme = 10.0; // years
        g_DonneesGenerales.GetSoundings(2) = {s};
        g_currentSounding[2] = 0;
        g_ConfigSortie.g_testKind = 3;
        g_ConfigSortie.g_standard = 0;
    }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "footing-penedyn-case1.txt");
    const int c = 0;
    const std::pair<const char*, std::string> expected[] = {
        {"3N/0.05", "3N/0.05 min(1 + D/3B ; 1.33) = " + G3(r.vQuMeyerhoffPeneDyn[c]) + " MPa"},
        {"Contraintes sous", "Contraintes sous la semelle : qmin = " + G3(r.vQMinMeyerhoffPeneDyn[c] / 1000) + " MPa ; qmax = " +
                                 G3(r.vQMaxMeyerhoffPeneDyn[c] / 1000) + " MPa"},
        {"N = 1/2B", "N = 1/2B ∫[D; D + 2B]N(z).dz = " + G3(r.dNMoyenPeneDyn)},
        {"Φ = ", "Φ = 0.000063 N³ - 0.008379 N² + 0.586094 N + 27.084407 = " + G3(r.dPhiMoyen) + " °"},
        {"Φmin", "Φmin = Φ - " + G3(r.dDeltaPhiPeneDyn) + " ° = " + G3(r.dPhiMin) + " ° ; Φmax = Φ + " + G3(r.dDeltaPhiPeneDyn) +
                     " ° = " + G3(r.dPhiMax) + " °"},
        {"Nqmin", "Nqmin =  " + G3(r.dNqPhiMin) + " ; Nqmax = " + G3(r.dNqPhiMax)},
        {"q'u min", "q'u min = " + G3(r.vQuPhiMin[c]) + " ; q'u max = " + G3(r.vQuPhiMax[c])},
        {"Capa. Port.", "Capa. Port. (ELS) min = " + G3(r.vQAdmPhiMin[c]) + " MPa ; Capa. Port. (ELS) max = " + G3(r.vQAdmPhiMax[c]) + " MPa"},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
    // The column starts again at the top of the box, at x offset 380: its heading 60 below the top line.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "380,73: " + GetText(35107)), lines.end());
}

// c-phi values under NF P 94-262: the drained formulas of NF P 94-261 Annex F (phi > 0) on the
// ultimate case, with its sliding line.
TEST_F(NoteTest, FootingCphiBearingUnderNfP94262)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { UseCphiSounding(10); }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(1);
    ExpectGolden(lines, "footing-cphi-nf-case2.txt");
    const int c = 1;
    const std::pair<const char*, std::string> expected[] = {
        {"Nq = ", "Nq = e^(π*tan(φ))*(tan(π/4+φ/2))² = " + G3(r.dNq)},
        {"sq = ", "sq = 1 + B'/L'*sin(φ) = " + G3(r.vSqEC7[c])},
        {"iq = ", "iq = (1 - Hd/(V+A'*c'/tan φ))^m = " + G3(r.vIqEC7[c])},
        {"Nγ = ", "Nγ = 2*(Nq-1)*tan φ = " + G3(r.dNgammaEC7)},
        {"qnet = ", "qnet = c'*Nc*bc*sc*ic + q'0*Nq*bq*sq*iq + 0.5*γ'*B'*Nγ*bγ*sγ*iγ - q'0 = " + G3(r.vQNetEC7[c]) + " MPa"},
        {"Rv;d = ", "Rv;d = A' * qnet / γR;v*γR;d;v + A *  q'0 = " + G3(r.vRvdEC7[c]) + " MN Avec  γR;d;v = " + G3(r.vGammaRdvEC7[c]) +
                        " et γR;v = " + G3(r.vGammaRvEC7[c])},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
    EXPECT_NE(LineStarting(lines, "Excentricité"), "");
}
