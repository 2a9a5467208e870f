#include "tarvane/model/Fondation.h"

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

CFondation FootingWithTorsor(int shape, const CTorseur& t)
{
    CFondation f;
    f.nForme = shape;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 0;
    f.vTorseurs[0] = t;
    return f;
}

// Component mode. Torsor Fx 30, Fy 40, Fz 500, Mx 100, My -50 (kN, kN.m):
// eB = -My/Fz = 0.1, eL = Mx/Fz = 0.2.
// NF P 94-262 on a rectangle: H = sqrt(30^2 + 40^2) = 50, delta = atan(50/500) = 5.710593137499643 deg,
// deltaB = atan(30/500) = 0.05992815512120788 rad, deltaL = atan(40/500) = 0.07982998571223732 rad.
// Other standards (or a circle): H = HB = Fx = 30, delta = atan(30/500) = 3.433630362450522 deg for all three.
TEST(Fondation, ResultantOfComponents)
{
    struct Case { int standard, shape; double h, delta, deltaB, deltaL; const char* why; };
    const Case cases[] = {
        {10, 1, 50.0, 5.710593137499643, 0.05992815512120788, 0.07982998571223732, "NF P 94-262, rectangle"},
        {10, 0, 50.0, 5.710593137499643, 0.05992815512120788, 0.07982998571223732, "NF P 94-262, square"},
        {10, 2, 30.0, 3.433630362450522, 3.433630362450522, 3.433630362450522, "NF P 94-262, circle"},
        {3, 1, 30.0, 3.433630362450522, 3.433630362450522, 3.433630362450522, "Fascicule 62, rectangle"},
    };
    for (const Case& c : cases) {
        const CFondation f = FootingWithTorsor(c.shape, CTorseur(30, 40, 500, 100, -50, 0));
        CResultanteCharge r;
        f.ComputeLoadResultant(c.standard, 0, r);
        EXPECT_NEAR(r.dEB, 0.1, 1e-15) << c.why;
        EXPECT_NEAR(r.dEL, 0.2, 1e-15) << c.why;
        EXPECT_EQ(r.dV, 500.0) << c.why;
        EXPECT_NEAR(r.dH, c.h, 1e-12) << c.why;
        EXPECT_EQ(r.dHB, 30.0) << c.why;
        EXPECT_NEAR(r.dDelta, c.delta, 1e-12) << c.why;
        EXPECT_NEAR(r.dDeltaB, c.deltaB, 1e-12) << c.why;
        EXPECT_NEAR(r.dDeltaL, c.deltaL, 1e-12) << c.why;
        EXPECT_EQ(r.dMB, 100.0) << c.why;
        EXPECT_EQ(r.dML, -50.0) << c.why;
    }
}

// A vertical load that is zero or lifts the footing is never divided by: eccentricities 0 and the
// inclination of the limit V -> 0+ (90 degrees towards H, 0 without H).
TEST(Fondation, ResultantNeverDividesByANonPositiveVerticalLoad)
{
    constexpr double kHalfPi = 1.5707963267948966;
    struct Case { int standard, shape; CTorseur t; double delta, deltaB, deltaL; const char* why; };
    const Case cases[] = {
        {3, 0, CTorseur(10, 0, 0, 5, 5, 0), 90.0, 90.0, 90.0, "Fz = 0 with a horizontal force"},
        {3, 0, CTorseur(0, 0, 0, 5, 5, 0), 0.0, 0.0, 0.0, "Fz = 0 without horizontal force"},
        {3, 0, CTorseur(-20, 0, -100, 0, 0, 0), -90.0, -90.0, -90.0, "uplift, negative Fx"},
        {10, 1, CTorseur(20, -10, -100, 0, 0, 0), 90.0, kHalfPi, -kHalfPi, "uplift under NF P 94-262 (radians)"},
    };
    for (const Case& c : cases) {
        const CFondation f = FootingWithTorsor(c.shape, c.t);
        CResultanteCharge r;
        f.ComputeLoadResultant(c.standard, 0, r);
        EXPECT_EQ(r.dEB, 0.0) << c.why;
        EXPECT_EQ(r.dEL, 0.0) << c.why;
        EXPECT_EQ(r.dV, c.t.dFz) << c.why;
        EXPECT_TRUE(std::isfinite(r.dDelta) && std::isfinite(r.dDeltaB) && std::isfinite(r.dDeltaL)) << c.why;
        EXPECT_NEAR(r.dDelta, c.delta, 1e-12) << c.why;
        EXPECT_NEAR(r.dDeltaB, c.deltaB, 1e-12) << c.why;
        EXPECT_NEAR(r.dDeltaL, c.deltaL, 1e-12) << c.why;
        EXPECT_EQ(f.FindCaseWithoutPositiveVerticalLoad(c.standard), 0) << c.why << ": the run refuses it";
    }

    CFondation ok = FootingWithTorsor(0, CTorseur(0, 0, 10, 0, 0, 0));
    EXPECT_EQ(ok.FindCaseWithoutPositiveVerticalLoad(3), -1);
    ok.bChargesSaisies = false;
    ok.vTorseurs[0].dFz = -5;
    EXPECT_EQ(ok.FindCaseWithoutPositiveVerticalLoad(3), -1) << "no loads entered: one zero case by convention";
}

// Magnitude mode: F 400 kN at 30 degrees, eB 0.1, eL -0.2:
// V = 400 cos 30 = 346.4101615137755, H = 400 sin 30 = 200, ML = eB V = 34.64101615137755,
// MB = eL V = -69.2820323027551.
// Pressure mode: a circle of 2 m (A = pi) under 100 kPa at 10 degrees: V = 100 pi cos 10 = 309.38648020614244,
// H = 100 pi sin 10 = 54.553183926768355; a 2 m strip under 100 kPa: V = 200 per metre.
TEST(Fondation, ResultantOfMagnitudeAndOfPressure)
{
    CFondation f;
    f.bChargesSaisies = true;
    f.nModeSaisieCharges = 1;
    f.vCharge[0] = 400;
    f.vInclinaison[0] = 30;
    f.vExcentriciteB[0] = 0.1;
    f.vExcentriciteL[0] = -0.2;
    CResultanteCharge r;
    f.ComputeLoadResultant(10, 0, r);
    EXPECT_NEAR(r.dV, 346.4101615137755, 1e-10);
    EXPECT_NEAR(r.dH, 200.0, 1e-10);
    EXPECT_NEAR(r.dHB, 200.0, 1e-10);
    EXPECT_EQ(r.dDelta, 30.0);
    EXPECT_EQ(r.dDeltaB, 30.0);
    EXPECT_EQ(r.dDeltaL, 30.0);
    EXPECT_EQ(r.dEB, 0.1);
    EXPECT_EQ(r.dEL, -0.2);
    EXPECT_NEAR(r.dML, 34.64101615137755, 1e-10);
    EXPECT_NEAR(r.dMB, -69.2820323027551, 1e-10);

    struct Case { int shape; double b, l, q, delta, v, h; };
    const Case cases[] = {
        {2, 2.0, 0.0, 100.0, 10.0, 309.38648020614244, 54.553183926768355},
        {3, 2.0, 0.0, 100.0, 0.0, 200.0, 0.0},
        {1, 1.5, 2.5, 120.0, 5.0, 448.2876141412855, 2.5 * 1.5 * 120 * 0.08715574274765817},
        {0, 2.0, 0.0, 50.0, 0.0, 200.0, 0.0},
        {7, 2.0, 0.0, 50.0, 0.0, 0.0, 0.0},
    };
    for (const Case& c : cases) {
        CFondation p;
        p.bChargesSaisies = true;
        p.nModeSaisieCharges = 2;
        p.nForme = c.shape;
        p.dB = c.b;
        p.dL = c.l;
        p.vPression[0] = c.q;
        p.vInclinaison[0] = c.delta;
        CResultanteCharge out;
        out.dHB = 11;
        out.dDeltaB = 12;
        out.dDeltaL = 13;
        p.ComputeLoadResultant(10, 0, out);
        EXPECT_NEAR(out.dV, c.v, 1e-9) << "shape " << c.shape;
        EXPECT_NEAR(out.dH, c.h, 1e-9) << "shape " << c.shape;
        EXPECT_EQ(out.dDelta, c.delta);
        EXPECT_DOUBLE_EQ(out.dMB + out.dML + out.dEB + out.dEL, 0.0);
        EXPECT_EQ(out.dHB, 11) << "left as the caller set it";
        EXPECT_EQ(out.dDeltaB, 12);
        EXPECT_EQ(out.dDeltaL, 13);
    }

    CFondation none;
    CResultanteCharge z;
    z.dMB = 4;
    z.dV = 9;
    none.ComputeLoadResultant(10, 0, z);
    EXPECT_EQ(z.dV, 0.0) << "no loads entered";
    EXPECT_EQ(z.dMB, 4.0) << "moments left as the caller set them";
}

TEST(Fondation, ResultantOfACaseBeyondItsListsIsZero)
{
    // One case entered, asked for the second: every list is read as a missing entry, never past its end.
    for (int mode : {0, 1, 2}) {
        CFondation f;
        f.bChargesSaisies = true;
        f.nModeSaisieCharges = mode;
        f.vTorseurs.assign(1, CTorseur{});
        f.vTorseurs[0].dFz = 500;
        f.vCharge.assign(1, 500.0);
        f.vInclinaison.assign(1, 10.0);
        f.vExcentriciteB.assign(1, 0.1);
        f.vExcentriciteL.assign(1, 0.1);
        f.vPression.assign(1, 100.0);
        for (int i : {1, 7, -1}) {
            CResultanteCharge r;
            f.ComputeLoadResultant(0, i, r);
            EXPECT_EQ(r.dV, 0.0) << "mode " << mode << " case " << i;
            EXPECT_EQ(r.dH, 0.0) << "mode " << mode << " case " << i;
            EXPECT_EQ(r.dEB, 0.0) << "mode " << mode << " case " << i;
        }
    }
}

TEST(Fondation, SetLoadForAllCases)
{
    // Without loads: two cases, serviceability then ultimate (first situation ELU fundamental).
    CFondation f;
    f.SetLoadForAllCases(10, 250.0);
    EXPECT_TRUE(f.bChargesSaisies);
    EXPECT_EQ(f.nModeSaisieCharges, 1);
    EXPECT_EQ(f.vCharge, (std::vector<double>{250.0, 250.0}));
    EXPECT_EQ(f.vEtatLimite, (std::vector<int>{0, 1}));
    EXPECT_EQ(f.vSituation, (std::vector<int>{3, 0}));
    EXPECT_EQ(f.vbCourtTerme, (std::vector<bool>{false, false}));
    EXPECT_EQ(f.vTorseurs.size(), 2u);
    EXPECT_EQ(f.vPression.size(), 2u);

    // Cases entered as components or as a pressure are first turned into their resultant, so the value
    // the series does not vary, and the eccentricities, stay those of the entered load.
    // Torsor Fx 30, Fy 40, Fz 500, Mx 100, My -50 (eB = 0.1, eL = 0.2):
    //   Fascicule 62: H = Fx = 30, F = sqrt(500^2 + 30^2) = 500.89919145472777, delta = atan(30/500) = 3.433630362450522 deg;
    //   NF P 94-262 on a rectangle: H = 50, F = sqrt(500^2 + 50^2) = 502.4937810560445.
    // Pressure 120 kPa at 5 degrees on 1.5 m x 2.5 m: F = 1.5 x 2.5 x 120 = 450, no eccentricity.
    CFondation pressure;
    pressure.bChargesSaisies = true;
    pressure.nModeSaisieCharges = 2;
    pressure.nForme = 1;
    pressure.dB = 1.5;
    pressure.dL = 2.5;
    pressure.vPression[0] = 120;
    pressure.vInclinaison[0] = 5;
    const CFondation torsor = FootingWithTorsor(1, CTorseur(30, 40, 500, 100, -50, 0));
    struct Case { CFondation footing; int standard; bool setF, setDelta; double f, delta, eB, eL; const char* why; };
    const Case cases[] = {
        {torsor, 3, true, false, 800.0, 3.433630362450522, 0.1, 0.2, "components, magnitude varied"},
        {torsor, 3, false, true, 500.89919145472777, 7.5, 0.1, 0.2, "components, inclination varied"},
        {torsor, 10, false, true, 502.4937810560445, 7.5, 0.1, 0.2, "components under NF P 94-262"},
        {pressure, 3, false, true, 450.0, 7.5, 0.0, 0.0, "pressure, inclination varied"},
        {pressure, 3, true, false, 800.0, 5.0, 0.0, 0.0, "pressure, magnitude varied"},
    };
    for (const Case& c : cases) {
        CFondation g = c.footing;
        g.vExcentriciteB[0] = 0.3; // stale mode-1 fields are not used
        g.vCharge[0] = 7.0;
        g.SetLoadsForAllCases(c.standard, c.setF ? 800.0 : 0.0, c.setDelta ? 7.5 : 0.0, c.setF, c.setDelta);
        EXPECT_EQ(g.nModeSaisieCharges, 1) << c.why;
        EXPECT_NEAR(g.vCharge[0], c.f, 1e-9) << c.why;
        EXPECT_NEAR(g.vInclinaison[0], c.delta, 1e-12) << c.why;
        EXPECT_NEAR(g.vExcentriciteB[0], c.eB, 1e-15) << c.why;
        EXPECT_NEAR(g.vExcentriciteL[0], c.eL, 1e-15) << c.why;
    }

    // The converted case carries the entered load: F 500.899 at 7.5 degrees gives
    // V = 496.6139294340863 and H = 65.38046414668821, and the moment eB V about the same axis.
    CFondation h = torsor;
    h.SetInclinationForAllCases(3, 7.5);
    CResultanteCharge r;
    h.ComputeLoadResultant(3, 0, r);
    EXPECT_NEAR(r.dV, 496.6139294340863, 1e-9);
    EXPECT_NEAR(r.dH, 65.38046414668821, 1e-9);
    EXPECT_NEAR(r.dML, 0.1 * 496.6139294340863, 1e-9);

    // A case already in mode 1 keeps its own eccentricities and, when only the inclination varies,
    // its magnitude.
    CFondation m;
    m.bChargesSaisies = true;
    m.nModeSaisieCharges = 1;
    m.vCharge[0] = 300;
    m.vExcentriciteB[0] = 0.25;
    m.SetInclinationForAllCases(3, 12);
    EXPECT_EQ(m.vCharge[0], 300.0);
    EXPECT_EQ(m.vInclinaison[0], 12.0);
    EXPECT_EQ(m.vExcentriciteB[0], 0.25);
}

// The one rule every page, note, series table and CSV file reads: outside NF P 94-262 (code 10) an
// entered case at any limit state but serviceability (0) has no settlement; a footing without entered
// loads is computed on cases of the run's own making and keeps its settlements.
TEST(Fondation, SettlementNotComputedAtUltimateOutsideNfForEnteredCases)
{
    CFondation f;
    f.bChargesSaisies = true;
    f.vCharge = {100.0, 200.0, 300.0};
    f.vEtatLimite = {0, 1, 2};
    struct Case { int standard; int index; bool entered; bool expected; const char* why; };
    const Case cases[] = {
        {3, 0, true, false, "Fascicule 62, serviceability"},
        {3, 1, true, true, "Fascicule 62, ultimate"},
        {5, 1, true, true, "DTU 13.2, ultimate"},
        {3, 2, true, true, "a limit-state code other than 0 is not serviceability"},
        {10, 1, true, false, "NF P 94-262 computes every case's settlement"},
        {3, 1, false, false, "no entered loads"},
        {3, 3, true, false, "a case beyond the list"},
        {3, -1, true, false, "a negative index"},
    };
    for (const Case& c : cases) {
        f.bChargesSaisies = c.entered;
        EXPECT_EQ(f.SettlementNotComputedAtUltimate(c.standard, c.index), c.expected) << c.why;
    }
}

TEST(Fondation, LoadCaseLabels)
{
    LoadLanguageTableFromLines(g_TableTextesInterface,
                               {"36981 ELU acc.", "36982 ELU fond.", "36983 ELU sism.", "36984 ELS cara.", "36985 ELS fréq.",
                                "36986 ELS QP", "36987  L.T.", "36988  C.T.", "36989 ELU", "36990 ELS"});
    CFondation f;
    f.vEtatLimite[0] = 1;
    f.vSituation[0] = 5;
    f.vbCourtTerme[0] = false;
    EXPECT_EQ(f.GetLoadCaseLabel(3, 0, 3), "ELU");
    EXPECT_EQ(f.GetLoadCaseLabel(10, 0, 0), "ELU sism.") << "footing: no term";
    EXPECT_EQ(f.GetLoadCaseLabel(10, 0, 3), "ELU sism. L.T.") << "piles: long term";
    f.vSituation[0] = 9;
    f.vEtatLimite[0] = 4;
    EXPECT_EQ(f.GetLoadCaseLabel(3, 0, 0), "");
    EXPECT_EQ(f.GetLoadCaseLabel(10, 0, 1), "");
}

// A case index outside a list the label reads (a negative index, a list shorter than the cases) read
// past the list's end; showing never writes: that list's part of the label is blank.
TEST(Fondation, ALoadCaseLabelOfAnIndexOutsideItsListsIsBlank)
{
    LoadLanguageTableFromLines(g_TableTextesInterface,
                               {"36981 ELU acc.", "36982 ELU fond.", "36983 ELU sism.", "36984 ELS cara.", "36985 ELS fréq.",
                                "36986 ELS QP", "36987  L.T.", "36988  C.T.", "36989 ELU", "36990 ELS"});
    CFondation f;
    f.vCharge = {1, 2, 3};
    f.vEtatLimite = {1, 0};
    f.vSituation = {3};
    f.vbCourtTerme = {true, false};
    struct Case {
        int standard, i, foundationKind;
        const char* expected;
        const char* why;
    };
    const Case cases[] = {
        {3, 1, 3, "ELS", "inside every list"},
        {3, 2, 3, "", "a case past the limit states"},
        {3, -1, 3, "", "a negative index"},
        {10, 0, 3, "ELU fond. C.T.", "NF P 94-262, inside every list"},
        {10, 1, 3, " L.T.", "past the situations: only the term"},
        {10, 2, 3, "", "past the situations and the terms"},
        {10, -1, 3, "", "a negative index under NF P 94-262"},
        {10, 1, 0, "", "a footing has no term"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(f.GetLoadCaseLabel(c.standard, c.i, c.foundationKind), c.expected) << c.why;
    EXPECT_EQ(f.vEtatLimite, (std::vector<int>{1, 0})) << "the lists keep what they hold";
    EXPECT_EQ(f.vSituation, (std::vector<int>{3}));
    EXPECT_EQ(f.vbCourtTerme, (std::vector<bool>{true, false}));
}

TEST(Fondation, DeleteLoadCaseShiftsEveryColumn)
{
    CFondation f;
    f.SetLoadForAllCases(3, 1.0);
    f.vCharge = {1, 2, 3};
    f.vEtatLimite = {0, 1, 0};
    f.vSituation = {0, 1, 2};
    f.vInclinaison = {10, 20, 30};
    f.vExcentriciteB = {0.1, 0.2, 0.3};
    f.vExcentriciteL = {0.4, 0.5, 0.6};
    f.vbCourtTerme = {true, false, true};
    f.vTorseurs = {CTorseur(1, 0, 0, 0, 0, 0), CTorseur(2, 0, 0, 0, 0, 0, true), CTorseur(3, 0, 0, 0, 0, 0)};
    f.vPression = {7, 8, 9};

    EXPECT_FALSE(f.DeleteLoadCase(3));
    EXPECT_FALSE(f.DeleteLoadCase(-1));
    EXPECT_EQ(f.GetLoadCaseCount(), 3);
    EXPECT_TRUE(f.DeleteLoadCase(0));
    EXPECT_EQ(f.vCharge, (std::vector<double>{2, 3}));
    EXPECT_EQ(f.vEtatLimite, (std::vector<int>{1, 0}));
    EXPECT_EQ(f.vSituation, (std::vector<int>{1, 2}));
    EXPECT_EQ(f.vInclinaison, (std::vector<double>{20, 30}));
    EXPECT_EQ(f.vExcentriciteB, (std::vector<double>{0.2, 0.3}));
    EXPECT_EQ(f.vExcentriciteL, (std::vector<double>{0.5, 0.6}));
    EXPECT_EQ(f.vbCourtTerme, (std::vector<bool>{false, true}));
    EXPECT_EQ(f.vTorseurs, (std::vector<CTorseur>{CTorseur(2, 0, 0, 0, 0, 0, true), CTorseur(3, 0, 0, 0, 0, 0)}));
    EXPECT_EQ(f.vPression, (std::vector<double>{8, 9}));
}

TEST(Fondation, InitCopyAndAssignment)
{
    CFondation a;
    a.nForme = 1;
    a.dB = 2;
    a.dL = 3;
    a.dHauteurEncastrement = 0.5;
    a.dProfondeurBase = 1.5;
    a.dEncastrementCouchePorteuse = 0.3;
    a.bRadier = true;
    a.dPoissonRadier = 0.25;
    a.bVarierModuleRadier = true;
    a.dPasModuleRadier = 50;
    a.dModuleRadierMin = 1;
    a.dModuleRadierMax = 2;
    a.bVarierEpaisseurRadier = true;
    a.dPasEpaisseurRadier = 0.1;
    a.dEpaisseurRadierMin = 0.3;
    a.dEpaisseurRadierMax = 0.9;
    a.SetLoadForAllCases(3, 10);
    a.vTorseurs[1] = CTorseur(1, 2, 3, 4, 5, 6, true);
    a.vPression[1] = 42;
    a.bTalus = true;
    a.dAngleTalus = 20;
    a.dDistanceTalus = 4;
    a.bReductionTalus = true;
    a.nOptionTalus = 1;
    a.rcCroquis = {1, 2, 3, 4};
    a.dValeurComplementaire = 0.05;

    auto check = [](const CFondation& b, const char* how) {
        EXPECT_EQ(b.nForme, 1) << how;
        EXPECT_DOUBLE_EQ(b.dB + b.dL, 5.0) << how;
        EXPECT_EQ(b.dHauteurEncastrement, 0.5) << how;
        EXPECT_EQ(b.dProfondeurBase, 1.5) << how;
        EXPECT_EQ(b.dEncastrementCouchePorteuse, 0.3) << how;
        EXPECT_TRUE(b.bRadier && b.bVarierModuleRadier && b.bVarierEpaisseurRadier) << how;
        EXPECT_EQ(b.dPoissonRadier, 0.25) << how;
        EXPECT_DOUBLE_EQ(b.dPasModuleRadier + b.dModuleRadierMin + b.dModuleRadierMax, 53.0) << how;
        EXPECT_EQ(b.dPasEpaisseurRadier, 0.1) << how;
        EXPECT_EQ(b.dEpaisseurRadierMin, 0.3) << how;
        EXPECT_EQ(b.dEpaisseurRadierMax, 0.9) << how;
        EXPECT_EQ(b.GetLoadCaseCount(), 2) << how;
        EXPECT_EQ(b.vTorseurs[1], CTorseur(1, 2, 3, 4, 5, 6, true)) << how << ": all seven torsor members";
        EXPECT_EQ(b.vPression[1], 42.0) << how;
        EXPECT_EQ(b.vEtatLimite, (std::vector<int>{0, 1})) << how;
        EXPECT_TRUE(b.bTalus && b.bReductionTalus && b.bChargesSaisies) << how;
        EXPECT_DOUBLE_EQ(b.dAngleTalus + b.dDistanceTalus, 24.0) << how;
        EXPECT_EQ(b.nOptionTalus, 1) << how;
        EXPECT_EQ(b.nModeSaisieCharges, 1) << how;
        EXPECT_EQ(b.rcCroquis, (CRectangle{1, 2, 3, 4})) << how;
        EXPECT_EQ(b.dValeurComplementaire, 0.05) << how;
    };
    check(CFondation(a), "copy");
    CFondation b;
    b = a;
    check(b, "assignment");
    const CFondation& same = b;
    b = same;
    check(b, "self-assignment");

    b.Init();
    EXPECT_EQ(b.rcCroquis, (CRectangle{1, 2, 3, 4})) << "Init keeps the sketch rectangle";
    EXPECT_EQ(b.GetLoadCaseCount(), 1);
    EXPECT_EQ(b.vbCourtTerme, std::vector<bool>{true});
    EXPECT_EQ(b.dPoissonRadier, 0.2);
    EXPECT_EQ(b.dModuleRadierMax, 20000.0);
    EXPECT_EQ(b.dPasEpaisseurRadier, 0.05);
    EXPECT_FALSE(b.bChargesSaisies || b.bTalus || b.bRadier);
    EXPECT_EQ(CFondation().rcCroquis, CRectangle{}) << "construction zeroes it";
}

} // namespace
