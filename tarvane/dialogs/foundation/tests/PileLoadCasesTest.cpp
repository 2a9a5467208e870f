// The single pile's load and soil-displacement cases without a window: codes stored in the fixed
// order whatever order the language sorts the texts in, cases added and removed by position, point
// edits, import, the generated g(z) against hand-worked values, and "Annuler".
#include <filesystem>

#include <gtest/gtest.h>

#include "tarvane/dialogs/foundation/PileLoadCases.h"
#include "tarvane/document/TarvaneDoc.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/TextTable.h"

namespace {

class PileLoadCasesTest : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const auto bin = std::filesystem::read_symlink("/proc/self/exe").parent_path();
        LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, bin.string());
    }
    void SetUp() override { document.OnNewDocument(); }
    CFondationProf& p() { return CurrentProject().FondationProf; }
    CTarvaneDoc document;
};

TEST_F(PileLoadCasesTest, SortedListsMapBackToFixedCodes)
{
    // French: "ELS caractéristique" < "ELS fréquent" < "ELS quasi-permanent" < "ELU accidentel" <
    // "ELU fondamental" < "ELU sismique"; the codes are 1333=0, 1332=1, 1334=2, 1335=3, 1336=4, 1337=5.
    EXPECT_EQ(PileLoadCases::SortedCodes(PileLoadCases::Texts(PileLoadCases::StateTexts())),
              (std::vector<int>{2, 1, 0, 4, 3, 5}));
    // "Autre" < "Court terme" < "Long terme": codes 2, 1, 0.
    EXPECT_EQ(PileLoadCases::SortedCodes(PileLoadCases::Texts(PileLoadCases::DurationTexts())),
              (std::vector<int>{2, 1, 0}));
    // Another language sorts otherwise, the codes stay those of the texts.
    EXPECT_EQ(PileLoadCases::SortedCodes({"Long term", "Short term", "Other"}), (std::vector<int>{0, 2, 1}));
}

TEST_F(PileLoadCasesTest, LoadCellsAndDurationCoefficient)
{
    PileLoadCases cases(CurrentProject());
    cases.AddLoadCase();
    ASSERT_EQ(cases.LoadCaseCount(), 1);
    EXPECT_EQ(p().vnTypeCas[0], 2);
    EXPECT_EQ(p().vnTypeCas2[0], 0);
    EXPECT_DOUBLE_EQ(p().vCoefCas[0], 2.0);
    EXPECT_TRUE(cases.StoreCell(0, PileLoadCases::kFx, "12,34567"));
    EXPECT_DOUBLE_EQ(p().vTorseurs[0].dFx, 12.346);
    EXPECT_FALSE(cases.StoreCell(0, PileLoadCases::kMz, "abc"));
    EXPECT_TRUE(cases.StoreCell(0, PileLoadCases::kCoef, "3,5"));
    // The same duration again keeps the typed coefficient; a new one brings its own.
    EXPECT_TRUE(cases.StoreCell(0, PileLoadCases::kDuration, "Long terme"));
    EXPECT_DOUBLE_EQ(p().vCoefCas[0], 3.5);
    const struct {
        const char* text;
        int code;
        double coef;
    } durations[] = {{"Autre", 2, 6.0}, {"Court terme", 1, 1.0}, {"Long terme", 0, 2.0}};
    for (const auto& d : durations) {
        EXPECT_TRUE(cases.StoreCell(0, PileLoadCases::kDuration, d.text));
        EXPECT_EQ(p().vnTypeCas2[0], d.code) << d.text;
        EXPECT_DOUBLE_EQ(p().vCoefCas[0], d.coef) << d.text;
    }
    EXPECT_TRUE(cases.StoreCell(0, PileLoadCases::kState, "ELU accidentel"));
    EXPECT_EQ(p().vnTypeCas[0], 4);
    EXPECT_FALSE(cases.StoreCell(0, PileLoadCases::kState, "ELU"));
    // Rows named by overlapping ranges are deleted once.
    cases.AddLoadCase();
    cases.AddLoadCase();
    EXPECT_TRUE(cases.DeleteLoadRows({{0, 1}, {1, 1}}));
    EXPECT_EQ(cases.LoadCaseCount(), 1);
}

TEST_F(PileLoadCasesTest, ImportedLoadRows)
{
    PileLoadCases cases(CurrentProject());
    cases.ImportLoadRows({{"ELS fréquent", "1,5", "2", "-3", "", "x", "4.25kN", "Court terme", "", "oui"},
                          {"", "", "", "", "", "", "", "", "", ""},
                          {"inconnu", "7", "", "", "", "", "", "Autre", "9", "0"}});
    ASSERT_EQ(cases.LoadCaseCount(), 2);
    EXPECT_EQ(p().vnTypeCas[0], 1);
    EXPECT_EQ(p().vnTypeCas2[0], 1);
    EXPECT_DOUBLE_EQ(p().vCoefCas[0], 1.0);
    EXPECT_TRUE(p().vbCas[0]);
    EXPECT_EQ(p().vTorseurs[0], CTorseur(1.5, 2, -3, 0, 0, 4.25));
    EXPECT_EQ(p().vnTypeCas[1], 2) << "an unknown text takes the default";
    EXPECT_EQ(p().vnTypeCas2[1], 2);
    EXPECT_DOUBLE_EQ(p().vCoefCas[1], 9.0);
    EXPECT_FALSE(p().vbCas[1]);
}

TEST_F(PileLoadCasesTest, SoilCasesAddedAndRemovedByPosition)
{
    PileLoadCases cases(CurrentProject());
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(cases.AddSoilCase(), k);
    EXPECT_EQ(cases.Soil(2).sNom, "\xCE\xB4 n\xC2\xB0 3");
    const CCasDeplacementSol& fresh = cases.Soil(0);
    EXPECT_TRUE(fresh.vPoints.empty());
    EXPECT_EQ(fresh.nAxe, 0);
    EXPECT_EQ(fresh.nDuree, 0);
    EXPECT_EQ(fresh.nEtatLimite, 0);
    EXPECT_EQ(fresh.nCourbe, 0);
    EXPECT_FALSE(fresh.bSecondPalier || fresh.bFondationApresRemblai);
    EXPECT_TRUE(cases.SetName(1, "remblai nord"));
    EXPECT_FALSE(cases.SetName(1, ""));
    const std::string longName(150, 'a');
    EXPECT_TRUE(cases.SetName(2, longName));
    EXPECT_TRUE(cases.RemoveSoilCase(0));
    EXPECT_FALSE(cases.RemoveSoilCase(2));
    ASSERT_EQ(cases.SoilCaseCount(), 2);
    EXPECT_EQ(cases.Soil(0).sNom, "remblai nord");
    EXPECT_EQ(cases.Soil(1).sNom, longName) << "kept whole";
}

TEST_F(PileLoadCasesTest, PointsEditedAppendedImported)
{
    PileLoadCases cases(CurrentProject());
    const int k = cases.AddSoilCase();
    cases.AppendPoint(k);
    cases.AppendPoint(k);
    ASSERT_EQ(cases.Soil(k).vPoints.size(), 2u);
    EXPECT_EQ(cases.Soil(k).vPoints[1], (std::pair<double, double>(1.0, 0.0)));
    EXPECT_TRUE(cases.StorePointCell(k, 1, 1, "2,34567"));
    EXPECT_TRUE(cases.StorePointCell(k, 1, 2, "-1.5"));
    EXPECT_FALSE(cases.StorePointCell(k, 1, 0, "5"));
    EXPECT_FALSE(cases.StorePointCell(k, 2, 1, "5"));
    EXPECT_FALSE(cases.StorePointCell(k, 0, 1, "x"));
    EXPECT_DOUBLE_EQ(cases.Soil(k).vPoints[1].first, 2.346);
    EXPECT_DOUBLE_EQ(cases.Soil(k).vPoints[1].second, -1.5);
    cases.AppendPoint(k);
    EXPECT_EQ(cases.Soil(k).vPoints[2], (std::pair<double, double>(3.346, -1.5)));
    EXPECT_TRUE(cases.DeletePoint(k, 0));
    EXPECT_FALSE(cases.DeletePoint(k, 5));
    cases.ImportPoints(k, {{"3,5", "0,25"}, {"1", "2,125"}, {"abc", ""}});
    const std::vector<std::pair<double, double>> sorted{{0.0, 0.0}, {1.0, 2.125}, {3.5, 0.25}};
    EXPECT_EQ(cases.Soil(k).vPoints, sorted);
}

TEST_F(PileLoadCasesTest, GeneratedProfileMatchesHandValues)
{
    PileLoadCases cases(CurrentProject());
    const int k = cases.AddSoilCase();
    CCasDeplacementSol& c = cases.Soil(k);
    // Foundation after the embankment: gmax = (s(t) - s(0)) G = (12 - 2) x 0.5 = 5 cm, D = 4 m, step 1 m.
    c.dEpaisseurCompressible = 4.0;
    c.dTassementInitial = 2.0;
    c.dTassementFinal = 12.0;
    c.dCoefInfluence = 0.5;
    c.dPas = 1.0;
    c.bFondationApresRemblai = true;
    struct Expected {
        int curve;
        std::vector<std::pair<double, double>> points;
    };
    // Curve 1: 1.83u^3 - 4.69u^2 + 2.13u + 0.73; curve 2: 1.5u - 2u^3 + 0.5; u = z / D; 0 at z = D.
    const Expected expected[] = {
        {0, {{0, 3.65}, {1, 4.98984375}, {2, 4.25625}, {4, 0}}},
        {1, {{0, 2.5}, {1, 4.21875}, {2, 5.0}, {4, 0}}},
    };
    for (const Expected& e : expected) {
        c.nCourbe = e.curve;
        ASSERT_TRUE(cases.GenerateProfile(k));
        ASSERT_EQ(c.vPoints.size(), e.points.size());
        for (std::size_t i = 0; i < e.points.size(); ++i) {
            EXPECT_DOUBLE_EQ(c.vPoints[i].first, e.points[i].first);
            EXPECT_NEAR(c.vPoints[i].second, e.points[i].second, 1e-12) << "curve " << e.curve << " point " << i;
        }
    }
    // Made before the embankment: H = 2, gamma = 20, cu = 10, 2 m from the crest adds
    // (8 - (sin^2 + 1) / sin) / 7 x D x (4.85 / F - 1.15) = 8.811805 cm to gmax at every depth factor.
    c.bFondationApresRemblai = false;
    c.nCourbe = 1;
    c.dHauteurRemblai = 2.0;
    c.dPoidsVolumiqueRemblai = 20.0;
    c.dCohesion = 10.0;
    c.dPositionPieu = 2.0;
    ASSERT_TRUE(cases.GenerateProfile(k));
    EXPECT_NEAR(c.vPoints[2].second, 5.0 + 8.811804670798171, 1e-9);
    // Without cohesion the term is undefined: the points stay.
    const auto before = c.vPoints;
    c.dCohesion = 0.0;
    EXPECT_FALSE(cases.GenerateProfile(k));
    EXPECT_EQ(c.vPoints, before);
}

TEST_F(PileLoadCasesTest, CancelRestoresEverything)
{
    p().vCasDeplacementSol.resize(1);
    p().vCasDeplacementSol[0].sNom = "initial";
    const CFondationProf opened = p();
    PileLoadCases cases(CurrentProject());
    cases.AddSoilCase();
    cases.AddLoadCase();
    cases.SetName(0, "changed");
    cases.AppendPoint(0);
    cases.Cancel();
    ASSERT_EQ(p().vCasDeplacementSol.size(), 1u);
    EXPECT_EQ(p().vCasDeplacementSol[0].sNom, "initial");
    EXPECT_TRUE(p().vCasDeplacementSol[0].vPoints.empty());
    EXPECT_EQ(p().GetLoadCaseCount(), opened.GetLoadCaseCount());
    EXPECT_FALSE(document.IsModified());
    cases.Finish();
    EXPECT_TRUE(document.IsModified());
}

} // namespace
