/*
 * Checks that a result record copies, assigns, resets and reads back its members correctly.
 * FilledRecord gives distinctive values to a broad sample of members, and ExpectFilledRecord
 * verifies the same values after a copy or an assignment, so the two must be changed together. The
 * drawing pipeline is the exception to deep copying: records share its address, and a reset leaves
 * it in place. The remaining tests cover the access to pile results by position, the path of the
 * contour picture and the resizing of the lateral results.
 */
#include "tarvane/model/FeuilleResultat.h"

#include "tarvane/model/ContourPicturePath.h"

#include <gtest/gtest.h>

#include <ctime>

// The pipeline type is defined by the drawing layer; a test only needs its address.
class CPipelineContour
{
public:
    // Incremented through a record's pointer to show that the pointer still reaches the test's own
    // object.
    int nRendus = 0;
};

namespace {

// One member of each kind and of each family of results.
CFeuilleResultat FilledRecord(CPipelineContour* pipeline)
{
    // Each value set here that ExpectFilledRecord reads must match it exactly. Members left out,
    // such as vvvProfilMomentNorme, stay empty, and the assignment test relies on that.
    CFeuilleResultat r;
    r.dPhiMax = 32.5;
    r.vQuPhiMax = {0.5, 0.6};
    r.nCasSolPointeTrad = 2;
    r.vCourbesRaideurRadier = {CCourbeRaideurRadier{0.3, {CPointRaideurRadier{10000, 5, 2, 1, 1, 3, 4}}}};
    r.vvTassementCartePressio = {{1.0, 2.0}, {3.0}};
    // The rows differ in length on purpose: the second group has a row of four and a row of one,
    // so a copy that assumed a regular table would show up at [1][1].
    r.vvvRaideursTete = {{{1, 2, 3, 4}}, {{5, 6, 7, 8}, {9}}};
    r.vvvnGroupeEntiers = {{{{1.5, 2.5}}}};
    r.vvnStatutPieu = {{1, 0}};
    r.vvbStatutPieu = {{true, false, true}};
    CResultatsGroupePieux g;
    g.vTorseursTete = {CTorseur(1, 2, 3, 4, 5, 6, true)};
    // A 6 x 6 matrix, checked later at its last corner [5][5].
    g.vvRaideurGroupe = std::vector<std::vector<double>>(6, std::vector<double>(6, 2.0));
    // Such a small value is compared exactly later, so a copy that rounded would fail.
    g.vDeplacementTete6 = {0.00000001};
    g.dDeplacementGroupe3 = -0.001;
    // The same group is stored twice and the second one is checked, so copying only the first
    // entry isn't enough.
    r.vResultatsGroupePieux = {g, g};
    // Must come before the indexed writes below: the first count makes room for blocX.vvMoment[1],
    // and the second gives blocDeplacementSol its single row.
    r.ResultatsLateraux.Resize(2, 1);
    r.ResultatsLateraux.blocX.vvMoment[1] = {10, 20};
    r.ResultatsLateraux.vvDeplacementNorme[0] = {0.01};
    CResultatsOedoRemblai node;
    node.dProfondeur = 3;
    node.vvTassementSecondairePre = {{0.1, 0.2}};
    r.vResultatsOedoRemblai = {node};
    r.nIndiceNoeudNappe = 4;
    r.vvvTassementCoucheCarteSur = {{{0.0, 0.01}}};
    r.vbTassementCalculeSondage = {true, false};
    r.dFcd = 20;
    r.nNbPages = 3;
    r.bResultatsAffiches = true;
    r.nOrigineX = 225;
    r.nOrigineY = -500;
    r.nDecalagePage = 1166;
    r.bExportImage = true;
    r.bOptionColonnes = true;
    r.dValeurLigne31362 = 1.25;
    r.vQRef = {150, 160};
    r.vnSoulevement = {0, 1};
    r.dEcSansColonnes = 8;
    r.vvModulesZones = {{-1, 5}};
    r.vKcSondage = {0.4};
    r.bOptionKc = true;
    r.dC2Schmertmann = 1.2;
    r.nCategorieSol = 3;
    r.dKpDTU = 1.1;
    r.dQAdmEluColonnes = 0.3;
    r.vIgammaEC7 = {0.9};
    // Curve 9 gets 40 points, and the check reads the last of them through GetCourbeFHWA(9, 39). A
    // curve has no points until it is filled, so the vector is assigned whole.
    r.adCourbesFHWA[9] = std::vector<double>(40, 7.0);
    // One call raises nNbPoints to 1 and puts the third argument, 5, in vValeur2; both are checked
    // after copying.
    r.ValPressioColonnes.AddPoint(1.0, 0.5, 5, 0, 0, 0, 0, false);
    r.dFsMenard = 2.4;
    r.adCourbeChargeTass[4][499] = 11.0;
    r.vRsCumuleFrottement = {0.1, 0.2};
    r.dValeurHautExtrapolee2 = 0.7;
    r.bModuleHautExtrapole = true;
    r.bTassementCalcule = true;
    r.rcGraphique = {10, 20, 300, 200};
    r.dGraphiqueYMax = 45;
    r.vRuptureCone = {1, 2, 3};
    r.dXi3Table = 1.4;
    r.dPortanceInclusion11 = 0.9;
    r.dTassementInclusion = 0.02;
    r.nDateCalcul = 1772700420;
    r.dGammaRd1Trac = 1.7;
    // The constructor argument is the number of curves, so this graph has two. The title and point
    // are set afterwards because this assignment replaces the whole graph.
    r.GraphiqueTassement = CGraphique(2);
    r.GraphiqueTassement.sTitre = "Tassement";
    r.GraphiqueTassement.nPoint1 = 4;
    r.GraphiqueProfil.vCourbes.resize(1);
    r.vGraphiquesProfilSondage = {CGraphique(1), CGraphique(3)};
    // Only the address is stored. The tests pass an object on their own stack, so a record must
    // not delete it.
    r.pPipelineContour = pipeline;
    r.sFichierContour = "/tmp/a.b_contour.tiff";
    r.dValeurParam1 = 2.5;
    r.dValeurParam2 = 4.0;
    r.vModulesZonesRemblai = {12, 13};
    return r;
}

// Compares a record with the values FilledRecord sets; the text in how names the operation under
// test, so a failure tells which copy went wrong. Sizes checked with ASSERT come before the
// indexing that depends on them. A failed ASSERT leaves only this helper, and the calling test
// goes on.
void ExpectFilledRecord(const CFeuilleResultat& r, CPipelineContour* pipeline, const char* how)
{
    EXPECT_EQ(r.dPhiMax, 32.5) << how;
    EXPECT_EQ(r.vQuPhiMax, (std::vector<double>{0.5, 0.6})) << how;
    EXPECT_EQ(r.nCasSolPointeTrad, 2) << how;
    ASSERT_EQ(r.vCourbesRaideurRadier.size(), 1u) << how;
    EXPECT_EQ(r.vCourbesRaideurRadier[0], (CCourbeRaideurRadier{0.3, {CPointRaideurRadier{10000, 5, 2, 1, 1, 3, 4}}})) << how;
    EXPECT_EQ(r.vvTassementCartePressio, (std::vector<std::vector<double>>{{1.0, 2.0}, {3.0}})) << how;
    EXPECT_EQ(r.vvvRaideursTete.size(), 2u) << how;
    EXPECT_EQ(r.vvvRaideursTete[1][1], std::vector<double>{9}) << how;
    // The innermost element is a pair of doubles, despite the integer prefix in the member's name.
    EXPECT_EQ(r.vvvnGroupeEntiers[0][0][0], std::make_pair(1.5, 2.5)) << how;
    EXPECT_EQ(r.vvnStatutPieu, (std::vector<std::vector<int>>{{1, 0}})) << how;
    EXPECT_EQ(r.vvbStatutPieu[0], (std::vector<bool>{true, false, true})) << how;
    ASSERT_EQ(r.vResultatsGroupePieux.size(), 2u) << how;
    EXPECT_EQ(r.vResultatsGroupePieux[1].vTorseursTete[0], CTorseur(1, 2, 3, 4, 5, 6, true)) << how;
    EXPECT_EQ(r.vResultatsGroupePieux[1].vvRaideurGroupe[5][5], 2.0) << how;
    EXPECT_EQ(r.vResultatsGroupePieux[1].vDeplacementTete6, std::vector<double>{0.00000001}) << how;
    EXPECT_EQ(r.vResultatsGroupePieux[1].dDeplacementGroupe3, -0.001) << how;
    EXPECT_EQ(r.ResultatsLateraux.blocX.vvMoment[1], (std::vector<double>{10, 20})) << how;
    EXPECT_EQ(r.ResultatsLateraux.vvDeplacementNorme[0], std::vector<double>{0.01}) << how;
    // One row comes from the second argument of Resize(2, 1), not from the first, which sizes the
    // other blocks.
    EXPECT_EQ(r.ResultatsLateraux.blocDeplacementSol.vvProfondeur.size(), 1u) << how;
    ASSERT_EQ(r.vResultatsOedoRemblai.size(), 1u) << how;
    EXPECT_EQ(r.vResultatsOedoRemblai[0].dProfondeur, 3.0) << how;
    EXPECT_EQ(r.vResultatsOedoRemblai[0].vvTassementSecondairePre[0][1], 0.2) << how;
    EXPECT_EQ(r.nIndiceNoeudNappe, 4) << how;
    EXPECT_EQ(r.vvvTassementCoucheCarteSur[0][0][1], 0.01) << how;
    EXPECT_EQ(r.vbTassementCalculeSondage, (std::vector<bool>{true, false})) << how;
    EXPECT_EQ(r.dFcd, 20.0) << how;
    EXPECT_EQ(r.nNbPages, 3) << how;
    // The flags are joined in one check, so a failure means that at least one of the four was
    // lost.
    EXPECT_TRUE(r.bResultatsAffiches && r.bExportImage && r.bOptionColonnes && r.bOptionKc) << how;
    EXPECT_EQ(r.nOrigineX, 225) << how;
    EXPECT_EQ(r.nOrigineY, -500) << how;
    EXPECT_EQ(r.nDecalagePage, 1166) << how;
    EXPECT_EQ(r.dValeurLigne31362, 1.25) << how;
    EXPECT_EQ(r.vQRef, (std::vector<double>{150, 160})) << how;
    EXPECT_EQ(r.vnSoulevement, (std::vector<int>{0, 1})) << how;
    EXPECT_EQ(r.dEcSansColonnes, 8.0) << how;
    EXPECT_EQ(r.vvModulesZones[0][0], -1.0) << how;
    EXPECT_EQ(r.vKcSondage, std::vector<double>{0.4}) << how;
    EXPECT_EQ(r.dC2Schmertmann, 1.2) << how;
    EXPECT_EQ(r.nCategorieSol, 3) << how;
    EXPECT_EQ(r.dKpDTU, 1.1) << how;
    EXPECT_EQ(r.dQAdmEluColonnes, 0.3) << how;
    EXPECT_EQ(r.vIgammaEC7, std::vector<double>{0.9}) << how;
    EXPECT_EQ(r.GetCourbeFHWA(9, 39), 7.0) << how;
    EXPECT_EQ(r.ValPressioColonnes.nNbPoints, 1) << how;
    EXPECT_EQ(r.ValPressioColonnes.vValeur2, std::vector<double>{5}) << how;
    EXPECT_EQ(r.dFsMenard, 2.4) << how;
    EXPECT_EQ(r.adCourbeChargeTass[4][499], 11.0) << how;
    EXPECT_EQ(r.vRsCumuleFrottement, (std::vector<double>{0.1, 0.2})) << how;
    EXPECT_EQ(r.dValeurHautExtrapolee2, 0.7) << how;
    EXPECT_TRUE(r.bModuleHautExtrapole && r.bTassementCalcule) << how;
    EXPECT_EQ(r.rcGraphique, (CRectangle{10, 20, 300, 200})) << how;
    EXPECT_EQ(r.dGraphiqueYMax, 45.0) << how;
    EXPECT_EQ(r.vRuptureCone, (std::vector<double>{1, 2, 3})) << how;
    EXPECT_EQ(r.dXi3Table, 1.4) << how;
    EXPECT_EQ(r.dPortanceInclusion11, 0.9) << how;
    EXPECT_EQ(r.dTassementInclusion, 0.02) << how;
    EXPECT_EQ(r.nDateCalcul, 1772700420) << how;
    EXPECT_EQ(r.dGammaRd1Trac, 1.7) << how;
    EXPECT_EQ(r.GraphiqueTassement.vCourbes.size(), 2u) << how;
    EXPECT_EQ(r.GraphiqueTassement.sTitre, "Tassement") << how;
    EXPECT_EQ(r.GraphiqueTassement.nPoint1, 4) << how;
    EXPECT_EQ(r.GraphiqueProfil.vCourbes.size(), 1u) << how;
    ASSERT_EQ(r.vGraphiquesProfilSondage.size(), 2u) << how;
    EXPECT_EQ(r.vGraphiquesProfilSondage[1].vCourbes.size(), 3u) << how;
    EXPECT_EQ(r.pPipelineContour, pipeline) << how << ": the pipeline is shared";
    EXPECT_EQ(r.sFichierContour, "/tmp/a.b_contour.tiff") << how;
    // 2.5 and 4.0 add up exactly in binary, so the sum can be compared without a tolerance.
    EXPECT_EQ(r.dValeurParam1 + r.dValeurParam2, 6.5) << how;
    EXPECT_EQ(r.vModulesZonesRemblai, (std::vector<double>{12, 13})) << how;
}

TEST(FeuilleResultat, NewRecordIsEmpty)
{
    const CFeuilleResultat r;
    // A record starts with one page, not zero, and ResetResults returns to the same count.
    EXPECT_EQ(r.nNbPages, 1);
    // The origin and the soil category are 0 here, whereas ResetResults centres the page and sets
    // the category to -1. A new record and a reset one are therefore not equal.
    EXPECT_EQ(r.nOrigineX + r.nOrigineY + r.nDecalagePage + r.nCategorieSol + r.nIndiceNoeudNappe, 0);
    // The date stays 0 until ResetResults stamps it with the current time.
    EXPECT_EQ(r.nDateCalcul, 0);
    EXPECT_EQ(r.dQc + r.dRbk + r.dTassementPieu + r.dPortanceInclusion01 + r.dValeurLigne31362, 0.0);
    EXPECT_FALSE(r.bResultatsAffiches || r.bExportImage || r.bTassementCalcule);
    EXPECT_TRUE(r.vQu.empty() && r.vvvProfilMomentNorme.empty() && r.vResultatsGroupePieux.empty());
    EXPECT_TRUE(r.ResultatsLateraux.vTorseurs.empty() && r.ResultatsLateraux.blocY.vvMoment.empty());
    EXPECT_EQ(r.pPipelineContour, nullptr);
    EXPECT_TRUE(r.adCourbesFHWA[0].empty()) << "the FHWA curves take room only when filled";
    EXPECT_EQ(r.adCourbeChargeTass[2][100], 0.0);
    // The point indices start at -1, since 0 would be a valid position in a list.
    EXPECT_EQ(r.GraphiqueTassement.nPoint1, -1);
    EXPECT_EQ(r.GraphiqueProfil.nPoint2, -1);
    EXPECT_TRUE(r.GraphiqueTassement.vCourbes.empty());
    EXPECT_EQ(r.ValPressioColonnes.nNbPoints, 0);
}

TEST(FeuilleResultat, CopyAndAssignmentCopyEveryMemberAndShareThePipeline)
{
    CPipelineContour pipeline;
    // The record is const, but that protects only the pointer it holds, so the pipeline's counter
    // can still be incremented through it below.
    const CFeuilleResultat a = FilledRecord(&pipeline);
    {
        // The inner scope destroys the copy before the original is used again, which would expose
        // a copy that deleted the pipeline.
        const CFeuilleResultat copied(a);
        ExpectFilledRecord(copied, &pipeline, "copy construction");
    }
    // Destroying the copy leaves the pipeline usable through the original.
    ++a.pPipelineContour->nRendus;
    EXPECT_EQ(pipeline.nRendus, 1);

    CFeuilleResultat assigned;
    // FilledRecord leaves this table empty, so the five entries put here must vanish. An
    // assignment that copied only tables with content, or that merged them, would leave them
    // behind.
    assigned.vvvProfilMomentNorme = std::vector<std::vector<std::vector<double>>>(5, {{1.0}});
    assigned = a;
    ExpectFilledRecord(assigned, &pipeline, "assignment");
    EXPECT_TRUE(assigned.vvvProfilMomentNorme.empty()) << "the destination takes exactly the source's tables";

    // A to a fresh B and back leaves A as it was.
    CFeuilleResultat round = FilledRecord(&pipeline);
    CFeuilleResultat fresh;
    fresh = round;
    // Writes the record back over itself by way of the second one, so a member lost in either
    // direction is caught by the check below.
    round = fresh;
    ExpectFilledRecord(round, &pipeline, "assigned back");
}

TEST(FeuilleResultat, ResetEmptiesEverythingButThePipeline)
{
    CPipelineContour pipeline;
    CFeuilleResultat r = FilledRecord(&pipeline);
    // The width is static, shared by all records, and has to be set before the reset, which
    // derives the page origin from it.
    CFeuilleResultat::SetViewWidth(1200);
    // The clock is read on both sides of the reset because the exact second can't be known; the
    // stamp must lie between the two readings, ends included.
    const auto before = static_cast<std::int64_t>(std::time(nullptr));
    r.ResetResults();
    const auto after = static_cast<std::int64_t>(std::time(nullptr));

    EXPECT_EQ(r.nNbPages, 1);
    EXPECT_EQ(r.nOrigineX, 225) << "1200 / 2 - 375: the page centred";
    EXPECT_EQ(r.nOrigineY, 10);
    EXPECT_GE(r.nDateCalcul, before);
    EXPECT_LE(r.nDateCalcul, after);
    // Filled with 3 and reset to -1, not to the 0 of a new record.
    EXPECT_EQ(r.nCategorieSol, -1);
    // The address survives the reset, so the same pipeline can go on being used with the record.
    EXPECT_EQ(r.pPipelineContour, &pipeline);
    EXPECT_FALSE(r.bResultatsAffiches || r.bExportImage || r.bOptionKc || r.bModuleHautExtrapole);
    // The filled values were 1166, 4 and 2, so a sum of 0 shows that they were cleared.
    EXPECT_EQ(r.nDecalagePage + r.nIndiceNoeudNappe + r.nCasSolPointeTrad, 0);
    EXPECT_EQ(r.dPhiMax + r.dFcd + r.dFsMenard + r.dXi3Table + r.dValeurParam1 + r.dEcSansColonnes, 0.0);
    EXPECT_TRUE(r.vQRef.empty() && r.vvTassementCartePressio.empty() && r.vvvRaideursTete.empty());
    EXPECT_TRUE(r.vResultatsGroupePieux.empty() && r.vResultatsOedoRemblai.empty() && r.vCourbesRaideurRadier.empty());
    EXPECT_TRUE(r.ResultatsLateraux.vTorseurs.empty() && r.ResultatsLateraux.blocX.vvMoment.empty());
    // The curve is emptied, not filled with 40 zeros; the charge table below instead keeps its
    // size and has its values set to 0.
    EXPECT_TRUE(r.adCourbesFHWA[9].empty());
    EXPECT_EQ(r.adCourbeChargeTass[4][499], 0.0);
    EXPECT_EQ(r.ValPressioColonnes.nNbPoints, 0);
    EXPECT_TRUE(r.sFichierContour.empty());
    EXPECT_EQ(r.rcGraphique, CRectangle{});
    EXPECT_TRUE(r.GraphiqueTassement.vCourbes.empty() && r.GraphiqueProfil.vCourbes.empty());
    // Clearing a graph must bring its points back to -1; nPoint1 was 4 before the reset.
    EXPECT_EQ(r.GraphiqueTassement.nPoint1, -1);
    EXPECT_EQ(r.GraphiqueTassement.nPoint2, -1);
    EXPECT_TRUE(r.vGraphiquesProfilSondage.empty());
    // Put to 0 so that the 1200 set above doesn't carry over to later tests through the static
    // width.
    CFeuilleResultat::SetViewWidth(0);
}

// The 25 Fascicule 62 / DTU 13.2 values are read by position over the members from Qsu to the last
// traction load, in declared order; the five compression-load flags take position 15. The readers pin
// the positions: the series pairs the allowable load at 5 + k with the applied load at 10 + k
// (compression) and the allowable traction at 16 + k with the load at 20 + k or 21 + k (no seismic
// traction allowable), and takes position 4 for the third DTU 13.2 curve, which can only be Qu.
TEST(FeuilleResultat, PileResultsByIndex)
{
    CFeuilleResultat r;
    r.dQc = 101;    // read at no position (distinct values throughout, to catch any swap)
    r.dQpu = 102;   // read at no position
    // Set to true so that position 15 would give something other than 0 if it read the flags.
    r.bChargeEluFondMax = r.bChargeElsQpMax = true;
    // A row holds a position, a pointer to the member expected there and a value, so one table
    // drives both the writing and the reading.
    struct Slot { int index; double CFeuilleResultat::*member; double value; };
    // The table has 24 rows for positions 0 to 24, because 15 belongs to the flags. Adding or
    // moving a position changes the numbers that callers rely on.
    const Slot slots[] = {
        {0, &CFeuilleResultat::dQsu, 1.5},           {1, &CFeuilleResultat::dQtu, 1.45},
        {2, &CFeuilleResultat::dQtc, 1.05},          {3, &CFeuilleResultat::dEncastrementPorteur, 2.0},
        {4, &CFeuilleResultat::dQu, 2.7},            {5, &CFeuilleResultat::dQadmEluFond, 1.93},
        {6, &CFeuilleResultat::dQadmEluAcc, 2.25},   {7, &CFeuilleResultat::dQadmEluSism, 2.1},
        {8, &CFeuilleResultat::dQadmElsRare, 1.7},   {9, &CFeuilleResultat::dQadmElsQp, 1.3},
        {10, &CFeuilleResultat::dChargeEluFondMax, 1.6}, {11, &CFeuilleResultat::dChargeEluAccMax, 1.9},
        {12, &CFeuilleResultat::dChargeEluSismMax, 1.8}, {13, &CFeuilleResultat::dChargeElsRareMax, 1.2},
        {14, &CFeuilleResultat::dChargeElsQpMax, 1.0},   {16, &CFeuilleResultat::dQadmTracEluFond, -1.07},
        {17, &CFeuilleResultat::dQadmTracEluAcc, -1.25}, {18, &CFeuilleResultat::dQadmTracElsRare, -0.95},
        {19, &CFeuilleResultat::dQadmTracElsQp, -0.7},   {20, &CFeuilleResultat::dChargeEluFondMin, -0.5},
        {21, &CFeuilleResultat::dChargeEluAccMin, -0.6}, {22, &CFeuilleResultat::dChargeEluSismMin, -0.65},
        {23, &CFeuilleResultat::dChargeElsRareMin, -0.4}, {24, &CFeuilleResultat::dChargeElsQpMin, -0.3},
    };
    // All members are written before the first one is read; with distinct values, two swapped
    // positions then both fail.
    for (const Slot& s : slots)
        r.*s.member = s.value;
    for (const Slot& s : slots)
        EXPECT_EQ(r.GetPileResult(s.index), s.value) << s.index;
    EXPECT_EQ(r.GetPileResult(15), 0.0) << "the flags' position";
    // Positions outside 0 to 24, negative ones included, give 0 rather than an error, so a 0 may
    // also be a genuine result.
    EXPECT_EQ(r.GetPileResult(25), 0.0);
    EXPECT_EQ(r.GetPileResult(-1), 0.0);

    // Numbers the 13 members from 1 in list order, which must be the order of the positions:
    // dRtkModele is fourth, gets 4 and is read at position 3.
    double v = 1.0;
    for (double* m : {&r.dRcdEluFond, &r.dRcdEluAcc, &r.dRcdEluSism, &r.dRtkModele, &r.dRtdEluFond, &r.dRtdEluAcc,
                      &r.dRtdEluSism, &r.dRccrk, &r.dRtcrk, &r.dRccrdCar, &r.dRccrdQp, &r.dRtcrdCar, &r.dRtcrdQp})
        *m = v++;
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(r.GetPileResultNF(i), i + 1.0) << i;
    // The last valid position is 12, and the one after it gives 0.
    EXPECT_EQ(r.GetPileResultNF(13), 0.0);
    // The curve exists but has no points, so the reader must check the point index as well as the
    // curve index.
    EXPECT_EQ(r.GetCourbeFHWA(0, 0), 0.0) << "not filled";
    // One past curve 9, the highest one filled in these tests; it also gives 0.
    EXPECT_EQ(r.GetCourbeFHWA(10, 0), 0.0);
}

TEST(FeuilleResultat, ContourPicturePath)
{
    struct Case { const char* project; const char* picture; const char* why; };
    // The second argument is the folder used when the project path has no extension. In the third
    // row the only dot comes before the last slash, so it belongs to the folder "v1.2", and the
    // picture goes to /data instead of beside the project.
    const Case cases[] = {
        {"/home/u/remblai.tvx", "/home/u/remblai_contour.tiff", "extension replaced"},
        {"/home/u/a.b.tvx", "/home/u/a.b_contour.tiff", "two dots: up to the last one"},
        {"/home/u/v1.2/remblai", "/data/contour.tiff", "a dot in a folder is no extension"},
        {"", "/data/contour.tiff", "project never saved"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ContourPicturePath(c.project, "/data"), std::filesystem::path(c.picture)) << c.why;
}

TEST(ResultatsLateraux, ResizeKeepsFirstEntriesAndClearEmpties)
{
    CResultatsLateraux l;
    // The first count sizes the torsors, blocX, blocY and vValeurs3; the second sizes
    // blocDeplacementSol alone, which therefore stays empty here.
    l.Resize(2, 0);
    EXPECT_EQ(l.vTorseurs, std::vector<CTorseur>(2));
    EXPECT_EQ(l.blocX.vvProfondeur.size(), 2u);
    EXPECT_EQ(l.blocY.vnIndicateur, (std::vector<int>{0, 0}));
    // Resizing creates the outer entries only; each row has no values until it is filled.
    EXPECT_TRUE(l.blocX.vvProfondeur[1].empty());
    EXPECT_TRUE(l.blocDeplacementSol.vvMoment.empty());
    EXPECT_EQ(l.vValeurs3.size(), 2u);

    // Gives the first entries recognisable values, so the next resize can show that it keeps them.
    l.vTorseurs[0] = CTorseur(1, 0, 0, 0, 0, 0);
    l.blocX.vvMoment[0] = {5.0};
    // The two counts move independently: the first family shrinks from 2 to 1 and keeps entry 0,
    // while the second grows from 0 to 3.
    l.Resize(1, 3);
    EXPECT_EQ(l.vTorseurs, std::vector<CTorseur>{CTorseur(1, 0, 0, 0, 0, 0)});
    EXPECT_EQ(l.blocX.vvMoment, std::vector<std::vector<double>>{{5.0}});
    EXPECT_EQ(l.blocDeplacementSol.vvPressionUltime.size(), 3u);
    EXPECT_EQ(l.blocDeplacementSol.vCouples.size(), 3u);

    // The copy is compared before Clear, while the vectors still have content.
    const CResultatsLateraux copy = l;
    EXPECT_EQ(copy, l);
    // Clear must undo both counts, since the result is compared as a whole with a newly built
    // object.
    l.Clear();
    EXPECT_EQ(l, CResultatsLateraux());
}

} // namespace
