#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/UserMessages.h"
#include "tarvane/calc/shallow/2Bm06.h"
#include "tarvane/calc/shallow/2Bm06ameliore.h"
#include "tarvane/calc/shallow/CalculPenetroStatiqueF62.h"
#include "tarvane/calc/shallow/tests/FootingTestSupport.h"
#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Fondation.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/ValPressio.h"

// Expected values by hand or from tests/working/cases_penetro_steps.py.

namespace {

CFondation Semelle(int forme, double b, double l, double d = 1.0, double h = 1.0)
{
    CFondation f;
    f.nForme = forme;
    f.dB = b;
    f.dL = l;
    f.dProfondeurBase = d;
    f.dHauteurEncastrement = h;
    return f;
}

} // namespace

TEST(PenetroSteps, BearingFactorTables)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 c;
    CDonneesGenerales g;
    double kc = 0, kc0 = 0, kc0b = 0;

    struct Fasc62 {
        int categorie, forme;
        double de, bc, l, kc;
    };
    const Fasc62 fasc62[] = {
        {0, kCarre, 1.0, 2.0, 0.0, 0.376},                 // 0.32 (1 + 0.35 x 1 x 0.5)
        {5, kRectangle, 0.5, 1.5, 3.0, 0.0970666666666667}, // r = 0.5
        {6, kFilante, 1.0, 1.0, 0.0, 0.19754},              // r = 0
    };
    for (const Fasc62& k : fasc62) {
        g.nTypeSol = k.categorie;
        const CFondation f = Semelle(k.forme, k.bc, k.l);
        ASSERT_EQ(c.ComputeKcFasc62(&kc, k.de, k.bc, &f, &g), 0);
        EXPECT_NEAR(kc, k.kc, 1e-12);
    }

    // DTU 13.2: set A strip at t = 0.5; set C rectangle B/L = 0.25 with t = 3 clipped to 1.5.
    g.nTypeSol = 1;
    CFondation f = Semelle(kFilante, 2.0, 0.0, 1.0, 1.0);
    ASSERT_EQ(c.ComputeKcDTU(&kc, 0.0, &f, &g), 0);
    EXPECT_NEAR(kc, 0.310471875, 1e-12);
    g.nTypeSol = 7;
    f = Semelle(kRectangle, 1.0, 4.0, 3.0, 3.0);
    ASSERT_EQ(c.ComputeKcDTU(&kc, 0.0, &f, &g), 0);
    EXPECT_NEAR(kc, 0.217473437492406, 1e-12);

    // NF P 94-261: class 0 rectangle De/B = 0.5, class 2 strip De/B = 1.5.
    g.nTypeSolNF = 0;
    f = Semelle(kRectangle, 2.0, 4.0);
    ASSERT_EQ(c.ComputeKcEC7(&kc, &kc0, &kc0b, 1.0, &f, &g), 0);
    EXPECT_NEAR(kc, 0.314869848599685, 1e-12);
    EXPECT_EQ(kc0, 0.27);
    EXPECT_EQ(kc0b, 0.27);
    g.nTypeSolNF = 2;
    f = Semelle(kFilante, 1.0, 0.0);
    ASSERT_EQ(c.ComputeKcEC7(&kc, &kc0, &kc0b, 1.5, &f, &g), 0);
    EXPECT_NEAR(kc, 0.194055735294249, 1e-12);
    EXPECT_TRUE(messages.ShownIds().empty());

    // Selectors outside their tables fail, with the step's own message where it has one.
    g.nTypeSol = 7;
    f = Semelle(kCarre, 2.0, 0.0);
    EXPECT_EQ(c.ComputeKcFasc62(&kc, 1.0, 2.0, &f, &g), 1);
    g.nTypeSol = 0;
    f.nForme = 4;
    EXPECT_EQ(c.ComputeKcFasc62(&kc, 1.0, 2.0, &f, &g), 1);
    g.nTypeSol = 8;
    f.nForme = kCarre;
    EXPECT_EQ(c.ComputeKcDTU(&kc, 0.0, &f, &g), 1);
    g.nTypeSolNF = -1;
    EXPECT_EQ(c.ComputeKcEC7(&kc, &kc0, &kc0b, 1.0, &f, &g), 1);
    g.nTypeSolNF = 1;
    f.nForme = 4;
    kc0 = 0.0;
    EXPECT_EQ(c.ComputeKcEC7(&kc, &kc0, &kc0b, 1.0, &f, &g), 1);
    EXPECT_EQ(kc0, 0.09); // written before the shape is looked at
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10002, 10034, 10002, 10001}));
}

TEST(PenetroSteps, BowlesByCategoryAndShape)
{
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 c;
    CDonneesGenerales g;
    struct Cas {
        int categorie, forme;
        double qc, qu;
    };
    const Cas cas[] = {
        {0, kFilante, 5.0, 1.6},                  // (2 + 0.28 x 50) / 10
        {2, kCarre, 5.0, 2.2},                    // (5 + 0.34 x 50) / 10
        {1, kRectangle, 5.0, 0.0},                // only strip and square have a chart
        {3, kFilante, 10.0, 1.32921789513198},    // (28 - 0.0052 x 200^1.5) / 10
        {4, kCarre, 40.0, 4.8},                   // beyond 300 bar the chart's top value
        {5, kCercle, 10.0, 0.0},
        {6, kCarre, 10.0, 0.0},
        {7, kFilante, 10.0, 0.0},
    };
    for (const Cas& k : cas) {
        g.nTypeSol = k.categorie;
        const CFondation f = Semelle(k.forme, 2.0, 4.0);
        double qu = -1.0;
        ASSERT_EQ(c.ComputeBearingBowles(&qu, &k.qc, &f, &g), 0);
        EXPECT_NEAR(qu, k.qu, 1e-12) << k.categorie << " " << k.forme;
    }
    for (int categorie : {-1, 8}) {
        g.nTypeSol = categorie;
        const CFondation f = Semelle(kCarre, 2.0, 0.0);
        double qu = 0, qc = 5.0;
        EXPECT_EQ(c.ComputeBearingBowles(&qu, &qc, &f, &g), 1);
    }
    EXPECT_EQ(messages.ShownIds(), (std::vector<int>{10002, 10002}));
}

TEST(PenetroSteps, QceSpanDepthLimitAndClipping)
{
    CProjet projet;
    ScopedCurrentProject courant(projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 c;
    CDonneesGenerales g;
    // qc = 1 everywhere, with a peak of 2 at z = 2 (points every 0.5 m to 6 m).
    CValPressio s;
    for (int k = 0; k <= 12; ++k)
        s.AddPoint3(0.5 * k, k == 4 ? 2.0 : 1.0, 0.0, 0.0);
    CFondation f = Semelle(kCarre, 1.0, 0.0);
    f.dEncastrementCouchePorteuse = 0.2;
    double qcm = 0, qce = 0;
    // a = 0.5, b = 0.2: [0.8, 2.5]; the triangle 1.5 - 2.5 adds 0.5 MPa.m.
    ASSERT_EQ(c.ComputeQce(&qcm, 1.0, &f, &s, &g, true, false, 0.0, false, 0, 0), 0);
    EXPECT_NEAR(qcm, 2.2 / 1.7, 1e-12);
    // Cut at 1.3 qcm = 1.68235: the part of the triangle above the cap goes.
    ASSERT_EQ(c.ComputeQce(&qce, 1.0, &f, &s, &g, true, true, qcm, false, 0, 0), 0);
    EXPECT_NEAR(qce, 1.2644412782414, 1e-12);
    EXPECT_FALSE(projet.FeuilleResultat.bValeurHautExtrapolee);

    // A 4 m footing with 3 m in the bearing stratum starts at -1 m: the mean extrapolates above the ground.
    CValPressio lineaire;
    for (int k = 0; k <= 20; ++k)
        lineaire.AddPoint3(0.5 * k, 2.0 + 0.5 * k, 0.0, 0.0);
    f = Semelle(kCarre, 4.0, 0.0);
    f.dEncastrementCouchePorteuse = 3.0;
    ASSERT_EQ(c.ComputeQce(&qcm, 4.0, &f, &lineaire, &g, true, false, 0.0, false, 0, 0), 0);
    EXPECT_NEAR(qcm, 2.0 + 3.0, 1e-12); // linear: 2 + mid-depth of [-1, 7]
    EXPECT_TRUE(projet.FeuilleResultat.bValeurHautExtrapolee);
    EXPECT_NEAR(projet.FeuilleResultat.dValeurHautExtrapolee, 1.0, 1e-12);

    // The depth limit stops the Fascicule 62 span, not a span given by its bounds.
    g.bLimiterProfMoyennes = true;
    g.dProfLimiteMoyennes = 3.0;
    ASSERT_EQ(c.ComputeQce(&qcm, 4.0, &f, &lineaire, &g, true, false, 0.0, false, 0, 0), 0);
    EXPECT_NEAR(qcm, 2.0 + 1.0, 1e-12);
    ASSERT_EQ(c.ComputeQce(&qcm, 4.0, &f, &lineaire, &g, true, false, 0.0, true, 1.0, 7.0), 0);
    EXPECT_NEAR(qcm, 2.0 + 4.0, 1e-12);
    EXPECT_TRUE(messages.ShownIds().empty());

    // Bottom below the last point (10 m).
    EXPECT_EQ(c.ComputeQce(&qcm, 4.0, &f, &lineaire, &g, false, false, 0.0, true, 1.0, 10.5), 1);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{10147});
}

TEST(PenetroSteps, StrainInfluenceDiagramsAndFactors)
{
    CProjet projet;
    ScopedCurrentProject courant(projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 c;

    // 1970 diagram under B = 2 at D = 1: 0 at 1, 0.6 at 2, 0.3 at 3.5, 0 at 5, out of range beyond.
    C2Bm06 diagramme(Semelle(kCarre, 2.0, 0.0), 2.0);
    const double x[] = {0.5, 1.0, 1.5, 2.0, 3.5, 5.0, 5.5};
    const double iz[] = {0.0, 0.0, 0.3, 0.6, 0.3, 0.0, 0.0};
    const bool dedans[] = {false, true, true, true, true, true, false};
    for (int k = 0; k < 7; ++k) {
        bool in = !dedans[k];
        EXPECT_NEAR(diagramme.Evaluate(x[k], &in), iz[k], 1e-12);
        EXPECT_EQ(in, dedans[k]);
    }
    // Modified diagram: Iz0 0.1 at z0 = 1, Izp 0.6 at zp = 2, 0 at zb = 5, negative below.
    C2Bm06ameliore modifie(0.1, 0.6, 2.0, 1.0, 5.0);
    bool in = false;
    EXPECT_NEAR(modifie.Evaluate(1.5, &in), 0.35, 1e-12);
    EXPECT_NEAR(modifie.Evaluate(3.5, &in), 0.3, 1e-12);
    EXPECT_NEAR(modifie.Evaluate(6.5, &in), -0.3, 1e-12);

    // qc = 5 and code 0 every 0.5 m: E = 10, I = 0.6 x 4 / 2 / 10.
    CValPressio s;
    for (int k = 0; k <= 20; ++k)
        s.AddPoint3(0.5 * k, 5.0, 0.0, 0.0);
    CFondation f = Semelle(kCarre, 2.0, 2.0);
    double integrale = 0;
    ASSERT_EQ(c.ComputeSchmertmannSettlement(&integrale, 2.0, &s, &f), 0);
    EXPECT_NEAR(integrale, 0.12, 1e-12);

    // Diagram geometry by L/B: rectangle 4 (r + 8 = 12), square, strip.
    CDonneesGenerales g;
    struct Geometrie {
        int forme;
        double b, l, zp, zb, iz0;
    };
    const Geometrie geometries[] = {
        {kRectangle, 1.5, 6.0, 2.0, 5.0, 12.0 / 90.0},
        {kRectangle, 2.0, 2.0, 2.0, 5.0, 0.1},
        {kCarre, 2.0, 8.0, 2.0, 5.0, 0.1},
        {kFilante, 1.0, 0.0, 2.0, 5.0, 0.2},
        {kRectangle, 1.0, 12.0, 2.0, 5.0, 0.2},
    };
    for (const Geometrie& k : geometries) {
        f = Semelle(k.forme, k.b, k.l);
        double svp = 0, iz0 = 0, izp = 0, z0 = 0, zb = 0, zp = 0;
        ASSERT_EQ(c.ComputeSchmertmannSettlementModified(&integrale, k.b, k.l, &s, &f, &g, 0.0, 0.0, &svp, &iz0, &izp,
                                                         &z0, &zb, &zp),
                  0);
        EXPECT_NEAR(zp, k.zp, 1e-12);
        EXPECT_NEAR(zb, k.zb, 1e-12);
        EXPECT_NEAR(iz0, k.iz0, 1e-12);
        EXPECT_EQ(z0, 1.0);
        EXPECT_EQ(izp, 0.5); // no unit weights: sigma'vp = 0
    }

    // C1 and C1' at sigma'v0 = 20 kPa.
    const double q[] = {100.0, 30.0, 20.0, 10.0};
    const double c1[] = {0.875, 0.5, 0.5, 2.0};
    const double c1m[] = {0.875, 0.0, 0.0, 0.0};
    for (int k = 0; k < 4; ++k) {
        double v1 = -1, v2 = -1;
        c.ComputeSchmertmannC1(&v1, 0.02, q[k]);
        c.ComputeSchmertmannC1Modified(&v2, 0.02, q[k]);
        EXPECT_NEAR(v1, c1[k], 1e-12) << q[k];
        EXPECT_NEAR(v2, c1m[k], 1e-12) << q[k];
    }
    // q = sigma'v0 = 0 has no quotient: the limit values, not NaN.
    double v1 = -1, v2 = -1;
    c.ComputeSchmertmannC1(&v1, 0.0, 0.0);
    c.ComputeSchmertmannC1Modified(&v2, 0.0, 0.0);
    EXPECT_EQ(v1, 0.5);
    EXPECT_EQ(v2, 0.0);

    // C2 and C2' by time.
    const double t[] = {0.0, 1.0, 10.0, 0.05};
    const double c2[] = {1.0, 1.2, 1.4, 0.939794000867204};
    const double c2m[] = {1.2, 1.2, 1.4, 0.939794000867204};
    for (int k = 0; k < 4; ++k) {
        s.dValeurUniforme = t[k];
        double a = 0, b = 0;
        ASSERT_EQ(c.ComputeSchmertmannC2(&a, &s), 0);
        ASSERT_EQ(c.ComputeSchmertmannC2Modified(&b, &s), 0);
        EXPECT_NEAR(a, c2[k], 1e-12);
        EXPECT_NEAR(b, c2m[k], 1e-12);
    }

    // Fs by shape and L/B.
    struct Forme {
        int forme;
        double b, l, fs;
    };
    const Forme formes[] = {{kCarre, 2, 5, 1.25},     {kCercle, 2, 0, 1.25},   {kFilante, 2, 0, 1.75},
                            {kRectangle, 2, 11, 1.5}, {kRectangle, 1, 10, 1.75}, {kRectangle, 2, 1, 1.25},
                            {7, 2, 2, 1.0}};
    for (const Forme& k : formes) {
        f = Semelle(k.forme, k.b, k.l);
        double fs = 0;
        c.ComputeSchmertmannShapeFactor(&fs, &f, k.b, k.l);
        EXPECT_NEAR(fs, k.fs, 1e-12) << k.forme << " " << k.l;
    }
    EXPECT_TRUE(messages.ShownIds().empty());
}

TEST(PenetroSteps, RaftPassOnTheModifiedMethod)
{
    CProjet projet;
    ScopedCurrentProject courant(projet);
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use(messages);
    CCalculPenetroStatiqueF62 c;
    CDonneesGenerales g;
    CValPressio s;
    for (int k = 0; k <= 80; ++k)
        s.AddPoint3(0.5 * k, 5.0, 0.0, 0.0); // E = 10 MPa throughout
    s.dValeurUniforme = 1.0;                   // C2' = 1.2
    CFondation radier = Semelle(kCercle, 4.0, 0.0, 0.0, 0.0);
    radier.dPoissonRadier = 0.0;
    CFeuilleResultat r;
    r.dSigmaV0Base = 0.0;
    r.vQRefBiax = {100.0}; // C1' = 1
    // One pass on a circle of width b: default diagram 0.1 - 0.5 - 0 with its peak inserted as a node, so the
    // trapezoids on uniform E are exact: I' = ((0.1 + 0.5) / 2 x b/2 + 0.5 / 2 x 1.5 b) / 10 = 0.0525 b,
    // k = Fs / (C1' C2' I') = 1.25 / (1.2 x 0.0525 b). Each pass then loads b = 2 (h^3 Er / (3 k_prev))^0.25.
    // Iterated from k_prev = 1 on b = 4 (tests/working/cases_penetro_steps.py style, by hand in Python):
    // 19 passes, b = 10.0266023962888, k = 1.97887096003788 (fixed point: b^4 / 16 = 3750 / (3 k) = 63 b, so
    // b = 1008^(1/3) = 10.02660).
    int passes = 0;
    double precedent = 1.0;
    double k = 0;
    ASSERT_EQ(c.ComputeRaftStiffness(&r, &radier, passes, &s, &g, 30000.0, 0.5, precedent, &k), 0);
    EXPECT_EQ(passes, 19);
    EXPECT_NEAR(radier.dB, 10.026602396288787, 1e-9);
    EXPECT_NEAR(k, 1.978870960037882, 1e-12);
    EXPECT_EQ(r.vFacteurFormeSchmertmann, std::vector<double>{1.25});
    EXPECT_TRUE(messages.ShownIds().empty());

    // A pressure at the initial stress gives C1' = 0: no stiffness to start from.
    r.dSigmaV0Base = 0.1;
    passes = 0;
    precedent = 5.0;
    radier.dB = 4.0;
    EXPECT_EQ(c.ComputeRaftStiffness(&r, &radier, passes, &s, &g, 30000.0, 0.5, precedent, &k), 1);
    EXPECT_EQ(messages.ShownIds(), std::vector<int>{0});
}
