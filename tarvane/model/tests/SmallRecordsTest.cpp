/*
 * Checks the defaults, Init and copies of small data records, then the calculations that some of
 * them carry. The copy tests give the fields recognisable values and compare sums or joined
 * strings, so a field that was not copied changes the total. The column tests look up a diameter
 * by depth, the soil displacement tests generate a profile and interpolate in it, and the
 * probabilistic store tests resize lists kept per sounding and per point. Expected numbers are
 * worked by hand from the formulas quoted above the tests.
 */
#include "tarvane/model/Cartouche.h"
#include "tarvane/model/CasDeplacementSol.h"
#include "tarvane/model/ChargeColBal.h"
#include "tarvane/model/ChoixFeuilleAffichage.h"
#include "tarvane/model/ColonneBallastees.h"
#include "tarvane/model/LoiProba.h"
#include "tarvane/model/SolColonneBalastee.h"
#include "tarvane/model/StockApprProba.h"
#include "tarvane/model/TextTable.h"
#include "tarvane/model/ValPressio.h"

#include <gtest/gtest.h>

namespace {

TEST(SmallRecords, DefaultsInitAndCopies)
{
    CCartouche c;
    EXPECT_EQ(c.sTypeFigure, "FIGURE");
    c.sTitreCalcul = "Pont";
    c.sCommentaire1 = "a";
    c.sCommentaire2 = "b";
    c.sCommentaire3 = "c";
    c.sReferenceAffaire = "A12";
    c.sTypeFigure = "PLANCHE";
    c.sInitiales = "JD";
    c.sNumeroFigure = "3";
    CCartouche c2;
    c2 = c;
    // Joining the eight texts checks them at once: a missing field shortens the string and two
    // swapped ones change its order.
    EXPECT_EQ(c2.sTitreCalcul + c2.sCommentaire1 + c2.sCommentaire2 + c2.sCommentaire3 + c2.sReferenceAffaire +
                  c2.sTypeFigure + c2.sInitiales + c2.sNumeroFigure,
              "PontabcA12PLANCHEJD3");
    c2.Init();
    // Init empties the texts, but sTypeFigure goes back to FIGURE, not to an empty string.
    EXPECT_EQ(c2.sTitreCalcul + c2.sReferenceAffaire + c2.sInitiales + c2.sNumeroFigure, "");
    EXPECT_EQ(c2.sTypeFigure, "FIGURE");

    CChargeColBal load;
    load.dCharge = 120;
    EXPECT_EQ(CChargeColBal(load).dCharge, 120.0);
    load.Init();
    EXPECT_EQ(load.dCharge, 0.0);

    CChoixFeuilleAffichage choice;
    EXPECT_FALSE(choice.bDefini);
    EXPECT_TRUE(choice.bToutesFeuilles && choice.bToutesParam1);
    EXPECT_EQ(choice.bToutesParam2, 1);
    // MarkDefined is what raises bDefini; the copy must carry the flag and Init must lower it
    // again.
    choice.MarkDefined();
    choice.bToutesFeuilles = false;
    choice.sValeursParam1 = "13.4 ; 12.5";
    choice.bToutesParam2 = 0;
    choice.sValeursParam2 = "2";
    CChoixFeuilleAffichage choice2(choice);
    EXPECT_TRUE(choice2.bDefini);
    EXPECT_FALSE(choice2.bToutesFeuilles);
    // The final 2 is the whole of sValeursParam2 joined to 12.5, not a digit of the first list.
    EXPECT_EQ(choice2.sValeursParam1 + choice2.sValeursParam2, "13.4 ; 12.52");
    EXPECT_EQ(choice2.bToutesParam2, 0);
    choice2.Init();
    EXPECT_FALSE(choice2.bDefini);
    EXPECT_TRUE(choice2.sValeursParam1.empty());

    CSolColonneBalastee soil;
    soil.dValeurSol1 = 1;
    soil.dValeurSol7 = 7;
    soil.dValeurSol13 = 13;
    CSolColonneBalastee soil2;
    soil2 = soil;
    // 1 + 7 + 13 = 21, with the first, a middle and the last of the values.
    EXPECT_DOUBLE_EQ(soil2.dValeurSol1 + soil2.dValeurSol7 + soil2.dValeurSol13, 21.0);
    soil2.Init();
    EXPECT_EQ(soil2.dValeurSol13, 0.0);

    CLoiProba law;
    law.vIntervalles = {{1, 2}, {2, 3}};
    law.dCoefVariation = 0.1;
    law.dEcartType = 0.2;
    law.dMoyenne = 2;
    law.nNbIntervalles = 2;
    CLoiProba law2;
    law2 = law;
    EXPECT_EQ(law2, law);
}

TEST(ColonneBallastees, DefaultsCopyAndInit)
{
    CColonneBallastees c;
    EXPECT_EQ(c.dModuleOedometrique, 90.0);
    EXPECT_EQ(c.dAngleFrottement, 38.0);
    EXPECT_EQ(c.dCoefPoisson, 0.33333);
    EXPECT_EQ(c.dPoidsVolumique, 21.0);
    EXPECT_EQ(c.nNbColonnes, 1);
    EXPECT_EQ(c.nTypeSol, 4);
    EXPECT_TRUE(c.bDiametreConstant);
    EXPECT_FALSE(c.bSousSemelle);

    c.dLongueur = 8;
    c.dProfondeurSubstratum = 12;
    c.dEncastrementFondation = 0.5;
    c.dProfondeurTF = 1;
    c.dDiametre = 0.8;
    c.nTypeImplantation = 2;
    c.dTailleMaille = 2.5;
    c.bDiametreConstant = false;
    c.dPlEtoile = 1.2;
    c.dCoefRheologique = 0.5;
    c.dLongueurFondation = 10;
    c.dLargeurFondation = 3;
    c.nNbColonnes = 6;
    c.bSousSemelle = true;
    c.nTypeSol = 1;
    c.rcCroquis = {5, 6, 7, 8};
    CColonneBallastees d;
    d = c;
    // 8 + 12 + 0.5 + 1 = 21.5; the sums below work the same way: 0.8 + 2.5 + 1.2 + 0.5 = 5, 10 + 3
    // = 13 and 2 + 6 + 1 = 9.
    EXPECT_DOUBLE_EQ(d.dLongueur + d.dProfondeurSubstratum + d.dEncastrementFondation + d.dProfondeurTF, 21.5);
    EXPECT_DOUBLE_EQ(d.dDiametre + d.dTailleMaille + d.dPlEtoile + d.dCoefRheologique, 5.0);
    EXPECT_DOUBLE_EQ(d.dLongueurFondation + d.dLargeurFondation, 13.0);
    EXPECT_DOUBLE_EQ(d.nTypeImplantation + d.nNbColonnes + d.nTypeSol, 9);
    EXPECT_TRUE(d.bSousSemelle && !d.bDiametreConstant);
    EXPECT_EQ(d.rcCroquis, (CRectangle{5, 6, 7, 8}));
    // Init is not the same as assigning a new object: lengths and counts return to their defaults,
    // while rcCroquis survives.
    d.Init();
    EXPECT_EQ(d.dLongueur, 0.0);
    EXPECT_EQ(d.nNbColonnes, 1);
    EXPECT_EQ(d.rcCroquis, (CRectangle{5, 6, 7, 8})) << "Init keeps the sketch rectangle";
}

// E = (1 - 2 nu)(1 + nu) Eoed / (1 - nu) = 0.33334 x 1.33333 x 90 / 0.66667 = 60.00074999325004 MPa.
TEST(ColonneBallastees, YoungModulusAndDiameterAtDepth)
{
    CColonneBallastees c;
    EXPECT_NEAR(c.GetYoungModulus(), 60.00074999325004, 1e-9);

    c.dProfondeurTF = 1.0;
    c.dEncastrementFondation = 0.5; // top of the columns at 1.5 m
    c.dLongueur = 6.0;              // bottom at 7.5 m
    c.dDiametre = 0.8;
    CValPressio profile;
    // The diameter travels as value 5 of the points, the sixth argument counting the depth. The
    // profile covers 1 m to 9 m, wider than the column itself, so a varying diameter is read
    // between these two points.
    profile.AddPoint(1.0, 0, 0, 0, 0, 0.6, 0, false);
    profile.AddPoint(9.0, 0, 0, 0, 0, 1.0, 0, false);

    // Outside the column the diameter is 0, with a small tolerance at the ends. At the top, 5e-6 m
    // is still accepted and 2e-5 m is not, so a depth that rounding puts just outside still counts
    // as inside.
    struct Case { double z; bool constant; double diameter; const char* why; };
    const Case cases[] = {
        {1.5, true, 0.8, "at the top"},
        {1.5 - 2e-5, true, 0.0, "just above the top, beyond the tolerance"},
        {1.5 - 5e-6, true, 0.8, "within the tolerance"},
        {7.5 + 5e-6, true, 0.8, "bottom within the tolerance"},
        {7.6, true, 0.0, "below the column"},
        {5.0, false, 0.8, "varying: column 5 interpolated, 0.6 + 0.4 x 4/8"},
    };
    for (const Case& cs : cases) {
        // The same column object serves all the cases, so the flag is set anew each time.
        c.bDiametreConstant = cs.constant;
        EXPECT_NEAR(c.GetDiameterAtDepth(cs.z, profile), cs.diameter, 1e-12) << cs.why;
    }
}

// g max = (s(t) - s(0)) G = (5 - 1) 0.5 = 2 cm; curve 0 gives (1.83 u^3 - 4.69 u^2 + 2.13 u + 0.73) g max.
// Before the embankment: theta = atan2(4, 3), sin = 0.8, F = 5.1416 x 30 / (4 x 20) = 1.9280972450961724,
// k = 4.85 / F - 1.15 = 1.3654332917259495, g max = 2 + (8 - 1.64/0.8)/7 x 10 x k = 13.60618297967057;
// curve 1 gives (1.5 u - 2 u^3 + 0.5) g max.
TEST(CasDeplacementSol, GenerateProfile)
{
    CCasDeplacementSol c;
    c.dEpaisseurCompressible = 10;
    c.dPas = 2;
    c.dTassementFinal = 5;
    c.dTassementInitial = 1;
    c.dCoefInfluence = 0.5;
    // The calculation after the embankment needs no height, unit weight, cohesion or pile
    // position, so they are left unset here. nCourbe is not set either: the expected values are
    // those of curve 0.
    c.bFondationApresRemblai = true;
    ASSERT_TRUE(c.GenerateProfile());
    // u is the depth over D: at 2 m, u = 0.2 gives 0.98304 x 2 = 1.96608. Depth 8 is absent
    // because a step from it would reach D itself, and the profile closes with a displacement of 0
    // at 10.
    const double after[][2] = {{0, 1.46}, {2, 1.96608}, {4, 1.89744}, {6, 1.42976}, {10, 0}};
    ASSERT_EQ(c.vPoints.size(), 5u);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(c.vPoints[i].first, after[i][0]);
        EXPECT_NEAR(c.vPoints[i].second, after[i][1], 1e-12) << i;
    }

    c.bFondationApresRemblai = false;
    c.nCourbe = 1;
    c.dHauteurRemblai = 4;
    c.dPoidsVolumiqueRemblai = 20;
    c.dCohesion = 30;
    c.dPositionPieu = 3;
    ASSERT_TRUE(c.GenerateProfile());
    // With g max = 13.606, depth 0 gives 0.5 g max = 6.803 and depth 6 gives (0.9 - 0.432 + 0.5) g
    // max = 13.171.
    const double before[] = {6.803091489835285, 10.667247456061729, 13.225209856239797, 13.170785124321112, 0.0};
    ASSERT_EQ(c.vPoints.size(), 5u);
    for (int i = 0; i < 5; ++i)
        EXPECT_NEAR(c.vPoints[i].second, before[i], 1e-9) << i;

    const auto kept = c.vPoints;
    // A zero step counts as nothing to do: the call returns true and leaves the points alone. A
    // caller cannot tell from the return value that no profile was made.
    c.dPas = 0;
    EXPECT_TRUE(c.GenerateProfile());
    EXPECT_EQ(c.vPoints, kept) << "no step: unchanged";
    c.dPas = 2;
    // Without cohesion F is 0 and k = 4.85 / F has no value. The call must fail before it touches
    // vPoints, so that the previous profile survives.
    c.dCohesion = 0;
    EXPECT_FALSE(c.GenerateProfile()) << "stability number undefined";
    EXPECT_EQ(c.vPoints, kept);
    c.dCohesion = 30;
    // Here the height is a factor of the divisor of F, so F itself cannot be formed.
    c.dHauteurRemblai = 0;
    EXPECT_FALSE(c.GenerateProfile()) << "no embankment height";

    // The height is still 0, which no longer matters: only the calculation before the embankment
    // divides by it.
    c.bFondationApresRemblai = true;
    c.dEpaisseurCompressible = 1.5;
    ASSERT_TRUE(c.GenerateProfile());
    ASSERT_EQ(c.vPoints.size(), 1u) << "D not above the step: only (D, 0)";
    EXPECT_EQ(c.vPoints[0], std::make_pair(1.5, 0.0));
}

// The depths of the profile are 0, h, 2h ... while a whole step is left above D, counted in whole
// steps: 0.9 by 0.3 stops at 0.3 as 10 by 2 stops at 6 (2 x 0.3 + 0.3 added up falls below 0.9 and took
// 0.6 too); 4.4 by 0.1 stops at 4.2 (43 depths), each as typed (3 x 0.1 is 0.30000000000000004).
TEST(CasDeplacementSol, GenerateProfileCountsWholeSteps)
{
    // inner counts the depths before the closing point at D, so the profile has inner + 1 points.
    // For 1.0 by 0.3, depth 0.6 is kept since 0.6 + 0.3 stays below 1.0, and 0.9 is not: inner is
    // 3.
    struct Case {
        double d, h;
        std::size_t inner;
        double last, fourth; // fourth: -1 for a profile of fewer depths
    };
    const Case cases[] = {
        {0.9, 0.3, 2, 0.3, -1.0}, {4.4, 0.1, 43, 4.2, 0.3}, {2.1, 0.3, 6, 1.5, 0.9}, {1.0, 0.3, 3, 0.6, -1.0},
    };
    for (const Case& k : cases) {
        CCasDeplacementSol c;
        c.dEpaisseurCompressible = k.d;
        c.dPas = k.h;
        c.dTassementFinal = 5;
        c.dTassementInitial = 1;
        c.dCoefInfluence = 0.5;
        c.bFondationApresRemblai = true;
        ASSERT_TRUE(c.GenerateProfile());
        ASSERT_EQ(c.vPoints.size(), k.inner + 1) << k.d << " by " << k.h;
        // Compared exactly, with no tolerance: a depth carrying the residue of a binary product,
        // such as 0.30000000000000004, would fail.
        EXPECT_EQ(c.vPoints[k.inner - 1].first, k.last) << k.d << " by " << k.h;
        EXPECT_EQ(c.vPoints.back(), std::make_pair(k.d, 0.0));
        // Index 3 is an inner depth only when there are at least four of them; for 1.0 by 0.3 it
        // is already the closing point.
        if (k.fourth >= 0.0) {
            EXPECT_EQ(c.vPoints[3].first, k.fourth) << k.d << " by " << k.h << ": as typed";
        }
    }
}

TEST(CasDeplacementSol, DisplacementAtDepthAndCopy)
{
    CCasDeplacementSol c;
    EXPECT_EQ(c.GetDisplacementAtDepth(1.0), 0.0) << "empty profile";
    c.vPoints = {{4, 1.0}, {0, 3.0}, {2, 2.0}, {6, 1.0}};
    // The points are given out of order. Once sorted they read 3 at 0, 2 at 2, 1 at 4 and 1 at 6,
    // and the cases follow that order: at depth 1, halfway from 3 to 2, the result is 2.5.
    c.SortByDepth();
    struct Case { double z, g; const char* why; };
    const Case cases[] = {
        {-0.1, 0.0, "above the profile"}, {0.0, 3.0, "first point"}, {1.0, 2.5, "interpolated"},
        {2.0, 2.0, "on an inner point"}, {5.0, 1.0, "equal ends"}, {6.0, 1.0, "on the last point"},
        {6.5, 0.0, "below the profile"},
    };
    // Depths outside the profile give 0, not the value of the nearest end, while both end points
    // belong to it.
    for (const Case& cs : cases)
        EXPECT_DOUBLE_EQ(c.GetDisplacementAtDepth(cs.z), cs.g) << cs.why;

    c.dEpaisseurCompressible = 1;
    c.dCohesion = 2;
    c.dHauteurRemblai = 3;
    c.dPoidsVolumiqueRemblai = 4;
    c.dPositionPieu = 5;
    c.dTassementInitial = 6;
    c.dTassementFinal = 7;
    c.dCoefInfluence = 8;
    c.dPas = 9;
    c.bFondationApresRemblai = true;
    c.nCourbe = 1;
    c.torseurTete = CTorseur(1, 2, 3, 4, 5, 6, true);
    c.sNom = "Cas 1";
    c.bSecondPalier = true;
    c.nDuree = 2;
    c.nAxe = 1;
    c.nEtatLimite = 3;
    CCasDeplacementSol d;
    d = c;
    EXPECT_EQ(d.vPoints, c.vPoints);
    // The nine values are 1 to 9, whose sum is 45; one left at 0 lowers it. The integers below
    // give 1 + 2 + 1 + 3 = 7.
    EXPECT_EQ(d.dEpaisseurCompressible + d.dCohesion + d.dHauteurRemblai + d.dPoidsVolumiqueRemblai + d.dPositionPieu +
                  d.dTassementInitial + d.dTassementFinal + d.dCoefInfluence + d.dPas,
              45.0);
    EXPECT_TRUE(d.bFondationApresRemblai && d.bSecondPalier);
    EXPECT_EQ(d.torseurTete, CTorseur(1, 2, 3, 4, 5, 6, true));
    EXPECT_EQ(d.sNom, "Cas 1");
    EXPECT_DOUBLE_EQ(d.nCourbe + d.nDuree + d.nAxe + d.nEtatLimite, 7);
}

TEST(StockApprProba, InitResizeAndCopy)
{
    CStockApprProba s;
    // A new store already has one sounding entry in each table, so entry 0 can be written without
    // a Resize.
    for (const auto& table : s.vvTables)
        EXPECT_EQ(table.size(), 1u);
    EXPECT_EQ(s.vValeurs1, std::vector<double>{0.0});
    EXPECT_EQ(s.vValeurs7, std::vector<double>{0.0});
    EXPECT_TRUE(s.vValeurs3.empty()) << "the stone-column per-point values start empty";
    EXPECT_EQ(s.nLoiSortie, 1);
    EXPECT_FALSE(s.bActif);

    s.vvTables[CStockApprProba::TAB_IR_NU][0] = {5.0, 6.0};
    s.vValeurs2[0] = 3.0;
    // Growing to three soundings keeps what entry 0 held. The tables gain empty point lists, while
    // the plain value lists are padded with 0.0; vValeurs3, empty until now, becomes three zeros.
    s.Resize(3);
    EXPECT_EQ(s.vvTables[CStockApprProba::TAB_IR_NU].size(), 3u);
    EXPECT_EQ(s.vvTables[CStockApprProba::TAB_IR_NU][0], (std::vector<double>{5.0, 6.0})) << "kept";
    EXPECT_TRUE(s.vvTables[CStockApprProba::TAB_IR_NU][2].empty()) << "new entries empty";
    EXPECT_EQ(s.vValeurs2, (std::vector<double>{3.0, 0.0, 0.0}));
    EXPECT_EQ(s.vValeurs3, (std::vector<double>{0.0, 0.0, 0.0}));

    // The arguments are the table, the sounding and the number of points: only the list of the
    // second sounding is sized here, and its new entries are 0.0.
    s.ResizePointList(CStockApprProba::TAB_PRESSIO_PL, 1, 4);
    EXPECT_EQ(s.vvTables[CStockApprProba::TAB_PRESSIO_PL][1], std::vector<double>(4, 0.0));
    s.vvTables[CStockApprProba::TAB_PRESSIO_PL][1] = {1, 2, 3, 4};
    // The last argument is a point index from 0, so removing 1 takes out the value 2 and closes
    // the gap. The lists stay in step with the sounding's points this way.
    s.RemovePointEntry(CStockApprProba::TAB_PRESSIO_PL, 1, 1);
    EXPECT_EQ(s.vvTables[CStockApprProba::TAB_PRESSIO_PL][1], (std::vector<double>{1, 3, 4}));
    // Sounding 7 is past the three entries made above. Neither of these two calls has an
    // expectation of its own: they have to return for the test to go on.
    s.RemovePointEntry(CStockApprProba::TAB_PRESSIO_PL, 7, 0);
    s.ResizePointList(22, 0, 3);

    s.dEcartTypeColonne = {1, 2, 3, 4, 5};
    s.dValeurCibleTassement = 2.5;
    s.dValeurCibleCapacite = 0.3;
    s.nLoiSortie = 2;
    s.nCalculTassement = 3;
    s.nCalculCapacite = 1;
    s.bActif = true;
    s.nIndiceSondage = 2;
    CStockApprProba t;
    t = s;
    EXPECT_EQ(t.vvTables, s.vvTables);
    EXPECT_EQ(t.vValeurs2, s.vValeurs2);
    EXPECT_EQ(t.dEcartTypeColonne, s.dEcartTypeColonne);
    EXPECT_DOUBLE_EQ(t.dValeurCibleTassement + t.dValeurCibleCapacite, 2.8);
    // 2 + 3 + 1 + 2 = 8.
    EXPECT_DOUBLE_EQ(t.nLoiSortie + t.nCalculTassement + t.nCalculCapacite + t.nIndiceSondage, 8);
    EXPECT_TRUE(t.bActif);

    // Init also undoes the sizes: from three soundings back to one empty entry, with vValeurs3
    // empty again as after construction.
    t.Init();
    EXPECT_EQ(t.vvTables[CStockApprProba::TAB_PRESSIO_PL].size(), 1u);
    EXPECT_TRUE(t.vvTables[CStockApprProba::TAB_PRESSIO_PL][0].empty());
    EXPECT_TRUE(t.vValeurs3.empty());
    EXPECT_EQ(t.nIndiceSondage, 0);
    EXPECT_EQ(t.dEcartTypeColonne[4], 0.0);
}

} // namespace
