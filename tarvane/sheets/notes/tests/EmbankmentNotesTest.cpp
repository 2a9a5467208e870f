// The embankment notes drawn from the sample embankment computed by the calculation run, and the
// values the notes work out themselves (Cu from Pl, the beta factor of the Ménard settlement).

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include "tarvane/sheets/notes/NoteText.h"

using namespace notetest;

TEST_F(NoteTest, EmbankmentPressioBearingAndSettlementIntegral)
{
    ASSERT_TRUE(RunExample("remblai-pressio.tvx"));
    ASSERT_EQ(NotePageCount(), 1);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const CRemblai& e = g_Remblai;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "embankment-pressio.txt");

    const std::string cu = G3(0.67 * std::pow(1000.0 * r.dPlEquivalentRemblai, 0.75) / 1000.0);
    const std::pair<const char*, std::string> expected[] = {
        {"d = ", "d = " + G3(e.dProfondeurBase) + " m ; b = " + G3(e.dLargeurCrete) + " m ; B = " + G3(r.dDimensionBaseRemblai) +
                     " m ; D = " + G3(e.dEpaisseurCompressible) + " m ; Hr = " + G3(e.dHauteur) + " m"},
        {"Pl = ", "Pl = exp( log(10) / ((B + b)/2) ∫[d; d + (B + b)/2]log(Pl(z)).dz) = " + G3(r.dPlEquivalentRemblai) + " MPa"},
        {"Cu = ", "Cu = 0.67 Pl^0.75 = " + cu + " MPa"},
        {"Fs (Cassan)", "Fs (Cassan) = 0.8 Pl / (γ H) = " + G3(r.dFsCassan)},
        {"Fs (Terzaghi)", "Fs (Terzaghi)  = (π + 2) Cu / (γ H) = " + G3(r.dFsTerzaghi)},
        {"Fs (Ménard)", "Fs (Ménard) = 0.8 Pl / (γ H / 2 (1 + b/B)) = " + G3(r.dFsMenard)},
        {"Fs (Cassan modifié)", "Fs (Cassan modifié) = ( (1 +π) / H + 1 / (D tgβ) ) Cu / γ = " + G3(r.dFsCassanModifie)},
        {"Fs (Silvestri)", "Fs (Silvestri) = ( (1 +π) / H + 2 / (D tgβ) ) Cu / γ = " + G3(r.dFsSilvestri)},
        {"Fs (Mandel", "Fs (Mandel et Salençon) = Cu / (γ H) Max[π + 2 ; 4.44 + 0.47 (B+b)/2D] = " + G3(r.dFsMandelSalencon)},
        {"Calcul des tassements", "Calcul des tassements au point x = " + G3(r.vPointsResultatRemblai.at(0).dX) + " m"},
        {"Sf = ", "Sf = 1.2 * β(fs) * ∫[0; H](α(z) * σ(z)/E(z)) * dz) = " + G3(r.vTassementPointPressio.at(0)) + " cm"},
    };
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
}

// A finite embankment shorter along than across: the sample with the crest 10 m wide and 2 m long,
// slopes 2/1 and 2 m high, is 18 m wide and 10 m long at its base; B + b = 28 > Lb + l = 12, so Ple* is
// averaged along it and the note names the dimensions it was taken with: b = l = 2 m and B = Lb = 10 m.
TEST_F(NoteTest, EmbankmentTakenAlongNamesTheDimensionsAlong)
{
    ASSERT_TRUE(RunExample("remblai-pressio.tvx", [] {
        g_Remblai.dLargeurCrete = 10.0;
        g_Remblai.dLongueurCrete = 2.0;
    }));
    const CRemblai& e = g_Remblai;
    ASSERT_FALSE(e.bInfini);
    ASSERT_EQ(e.dHauteur, 2.0);
    EXPECT_EQ(LineStarting(NotePageLines(0), "d = "), "d = " + G3(e.dProfondeurBase) + " m ; b = 2 m ; B = 10 m ; D = " +
                                                           G3(e.dEpaisseurCompressible) + " m ; Hr = 2 m");
}

// Cu = 0.67 (1000 Pl)^0.75 / 1000: Pl = 1 MPa gives 0.67 x 177.83 / 1000 = 0.119; Pl = 0.5 MPa
// 0.67 x 105.74 / 1000 = 0.0708. beta = max(2 FS / (3 FS - 3), 1): FS = 3 gives 1, FS = 2 gives 4/3.
TEST_F(NoteTest, EmbankmentValuesWorkedOutByTheNotes)
{
    ASSERT_TRUE(RunExample("remblai-pressio.tvx", [] { g_ConfigSortie.nSettlementMethod = 13; }));
    struct Case {
        double pl, fs;
        const char* cuLine;
        const char* betaLine;
    };
    const Case cases[] = {
        {1.0, 3.0, "Cu = 0.67 Pl^0.75 = 0.119 MPa", "β = max[2.FS(Ménard) / ( 3.FS(Ménard) - 3) ; 1] = 1"},
        {0.5, 2.0, "Cu = 0.67 Pl^0.75 = 0.0708 MPa", "β = max[2.FS(Ménard) / ( 3.FS(Ménard) - 3) ; 1] = 1.33"},
        {0.5, 1.0, "Cu = 0.67 Pl^0.75 = 0.0708 MPa", "β = max[2.FS(Ménard) / ( 3.FS(Ménard) - 3) ; 1] = -"},
    };
    for (const Case& c : cases) {
        g_FeuilleResultat.dPlEquivalentRemblai = c.pl;
        g_FeuilleResultat.dFsMenard = c.fs;
        const std::vector<std::string> lines = NotePageLines(0);
        EXPECT_EQ(LineStarting(lines, "Cu = "), c.cuLine);
        EXPECT_EQ(LineStarting(lines, "β = "), c.betaLine);
    }
}

// The Ménard form of the embankment settlement (second method of the settings).
TEST_F(NoteTest, EmbankmentMenardSettlementForm)
{
    ASSERT_TRUE(RunExample("remblai-pressio.tvx", [] { g_ConfigSortie.nSettlementMethod = 13; }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = NotePageLines(0);
    ExpectGolden(lines, "embankment-pressio-menard.txt");
    EXPECT_EQ(LineStarting(lines, "B' = "), "B' = " + G3(r.dLargeurBaseRemblai) + " m");
    EXPECT_EQ(LineStarting(lines, "Sf = 1.2 "), "Sf = 1.2 α γ r Hr B' β/ Ed = " + G3(r.vTassementPointPressio.at(0)) + " cm");
    EXPECT_NE(LineStarting(lines, "Ed = "), "");
}
