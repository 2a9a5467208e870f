// The pile notes drawn from the sample pile computed by the calculation run: the bearing note of each
// standard, the concrete check and the settlement with negative skin friction, against golden line
// lists, the record, and the hand workings of tests/working/pile_notes.py for the key figures.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <cmath>

#include "tarvane/sheets/notes/NoteText.h"
#include "tarvane/sheets/notes/SeriesSheet.h"

using namespace notetest;

namespace {

// The texts of a page as lines, as PageLines gives them, except that a formula line holds only the
// pieces drawn one after the other from its start: a subscript (a third of the body font lower) stays
// on its line (after "_"), a text placed by itself further right starts a line of its own.
std::vector<std::string> PileLines(const platform::RecordingDC& dc, int pageLeft, int pageTop)
{
    std::vector<std::string> lines;
    int lineY = 0;
    int lastRight = 0;
    bool open = false;
    std::vector<std::string> bounds; // the integral sign draws its upper bound, then its lower one
    for (const platform::DrawnText& t : dc.texts()) {
        const unsigned h = t.align & platform::TextAlign::HorizontalMask;
        const bool updating = (dc.calls()[t.callIndex].state.textAlign & platform::TextAlign::UpdateCP) != 0;
        if (open && h == platform::TextAlign::Centre && t.font.height == 10 && t.font.escapement == 0 && t.font.weight == 700) {
            bounds.push_back(t.shown);
            if (bounds.size() == 2) {
                lines.back() += "∫[" + bounds[1] + "; " + bounds[0] + "]";
                bounds.clear();
            }
            continue;
        }
        const bool sameLine = t.at.y == lineY || t.at.y == lineY + 4;
        if (open && updating && h == platform::TextAlign::Left && sameLine && t.at.x >= lastRight - 2 && t.at.x <= lastRight + 30) {
            lines.back() += t.at.y == lineY ? t.shown : "_" + t.shown;
            lastRight = t.cell.right;
            continue;
        }
        lines.push_back(platform::StringPrintf("%d,%d: ", t.at.x - pageLeft, t.at.y - pageTop) + t.shown);
        lineY = t.at.y;
        lastRight = t.cell.right;
        open = true;
    }
    return lines;
}

class PileNoteTest : public NoteTest {
protected:
    std::vector<std::string> Page(int k = 0)
    {
        platform::RecordingDC dc;
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        DrawNotePage(dc, k, 1);
        return PileLines(dc, 0, static_cast<int>((1 + k) * 1166.0));
    }
};

// The sample pile with the concrete check (fc28 = 25 MPa), a head load for its settlement (the
// quasi-permanent design value) and, when asked, negative skin friction under a surcharge of 50 kPa on
// two soft layers (4 m and 3 m), in a group of piles 2 m apart.
auto SamplePile(int standard, bool negativeFriction = false)
{
    return [=] {
        g_ConfigSortie.g_standard = standard;
        CFondationProf& p = g_FondationProf;
        p.bVerifierBeton = true;
        p.dFc28 = 25.0;
        p.dModuleYoung = 20000.0;
        p.bVerifierCharges = false;
        p.nChargeTassement = 0;
        p.bFrottementNegatif = negativeFriction;
        p.bFrottementNegatifGroupe = true;
        p.dEntraxeFile = 2.0;
        p.dSurchargeP0 = 50.0;
        p.vSolsFrottementNegatif[0].AddLayer(4.0, 17.0, 0.15);
        p.vSolsFrottementNegatif[0].AddLayer(3.0, 18.0, 0.2);
    };
}

void ExpectLines(const std::vector<std::string>& lines, const std::vector<std::pair<std::string, std::string>>& expected)
{
    for (const auto& [start, whole] : expected)
        EXPECT_EQ(LineStarting(lines, start), whole) << start;
}

// Hand values of tests/working/pile_notes.py.
constexpr double kArea = 0.28274333882308; // pi 0.6^2 / 4 (m2)
constexpr double kPleStar = 2.075;        // mean Pl over [12 m, 13.5 m] (MPa)

// Fascicule 62: the whole page (bearing, concrete check, settlement with negative friction) against
// its golden list; every number of the bearing note against the record, the key ones by hand.
TEST_F(PileNoteTest, PressioPileUnderFascicule62)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", SamplePile(3, true))) << ::testing::PrintToString(recorder_.ShownTexts());
    ASSERT_EQ(NotePageCount(), 1);
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = Page();
    ExpectGolden(lines, "pile-pressio-f62.txt");
    ExpectLines(lines, {
        {"Qsu = ", "Qsu = ρ_s.P.∫[0; D]qs(z).dz = " + G3(r.dQsu) + " MN"},
        {"Ple* = ", "Ple* = 1/(3.a + b) ∫[D - b; D + 3.a]Pl*(z).dz) = " + G3(r.dPlEquivalentRemblai) + " MPa"},
        {"kp = ", "kp = " + G3(r.dKp) + " (d'après tableau)"},
        {"qu = ", "qu = kp . Ple* = " + G3(r.dQp) + " MPa"},
        {"Qpu = ", "Qpu = ρ_p.A.qu = " + G3(r.dQpu) + " MN"},
        {"Qu = ", "Qu = Qpu + Qsu = " + G3(r.dQu) + " MN"},
        {"Qc = ", "Qc = 0.5 Qpu + 0.7 Qsu = " + G3(r.dQc) + " MN"},
        {"Qtc = ", "Qtc = 0.7 Qsu = " + G3(r.dQtc) + " MN"},
        {"ELU fondamental : Qmax", "ELU fondamental : Qmax = Qu / 1.4 = " + G3(r.dQadmEluFond) + " MN"},
        {"ELS quasi-permanent : Qmax", "ELS quasi-permanent : Qmax = Qc / 1.4 = " + G3(r.dQadmElsQp) + " MN"},
        {"ELU fondamental : Qmin", "ELU fondamental : Qmin = -Qtu / 1.4 = " + G3(r.dQadmTracEluFond) + " MN"},
        {"Tassement en tête sous", "Tassement en tête sous la charge : s = " + G3(r.dTassementPieu) + " mm"},
    });
    EXPECT_NEAR(r.dPlEquivalentRemblai, kPleStar, 1e-9);
    EXPECT_NEAR(r.dQpu, kArea * r.dKp * kPleStar, 1e-6);
    EXPECT_NEAR(r.dQu, r.dQpu + r.dQsu, 1e-12);
    EXPECT_NEAR(r.dQc, 0.5 * r.dQpu + 0.7 * r.dQsu, 1e-12);
    EXPECT_NEAR(r.dQadmElsRare, r.dQc / 1.1, 1e-12);
    // The concrete check beside it: fc* = 25 MPa, ftj = 0.6 + 0.06 fc*, Eij = 11000 fc*^(1/3), 0.3 fc* A.
    ExpectLines(lines, {
        {"ftj", "ftj = 0.6 + 0.06 fc* = 2.1 MPa"},
        {"Eij", "Eij = 11000 fc*^(1/3) = 32200 MPa"},
        {"Eυj", "Eυj = 3700 fc*^(1/3) = 10800 MPa"},
        {"σ(ELS)", "σ(ELS) = 0.3 fc* = 7.5 MPa"},
        {"Qmax = Amin.σ(ELS)", "Qmax = Amin.σ(ELS) = 2.12 MN"},
        {"σ(ELU)", "σ(ELU) = 0.6 fc* = 15 MPa"},
    });
    EXPECT_NEAR(r.dResistanceMateriauEls, kArea * 7.5, 1e-5);
    // The last concrete line stands at 318 below the page top, inside the box's frame at 340.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "420,318: σ(ELU) = 0.6 fc* = 15 MPa"), lines.end());
}

// DTU 13.2: the point resistance from the cube root of the limit pressures at D - 1, D, D + 1.
TEST_F(PileNoteTest, PressioPileUnderDtu132)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", SamplePile(5)));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = Page();
    ExpectGolden(lines, "pile-pressio-dtu.txt");
    ExpectLines(lines, {
        {"Pl1", "Pl1 = Pl(D - 1 = 11 m) = 1.9 MPa"},
        {"Pl3", "Pl3 = Pl(D + 1 = 13 m) = 2.1 MPa"},
        {"Ple* = ", "Ple* = 3Pl1 * Pl2 * Pl3 = " + G3(r.dPlEquivalentRemblai)},
        {"ELU : ", "ELU : Qmax = 0.5 Qpu + 0.75 Qsu = " + G3(r.dQadmEluFond) + " MN"},
        {"ELS : ", "ELS : Qmax = 0.33 Qpu + 0.5 Qsu = " + G3(r.dQadmElsQp) + " MN"},
    });
    EXPECT_NEAR(r.dPlEquivalentRemblai, 1.998332, 1e-4); // the computation keeps it to 4 decimals
    EXPECT_NEAR(r.dQadmEluFond, 0.5 * r.dQpu + 0.75 * r.dQsu, 1e-12);
    // No second stress limit under DTU 13.2.
    EXPECT_EQ(LineStarting(lines, "σ(ELU)"), "");
}

// A series on the pile's length: the note of a step reads its limit pressures at the toe of that
// step's pile, the head where the project has it plus the step's length (the project's toe is 12 m).
TEST_F(PileNoteTest, AStepOfALengthSeriesPrintsTheToeOfItsOwnPile)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(5)();
        CConfigSortie& c = g_ConfigSortie;
        c.g_calcKind = 1;
        c.SetSeriesParam1(1628); // the pile length
        c.dSeriesMin1 = 8.0;
        c.dSeriesMax1 = 14.0;
        c.dSeriesTableStep = 2.0;
        c.bSeriesParam2 = false;
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    const double head = g_FondationProf.dProfBase - g_FondationProf.dLongueur;
    g_ChoixFeuilleAffichage.bToutesFeuilles = false;
    g_ChoixFeuilleAffichage.bToutesParam1 = false;
    g_ChoixFeuilleAffichage.sValeursParam1 = "10";
    NumberSeriesNotePages();
    ASSERT_EQ(NotePageCount(), 1);
    const std::vector<std::string> lines = Page();
    const auto starts = [&](const std::string& start, double depth) {
        const std::string line = LineStarting(lines, start);
        const std::string expected = start + " = Pl(" + (start == "Pl1" ? "D - 1" : start == "Pl2" ? "D" : "D + 1") + " = " + G3(depth) + " m)";
        EXPECT_EQ(line.substr(0, expected.size()), expected) << line;
    };
    starts("Pl1", head + 10.0 - 1.0);
    starts("Pl2", head + 10.0);
    starts("Pl3", head + 10.0 + 1.0);
}

// NF P 94-262, ground model: kp from Def/B, the partial factors at the toe, the characteristic and
// design resistances; the result lines start below the concrete box.
TEST_F(PileNoteTest, PressioPileUnderNfGroundModel)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", SamplePile(10)));
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = Page();
    ExpectGolden(lines, "pile-pressio-nf.txt");
    ExpectLines(lines, {
        {"Def = ", "Def = 1/Ple*.∫[D-hD; D]Pl*(z).dz = " + G3(r.dDef) + " m"},
        {"Def/B", "Def/B = " + G3(r.dDef / 0.6) + " ; hd = 10 * B =  6 m"},
        {"Def/B ≥ 5", "Def/B ≥ 5 : kp = kpmax = " + G3(r.dKp)},
        {"qb = ", "qb = kp . Ple* = " + G3(r.dQp) + " MPa"},
        {"Rb = ", "Rb = Ab.qb = " + G3(r.dRb) + " MN"},
        {"Rb;k", "Rb;k = Rb / (γr;d1 * γr;d2)  = " + G3(r.dRbk) + " MN"},
        {"Rc;cr;k", "Rc;cr;k  = 0.5 * Rb;k + 0.7 * Rs;k = " + G3(r.dRccrk) + " MN"},
    });
    EXPECT_NEAR(r.dDef, 4.915663, 1e-5);
    EXPECT_NEAR(r.dRb, kArea * 1.15 * kPleStar, 1e-5);
    EXPECT_NEAR(r.dRbk, r.dRb / (1.15 * 1.1), 1e-12);
    // Below the concrete check's box, which reaches 20 units below its last line (333).
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,373: " + NoteText(35123, Val(r.dRcdEluFond))), lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "390,453: " + NoteText(35132, Val(r.dRtcrdQp))), lines.end());
    // Concrete under Annex Q: fcd = min(Cmax, fc28) / (k1 k2) = 25 / (1.3 x 1.05).
    ExpectLines(lines, {
        {"fcd = 1", "fcd = 18.3 MPa"},
        {"σ(ELU)", "σ(ELU) = min(k3.0.6.fcd ; 0.6 fck) = 11 MPa"},
        {"Qmax = Amin.σ(ELU)", "Qmax = Amin.σ(ELU) = 3.11 MN"},
    });
}

// The pile-model method: the note of the current sounding, ending after Rb; a sounding the record has
// no entry for shows "-".
TEST_F(PileNoteTest, PileModelShowsTheCurrentSounding)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(10)();
        g_DonneesGenerales.nModelisation = 0;
        std::vector<CValPressio>& soundings = g_DonneesGenerales.GetSoundings(5);
        CValPressio second = soundings.at(0);
        for (double& pl : second.vValeur1)
            pl *= 1.3;
        soundings.push_back(second);
        CurrentProject().imposedPressioProf.resize(2);
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    const CFeuilleResultat& r = g_FeuilleResultat;
    ASSERT_EQ(r.vRbSondage.size(), 2u);
    for (int s : {0, 1}) {
        g_currentSounding[5] = s;
        const std::vector<std::string> lines = Page();
        EXPECT_EQ(LineStarting(lines, "Rs = "), "Rs = P.∫[0; D]qs(z).dz = " + G3(r.vRsSondage[s]) + " MN") << s;
        EXPECT_EQ(LineStarting(lines, "Rb = "), "Rb = Ab.qb = " + G3(r.vRbSondage[s]) + " MN") << s;
        // The run keeps no settlement curve per sounding: the note shows none rather than a 0.
        const bool computed = static_cast<std::size_t>(s) < r.vbTassementCalculeSondage.size() && r.vbTassementCalculeSondage[s];
        EXPECT_EQ(LineStarting(lines, "Tassement en tête sous"),
                  "Tassement en tête sous la charge : s = " + (computed ? G3(r.vTassementPieuSondage[s]) : std::string("-")) + " mm");
        EXPECT_EQ(LineStarting(lines, "γr;d1"), "");
    }
    EXPECT_NE(r.vRbSondage[0], r.vRbSondage[1]);
    // With the curve of each sounding computed, the note shows the current sounding's settlement.
    g_FeuilleResultat.vbTassementCalculeSondage = {true, true};
    g_FeuilleResultat.vTassementPieuSondage = {3.2, 4.1};
    for (int s : {0, 1}) {
        g_currentSounding[5] = s;
        EXPECT_EQ(LineStarting(Page(), "Tassement en tête sous"), std::string("Tassement en tête sous la charge : s = ") + (s == 0 ? "3.2" : "4.1") + " mm");
    }
    g_currentSounding[5] = 7;
    const std::vector<std::string> lines = Page();
    EXPECT_EQ(LineStarting(lines, "Rb = "), "Rb = Ab.qb = - MN");
    EXPECT_EQ(LineStarting(lines, "Tassement en tête sous"), "Tassement en tête sous la charge : s = - mm");
}

// Fascicule 62 without the point of a micropile (type 12): the point lines give way to text 30807.
TEST_F(PileNoteTest, MicropileWithoutPointResistance)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(3)();
        g_FondationProf.nTypeF62 = 12;
        g_FondationProf.bResistancePointe = false;
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    const CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<std::string> lines = Page();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,103: " + GetText(30807)), lines.end());
    EXPECT_EQ(LineStarting(lines, "Qpu = "), "Qpu = " + G3(r.dQpu) + " MN");
    EXPECT_EQ(LineStarting(lines, "Ple* = "), "");
    EXPECT_EQ(LineStarting(lines, "Qu = "), "Qu = Qpu + Qsu = " + G3(r.dQu) + " MN");
}

// Negative skin friction: the two charts with their curves and depth markers; without the group
// effect only the isolated pile's curves and no h1(b).
TEST_F(PileNoteTest, NegativeFrictionCharts)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(3, true)();
        g_FondationProf.bProfLimiteCalcul = true;
        g_FondationProf.dProfLimiteCalcul = 6.0;
    }));
    const CFeuilleResultat& r = g_FeuilleResultat;
    std::vector<std::string> lines = Page();
    for (const char* name : {"Fn(Inf)", "Fn(b)", "Sv0'", "Sv'", "Sv'(b)"})
        EXPECT_NE(LineStarting(lines, name), "") << name;
    // The head is at the surface: the markers read the heights below it.
    EXPECT_EQ(LineStarting(lines, "h1 = "), "h1 = " + G3(r.dH1) + " m");
    EXPECT_EQ(LineStarting(lines, "h2 = "), "h2 = " + G3(r.dH2) + " m");
    EXPECT_EQ(LineStarting(lines, "h1(b) = "), "h1(b) = " + G3(r.dH1b) + " m");
    EXPECT_EQ(r.dH2, 6.0);

    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(3, true)();
        g_FondationProf.bFrottementNegatifGroupe = false;
    }));
    lines = Page();
    for (const char* name : {"Fn(b)", "Sv'(b)", "h1(b) = ", "h2 = "})
        EXPECT_EQ(LineStarting(lines, name), "") << name;
    for (const char* name : {"Fn(Inf)", "Sv0'", "Sv'", "h1 = "})
        EXPECT_NE(LineStarting(lines, name), "") << name;

    // Without negative friction the box holds the title and the two settlement lines.
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", SamplePile(3, false)));
    lines = Page();
    EXPECT_EQ(LineStarting(lines, GetText(35105)), "");
    EXPECT_NE(std::find(lines.begin(), lines.end(), "15,543: Tassement en tête sous la charge : s = " + G3(g_FeuilleResultat.dTassementPieu) + " mm"),
              lines.end());
}

// The sample pile on a static penetrometer sounding (qc = 10 Pl, soil category 2) or on c-phi values
// (c = 20 kPa, phi = 25 degrees, soil nature 1) made from its pressuremeter sounding.
void UsePenetrometer()
{
    g_ConfigSortie.g_testKind = 1;
    const CValPressio& pressio = g_DonneesGenerales.GetSoundings(5).at(0);
    // qc = 10 Pl and Em/qc = 1: the cone gives the pile the sample's pressuremeter modulus (E = 10 Pl).
    CValPressio cone;
    for (std::size_t k = 0; k < pressio.vProfondeur.size(); ++k)
        cone.AddPoint3(pressio.vProfondeur[k], 10.0 * pressio.vValeur1[k], 2.0, 1.0);
    g_DonneesGenerales.GetSoundings(6) = {cone};
    CurrentProject().imposedPenetroProf.resize(1);
}

void UseCphi()
{
    g_ConfigSortie.g_testKind = 4;
    const CValPressio& pressio = g_DonneesGenerales.GetSoundings(5).at(0);
    CValPressio values;
    for (double z : pressio.vProfondeur)
        values.AddPoint3(z, 20.0, 25.0, 1.0);
    g_DonneesGenerales.GetSoundings(9) = {values};
}

TEST_F(PileNoteTest, PenetrometerPileUnderFascicule62AndNf)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(3)();
        UsePenetrometer();
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    const CFeuilleResultat& r = g_FeuilleResultat;
    std::vector<std::string> lines = Page();
    ExpectGolden(lines, "pile-penetro-f62.txt");
    ExpectLines(lines, {
        {"qcm = ", "qcm = 1/(3.a + b) ∫[D - b; D + 3.a]qcc(z).dz) = " + G3(r.dQcm) + " MPa"},
        {"qce = ", "qce = " + G3(r.dQce) + " MPa (qc écrêté à 1.3 qcm)"},
        {"kc = ", "kc = " + G3(r.dKc) + " (d'après tableau)"},
        {"qu = ", "qu = kc . qce = " + G3(r.dQp) + " MPa"},
        {"Qpu = ", "Qpu = ρ_p.A.qu = " + G3(r.dQpu) + " MN"},
    });
    // qc = 10 Pl = 8 + z (MPa) is linear: its mean over [12 m, 13.5 m] is qc(12.75 m), nothing clipped.
    EXPECT_NEAR(r.dQcm, 20.75, 1e-6);
    EXPECT_NEAR(r.dQce, 20.75, 1e-6);
    EXPECT_NEAR(r.dQpu, kArea * r.dKc * 20.75, 1e-6);

    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(10)();
        UsePenetrometer();
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    lines = Page();
    ExpectGolden(lines, "pile-penetro-nf.txt");
    EXPECT_EQ(LineStarting(lines, "Def = "), "Def = 1/qce.∫[D-hD; D]qcc(z).dz = " + G3(r.dDef) + " m");
    EXPECT_EQ(LineStarting(lines, "kcmax"), "kcmax = " + G3(r.dKcMax));
    EXPECT_EQ(LineStarting(lines, "Rt;cr;k"), "Rt;cr;k = 0.7 * Rs;k = " + G3(r.dRtcrk) + " MN");
    // Without the concrete box's offset the result lines follow the last characteristic line.
    EXPECT_EQ(LineStarting(lines, "ELU fondamental : Rc;d"), NoteText(35123, Val(r.dRcdEluFond)));
    EXPECT_NE(NoteText(35123, Val(r.dRcdEluFond)).find(" = " + G3(r.dRcdEluFond) + " MN"), std::string::npos);
}

TEST_F(PileNoteTest, CphiPileUnderDtu132)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(5)();
        UseCphi();
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    const CFeuilleResultat& r = g_FeuilleResultat;
    std::vector<std::string> lines = Page();
    ExpectGolden(lines, "pile-cphi-dtu.txt");
    // No embedment in the bearing layer (h = 0 < Dc = 3 B): the factors grow from their surface values.
    ExpectLines(lines, {
        {"Qs = ", "Qs = P.∫[0; D]Qs(z).dz = " + G3(r.dQsu) + " MN"},
        {"Ncmin", "Ncmin = " + G3(r.dNcPhiMin)},
        {"qpl = ", "qpl = a.(D/Dc).Nqmax + λ.C.(Ncmin + (D/Dc).(Ncmax - Ncmin)) = " + G3(r.dQpTrad) + " MPa"},
        {"Qp = ", "Qp = A.qp = " + G3(r.dQpu) + " MN"},
        {"Qu = ", "Qu = Qp + Qs = " + G3(r.dQu) + " MN"},
    });
    EXPECT_NEAR(r.dEncastrementCritiqueTrad, 1.8, 1e-12);

    // Embedded beyond Dc in a purely cohesive soil: qpl = 7 λ Cu.
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(5)();
        UseCphi();
        g_FondationProf.bEncastrementPorteur = true;
        g_FondationProf.dEncastrementPorteur = 2.0;
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    lines = Page();
    EXPECT_EQ(LineStarting(lines, "qpl = "), "qpl = 7.λ.Cuu = " + G3(r.dQpTrad) + " MPa");
    // 7 x 1.3 x 20 kPa = 0.182 MPa
    EXPECT_NEAR(r.dQpTrad, 0.182, 1e-9);
    EXPECT_EQ(LineStarting(lines, "Ncmin"), "");
}

// NF P 94-262 with the traction friction limited: the two rupture resistances beside the skin-friction
// line, the cone's kept in kN by the computation and shown in MN.
TEST_F(PileNoteTest, TractionRuptureResistancesInMegaNewtons)
{
    ASSERT_TRUE(RunExample("pieu-pressio.tvx", [] {
        SamplePile(10)();
        g_DonneesGenerales.bLimiterFrottementTraction = true;
    })) << ::testing::PrintToString(recorder_.ShownTexts());
    // The record's values in their stored units: 1234 kN for the cone, 0.456 MN along the perimeter.
    g_FeuilleResultat.dRsTracRupture = 1234.0;
    g_FeuilleResultat.dRsTracPerimetre = 0.456;
    const std::vector<std::string> lines = Page();
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "165,53: Rs;trac;rupture = 1.23 MN") != lines.end());
    EXPECT_TRUE(std::find(lines.begin(), lines.end(), "165,73: Rs;trac;rupture = 0.456 MN") != lines.end());
    // The symbol's words in the output language: no French on an English page.
    LoadLanguageTable(g_TableTextesSortie, kLanguageEnglish, SourceDir());
    const std::vector<std::string> english = Page();
    LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir());
    EXPECT_TRUE(std::find(english.begin(), english.end(), "165,53: Rs;tens;failure = 1.23 MN") != english.end())
        << ::testing::PrintToString(english);
}

} // namespace
