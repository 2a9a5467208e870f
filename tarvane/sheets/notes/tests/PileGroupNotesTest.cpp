// The pages of the laterally loaded piles: a small pile group computed by the stiffness method with
// the in-process lateral engine (one page per load case and pile), and single-pile records with their
// load cases and soil-displacement cases; titles, legends, zone warnings, the millimetre scale of the
// displacement diagram, and entries pointing past the record.

#include "tarvane/sheets/notes/tests/NoteTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>

#include "tarvane/calc/pilegroup/CalculGroupePieux.h"
#include "tarvane/drawing/CurveDiagram.h"
#include "tarvane/drawing/TableStylos.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ValImposees.h"

using namespace notetest;

namespace {

// A bored concrete pile of 10 m, diameter 0.6 m, under a cap at the surface.
CLignePieu GroupPile(double x, double y, double inclination, double azimuth)
{
    CLignePieu row;
    row.position = CPointReel(x, y, 0.0);
    row.dAngleHorizontal = inclination;
    row.dAngle2 = azimuth;
    row.dLongueur = 10.0;
    row.nTypeSection = 0;
    row.dDiametre = 0.6;
    row.dIw = row.dIv = 636172.5; // pi d^4 / 64 (cm4)
    row.dIt = 2.0 * 636172.5;
    row.dEyCourtTerme = 30000.0;
    row.dEyLongTerme = 10000.0;
    row.dSection3 = 1.0;
    row.dSection4 = 0.2;
    row.nTypeF62 = 1;
    return row;
}

std::vector<std::string> Texts(const platform::RecordingDC& dc, int top)
{
    std::vector<std::string> lines;
    for (const platform::DrawnText& t : dc.texts())
        lines.push_back(platform::StringPrintf("%d,%d: ", t.at.x, t.at.y - top) + t.shown);
    return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& line)
{
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The segments drawn with a pen of the given colour inside a vertical band of the page.
std::vector<platform::DrawnSegment> SegmentsIn(const platform::RecordingDC& dc, platform::Colour colour, int top, int bottom)
{
    std::vector<platform::DrawnSegment> out;
    for (const platform::DrawnSegment& s : dc.segments())
        if (s.pen.colour == colour && s.from.y >= top && s.from.y <= bottom && s.to.y >= top && s.to.y <= bottom)
            out.push_back(s);
    return out;
}

class LateralNoteTest : public NoteTest {
protected:
    LateralNoteTest()
    {
        folder_ = std::filesystem::temp_directory_path() / ("tarvane_notes_" + std::to_string(::getpid()) + "_group");
        std::filesystem::create_directories(folder_);
        g_calcModule = 1;
        g_ConfigSortie.g_testKind = 0;
        g_ConfigSortie.g_standard = 3;
        g_ConfigSortie.nMaxIterations = 30;
    }

    // Three piles (two raking) under two load cases, fundamental (3) and quasi-permanent (0).
    bool ComputeGroup()
    {
        g_ConfigSortie.g_foundationKind = 5;
        CGroupePieux& group = g_GroupePieux;
        group.AddPile(GroupPile(-1.5, -1.0, 80.0, 180.0));
        group.AddPile(GroupPile(1.5, -1.0, 80.0, 0.0));
        group.AddPile(GroupPile(0.0, 1.5, 90.0, 0.0));
        group.AddLoadCase(50.0, 20.0, 1500.0, 30.0, 100.0, 5.0, 3, 0, 2.0, false);
        group.AddLoadCase(-20.0, 60.0, 900.0, -200.0, 0.0, 0.0, 0, 0, 2.0, false);
        CValPressio sounding;
        const double z[] = {0.0, 2.0, 4.0, 8.0, 12.0, 16.0, 20.0};
        const double pl[] = {0.8, 0.9, 1.1, 1.4, 1.6, 1.8, 2.0};
        const double em[] = {8.0, 9.0, 11.0, 14.0, 16.0, 18.0, 20.0};
        for (int k = 0; k < 7; ++k)
            sounding.AddPoint5(z[k], pl[k], em[k], 0.5, 1.0, 0.5 * pl[k]);
        sounding.bValeurUniforme = false;
        CCalculGroupePieux calcul;
        calcul.m_result = &g_FeuilleResultat;
        calcul.m_deckPath = folder_ / "groupe_Qesh.bqt";
        const bool ok = ComputePileGroup(calcul, group, sounding, CValImposees(), g_ConfigSortie);
        SetPileGroupNotePages(group.GetLoadCaseCount(), group.nNbPieux, true);
        return ok;
    }

    std::vector<std::string> PageTexts(int k)
    {
        dc_ = std::make_unique<platform::RecordingDC>();
        g_FeuilleResultat.nOrigineX = 0;
        g_FeuilleResultat.nOrigineY = 0;
        DrawNotePage(*dc_, k, 1);
        return Texts(*dc_, static_cast<int>((1 + k) * 1166.0));
    }

    // A single pile's record of two load cases (fundamental and an unknown situation) and a soil
    // displacement case, each on three depths (returned), and its three note pages.
    std::vector<double> SinglePileRecord()
    {
        g_ConfigSortie.g_foundationKind = 6;
        CFondationProf& pile = g_FondationProf;
        pile.vTorseurs.resize(2);
        pile.vnTypeCas = {1, 7};
        CCasDeplacementSol soilCase;
        soilCase.sNom = "Remblai";
        soilCase.vPoints = {{0.0, 2.0}, {10.0, 0.0}}; // cm
        pile.vCasDeplacementSol = {soilCase};
        CResultatsLateraux& l = g_FeuilleResultat.ResultatsLateraux;
        const std::vector<double> depths = {0.0, 5.0, 10.0};
        l.blocX.vvProfondeur = l.blocY.vvProfondeur = {depths, depths};
        l.blocX.vvDeplacement = l.blocY.vvDeplacement = {{0.01, 0.005, 0.0}, {0.02, 0.01, 0.0}};
        l.blocX.vnIndicateur = {1, 0};
        l.blocY.vnIndicateur = {0, 0};
        l.blocDeplacementSol.vvProfondeur = {depths};
        l.blocDeplacementSol.vvDeplacement = {{0.015, 0.008, 0.0}};
        l.blocDeplacementSol.vnIndicateur = {0};
        SetLateralPileNotePages(2, 1, true);
        return depths;
    }

    std::unique_ptr<platform::RecordingDC> dc_; // the last page drawn
};

// Six pages, load case outer and pile inner, each titled with its situation and pile number; the
// golden list of the first one.
TEST_F(LateralNoteTest, PileGroupPagePerLoadCaseAndPile)
{
    ASSERT_TRUE(ComputeGroup()) << ::testing::PrintToString(recorder_.ShownTexts());
    const CFeuilleResultat& r = g_FeuilleResultat;
    ASSERT_EQ(NotePageCount(), 6);
    ASSERT_EQ(r.vvvProfilProfondeur.size(), 2u);
    for (int k = 0; k < 6; ++k) {
        const std::vector<std::string> texts = PageTexts(k);
        const std::string label = GetText(k < 3 ? 32017 : 32014);
        EXPECT_EQ(texts.at(0), platform::FormatChecked("371,10: Groupe de pieux, %s : pieu n° %d", label, k % 3 + 1)) << k;
        EXPECT_TRUE(Has(texts, "715,950: " + GetText(32080))) << k;
    }
    const std::vector<std::string> first = PageTexts(0);
    ExpectGolden(first, "pile-group-case1-pile1.txt");

    // Displacements are drawn in mm: the page's curves are those of the record's metres times 1000.
    for (int k : {0, 4}) {
        PageTexts(k);
        const int c = k / 3, p = k % 3, top = static_cast<int>((1 + k) * 1166.0);
        std::vector<double> w, v;
        for (double d : r.vvvProfilDeplacementW[c][p])
            w.push_back(1000.0 * d);
        for (double d : r.vvvProfilDeplacementV[c][p])
            v.push_back(1000.0 * d);
        platform::RecordingDC expected;
        DrawTwoCurves(expected, 50, 715, top + 260, top + 475, r.vvvProfilProfondeur[c][p], w, 1.0, v, 1.0);
        const platform::Colour orange = g_TableStylos.m_pens[30].colour;
        const auto drawn = SegmentsIn(*dc_, orange, top + 260, top + 475);
        const auto wanted = SegmentsIn(expected, orange, top + 260, top + 475);
        ASSERT_FALSE(wanted.empty());
        ASSERT_EQ(drawn.size(), wanted.size() + 1) << "the curves and the legend stroke"; 
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(drawn[i].from, wanted[i].from) << k << " " << i;
            EXPECT_EQ(drawn[i].to, wanted[i].to) << k << " " << i;
        }
    }
}

// Situation labels of the other standards and of NF P 94-262, an unknown situation, the zone warnings,
// and an entry whose pile or load case the record does not hold.
TEST_F(LateralNoteTest, PileGroupLabelsWarningsAndMissingEntries)
{
    g_ConfigSortie.g_foundationKind = 5;
    CGroupePieux& group = g_GroupePieux;
    group.AddPile(GroupPile(0.0, 0.0, 90.0, 0.0));
    group.AddPile(GroupPile(2.0, 0.0, 90.0, 0.0));
    group.AddLoadCase(0, 0, 1000.0, 0, 0, 0, 6, 0, 2.0, false);
    CFeuilleResultat& r = g_FeuilleResultat;
    const std::vector<double> depths = {0.0, 5.0, 10.0};
    r.vvvProfilProfondeur = {{depths, depths}};
    r.vvvProfilDeplacementW = r.vvvProfilDeplacementV = {{{0.004, 0.002, 0.0}, {0.003, 0.001, 0.0}}};
    r.vvnStatutPieu = {{0, 1}};
    r.vvbStatutPieu = {{true, false}};
    r.vvvnGroupeEntiers = {{{}, {{0.0, 2.0}}}};
    r.vvvnGroupeEntiers2 = {{{{0.0, 1.0}}, {}}};
    SetPileGroupNotePages(1, 2, true);
    ASSERT_EQ(NotePageCount(), 2);

    std::vector<std::string> texts = PageTexts(0);
    EXPECT_EQ(texts.at(0), "371,10: Groupe de pieux,  : pieu n° 1"); // situation 6 has no label
    EXPECT_TRUE(Has(texts, "25,367: " + GetText(32102) + "X "));
    texts = PageTexts(1);
    EXPECT_TRUE(Has(texts, "25,367: " + GetText(32102) + "Y "));

    group.vnSituation = {2};
    g_ConfigSortie.g_standard = 10;
    EXPECT_EQ(PageTexts(0).at(0), "371,10: Groupe de pieux, " + GetText(32088) + " : pieu n° 1");
    g_ConfigSortie.g_standard = 5;
    EXPECT_EQ(PageTexts(0).at(0), "371,10: Groupe de pieux, " + GetText(32016) + " : pieu n° 1");

    // A pile and a load case past the record: title, frames and captions, no warning, no curve.
    g_feuillesResultatSup[1].pileIndex = 7;
    g_feuillesResultatSup[1].groupLoadCaseIndex = 3;
    texts = PageTexts(1);
    EXPECT_EQ(texts.at(0), "371,10: Groupe de pieux,  : pieu n° 8"); // no situation for a case past the list
    EXPECT_TRUE(Has(texts, "10,827: " + GetText(32071)));
    for (const std::string& t : texts)
        EXPECT_EQ(t.find(GetText(32102)), std::string::npos) << t;
}

// A single pile: one page per load case (situation 1 labelled with text 1332, an unknown code without
// a title), then one per soil-displacement case with the imposed soil displacement beside the pile's.
// Every lateral page, in the four languages: each of its four diagrams names its values with their
// unit (the reaction modulus in kPa, as the CSV export gives it), and the depth they share as abscissa
// is named under the last one, on the footer's line at the other end.
TEST_F(LateralNoteTest, TheDiagramsNameTheirAxesWithTheirUnitsInEveryLanguage)
{
    SinglePileRecord();
    for (int language = 0; language < 4; ++language) {
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, language, SourceDir()));
        ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, language, SourceDir()));
        for (int page = 0; page < 3; ++page) {
            const std::vector<std::string> texts = PageTexts(page);
            int titles = 0;
            for (const std::string& t : texts)
                if (t.rfind("10,", 0) == 0) {
                    ++titles;
                    EXPECT_EQ(t.back(), ')') << language << " page " << page << ": \"" << t << "\" gives no unit";
                }
            EXPECT_EQ(titles, 4) << language << " page " << page;
            EXPECT_TRUE(Has(texts, "50,950: " + GetText(109))) << language << " page " << page;
        }
        EXPECT_NE(GetText(32068).find("(kPa)"), std::string::npos) << language;
    }
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesInterface, kLanguageFrench, SourceDir()));
    ASSERT_TRUE(LoadLanguageTable(g_TableTextesSortie, kLanguageFrench, SourceDir()));
}

TEST_F(LateralNoteTest, SinglePileLoadAndSoilDisplacementCases)
{
    const std::vector<double> depths = SinglePileRecord();
    ASSERT_EQ(NotePageCount(), 3);
    EXPECT_FALSE(g_feuillesResultatSup[1].secondList);
    EXPECT_TRUE(g_feuillesResultatSup[2].secondList);
    EXPECT_EQ(g_feuillesResultatSup[2].caseIndex, 0);

    std::vector<std::string> texts = PageTexts(0);
    EXPECT_EQ(texts.at(0), "371,10: Cas de charge n° 1 : " + GetText(1332));
    EXPECT_TRUE(Has(texts, "25,367: " + GetText(32102) + "Y "));
    EXPECT_TRUE(Has(texts, "730,218: " + GetText(37048)));
    texts = PageTexts(1);
    EXPECT_NE(texts.at(0).rfind("371,10: ", 0), 0u) << "an unknown situation draws no title";
    EXPECT_TRUE(Has(texts, "25,367: " + GetText(32102) + "X Y "));

    texts = PageTexts(2);
    ExpectGolden(texts, "single-pile-soil-case.txt");
    EXPECT_EQ(texts.at(0), "371,10: 1 - Remblai");
    EXPECT_FALSE(Has(texts, "715,950: " + GetText(32080)));
    EXPECT_TRUE(Has(texts, "25,367: " + GetText(32102)));
    // The soil curve: 2 cm at the head to 0 at 10 m, drawn in mm as the second curve (pen 22).
    const int top = 3 * 1166;
    platform::RecordingDC expected;
    DrawTwoCurves(expected, 50, 715, top + 260, top + 475, depths, {15.0, 8.0, 0.0}, 1.0, {20.0, 10.0, 0.0}, 1.0);
    const platform::Colour green = g_TableStylos.m_pens[22].colour;
    const auto wanted = SegmentsIn(expected, green, top + 260, top + 475);
    const auto drawn = SegmentsIn(*dc_, green, top + 260, top + 475);
    ASSERT_FALSE(wanted.empty());
    ASSERT_GE(drawn.size(), wanted.size());
    for (std::size_t i = 0; i < wanted.size(); ++i)
        EXPECT_EQ(drawn[i].from, wanted[i].from) << i;
}

} // namespace
