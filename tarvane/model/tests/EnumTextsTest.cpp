/*
 * Checks the lookups that turn numeric codes into interface texts, and the lists of pile types
 * built for a standard and test kind. The fixture swaps the global text table for a generated one,
 * so an expected value names the id that was read rather than a wording. GetFormationName is
 * tested without that fixture, because it picks from lists passed to it. The pile lists are
 * refilled in a single object, and codes and labels are then mapped back to positions.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tarvane/model/EnumTexts.h"
#include "tarvane/model/LanguageFiles.h"
#include "tarvane/model/ListeTypesPieu.h"
#include "tarvane/model/TextTable.h"

namespace {

// Installs an interface table where every id from 30000 to 37999 reads "t<id>", so a result shows
// which id was fetched.
class IdTexts : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The table is global, so it has to be kept before the load overwrites it; TearDown puts
        // it back, or the generated texts would reach later tests.
        saved = g_TableTextesInterface;
        std::vector<std::string> lines;
        for (int id = 30000; id < 38000; ++id)
            lines.push_back(std::to_string(id) + " t" + std::to_string(id));
        LoadLanguageTableFromLines(g_TableTextesInterface, lines);
    }
    void TearDown() override { g_TableTextesInterface = saved; }
    CTableTextes saved;
};

// Builds the text SetUp stored under an id: T(36529) is "t36529".
std::string T(int id)
{
    return "t" + std::to_string(id);
}

TEST_F(IdTexts, CodesToTexts)
{
    EXPECT_EQ(GetPredominantCharacterName(0), T(36700));
    EXPECT_EQ(GetPredominantCharacterName(3), T(36703));
    // Code 4 reads 36529 rather than 36704, the same fallback that the unmatched soil codes below
    // get.
    EXPECT_EQ(GetPredominantCharacterName(4), T(36529));
    EXPECT_EQ(GetSoilCodeShortName(2), T(36706));
    EXPECT_EQ(GetSoilCodeShortName(9), T(36529));

    struct Case { unsigned code; int standard; int id; };
    // Under standard 5, code 13 reads 36500 + 13; under 3, code 12 reads 36516 + 12. Under 10 the
    // ids don't follow the codes: 1 and 2 read 36535 and 36536, while 3 and 6 read 36531 and
    // 36534. The last row shows standard 0 giving the same id as 10 for code 1.
    const Case cases[] = {
        {0, 5, 36500}, {13, 5, 36513}, {15, 5, 36515}, {16, 5, 36529},
        {0, 3, 36516}, {12, 3, 36528}, {13, 3, 36529},
        {0, 10, 36530}, {1, 10, 36535}, {2, 10, 36536}, {3, 10, 36531}, {6, 10, 36534}, {7, 10, 36529},
        {13, 10, 36529}, {1, 0, 36535},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetSoilCategoryName(c.code, c.standard), T(c.id)) << c.code << " under " << c.standard;

    EXPECT_EQ(GetConcreteGroupNameF62(0), T(36800));
    EXPECT_EQ(GetConcreteGroupNameF62(13), T(36813));
    // A concrete group past the end gives an empty text, unlike the soil lookups with their
    // fallback id.
    EXPECT_EQ(GetConcreteGroupNameF62(14), "");
    EXPECT_EQ(GetConcreteGroupNameDtu(9), T(36909));
    EXPECT_EQ(GetConcreteGroupNameDtu(10), "");
    EXPECT_EQ(GetConcreteGroupNameNf(1, true), T(36935));
    EXPECT_EQ(GetConcreteGroupNameNf(1, false), T(36931));
    EXPECT_EQ(GetConcreteGroupNameNf(3, false), T(36933));
    EXPECT_EQ(GetConcreteGroupNameNf(4, true), "");
}

TEST(EnumTexts, FormationNameByStandard)
{
    // The position of a list matters: 0 serves standard 5, 1 serves standard 3 and 2 serves the
    // others.
    std::vector<std::vector<std::string>> lists(3);
    for (int i = 0; i < 16; ++i)
        lists[0].push_back("dtu" + std::to_string(i));
    for (int i = 0; i < 13; ++i)
        lists[1].push_back("f62-" + std::to_string(i));
    lists[2] = {"nf0", "nf1", "nf2", "nf3", "nf4", "nf5", "nf6"};
    struct Case { double index; int standard; std::string name; double indexAfter; const char* why; };
    const Case cases[] = {
        {2.9, 5, "dtu2", 2.9, "truncated toward zero"},
        {16, 5, "dtu0", 0, "past the list: first name, index reset"},
        {12, 3, "f62-12", 12, "last Fascicule 62 name"},
        {13, 3, "f62-0", 0, "past the Fascicule 62 list"},
        {1, 10, "nf1", 1, "other standards: third list"},
        {-0.5, 10, "nf0", -0.5, "truncates to 0"},
        {-2, 10, "nf0", 0, "negative: first name, index reset instead of an exception"},
    };
    for (const auto& c : cases) {
        // The index is passed by reference and may be rewritten, so each case works on its own
        // variable and checks it afterwards.
        double index = c.index;
        EXPECT_EQ(GetFormationName(index, c.standard, lists), c.name) << c.why;
        EXPECT_EQ(index, c.indexAfter) << c.why;
    }
    double index = 1;
    std::vector<std::vector<std::string>> empty(3);
    EXPECT_EQ(GetFormationName(index, 5, empty), "") << "an empty list gives an empty text";
}

TEST_F(IdTexts, PileTypeLists)
{
    // One object serves the whole test, so each fill must also replace what the previous one left.
    CListeTypesPieu list;
    list.FillForStandard(3, 0);
    ASSERT_EQ(list.aLibelles.size(), 14u);
    EXPECT_EQ(list.aLibelles[13], T(31013));
    EXPECT_EQ(list.IndexOfCode(13), 13);

    list.FillForStandard(10, 4);
    ASSERT_EQ(list.aLibelles.size(), 21u);
    EXPECT_EQ(list.aLibelles[20], T(31052));
    EXPECT_EQ(list.vnCodes[20], 20);

    // DTU 13.2 by test kind (positions and codes differ).
    list.FillForStandard(5, 0);
    ASSERT_EQ(list.vnCodes, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(list.aLibelles[7], T(31019));
    // An absent code gives 0, which is also the position of code 0, so the result alone doesn't
    // prove that the code is in the list.
    EXPECT_EQ(list.IndexOfCode(7), 0) << "no code 7 for pressuremeter data";

    list.FillForStandard(5, 1);
    // Code 7 comes second here and code 6 is missing, so code 1 moves to position 2.
    ASSERT_EQ(list.vnCodes, (std::vector<int>{0, 7, 1, 2, 3, 4, 5, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(list.aLibelles[1], T(31025));
    EXPECT_EQ(list.IndexOfCode(7), 1);
    EXPECT_EQ(list.IndexOfCode(6), 0);

    list.FillForStandard(5, 4);
    ASSERT_EQ(list.vnCodes, (std::vector<int>{0, 7, 1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 12, 13}));
    EXPECT_EQ(list.aLibelles[1], T(31030));
    EXPECT_EQ(list.aLibelles[7], T(31010));

    EXPECT_EQ(list.FindStringInArray(T(31010)), 7);
    // A label that isn't found gives -1, whereas IndexOfCode gives 0.
    EXPECT_EQ(list.FindStringInArray("T31010"), -1) << "case significant";

    // The list still holds 14 entries on entering the loop, so these unsupported pairs must clear
    // it, not just add nothing.
    for (auto [standard, kind] : {std::pair{5, 2}, std::pair{7, 0}}) {
        list.FillForStandard(standard, kind);
        EXPECT_TRUE(list.aLibelles.empty());
        EXPECT_TRUE(list.vnCodes.empty());
        EXPECT_EQ(list.IndexOfCode(3), 0);
    }
}

} // namespace
