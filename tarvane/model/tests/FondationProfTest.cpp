/*
 * Pins down how a pile turns its stored data into section values, moduli, type codes and labels,
 * and how the rigid inclusion built on it copies, resets and derives its area ratio. Lookups take
 * depths below the ground, while pile type intervals start at depths below the head, which lies at
 * dProfBase minus dLongueur, so both must be set before such a lookup. Section formulas store
 * their results in the pile, and the depth lookups read those stored values. FilledPile and
 * ExpectFilledPile are a pair shared by the pile and inclusion copy tests: a value changed in one
 * must change in the other.
 */
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/InclusionRigide.h"

#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

#include <gtest/gtest.h>

namespace {

constexpr double kPi = 3.141592653589793;

TEST(FondationProf, SectionFormulas)
{
    CFondationProf p;
    p.dB = 0.6;
    // Only dB is set, so this runs the default formulas pi*B and pi*(B/2)^2. With B = 0.6 they
    // give a perimeter of about 1.885 and an area of about 0.283.
    p.EvaluateSectionFormulas();
    EXPECT_NEAR(p.dPerimetre, kPi * 0.6, 1e-12);
    EXPECT_NEAR(p.dAire, kPi * 0.09, 1e-12);

    // Enlarged base: B' = 1.5 B = 0.9; perimeter pi 0.9, area pi 0.45^2.
    p.bLargeurBaseDifferente = true;
    // Only the width of the base has its own formula. Its perimeter and area come from the shaft's
    // two formulas, evaluated again with the base width in place of B.
    p.sFormuleLargeurBase = "1.5 * B";
    p.EvaluateSectionFormulas();
    EXPECT_NEAR(p.dBBase, 0.9, 1e-12);
    EXPECT_NEAR(p.dPerimetreBase, kPi * 0.9, 1e-12);
    EXPECT_NEAR(p.dAireBase, kPi * 0.2025, 1e-12);

    struct Case { const char* area; const char* base; const char* why; };
    // One faulty formula is enough to clear all five results, including those whose own formula is
    // valid. L is 0 in the second case because dLongueur is not set in this test.
    const Case faults[] = {
        {"pi*(B/2^2", "B", "unbalanced parenthesis"},
        {"B/L", "B", "division by a zero L"},
        {"pi*(B/2)^2", "B+", "base formula cannot be parsed"},
    };
    for (const Case& c : faults) {
        // The copy starts with the valid non-zero results of the evaluation above, so a zero sum
        // proves that a failure clears old values rather than leaving them in place.
        CFondationProf q = p;
        q.sFormuleAire = c.area;
        q.sFormuleLargeurBase = c.base;
        q.EvaluateSectionFormulas();
        EXPECT_DOUBLE_EQ(q.dBBase + q.dAire + q.dPerimetre + q.dAireBase + q.dPerimetreBase, 0.0) << c.why;
    }
}

TEST(FondationProf, SectionByDepth)
{
    CFondationProf p;
    p.dProfBase = 12.0;
    p.dLongueur = 10.0; // head at 2 m
    p.dB = 0.6;
    p.dAire = 0.28;
    p.dPerimetre = 1.88;
    p.bLargeurBaseDifferente = true;
    // The enlarged base runs from 10 m down to the toe at 12 m. Its values are written directly
    // here, so the test depends on the lookups alone and not on the formulas.
    p.dProfLargeurBase = 10.0;
    p.dBBase = 0.9;
    p.dAireBase = 0.64;
    p.dPerimetreBase = 2.83;
    struct Case { double z, area, perimeter, width; const char* why; };
    // The bounds are not symmetric. The head depth belongs to the pile, but the depth where the
    // enlargement starts still belongs to the shaft. Past the toe, the area accepts an overshoot
    // of 0.00005 m and refuses one of 0.001 m, while perimeter and width already return 0 at the
    // smaller one.
    const Case cases[] = {
        {1.99, 0.0, 0.0, 0.0, "above the head"},
        {2.0, 0.28, 1.88, 0.6, "at the head"},
        {10.0, 0.28, 1.88, 0.6, "at the start of the enlargement"},
        {11.0, 0.64, 2.83, 0.9, "in the enlarged base"},
        {12.00005, 0.64, 0.0, 0.0, "within the area's tolerance only"},
        {12.001, 0.0, 0.0, 0.0, "below the toe"},
    };
    for (const Case& c : cases) {
        // Exact comparison is sound because the lookups hand back a stored value or 0, with no
        // arithmetic on it.
        EXPECT_EQ(p.GetAreaAtDepth(c.z), c.area) << c.why;
        EXPECT_EQ(p.GetPerimeterAtDepth(c.z), c.perimeter) << c.why;
        EXPECT_EQ(p.GetWidthAtDepth(c.z), c.width) << c.why;
    }
    EXPECT_EQ(p.GetHeadDepth(), 2.0);
}

// D = 60 cm: Iw = Iv = pi 60^4 / 64 = 636172.512351933 cm4, It = twice that.
TEST(FondationProf, InertiaOfACircle)
{
    CFondationProf p;
    // The diameter is given in metres and the results come out in cm4, so the conversion to 60 cm
    // happens inside the Compute methods. The circular shape comes from the pile's defaults.
    p.dB = 0.6;
    double iw = 0, iv = 0, it = 0;
    EXPECT_TRUE(p.ComputeInertiaIw(iw));
    EXPECT_TRUE(p.ComputeInertiaIv(iv));
    EXPECT_TRUE(p.ComputeTorsionIt(it));
    EXPECT_NEAR(iw, 636172.512351933, 1e-6);
    EXPECT_NEAR(iv, 636172.512351933, 1e-6);
    EXPECT_NEAR(it, 2 * 636172.512351933, 1e-6);
}

TEST(FondationProf, YoungModulusByDepth)
{
    CFondationProf p;
    p.dModuleYoung = 20000;
    // The pairs are added deepest first on purpose: the lookup depends on ascending depths, so
    // insertion has to sort them. A depth already present is refused and its modulus of 25000
    // stays.
    EXPECT_TRUE(p.AddYoungModulusPoint(8.0, 30000));
    EXPECT_TRUE(p.AddYoungModulusPoint(3.0, 25000));
    EXPECT_FALSE(p.AddYoungModulusPoint(3.0, 1)) << "depth present";
    EXPECT_EQ(p.vModuleProfondeur.front().first, 3.0) << "kept sorted";
    EXPECT_EQ(p.GetYoungModulusAtDepth(5.0), 20000.0) << "constant modulus while the flag is off";
    p.bModuleVariable = true;
    // A pair's depth is the bottom of the zone it covers, bound included: 1 m and 3 m both read
    // the pair at 3 m, and 5 m reads the next one, at 8 m. Pile type intervals work the other way
    // round, their depth being the top of the zone.
    EXPECT_EQ(p.GetYoungModulusAtDepth(1.0), 25000.0);
    EXPECT_EQ(p.GetYoungModulusAtDepth(3.0), 25000.0);
    EXPECT_EQ(p.GetYoungModulusAtDepth(5.0), 30000.0);
    EXPECT_EQ(p.GetYoungModulusFromTable(40.0), 30000.0) << "deeper than every pair: the last";
}

TEST(FondationProf, PileTypeIntervals)
{
    CFondationProf p;
    p.dProfBase = 15.0;
    p.dLongueur = 12.0; // head at 3 m
    // The arguments are the depth below the head, then the F62, DTU and NF codes. The result is 0
    // when the interval is stored, -1 when the depth is already present and -2 when the table is
    // full.
    EXPECT_EQ(p.AddPileTypeInterval(6.0, 6, 16, 26), 0);
    EXPECT_EQ(p.AddPileTypeInterval(2.0, 2, 12, 22), 0);
    EXPECT_EQ(p.AddPileTypeInterval(4.0, 4, 14, 24), 0);
    EXPECT_EQ(p.AddPileTypeInterval(4.0, 9, 9, 9), -1);
    const double depths[] = {2.0, 4.0, 6.0};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(p.dProfIntervalle[i], depths[i]);
        // The codes were chosen to follow the depth (depth, depth + 10, depth + 20), so a code
        // array that was not shifted together with the depths would show up here.
        EXPECT_EQ(p.nTypeIntervalleF62[i], 2 + 2 * i) << "codes move with their depth";
        EXPECT_EQ(p.nTypeIntervalleDTU[i], 12 + 2 * i);
        EXPECT_EQ(p.nTypeIntervalleNF[i], 22 + 2 * i);
    }

    p.nTypeF62 = 1;
    p.nTypeNF = 5;
    EXPECT_EQ(p.GetPileTypeF62AtDepth(8.0), 1) << "single code while the type does not vary";
    p.bTypeVariable = true;
    struct Case { double z; int f62; const char* why; };
    // The head is at 3 m, so 8.99 m is 5.99 m below it and still in the interval that starts at 4,
    // while 9 m reaches the one that starts at 6. The last interval has no lower end.
    const Case cases[] = {
        {4.0, 0, "1 m below the head: above the first interval"},
        {5.0, 2, "2 m below the head"},
        {8.99, 4, "5.99 m below the head"},
        {9.0, 6, "6 m below the head: the last interval"},
        {103.0, 6, "100 m below the head: still the last"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(p.GetPileTypeF62AtDepth(c.z), c.f62) << c.why;
        // NF codes were entered as the F62 code plus 20. Above the first interval the code is 0;
        // the single codes 1 and 5 set earlier are not used as a fallback.
        EXPECT_EQ(p.GetPileTypeNFAtDepth(c.z), c.f62 == 0 ? 0 : c.f62 + 20) << c.why;
    }

    // Removal closes the gap: later intervals move down one index with all their codes. An index
    // at or beyond the count, such as 5 with two intervals left, changes nothing.
    p.RemovePileTypeInterval(0);
    EXPECT_EQ(p.nNbIntervalles, 2);
    EXPECT_EQ(p.dProfIntervalle[0], 4.0);
    EXPECT_EQ(p.nTypeIntervalleDTU[0], 14);
    EXPECT_EQ(p.dProfIntervalle[1], 6.0);
    EXPECT_EQ(p.nTypeIntervalleNF[1], 26);
    p.RemovePileTypeInterval(5);
    EXPECT_EQ(p.nNbIntervalles, 2);

    CFondationProf full;
    // Fifteen intervals fill the table. The next depth, 20, is new, so its refusal comes from the
    // capacity and not from the duplicate check.
    for (int i = 0; i < 15; ++i)
        ASSERT_EQ(full.AddPileTypeInterval(i, 0, 0, 0), 0);
    EXPECT_EQ(full.AddPileTypeInterval(20.0, 0, 0, 0), -2);
    EXPECT_FALSE(full.HasDuplicatePileTypeDepths());
    // Writing the array directly bypasses the duplicate check made on insertion;
    // HasDuplicatePileTypeDepths is what detects this, even when the equal depths are not
    // neighbours.
    full.dProfIntervalle[3] = full.dProfIntervalle[7];
    EXPECT_TRUE(full.HasDuplicatePileTypeDepths());
}

TEST(FondationProf, PileTypeLabels)
{
    // Each line is a text number followed by its text. The labels below read this global table, so
    // it must be loaded before them.
    LoadLanguageTableFromLines(g_TableTextesInterface,
                               {"31003 F62-3", "31011 DTU-9", "31014 DTU-0", "31021 DTU-11", "31023 DTU-13", "31024 DTU-0p",
                                "31025 DTU-7", "31030 DTU-7c", "31039 NF-7", "31052 NF-20"});
    EXPECT_EQ(CFondationProf::GetPileTypeLabelF62(3), "F62-3");
    // F62 code 3 reads text 31003. The same offset would take code 14 to 31014, which holds a DTU
    // text, so the blank result shows that the code range is bounded.
    EXPECT_EQ(CFondationProf::GetPileTypeLabelF62(14), "");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelNF(7), "NF-7");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelNF(20), "NF-20");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelNF(21), "");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(13, 0), "DTU-13");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(11, 1), "DTU-11");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(0, 0), "DTU-0");
    // The second argument selects a variant text for some codes only: 4 changes the label of codes
    // 0 and 7, while 1 leaves code 7 with its plain label.
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(0, 4), "DTU-0p");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(7, 1), "DTU-7");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(7, 4), "DTU-7c");
    EXPECT_EQ(CFondationProf::GetPileTypeLabelDTU(14, 0), "");

    CFondationProf p;
    p.dProfBase = 10;
    p.dLongueur = 10;
    p.nTypeF62 = 3;
    p.nTypeDTU = 9;
    p.nTypeNF = 7;
    // The last argument is the design standard, which picks the code to show: 3 for Fascicule 62,
    // 5 for the DTU, 10 for NF P 94-262. Another value gives a blank label.
    EXPECT_EQ(p.GetHeadPileTypeLabel(0, 3), "F62-3");
    EXPECT_EQ(p.GetHeadPileTypeLabel(0, 5), "DTU-9");
    EXPECT_EQ(p.GetHeadPileTypeLabel(0, 10), "NF-7");
    EXPECT_EQ(p.GetHeadPileTypeLabel(0, 9), "");
    p.bTypeVariable = true;
    p.AddPileTypeInterval(2.0, 3, 0, 20);
    // The label differs here from the code lookup, which returns 0 above the first interval.
    EXPECT_EQ(p.GetPileTypeLabelAtDepth(1.0, 0, 10), "NF-7") << "above the first interval: the single code";
    EXPECT_EQ(p.GetPileTypeLabelAtDepth(5.0, 0, 10), "NF-20");
    {
        // Depths are below the natural ground. A 10 m pile whose head lies 2 m down: the head takes the
        // interval that starts at it, the toe (12 m) the one that starts 9 m below the head, which the
        // depth of the length (10 m, 8 m below the head) does not reach.
        CFondationProf q;
        q.dProfBase = 12;
        q.dLongueur = 10;
        q.nTypeNF = 7;
        q.nTypeDTU = 0;
        q.bTypeVariable = true;
        q.AddPileTypeInterval(0.0, 3, 9, 20);
        q.AddPileTypeInterval(9.0, 3, 13, 9);
        EXPECT_EQ(q.GetHeadPileTypeLabel(0, 10), "NF-20") << "the head's interval, not the single code";
        EXPECT_EQ(q.GetHeadPileTypeLabel(0, 5), "DTU-9");
        EXPECT_EQ(q.GetPileTypeNFAtDepth(q.dProfBase), 9);
        EXPECT_EQ(q.GetPileTypeDTUAtDepth(q.dProfBase), 13);
        EXPECT_EQ(q.GetPileTypeNFAtDepth(q.dLongueur), 20);
    }

    struct Class { int type, cls; };
    // The mapping cannot be interpolated: type 15 is class 6, type 16 has no class and gives 0,
    // and type 19 is class 7. The pile still has a varying type, but its head at 0 m lies above
    // the interval at 2 m, and the class follows nTypeNF.
    for (const Class c : {Class{5, 1}, Class{7, 2}, Class{11, 3}, Class{12, 4}, Class{14, 5}, Class{15, 6}, Class{19, 7},
                          Class{16, 0}, Class{4, 0}}) {
        p.nTypeNF = c.type;
        EXPECT_EQ(p.GetPileClassNF(), c.cls) << c.type;
    }
}

TEST(FondationProf, LoadCases)
{
    CFondationProf p;
    // A load case is spread over five parallel lists, and the same index must mean the same case
    // in each. Each column gets distinct values where it can, so that deleting the middle case
    // reveals a list left out of step.
    p.AddLoadCase(CTorseur(1, 0, 0, 0, 0, 0), 2, 0, 2.0, false);
    p.AddLoadCase(CTorseur(2, 0, 0, 0, 0, 0), 5, 1, 1.0, true);
    p.AddLoadCase(CTorseur(3, 0, 0, 0, 0, 0), 3, 2, 0.5, false);
    EXPECT_FALSE(p.DeleteLoadCase(3));
    EXPECT_TRUE(p.DeleteLoadCase(1));
    EXPECT_EQ(p.vTorseurs, (std::vector<CTorseur>{CTorseur(1, 0, 0, 0, 0, 0), CTorseur(3, 0, 0, 0, 0, 0)}));
    EXPECT_EQ(p.vnTypeCas, (std::vector<int>{2, 3}));
    EXPECT_EQ(p.vnTypeCas2, (std::vector<int>{0, 2}));
    EXPECT_EQ(p.vCoefCas, (std::vector<double>{2.0, 0.5}));
    EXPECT_EQ(p.vbCas, (std::vector<bool>{false, false}));
    EXPECT_TRUE(p.DeleteAllLoadCases());
    EXPECT_EQ(p.GetLoadCaseCount(), 0);
    EXPECT_TRUE(p.vCoefCas.empty());
}

CFondationProf FilledPile()
{
    // The values are picked to differ from what a reset pile holds, for instance false for flags
    // that default to true. A member forgotten by a copy would then keep its default and be
    // noticed.
    CFondationProf p;
    p.dB = 0.6;
    p.dBBase = 0.9;
    p.dAire = 0.28;
    p.dPerimetre = 1.88;
    p.nModele = 4;
    p.dTauxRecouvrement = 0.02;
    p.bVerifierCharges = false;
    p.nChargeTassement = 3;
    p.AddPileTypeInterval(2.0, 1, 2, 3);
    p.bTypeVariable = true;
    p.nTypeSection = 2;
    p.bSectionCirculaire = false;
    p.dFc28 = 25;
    p.nGroupeBetonNF = 4;
    p.bBetonStructural = false;
    p.nMethodeKcAlpha = 2;
    p.nTypeNF = 12;
    p.dProfBase = 14;
    p.sFormuleAire = "L*B";
    p.dLongueur = 12;
    p.dProfTF = 1.5;
    p.AddYoungModulusPoint(5, 30000);
    p.vTableInclusion = {{1.0, 2.0}};
    p.dCoefReducPointe = 0.5;
    p.aCharges[CFondationProf::CHARGE_ELU_SISM_MAX] = {1.75, true};
    p.dChargeTassement = 1200;
    p.sFormuleLargeurBase = "1.5*B";
    p.rcCroquis = {1, 2, 3, 4};
    p.vSolsFrottementNegatif.resize(3);
    p.vSolsFrottementNegatif[2].AddLayer(2.0, 18.0, 0.3);
    // Index 2 is valid only because the soil lists were resized to three just above.
    p.nSolsCourant = 2;
    p.AddLoadCase(CTorseur(1, 2, 3, 4, 5, 6, true), 4, 1, 1.5, true);
    p.dIw = 1;
    p.dIv = 2;
    p.dSection3 = 3;
    p.dSection4 = 4;
    p.dIt = 5;
    p.dEyCourtTerme = 6;
    p.dEyLongTerme = 7;
    p.bSolCoherentZc = true;
    p.bTalus = true;
    p.dDistanceTalus = 8;
    p.dAngleTalus = 9;
    p.vCasDeplacementSol.resize(1);
    p.vCasDeplacementSol[0].sNom = "cas";
    p.bUnitesMN = true;
    return p;
}

void ExpectFilledPile(const CFondationProf& p, const char* how)
{
    // Several positive members are checked through one sum, here 0.6 + 0.9 + 0.28 + 1.88 = 3.66.
    // Losing any of them lowers the total.
    EXPECT_DOUBLE_EQ(p.dB + p.dBBase + p.dAire + p.dPerimetre, 3.66) << how;
    EXPECT_EQ(p.nModele, 4) << how;
    EXPECT_EQ(p.dTauxRecouvrement, 0.02) << how;
    EXPECT_FALSE(p.bVerifierCharges) << how;
    EXPECT_EQ(p.nChargeTassement, 3) << how;
    EXPECT_EQ(p.nNbIntervalles, 1) << how;
    EXPECT_EQ(p.nTypeIntervalleNF[0], 3) << how;
    EXPECT_TRUE(p.bTypeVariable) << how;
    EXPECT_EQ(p.nTypeSection, 2) << how;
    EXPECT_FALSE(p.bSectionCirculaire || p.bBetonStructural) << how;
    EXPECT_EQ(p.dFc28, 25.0) << how;
    EXPECT_DOUBLE_EQ(p.nGroupeBetonNF + p.nMethodeKcAlpha + p.nTypeNF, 18) << how;
    EXPECT_DOUBLE_EQ(p.dProfBase + p.dLongueur + p.dProfTF, 27.5) << how;
    EXPECT_EQ(p.sFormuleAire, "L*B") << how;
    EXPECT_EQ(p.vModuleProfondeur.size(), 1u) << how;
    EXPECT_EQ(p.dCoefReducPointe, 0.5) << how;
    EXPECT_EQ(p.aCharges[CFondationProf::CHARGE_ELU_SISM_MAX], (CFondationProf::Charge{1.75, true})) << how;
    EXPECT_EQ(p.dChargeTassement, 1200.0) << how;
    EXPECT_EQ(p.sFormuleLargeurBase, "1.5*B") << how;
    EXPECT_EQ(p.rcCroquis, (CRectangle{1, 2, 3, 4})) << how;
    // A fatal assertion keeps the next line from indexing a list that is too short. It leaves only
    // this helper, not the calling test, and it requires the helper to return void.
    ASSERT_EQ(p.vSolsFrottementNegatif.size(), 3u) << how;
    EXPECT_EQ(p.vSolsFrottementNegatif[2].nNbCouches, 1) << how;
    EXPECT_EQ(p.nSolsCourant, 2) << how;
    EXPECT_EQ(p.vTorseurs, std::vector<CTorseur>{CTorseur(1, 2, 3, 4, 5, 6, true)}) << how;
    EXPECT_EQ(p.vnTypeCas2, std::vector<int>{1}) << how;
    EXPECT_DOUBLE_EQ(p.dIw + p.dIv + p.dSection3 + p.dSection4 + p.dIt + p.dEyCourtTerme + p.dEyLongTerme, 28.0) << how;
    EXPECT_TRUE(p.bSolCoherentZc && p.bTalus) << how;
    EXPECT_DOUBLE_EQ(p.dDistanceTalus + p.dAngleTalus, 17.0) << how;
    ASSERT_EQ(p.vCasDeplacementSol.size(), 1u) << how;
    EXPECT_EQ(p.vCasDeplacementSol[0].sNom, "cas") << how;
    EXPECT_TRUE(p.bUnitesMN) << how;
}

TEST(FondationProf, CopyAssignmentAndInit)
{
    const CFondationProf a = FilledPile();
    const CFondationProf copied(a);
    ExpectFilledPile(copied, "copy construction");
    EXPECT_EQ(copied.vTableInclusion, a.vTableInclusion);
    CFondationProf assigned;
    assigned = a;
    ExpectFilledPile(assigned, "assignment");

    // After this call dB is 0 while dAire still holds 0.28, so the section values describe the
    // former pile until they are computed again.
    assigned.Init();
    // Kept by Init, as session state: the section values the formulas recompute and the sketch rectangle.
    EXPECT_EQ(assigned.dAire, 0.28);
    EXPECT_EQ(assigned.dPerimetre, 1.88);
    EXPECT_EQ(assigned.rcCroquis, (CRectangle{1, 2, 3, 4}));
    // Reset: the project's data, the inclusion's and the single pile's lateral data included.
    EXPECT_EQ(assigned.nModele, 0);
    EXPECT_EQ(assigned.dTauxRecouvrement, 0.0);
    EXPECT_EQ(assigned.dProfTF, 0.0);
    EXPECT_TRUE(assigned.vTableInclusion.empty());
    EXPECT_EQ(assigned.dIw + assigned.dIv + assigned.dSection3 + assigned.dSection4 + assigned.dIt, 0.0);
    EXPECT_EQ(assigned.dEyCourtTerme + assigned.dEyLongTerme, 0.0);
    EXPECT_FALSE(assigned.bSolCoherentZc || assigned.bTalus);
    EXPECT_EQ(assigned.dDistanceTalus + assigned.dAngleTalus, 0.0);
    EXPECT_EQ(assigned.dB, 0.0);
    EXPECT_TRUE(assigned.bVerifierCharges && assigned.bSectionCirculaire && assigned.bBetonStructural &&
                assigned.bEncastrementPorteur);
    EXPECT_EQ(assigned.nNbIntervalles, 0);
    EXPECT_EQ(assigned.sFormuleAire, "pi*(B/2)^2");
    EXPECT_EQ(assigned.sFormulePerimetre, "pi*B");
    EXPECT_EQ(assigned.sFormuleLargeurBase, "B");
    EXPECT_EQ(assigned.dCoefReducPointe, 1.0);
    EXPECT_EQ(assigned.aCharges[CFondationProf::CHARGE_ELU_SISM_MAX], CFondationProf::Charge{});
    // The list is reset to one empty entry rather than emptied, which keeps nSolsCourant = 0 a
    // valid index.
    ASSERT_EQ(assigned.vSolsFrottementNegatif.size(), 1u) << "one soil list, empty";
    EXPECT_EQ(assigned.vSolsFrottementNegatif[0].nNbCouches, 0);
    EXPECT_EQ(assigned.nSolsCourant, 0);
    EXPECT_TRUE(assigned.vTorseurs.empty() && assigned.vCasDeplacementSol.empty() && assigned.vModuleProfondeur.empty());
}

TEST(InclusionRigide, AssignmentKeepsEveryMemberAndInitResets)
{
    CInclusionRigide a;
    // The inclusion starts with nModele at 2, where a reset plain pile has 0.
    EXPECT_EQ(a.nModele, 2);
    EXPECT_EQ(a.nTypeSolMatelas, 3);
    EXPECT_TRUE(a.bOptionMatelas && a.bAjusterFrottementMatelas);
    // The cast makes this assign the pile part alone, so the inclusion's own members keep their
    // defaults until they are set below. It also replaces nModele with 4.
    static_cast<CFondationProf&>(a) = FilledPile();
    a.dChargeRepartie = 1;
    a.dMailleX = 2;
    a.dMailleY = 3;
    a.dEpaisseurMatelas = 4;
    a.dGammaMatelas = 5;
    a.dPlMatelas = 6;
    a.dEmMatelas = 7;
    a.dAlphaMatelas = 8;
    a.dPoissonMatelas = 9;
    a.dCohesionMatelas = 10;
    a.dPhiMatelas = 11;
    a.dLargeurSemelleX = 12;
    a.dLongueurSemelleY = 13;
    a.nTypeSolMatelas = 1;
    a.bAjusterFrottementMatelas = false;
    a.dValeurMatelas = 14;
    a.bImposerKTanDelta = true;
    a.bOptionMatelas = false;

    CInclusionRigide b;
    b = a; // the dialogs' Cancel and the preview restore the inclusion this way
    ExpectFilledPile(b, "inclusion assignment");
    // The fourteen members were set to 1 through 14, which add up to 105. These whole numbers are
    // exact in a double, so plain equality works.
    EXPECT_EQ(b.dChargeRepartie + b.dMailleX + b.dMailleY + b.dEpaisseurMatelas + b.dGammaMatelas + b.dPlMatelas +
                  b.dEmMatelas + b.dAlphaMatelas + b.dPoissonMatelas + b.dCohesionMatelas + b.dPhiMatelas +
                  b.dLargeurSemelleX + b.dLongueurSemelleY + b.dValeurMatelas,
              105.0);
    EXPECT_EQ(b.nTypeSolMatelas, 1);
    EXPECT_FALSE(b.bAjusterFrottementMatelas);
    EXPECT_TRUE(b.bImposerKTanDelta);
    EXPECT_FALSE(b.bOptionMatelas) << "the mattress option is copied too";
    const CInclusionRigide c(a);
    EXPECT_FALSE(c.bOptionMatelas);

    // nModele has to return to 2, not to the 0 that the pile's own Init leaves, so the inclusion's
    // value must be the one written last.
    b.Init();
    EXPECT_EQ(b.nModele, 2);
    EXPECT_DOUBLE_EQ(b.dMailleX + b.dChargeRepartie + b.dPhiMatelas, 0.0);
    EXPECT_EQ(b.nTypeSolMatelas, 3);
    EXPECT_TRUE(b.bOptionMatelas && b.bAjusterFrottementMatelas && !b.bImposerKTanDelta);
    EXPECT_EQ(b.dLargeurSemelleX + b.dLongueurSemelleY + b.dValeurMatelas, 0.0);
    EXPECT_EQ(b.dB, 0.0);
    EXPECT_EQ(b.dProfTF, 0.0);
    EXPECT_EQ(b.dTauxRecouvrement, 0.0);
    EXPECT_EQ(b.dAire, 0.28) << "the section values stay, as the pile part's Init keeps them";
}

// A section of 0.1 m2 at the head on a 2 m x 2.5 m mesh: 0.1 / 5 = 0.02.
TEST(InclusionRigide, AreaRatio)
{
    CInclusionRigide r;
    // A constant formula gives an area that does not depend on dB, which stays 0. The test never
    // sets dAire, so UpdateAreaRatio has to evaluate the formula itself.
    r.sFormuleAire = "0.1";
    r.dProfBase = 10;
    r.dLongueur = 8;
    r.dMailleX = 2;
    r.dMailleY = 2.5;
    r.UpdateAreaRatio();
    EXPECT_DOUBLE_EQ(r.dTauxRecouvrement, 0.02);
    // A mesh of zero area must give a ratio of 0 instead of a division by zero, and must overwrite
    // the 0.02 computed before.
    r.dMailleY = 0;
    r.UpdateAreaRatio();
    EXPECT_EQ(r.dTauxRecouvrement, 0.0) << "no mesh area";
}

} // namespace
