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
    // Settlements are a serviceability check: the ultimate case's settlement box says so.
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
    EXPECT_EQ(LineStarting(second, "Calcul des tassements"), "Calcul des tassements");
    EXPECT_EQ(LineStarting(second, "Non Calcul"), "Non Calculé (ELU)");
    EXPECT_EQ(LineStarting(second, "Sf = "), "");
}

// A strip footing typed as a new user would: B = 1.5 m, loads as components, the ultimate case
// with Fz = 420 kN and My = 20 kN.m. The load line prints the couple typed, My, beside the
// eccentricity it gives: e = -My / Fz = -20 / 420 = -0.047619 m ("-0.04762" at four digits), and
// not "Mx= 0", the moment no strip takes. Its settlement box says the case has none.
TEST_F(NoteTest, StripFootingLoadLineShowsTheCoupleTyped)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] {
        CFondation& f = g_Fondation;
        f.nForme = 3;
        f.dB = 1.5;
        f.nModeSaisieCharges = 0;
        f.vTorseurs.resize(2);
        f.vTorseurs[0] = CTorseur();
        f.vTorseurs[0].dFz = 300.0;
        f.vTorseurs[1] = CTorseur();
        f.vTorseurs[1].dFz = 420.0;
        f.vTorseurs[1].dMy = 20.0;
    }));
    ASSERT_EQ(NotePageCount(), 2);
    const std::vector<std::string> ultimate = NotePageLines(1);
    EXPECT_EQ(LineStarting(ultimate, "Px = "),
              "Px = 0 kN, Py = 0 kN, Pz = 420 kN, δ = 0 °, e = -0.04762 m, Hd = 0 kN, Vd = 420 kN, My = 20 kN.m ");
    EXPECT_EQ(LineStarting(ultimate, "Non Calcul"), "Non Calculé (ELU)");
    EXPECT_EQ(LineStarting(NotePageLines(0), "Px = "),
              "Px = 0 kN, Py = 0 kN, Pz = 300 kN, δ = 0 °, e = 0 m, Hd = 0 kN, Vd = 300 kN, My = 0 kN.m ");
}

// The sample's 2 m square footing (Fascicule 62: one eccentricity e) with its loads typed the two other
// ways. As a force and its eccentricity, F = 1400 kN at e = 0.1 m: V = 1400 kN and the moment that goes
// with e, My = 0.1 x 1400 = 140 kN.m, the moment page 1 shows (not the Mx = 0 of an eccentricity the
// footing does not take). As a pressure, q = 350 kPa on B² = 4 m²: V = 1400 kN, centred; the pressure
// is a value of its own in the line, set off from the inclination after it.
TEST_F(NoteTest, FootingLoadLineOfAForceWithItsEccentricityAndOfAPressure)
{
    const struct {
        int mode;
        const char* line;
    } cases[] = {
        {1, "F = 1400 kN, δ = 0 °, e = 0.1 m, Hd = 0 kN, Vd = 1400 kN, My = 140 kN.m "},
        {2, "q = 350 kPa, δ = 0 °, e = 0 m, Hd = 0 kN, Vd = 1400 kN, My = 0 kN.m "},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(RunExample("semelle-pressio.tvx", [&] {
            CFondation& f = g_Fondation;
            f.nModeSaisieCharges = c.mode;
            f.vCharge = {1000.0, 1400.0};
            f.vInclinaison = {0.0, 0.0};
            f.vExcentriciteB = {0.0, c.mode == 1 ? 0.1 : 0.0};
            f.vExcentriciteL = {0.0, 0.0};
            f.vPression = {250.0, 350.0};
        }));
        ASSERT_EQ(NotePageCount(), 2);
        const std::vector<std::string> ultimate = NotePageLines(1);
        EXPECT_EQ(LineStarting(ultimate, c.mode == 1 ? "F = " : "q = "), c.line);
    }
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

// The bearing note of NF P 94-261 on the first (characteristic) case: every number against the record,
// and Rv;d = A' qnet / (gR;v gR;d;v) + A q'0 worked out again from the record's parts.
TEST_F(NoteTest, FootingBearingUnderNfP94262)
{
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [] { g_ConfigSortie.g_standard = 10; }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectNumbers(lines, {
        {"Ple* = exp", "Ple* = exp( ln(10) / (hr) ∫[D; D + hr]log(Pl*(z)).dz) = " + G3(r.vPleEtoileEC7[0]) + " MPa"},
        {"hr = ", "hr = 1.5 * B  = " + G3(r.vHrEC7[0]) + " m "},
        {"kp = ", "kp = kp0 + (a+b*De/B)*(1-e^(-c*De/B))  = " + G3(r.vKpEC7[0]) + " Avec kp0 = 0.8, a = 0.3, b = 0.02 et c = 1.5"},
        {"qnet = ", "qnet = ple * kp * iδ * iβ = " + G3(r.vQNetEC7[0]) + " MPa  "},
        {"A = B²", "A = B² = " + G3(r.vAire[0]) + " m²          A' = A*(1-2*eL/B)*(1-2*eB/B) = " + G3(r.vAireEffective[0]) +
                       " m²   ; R0 = A * q0 = " + G3(r.vAire[0] * r.dQ0) + " MN"},
        {"Rv;d = ", "Rv;d = A' * qnet / γR;v*γR;d;v + A * q0 = " + G3(r.vRvdEC7[0]) + " MN Avec  γR;d;v = " + G3(r.vGammaRdvEC7[0]) +
                        " et γR;v = " + G3(r.vGammaRvEC7[0])},
    });
    EXPECT_NEAR(r.vRvdEC7[0], r.vAireEffective[0] * r.vQNetEC7[0] / (r.vGammaRvEC7[0] * r.vGammaRdvEC7[0]) + r.vAire[0] * r.dQ0, 1e-9);
}

// A seismic case: NF EN 1998-5 Annex F with the cohesionless constants of its Table F.1, or the CNJOG
// reduction ig = (1 - Fbar^1.5)^0.5 on a purely frictional soil.
TEST_F(NoteTest, FootingBearingSeismicChecks)
{
    const auto seismic = [] {
        g_ConfigSortie.g_standard = 10;
        g_Fondation.vSituation = {2, 5};
        g_DonneesGenerales.dGammaApresTravaux = 19.0;
        g_DonneesGenerales.dPhiSismique = 30.0;
        g_DonneesGenerales.dAgr = 1.6;
        g_DonneesGenerales.dGammaI = 1.0;
        g_DonneesGenerales.dSSol = 1.35;
        g_DonneesGenerales.dDeltaSolStructure = 20.0;
    };
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", seismic));
    std::vector<std::string> lines = NotePageLines(1);
    ExpectGolden(lines, "footing-pressio-nf-seismic.txt");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,93: " + GetText(37010)), lines.end());
    // Longer than its box: wrapped at a blank into a second row.
    EXPECT_EQ(LineStarting(lines, "a = ") + " " + LineStarting(lines, "β = "),
              "a = 0.92 ; b = 1.25 ; c = 0.92 ; d = 1.25 ; e = 0.41 ; f = 0.32 ; m = 0.96 ; k = 1.00 ; "
              "k' = 0.39 ; Ct = 1.14 ; Cm = 1.01 ; Cm' = 1.01 ; β = 2.90 ; γ = 2.80");
    EXPECT_EQ(LineStarting(lines, "qnet"), "");
    // phi'd = atan(tan 30° / 1.25) = 24.79°
    EXPECT_NE(LineStarting(lines, "F barre").find("φ'd = 24.8 °"), std::string::npos);

    // A purely cohesive soil: F barre = rho ag S B / cu with the density rho = gamma / g (t/m3) and ag in
    // m/s2, worked again from the printed inputs; Nmax with the kp0 its value takes; the two terms of the
    // criterion added, as the value adds them.
    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [&] {
        seismic();
        g_DonneesGenerales.bSolFrottantSismique = false;
        g_DonneesGenerales.dCuSismique = 50.0;
        g_DonneesGenerales.dGravite = 9.81;
    }));
    {
        const CFeuilleResultat& r = g_FeuilleResultat;
        lines = NotePageLines(1);
        const double rho = 19.0 / 9.81;
        const double fBar = rho * 1.6 * 1.35 * g_Fondation.dB / 50.0;
        EXPECT_NEAR(r.vFBarSeisme[1], fBar, 1e-12 * fBar);
        EXPECT_EQ(LineStarting(lines, "F barre"), "F barre = (ρ * ag * S * B) / cu = " + G4(fBar) + "    avec ρ = γ/g = " + G3(rho) +
                                                      " t/m³ ; ag = 1.6 m/s² ; S = 1.35");
        const double nMax = r.vKp0EC7[1] * r.vPleEtoileEC7[1] * r.vIBetaEC7[1] / (r.vGammaRvEC7[1] * r.vGammaRdvEC7[1]) *
                            r.vAire[1] * 1000.0;
        EXPECT_NEAR(r.vNMaxSeisme[1], nMax, 1e-9 * nMax);
        EXPECT_EQ(LineStarting(lines, "Nmax"), "Nmax = A * ((ple * kp0 * iꞵ) / (γr;v * γr;d;v)) = " + G4(nMax) +
                                                   " kN Avec γR;d;v = " + G3(r.vGammaRdvEC7[1]) + " et γR;v = " + G3(r.vGammaRvEC7[1]));
        EXPECT_NE(LineStarting(lines, "[((1-e*Fb)").find(")]+[(("), std::string::npos) << LineStarting(lines, "[((1-e*Fb)");
    }

    ASSERT_TRUE(RunExample("semelle-pressio.tvx", [&] {
        seismic();
        g_ConfigSortie.bCpSemPressioSeismeCNJOG = true;
        g_ConfigSortie.bCpSemPressioSeismeNFEN19985 = false;
    }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    lines = NotePageLines(1);
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,93: Par la note de la CNJOG (12/10/2022)"), lines.end());
    const double ig = std::sqrt(1.0 - std::pow(r.vFBarSeisme[1], 1.5));
    EXPECT_EQ(LineStarting(lines, "Ig = "), "Ig = 21 - F barre^1.5 = " + G3(ig));
    EXPECT_EQ(LineStarting(lines, "Rv;d = ig"), "Rv;d = ig * A' * qnet / γR;v*γR;d;v = " + G3((r.vRvdEC7[1] - r.dQ0 * r.vAire[1]) * ig) +
                                                    " MN Avec  γR;d;v = " + G3(r.vGammaRdvEC7[1]) + " et γR;v = " + G3(r.vGammaRvEC7[1]));
}
