// Load cases: engine records, study-file sections of older versions, checks, descriptions, the
// strip-load influence factors and the stresses and overlaps of trapezoidal fills.
#include "lumarel/CasCharge.h"
#include "lumarel/DonneesSite.h"
#include "lumarel/LumarelHelpers.h"
#include "lumarel/SolsTassement.h"
#include "lumarel/SousCouches.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace lumarel {
namespace {

std::string Records(const CCasCharge& c) {
    std::string out;
    c.WriteEngineInput(out);
    return out;
}

TEST(LoadCase, EngineRecordsOfEachKind) {
    CCasChargeNappe nappe;  // no period: "1, 0," alone
    nappe.m_dNouvelleNappe = 8.5;
    EXPECT_EQ(Records(nappe), "2,\n1, 0,\n8.5000000000,\n");

    CCasChargeEfforts efforts;  // 3 months = 3 x 2 592 000 s, 1 year = 31 536 000 s
    efforts.SetPeriodCount(3);
    efforts.SetPeriod(0, 3.0, CCasCharge::kMonths);
    efforts.SetPeriod(1, 1.0, CCasCharge::kYears);
    efforts.SetPeriod(2, 600.0, CCasCharge::kSeconds);
    efforts.SetRows({{10, 12, 40}, {25.5, 0, 60}});
    EXPECT_EQ(Records(efforts),
              "1,\n3, 7776000.0000000000, 31536000.0000000000, 600.0000000000,\n"
              "1, 10.0000000000, 12.0000000000, 40.0000000000,\n2, 25.5000000000, 0.0000000000, 60.0000000000,\n");

    CCasChargeRemblaiInfini infini;
    infini.m_dNouvelleAltitude = 14.0;
    infini.m_dEpaisseur = 2.0;
    infini.m_dGamma = 20.0;
    EXPECT_EQ(Records(infini), "3,\n1, 0,\n14.0000000000, 2.0000000000, 20.0000000000,\n");

    CCasChargeRemblaiSemiInfini bande;  // fifth value: axis - calculation abscissa = 2 - 5
    bande.m_dGamma = 20.0;
    bande.m_dEpaisseur = 3.0;
    bande.m_dLargeur = 6.0;
    bande.m_dAxe = 2.0;
    bande.m_bDejaugeage = true;
    bande.SetCalculationAbscissa(5.0);
    EXPECT_EQ(Records(bande), "4,\n1, 0,\n0.0000000000, 3.0000000000, 20.0000000000, 6.0000000000, -3.0000000000, 1,\n");

    CCasChargeRemblaiCirculaire cercle;
    cercle.m_dDiametre = 20.0;
    cercle.m_dDistanceRayon = -1.0;
    cercle.m_nFacteurs = 3;
    cercle.m_dFacteurs[0] = 0.9;
    cercle.m_dFacteurs[1] = 0.5;
    cercle.m_dFacteurs[2] = 0.25;
    EXPECT_EQ(Records(cercle), "5,\n1, 0,\n0.0000000000, 0.0000000000, 0.0000000000, 20.0000000000, -1.0000000000, 0,\n"
                               "0.9000000000, 0.5000000000, 0.2500000000,\n");
}

TEST(LoadCase, OlderStudyFileSections) {
    // V1.00: a kind-6 line of four values (unit weight, total base, H, b): equal slope bases
    // (14 - 4) / 2 = 5, axis 0, curve range -1 to 1; periods without units are seconds.
    {
        StudyLines in({"1", "Remblai", "86400", "20 14 3 4", "4", "1", "2", "3", "4"});
        CCasChargeRemblaiTrapeze fill;
        ASSERT_TRUE(fill.ReadSection(in, 0)) << in.Error();
        EXPECT_TRUE(in.AtEnd());
        EXPECT_EQ(fill.m_dBg, 5.0);
        EXPECT_EQ(fill.m_dBd, 5.0);
        EXPECT_EQ(fill.m_dH, 3.0);
        EXPECT_EQ(fill.m_dAxe, 0.0);
        EXPECT_EQ(fill.m_dCourbeDe, -1.0);
        EXPECT_EQ(fill.m_dCourbeA, 1.0);
        EXPECT_EQ(fill.GetTimeSeconds(0), 86400.0);
        ASSERT_EQ(fill.GetAbscissaCount(), 3);  // four distances listed, three kept
        EXPECT_EQ(fill.GetAbscissa(2), 3.0);
    }
    // V1.03 kind 5 with factors: count and one "%g" line each, read back alike.
    {
        StudyLines in({"0", "Silo", "14 2 20 20 -1 1", "3", "0.9", "0.5", "0.25"});
        CCasChargeRemblaiCirculaire c;
        ASSERT_TRUE(c.ReadSection(in, 3)) << in.Error();
        std::string out;
        c.WriteSection(out);
        EXPECT_EQ(out, "#CASCHARGE5\n0\nSilo\n14.0000000000 2.0000000000 20.0000000000 20.0000000000 -1.0000000000 1\n"
                       "3\n0.9\n0.5\n0.25\n");
    }
    // Counts that would overrun the case's tables are refused.
    for (const std::vector<std::string>& lines :
         {std::vector<std::string>{"11", "Trop de périodes"}, {"0", "Silo", "14 2 20 20 -1 1", "21"}}) {
        StudyLines in(lines);
        CCasChargeRemblaiCirculaire c;
        EXPECT_FALSE(c.ReadSection(in, 3)) << lines[0];
        EXPECT_FALSE(in.Error().empty());
    }
}

TEST(LoadCase, ChecksAndTheirMessages) {
    CCasChargeEfforts efforts;
    efforts.SetName("Cas 1");
    efforts.SetRows({{10, 10, 20}, {0, 10, 20}, {10, 10, 20}});
    std::vector<std::string> m;
    efforts.Validate(m, 4);
    EXPECT_EQ(m, (std::vector<std::string>{"Cas 1 : nombre de lignes saisies incorrect",
                                           "Cas 1 : ligne 2 non correctement saisie"}));

    CCasChargeRemblaiSemiInfini bande;
    bande.SetName("B");
    bande.m_dNouvelleAltitude = -1.0;
    m.clear();
    bande.Validate(m, 4);
    EXPECT_EQ(m, (std::vector<std::string>{"B : Le poids volumique du remblai doit être positif",
                                           "B : L'altitude du remblai doit être positive",
                                           "B : La largeur du remblai doit être positive"}));

    CCasChargeRemblaiTrapeze fill;
    fill.SetName("T");
    fill.m_dBg = -1.0;
    m.clear();
    fill.Validate(m, 4);
    EXPECT_EQ(m, (std::vector<std::string>{"T : Le poids volumique du remblai doit être positif",
                                           "T : La hauteur du remblai doit être positive",
                                           "T : La base du remblai doit être plus large que la tête",
                                           "T : Au moins une abscisse doit être définie pour le calcul"}));

    // Influence factors given for a circle: one per sub-layer, as the engine reads them (three for
    // four sub-layers would leave the engine's line short).
    CCasChargeRemblaiCirculaire circle;
    circle.SetName("C");
    circle.m_dGamma = 20.0;
    circle.m_dEpaisseur = 2.0;
    circle.m_dDiametre = 10.0;
    circle.m_dDistanceRayon = -1.0;
    circle.m_nFacteurs = 3;
    m.clear();
    circle.Validate(m, 4);
    EXPECT_EQ(m, (std::vector<std::string>{"C : 3 facteur(s) d'influence donné(s) pour 4 sous-couche(s)"}));
    circle.m_nFacteurs = 4;
    m.clear();
    circle.Validate(m, 4);
    EXPECT_TRUE(m.empty());
}

TEST(LoadCase, DescriptionsOfTheStripAndTheCircularFill) {
    CCasChargeRemblaiSemiInfini bande;
    bande.SetName("Bande");
    bande.m_dEpaisseur = 3.0;
    bande.m_dGamma = 20.0;
    bande.m_dLargeur = 6.0;
    bande.m_dAxe = 2.0;
    bande.SetCalculationAbscissa(-1.5);
    bande.SetPeriodCount(1);
    bande.SetPeriod(0, 1.0, CCasCharge::kMonths);
    EXPECT_EQ(bande.DescriptionLines(),
              (std::vector<std::string>{"Bande :", "Remblai semi-infini",
                                        "Calcul pour 1 période(s) de temps : t = 2592000 s",
                                        "Epaisseur de remblai ajoutée (+) ou retirée (-) : 3 m",
                                        "Poids volumique du remblai : 20 kN/m³", "Largeur de la bande de remblai : 6 m",
                                        "Calcul effectue à 3.5 m du centre de la bande de remblai",
                                        "Sans prise en compte de l'effet de déjaugeage"}));
    CCasChargeRemblaiCirculaire cercle;
    cercle.SetName("Silo");
    cercle.m_dNouvelleAltitude = 14.0;
    cercle.m_dGamma = 18.0;
    cercle.m_dDiametre = 20.0;
    cercle.m_dDistanceRayon = 0.5;
    EXPECT_EQ(cercle.DescriptionLines(),
              (std::vector<std::string>{"Silo :", "Zone de remblai circulaire",
                                        "Nouvelle altitude de la surface du sol : 14 m",
                                        "Poids volumique du remblai : 18 kN/m³", "Diamètre de la zone de remblai : 20 m",
                                        "Calcul effectué à 0.5 rayon(s) du centre de la zone de remblai",
                                        "Sans prise en compte de l'effet de déjaugeage"}));
}

// A fill record may hold both a new ground altitude and a thickness change: the engine computes
// with the thickness change whenever it is 0.1 mm or more either way, else with the altitude. The
// data page and the sketch say what it computes, and the window's OK leaves a record the user left
// as the engine reads it byte for byte (OK on « 20.5 0.5 20 » wrote « 20.5 0 20 », which the engine
// then built up to 20.5 m from the settled ground). The thicknesses added on a ground at 19.5 m are
// worked out by hand from that rule.
TEST(LoadCase, AFillSaysStoresAndComputesTheFieldTheEngineReads) {
    struct Case {
        double altitude, thickness;
        bool givesThickness, showsAltitude;
        double added;  // on a ground at 19.5 m
        const char* line;
    };
    const Case cases[] = {
        {20.5, 0.5, true, false, 0.5, "Epaisseur de remblai ajoutée (+) ou retirée (-) : 0.5 m"},
        {15.0, 3.0, true, false, 3.0, "Epaisseur de remblai ajoutée (+) ou retirée (-) : 3 m"},
        {20.5, 0.0, false, true, 1.0, "Nouvelle altitude de la surface du sol : 20.5 m"},
        {18.0, -0.25, true, false, -0.25, "Epaisseur de remblai ajoutée (+) ou retirée (-) : -0.25 m"},
        {20.5, 0.0001, true, false, 0.0001, "Epaisseur de remblai ajoutée (+) ou retirée (-) : 0.0001 m"},
        {20.5, 0.00005, false, true, 1.0, "Nouvelle altitude de la surface du sol : 20.5 m"},
        {20.5, -0.00009, false, true, 1.0, "Nouvelle altitude de la surface du sol : 20.5 m"},
        // Neither given (a new case): the window opens on the thickness, as it always did; the
        // engine takes the altitude 0.
        {0.0, 0.0, false, false, -19.5, "Nouvelle altitude de la surface du sol : 0 m"},
        {0.0, 0.00005, false, false, -19.5, "Nouvelle altitude de la surface du sol : 0 m"},
    };
    for (const Case& c : cases) {
        CCasChargeRemblaiInfini fill;
        fill.m_dNouvelleAltitude = c.altitude;
        fill.m_dEpaisseur = c.thickness;
        fill.m_dGamma = 20.0;
        const std::string why = std::to_string(c.altitude) + " " + std::to_string(c.thickness);
        EXPECT_EQ(fill.GivesThickness(), c.givesThickness) << why;
        EXPECT_EQ(fill.ShowsAltitude(), c.showsAltitude) << why;
        EXPECT_NEAR(fill.AddedThickness(19.5), c.added, 1e-12) << why;
        const std::vector<std::string> lines = fill.DescriptionLines();
        EXPECT_NE(std::find(lines.begin(), lines.end(), c.line), lines.end()) << why;

        // OK with the field the window opens on, as it was: nothing changes.
        std::string before;
        fill.WriteSection(before);
        fill.StoreFill(c.showsAltitude, c.showsAltitude ? c.altitude : c.thickness);
        std::string after;
        fill.WriteSection(after);
        EXPECT_EQ(after, before) << why;
    }

    // Real edits store what was typed, the other field 0 (the record the window always wrote).
    struct Edit {
        double altitude, thickness;
        bool byAltitude;
        double value;
        double storedAltitude, storedThickness;
        const char* what;
    };
    const Edit edits[] = {
        {20.5, 0.5, false, 0.7, 0.0, 0.7, "another thickness"},
        {20.5, 0.5, true, 20.5, 20.5, 0.0, "the altitude chosen instead, as it was"},
        {20.5, 0.5, true, 21.0, 21.0, 0.0, "the altitude chosen instead, another one"},
        {20.5, 0.0, false, 1.0, 0.0, 1.0, "the thickness chosen instead"},
        {20.5, 0.0, true, 21.0, 21.0, 0.0, "another altitude"},
        {20.5, 0.5, false, 0.0, 0.0, 0.0, "a thickness of 0"},
    };
    for (const Edit& e : edits) {
        CCasChargeRemblaiSemiInfini strip;
        strip.m_dNouvelleAltitude = e.altitude;
        strip.m_dEpaisseur = e.thickness;
        strip.StoreFill(e.byAltitude, e.value);
        EXPECT_EQ(strip.m_dNouvelleAltitude, e.storedAltitude) << e.what;
        EXPECT_EQ(strip.m_dEpaisseur, e.storedThickness) << e.what;
    }
}

TEST(LoadCase, FigureScales) {
    CCasChargeNappe nappe;
    nappe.m_dNouvelleNappe = 6.0;
    EXPECT_DOUBLE_EQ(nappe.GetFigureScale(10.0), 0.25);
    CCasChargeRemblaiInfini infini;
    infini.m_dEpaisseur = 0.5;  // at most 1 m counts as 1
    EXPECT_DOUBLE_EQ(infini.GetFigureScale(10.0), 1.0);
    CCasChargeRemblaiSemiInfini bande;
    bande.m_dEpaisseur = -4.0;
    bande.m_dLargeur = 8.0;
    EXPECT_DOUBLE_EQ(bande.GetFigureScale(10.0), 0.125);
    CCasChargeRemblaiTrapeze fill;  // w = |axis| + b + Bd + Bg = 2 + 10 + 6 + 6 = 24 > H = 3
    fill.SetShape({3.0, 10.0, 6.0, 6.0, -2.0, 20.0});
    EXPECT_DOUBLE_EQ(fill.GetFigureScale(0.0), 1.0 / 24.0);
}

TEST(LoadCase, StripLoadInfluenceAgainstClosedForms) {
    const double pi = 3.14159265358979;
    // Uniform strip, under its centre: (2θ + sin 2θ) / π with tan θ = (b/2) / z.
    for (double z : {0.5, 1.0, 4.0}) {
        const double theta = std::atan(1.0 / z);
        EXPECT_NEAR(StripLoadInfluence(0.0, z, 0, 2.0, 0.0), (2 * theta + std::sin(2 * theta)) / pi, 2e-6) << z;
    }
    // Triangular strips, under their full-load edge: atan(b / z) / π.
    EXPECT_NEAR(StripLoadInfluence(3.0, 2.0, 1, 2.0, 3.0), std::atan(1.0) / pi, 2e-6);
    EXPECT_NEAR(StripLoadInfluence(3.0, 2.0, 2, 4.0, 3.0), std::atan(2.0) / pi, 2e-6);
    // Crest and both slopes of a wide trapezoid just under its middle carry the whole load.
    const double i = StripLoadInfluence(0.0, 0.1, 0, 100.0, 0.0) + StripLoadInfluence(0.0, 0.1, 1, 10.0, -50.0) +
                     StripLoadInfluence(0.0, 0.1, 2, 10.0, 50.0);
    EXPECT_NEAR(i, 1.0, 1e-3);
    EXPECT_EQ(StripLoadInfluence(0.0, 1.0, 0, 0.0, 0.0), 0.0);
    EXPECT_EQ(StripLoadInfluence(0.0, 1.0, 3, 2.0, 0.0), 0.0);
}

TEST(LoadCase, TrapezoidStressesOfTwoSubLayers) {
    // Ground and water table at 10 m, γ = 20, γw = 10. Sub-layer 1 (10 to 8): centre 9,
    // u = 10, P0 = 20 x 1 - 10 = 10. Sub-layer 2 (8 to 6): centre 7, u = 30, σ at its top 40,
    // P0 = 20 + 40 - 30 = 30; its Pp 50 is kept (above P0), the first takes P0 (Pp -1).
    // A 2 m fill of γ 20 a kilometre wide adds 40 kPa.
    CSousCouches sub;
    sub.Add(8.0, 0, -1.0);
    sub.Add(6.0, 0, 50.0);
    CSolsTassement soils;
    soils.Add(20.0, 1.0, 0.3, 0.03, 1e-7, 1e-7, 0);
    CDonneesSite site;
    site.SetAltitudeTN(10.0);
    site.SetAltitudeNappe(10.0);
    site.SetGammaW(10.0);
    CCasChargeRemblaiTrapeze fill;
    fill.SetShape({2.0, 1000.0, 1.0, 1.0, 0.0, 20.0});
    fill.ComputeStresses(sub, soils, site);
    ASSERT_EQ(fill.GetRowCount(), 2);
    EXPECT_NEAR(fill.GetRowP0(0), 10.0, 1e-9);
    EXPECT_NEAR(fill.GetRowPp(0), 10.0, 1e-9);
    EXPECT_NEAR(fill.GetRowP0(1), 30.0, 1e-9);
    EXPECT_NEAR(fill.GetRowPp(1), 50.0, 1e-9);
    EXPECT_NEAR(fill.GetRowIncrease(0), 40.0, 1e-3);
    EXPECT_NEAR(fill.GetRowIncrease(1), 40.0, 1e-3);
    EXPECT_EQ(Records(fill).substr(0, 9), "6,\n1, 0,\n");
}

TEST(LoadCase, IntersectionOfTwoTrapezoidalFills) {
    using T = CCasChargeRemblaiTrapeze::Trapezoid;
    auto fill = [](T t) {
        CCasChargeRemblaiTrapeze f;
        f.SetShape(t);
        return f;
    };
    struct Case {
        T a, b;
        bool overlap;
        T common;
        const char* why;
    };
    // Worked from the cross-sections: A's right slope y = 4 - x meets B's left slope y = x - 2 at
    // (3, 1); crests overlapping: common crest from B's slope at height 2 (x = 1) to A's crest end 2;
    // A inside B and higher: cut at h = 1, slopes x 1/3, crest 2 + 2 x 2/3.
    const Case cases[] = {
        {{2, 4, 2, 2, 0, 20}, {2, 4, 2, 2, 6, 18}, true, {1, 0, 1, 1, 3, 18}, "triangle under the slopes"},
        {{2, 4, 2, 2, 0, 20}, {2, 4, 2, 2, 3, 18}, true, {2, 1, 2, 2, 1.5, 18}, "crests overlapping"},
        {{2, 4, 2, 2, 6, 20}, {2, 4, 2, 2, 0, 18}, true, {1, 0, 1, 1, 3, 18}, "B on the left: mirror"},
        {{3, 2, 1, 1, 0, 20}, {1, 10, 5, 5, 0, 18}, true, {1, 2 + 4.0 / 3, 1.0 / 3, 1.0 / 3, 0, 18}, "A inside B"},
        {{2, 4, 2, 2, 0, 20}, {2, 4, 2, 2, 20, 18}, false, {}, "apart"},
    };
    for (const Case& c : cases) {
        T common;
        ASSERT_EQ(CCasChargeRemblaiTrapeze::IntersectTrapezoids(fill(c.a), fill(c.b), common), c.overlap) << c.why;
        if (!c.overlap) continue;
        EXPECT_NEAR(common.h, c.common.h, 1e-12) << c.why;
        EXPECT_NEAR(common.b, c.common.b, 1e-12) << c.why;
        EXPECT_NEAR(common.bg, c.common.bg, 1e-12) << c.why;
        EXPECT_NEAR(common.bd, c.common.bd, 1e-12) << c.why;
        EXPECT_NEAR(common.axis, c.common.axis, 1e-12) << c.why;
        EXPECT_EQ(common.gamma, 18.0) << c.why;
    }
}

}  // namespace
}  // namespace lumarel
