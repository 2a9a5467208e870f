// The dashboard's rules without a window: mode corrections and control states by module, test kind
// and structure; the standards' conversion tables; the conversion of every pile sounding on a change
// of standard; the sounding carried over between the deep structures and across a module choice.

#include "tarvane/shell/DashboardRules.h"

#include "platform/core/UserMessages.h"
#include "platform/gfx/RecordingDC.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/TextTable.h"

#include <gtest/gtest.h>

#include <array>

using namespace dash;

namespace {

// A project with its own message recorder, both put in use for as long as the object lives. The
// member order matters: each scope is declared after the object it is given and is therefore
// destroyed before it. When a test builds a second Project, messages go to the recorder of the
// latest one.
struct Project {
    CProjet project;
    ScopedCurrentProject current{project};
    platform::RecordingUserMessages messages;
    platform::ScopedUserMessages use{messages};

    // Gives every kind of sounding one empty sounding, and the piles and the pile group one
    // imposed list each, so that index 0 is valid in all of them before a test adds points.
    Project()
    {
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            project.DonneesGenerales.GetSoundings(kind).resize(1);
        project.imposedPressioProf.resize(1);
        project.imposedGroupe.resize(1);
    }
    // Writes the four mode fields as given, without any correction. Tests use this to start from
    // combinations the dashboard refuses; a Refresh has to follow before the controls or the
    // corrected mode are read.
    void Mode(int module, int testKind, int structure, int standard)
    {
        project.calcModule = module;
        project.ConfigSortie.g_testKind = testKind;
        project.ConfigSortie.g_foundationKind = structure;
        project.ConfigSortie.g_standard = standard;
    }
    // Returns the sounding and lengthens the list when the index is past its end: index 2 on a
    // list of one gives three soundings. A reference obtained earlier for the same kind does not
    // survive such a growth, so fetch it again after asking for a higher index.
    CValPressio& Sounding(int kind, int index = 0)
    {
        auto& s = project.DonneesGenerales.GetSoundings(kind);
        if (static_cast<int>(s.size()) <= index)
            s.resize(static_cast<std::size_t>(index) + 1);
        return s[static_cast<std::size_t>(index)];
    }
};

} // namespace

TEST(DashboardRules, ModeIsCorrectedAndTheControlsFollowByModuleTestKindAndStructure)
{
    struct Case {
        // Codes used in the tables of these tests. Module: 0 shallow, 1 deep. Test kind: 0
        // pressuremeter, 1 static penetrometer, 2 SPT, 3 dynamic penetrometer, 4 c-phi, 5
        // oedometric. Structure: 0 footing, 1 embankment, 2 stone columns, 3 piles, 4 rigid
        // inclusions, 5 pile group, 6 single pile. Standard: 0 none, 3 Fascicule 62, 5 DTU 13.2,
        // 10 NF P 94-262.
        int module, testKind, structure, standard;
        int wantTestKind, wantStructure;
        // Controls that are not listed are not checked. Enabled and visible are separate states:
        // in the oedometric row the loads are expected both disabled and hidden, while the refused
        // embankment of the c-phi row is only expected disabled.
        std::vector<int> enabled, disabled, hidden;
        // Text ids of the two columns of calculation methods, in the order in which they are
        // listed; an empty list is checked as well.
        std::vector<int> list1, list2;
        const char* why;
    };
    // The corrections go both ways. In the shallow module c-phi keeps the test kind and changes
    // the embankment (1) to a footing (0), whereas oedometric data turn a footing into an
    // embankment. In the deep module SPT and dynamic penetrometer (2, 3) fall back to 0, and with
    // a penetrometer or c-phi a structure of 5 or 6 falls back to piles (3).
    const Case cases[] = {
        {0, 4, 1, 5, 4, 0, {kFooting, kLoads}, {kEmbankment, kOedometric}, {kPiles}, {2333, 2767}, {},
         "c-phi on an embankment: a footing, the embankment refused"},
        {0, 5, 0, 9, 5, 1, {kEmbankment, kOedometric}, {kFooting, kCPhi, kLoads}, {kSoilParameters, kLoads}, {}, {2762},
         "oedometric data turn a footing into an embankment"},
        {0, 0, 1, 0, 0, 1, {kFooting, kEmbankment, kPressuremeter, kOedometric}, {kStaticPenetrometer, kSpt, kLoads},
         {kLoads}, {2334, 2335, 2336, 2337, 2338}, {2339}, "pressuremeter embankment"},
        {0, 2, 6, 1, 2, 0, {kFooting}, {kEmbankment, kPiles}, {kPileGroup}, {2348, 2349}, {2344, 2345, 2346, 2347},
         "a deep structure in the shallow module is a footing"},
        {1, 2, 3, 10, 0, 3, {kPressuremeter, kPiles}, {kSpt, kDynamicPenetrometer, kOedometric}, {kFooting, kOedometric},
         {2331, 2333, 2768}, {2754, 2768}, "no SPT in the deep module"},
        {1, 3, 0, 10, 0, 3, {kPiles, kPileGroup}, {kSpt, kFooting}, {kEmbankment}, {2331, 2333, 2768}, {2754, 2768},
         "dynamic penetrometer and footing in the deep module: pressuremeter piles"},
        {1, 1, 5, 10, 1, 3, {kPiles, kStaticPenetrometer}, {kPileGroup, kSinglePile, kStoneColumns, kRigidInclusions},
         {}, {2331, 2333, 2768}, {2754, 2768}, "static penetrometer: piles only"},
        {1, 4, 6, 5, 4, 3, {kPiles, kCPhi}, {kSinglePile, kSoilParameters}, {}, {2333}, {2754}, "c-phi: piles only"},
        {1, 0, 4, 10, 0, 4, {kPressuremeter, kRigidInclusions}, {kStaticPenetrometer, kCPhi, kLoads}, {}, {2755}, {2755},
         "rigid inclusions: neither other tests nor loads"},
        {1, 0, 2, 10, 0, 2, {kSoilParameters, kStoneColumns}, {kSpt}, {}, {2751, 2752, 2753}, {2751, 2752, 2753},
         "stone columns have soil parameters"},
        {1, 0, 6, 10, 0, 6, {kLoads}, {kCalcConfiguration}, {}, {}, {}, "single pile: no calculation configuration"},
    };
    for (const Case& c : cases) {
        Project p;
        p.Mode(c.module, c.testKind, c.structure, c.standard);
        // A new project and a new core for each row, so that no control state is carried from one
        // mode to the next.
        DashboardCore core;
        core.Refresh(p.project);
        EXPECT_EQ(p.project.ConfigSortie.g_testKind, c.wantTestKind) << c.why;
        EXPECT_EQ(p.project.ConfigSortie.g_foundationKind, c.wantStructure) << c.why;
        // The radio arrays are indexed by the stored code, so their order has to follow the
        // numbering of the test kinds and of the structures.
        EXPECT_TRUE(core.Selected(kTestKindRadios[static_cast<std::size_t>(c.wantTestKind)])) << c.why;
        EXPECT_TRUE(core.Selected(kStructureRadios[static_cast<std::size_t>(c.wantStructure)]))
            << c.why << ": the corrected selection shows at once";
        for (int id : c.enabled)
            EXPECT_TRUE(core.Enabled(id)) << c.why << " " << id;
        for (int id : c.disabled)
            EXPECT_FALSE(core.Enabled(id)) << c.why << " " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(core.Visible(id)) << c.why << " " << id;
        EXPECT_EQ(core.MethodLists()[0], c.list1) << c.why;
        EXPECT_EQ(core.MethodLists()[1], c.list2) << c.why;
        EXPECT_EQ(core.ModuleText(), c.module == 0 ? 2332 : 2750) << c.why;
    }
}

TEST(DashboardRules, StandardChoicesAndTheSoundingNumberShowWhereTheModeHasThem)
{
    struct Case {
        int module, testKind, structure, standard;
        // The complete list of the controls shown: any of the seven that is missing from it must
        // be hidden. The sounding number appears only in the row with piles under standard 10, and
        // the pile group row has no DTU choice.
        std::vector<int> shown;
    };
    const Case cases[] = {
        {0, 0, 0, 3, {kStandardGroup, kStandardNF, kStandardDTU, kStandardF62}},
        {0, 4, 0, 5, {kStandardGroup, kStandardNF, kStandardDTU}},
        {0, 0, 1, 0, {}},
        {1, 0, 3, 5, {kStandardGroup, kStandardNF, kStandardDTU, kStandardF62}},
        {1, 1, 3, 10, {kStandardGroup, kStandardNF, kStandardDTU, kStandardF62, kSoundingLabel, kSoundingNumber, kSoundingSpin}},
        {1, 0, 5, 10, {kStandardGroup, kStandardNF, kStandardF62}},
        {1, 4, 3, 5, {}},
    };
    const int all[] = {kStandardGroup, kStandardNF, kStandardDTU, kStandardF62, kSoundingLabel, kSoundingNumber, kSoundingSpin};
    for (const Case& c : cases) {
        Project p;
        p.Mode(c.module, c.testKind, c.structure, c.standard);
        DashboardCore core;
        core.Refresh(p.project);
        for (int id : all) {
            const bool want = std::find(c.shown.begin(), c.shown.end(), id) != c.shown.end();
            EXPECT_EQ(core.Visible(id), want) << c.module << c.testKind << c.structure << " control " << id;
        }
        // The ticks follow the stored code even where the choices are hidden. In the last row,
        // c-phi on piles with standard 5, no control is shown and DTU is still the one selected.
        EXPECT_EQ(core.Selected(kStandardNF), c.standard == 10);
        EXPECT_EQ(core.Selected(kStandardDTU), c.standard == 5);
    }
}

TEST(DashboardRules, TestKindButtonsSetTheStandardAndTheInputKind)
{
    struct Case {
        // The mode before the click, followed below by the expected test kind, standard and input
        // kind. The input kind depends on the structure as well: the pressuremeter gives 7 on
        // stone columns and 10 on a single pile.
        int module, structure, standardBefore, radio;
        int testKind, standard, inputKind;
    };
    // SPT keeps a standard of 2 but replaces 9 by 1. The penetrometers drop 3 or 10 to 0, c-phi
    // sets 5 and oedometric data set 9, whatever standard was there before.
    const Case cases[] = {
        {0, 0, 3, kStaticPenetrometer, 1, 0, 1},  // newly chosen: no standard yet
        {0, 0, 9, kSpt, 2, 1, 3},
        {0, 0, 2, kSpt, 2, 2, 3},
        {0, 0, 3, kDynamicPenetrometer, 3, 0, 2},
        {0, 0, 3, kCPhi, 4, 5, 4},
        {0, 1, 3, kOedometric, 5, 9, 11},
        {1, 2, 10, kPressuremeter, 0, 0, 7},
        {1, 6, 10, kPressuremeter, 0, 0, 10},
        {1, 3, 10, kCPhi, 4, 5, 9},
        {1, 3, 10, kStaticPenetrometer, 1, 0, 6},
    };
    for (const Case& c : cases) {
        Project p;
        p.Mode(c.module, 4, c.structure, c.standardBefore);
        // The deep pressuremeter rows start from the static penetrometer, so that the click is a
        // real change of test kind and the standard 10 is dropped to 0.
        if (c.module == 1 && c.radio == kPressuremeter)
            p.project.ConfigSortie.g_testKind = 1;
        // The oedometric row starts from the pressuremeter, because c-phi, the default start,
        // would have its embankment corrected to a footing.
        if (c.radio == kOedometric)
            p.project.ConfigSortie.g_testKind = 0;
        DashboardCore core;
        core.Refresh(p.project);
        // Refresh may have corrected the structure: a single pile becomes piles as soon as the
        // test kind is not the pressuremeter. The row's own structure is put back, since the
        // expected input kind depends on it.
        p.project.ConfigSortie.g_foundationKind = c.structure;
        core.OnTestKind(p.project, c.radio);
        EXPECT_EQ(p.project.ConfigSortie.g_testKind, c.testKind) << c.radio;
        EXPECT_EQ(p.project.ConfigSortie.g_standard, c.standard) << c.radio;
        EXPECT_EQ(p.project.DonneesGenerales.modeCote.nTypeSaisie, c.inputKind) << c.radio;
        EXPECT_TRUE(core.Selected(c.radio));
    }
    // The pressuremeter clicked again keeps its standard.
    Project p;
    p.Mode(0, 0, 0, 3);
    DashboardCore core;
    core.Refresh(p.project);
    // The test kind is already 0, so this is no new choice and 3 stays. In the rows above, where
    // the pressuremeter replaces another test kind, the standard goes to 0.
    core.OnTestKind(p.project, kPressuremeter);
    EXPECT_EQ(p.project.ConfigSortie.g_standard, 3);
}

TEST(DashboardRules, ConversionTablesBetweenTheStandards)
{
    struct Case {
        int from, to;
        // Doubles because soil categories are stored as sounding values; the pile types below are
        // whole numbers and are cast before the call.
        std::vector<double> codes;
        std::vector<int> want;
    };
    // A conversion is not undone by the opposite one: category 7 of standard 3 becomes 4 in
    // standard 10, and 4 converted back gives 6. In the third row 5.9 is read as 5 and gives 3,
    // while 13 and -1 lie outside the table and give 0.
    const Case categories[] = {
        {3, 10, {3, 7, 10, 12}, {3, 4, 5, 6}},
        {10, 3, {3, 4, 5, 6}, {3, 6, 9, 11}},
        {3, 10, {0, 2, 5.9, 8, 9, 13, -1}, {0, 0, 3, 4, 5, 0, 0}},
        {5, 10, {4, 5, 9, 10, 11, 12, 13, 14, 15, 16}, {0, 3, 3, 4, 4, 5, 5, 6, 6, 0}},
        {3, 5, {0, 3, 6, 7, 8, 12}, {0, 5, 10, 11, 11, 15}},
        {10, 5, {1, 2, 3, 4, 5, 6, 7}, {0, 5, 5, 10, 12, 14, 0}},
        {5, 3, {3, 4, 8, 12, 15, 16}, {0, 1, 4, 9, 12, 0}},
        {0, 3, {2, 4, 6}, {3, 6, 11}},
    };
    for (const Case& c : categories)
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(ConvertSoilCategory(c.from, c.to, c.codes[i]), c.want[i]) << c.from << "->" << c.to << " " << c.codes[i];

    // Several old types can share one new type, and some have none: from 10 to 5, types 15 and 10
    // both give 3, while 6 gives 0.
    const Case types[] = {
        {5, 10, {1, 2, 7, 8, 9, 13, 14}, {2, 11, 4, 16, 17, 19, 0}},
        {3, 10, {2, 3, 5, 11, 13}, {3, 2, 11, 17, 19}},
        {10, 5, {2, 6, 10, 15, 16, 19, 20}, {1, 0, 3, 3, 8, 13, 0}},
        {3, 5, {1, 4, 5, 9, 11}, {0, 7, 4, 10, 9}},
        {10, 3, {2, 10, 11, 16, 19}, {3, 7, 5, 9, 13}},
        {5, 3, {1, 2, 7, 13}, {3, 5, 4, 13}},
    };
    for (const Case& c : types)
        for (std::size_t i = 0; i < c.codes.size(); ++i)
            EXPECT_EQ(ConvertPileType(c.from, c.to, static_cast<int>(c.codes[i])), c.want[i])
                << c.from << "->" << c.to << " " << c.codes[i];
}

TEST(DashboardRules, EveryEntryOfTheConversionTables)
{
    // Each table written out from old code 0 upwards, one past its last code (and -1) giving 0.
    struct Table {
        // The position in want is the old code, so inserting or dropping an entry shifts all those
        // after it. The closing 0 is not a code of the standard but the check made one past the
        // last.
        int from, to;
        std::vector<int> want; // want[code]
    };
    // A project without a standard (0) has its categories read by the table of another one:
    // towards 10 by that of standard 5, towards 5 and 3 by that of standard 10. The rows from 0
    // therefore repeat those rows exactly, and a change to one has to be made in both.
    const Table categories[] = {
        {3, 10, {0, 0, 0, 3, 3, 3, 4, 4, 4, 5, 5, 6, 6, 0}},
        {5, 10, {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 4, 4, 5, 5, 6, 6, 0}},
        {0, 10, {0, 0, 0, 0, 0, 3, 3, 3, 3, 3, 4, 4, 5, 5, 6, 6, 0}},
        {3, 5, {0, 1, 2, 5, 6, 7, 10, 11, 11, 12, 13, 14, 15, 0}},
        {10, 5, {0, 0, 5, 5, 10, 12, 14, 0}},
        {0, 5, {0, 0, 5, 5, 10, 12, 14, 0}},
        {5, 3, {0, 1, 2, 0, 1, 3, 4, 5, 4, 5, 6, 7, 9, 10, 11, 12, 0}},
        {10, 3, {0, 0, 3, 3, 6, 9, 11, 0}},
        {0, 3, {0, 0, 3, 3, 6, 9, 11, 0}},
    };
    for (const Table& t : categories) {
        EXPECT_EQ(ConvertSoilCategory(t.from, t.to, -1.0), 0) << t.from << "->" << t.to;
        for (std::size_t code = 0; code < t.want.size(); ++code) {
            EXPECT_EQ(ConvertSoilCategory(t.from, t.to, static_cast<double>(code)), t.want[code])
                << t.from << "->" << t.to << " category " << code;
            // A stored category with a fraction is read truncated towards zero.
            EXPECT_EQ(ConvertSoilCategory(t.from, t.to, code + 0.75), t.want[code]) << t.from << "->" << t.to;
        }
    }
    // The zeros inside a row are types without a counterpart and not ends of the table: from 10 to
    // 5 types 3 to 6 give 0, and type 7 gives 1 again.
    const Table types[] = {
        {5, 10, {0, 2, 11, 8, 11, 18, 19, 4, 16, 17, 18, 18, 19, 19, 0}},
        {3, 10, {0, 1, 3, 2, 4, 11, 8, 10, 9, 18, 19, 17, 18, 19, 0}},
        {10, 5, {0, 1, 1, 0, 0, 0, 0, 1, 3, 3, 3, 4, 4, 4, 4, 3, 8, 9, 10, 13, 0}},
        {3, 5, {0, 0, 1, 1, 7, 4, 3, 3, 3, 10, 13, 9, 10, 13, 0}},
        {10, 3, {0, 1, 3, 2, 0, 0, 0, 3, 6, 8, 7, 5, 6, 5, 5, 5, 9, 11, 12, 13, 0}},
        {5, 3, {0, 3, 5, 7, 5, 9, 10, 4, 9, 11, 12, 12, 13, 13, 0}},
    };
    for (const Table& t : types) {
        EXPECT_EQ(ConvertPileType(t.from, t.to, -1), 0) << t.from << "->" << t.to;
        for (std::size_t code = 0; code < t.want.size(); ++code)
            EXPECT_EQ(ConvertPileType(t.from, t.to, static_cast<int>(code)), t.want[code])
                << t.from << "->" << t.to << " type " << code;
    }
}

TEST(DashboardRules, EveryCopyRowPutsEachSourceColumnWhereItsRowSays)
{
    // One source point whose columns are all told apart (depth 1.5, values 1.1 to 6.6), its sounding
    // with a uniform value 0.7; the target's point, uniform flag and message as each row of the copy
    // table gives them. v1 / 1.7 = 0.64705882...
    const double v1 = 1.1, v2 = 2.2, v3 = 3.3, v4 = 4.4, v5 = 5.5;
    struct Row {
        int sourceStructure, sourceKind, button, targetKind;
        // Expected columns 1 to 6 of the target. A literal such as 0.5, 20.0 or 1.0 stands where
        // the copy fills in a constant because the source column means something else or has
        // nothing to give.
        std::array<double, 6> values;
        // The uniform value has three outcomes. Copied: flag true and 0.7. Left as cleared: flag
        // true and 0. With both members false the flag itself must be false, and the value is not
        // checked.
        bool uniformCopied; // else cleared (flag false) or left as cleared (flag true, value 0)
        bool uniformLeftAsCleared;
        // Id of the notice shown after the question; 0 means that only the question 10123 appears.
        int message;
        const char* name;
    };
    // In "group <- piles", for example, the source category 3.3 moves from column 3 to column 4,
    // column 3 takes the constant 0.5 and column 5 takes 1.1 / 1.7, about 0.647. In "group <-
    // columns" the same quotient goes to column 4, so a column cannot be assumed to hold the same
    // quantity for every source.
    const Row rows[] = {
        {3, kSoundingPressioDeep, kStoneColumns, kSoundingPressioColumns, {v1, v2, 0.5, 20.0, 0.0, 1.0}, false, false, 10142, "columns <- piles"},
        {5, kSoundingPressioPileGroup, kStoneColumns, kSoundingPressioColumns, {v1, v2, v3, 20.0, 0.0, 1.0}, true, false, 10143, "columns <- group"},
        {4, kSoundingPressioInclusion, kStoneColumns, kSoundingPressioColumns, {v1, v2, v4, v5, 0.0, v5}, true, false, 0, "columns <- inclusions"},
        {2, kSoundingPressioColumns, kPiles, kSoundingPressioDeep, {v1, v2, 1.0, 0.0, 0.0, 1.0}, false, true, 10144, "piles <- columns"},
        {6, kSoundingPressioPileGroup, kPiles, kSoundingPressioDeep, {v1, v2, v4, 0.0, 0.0, 1.0}, false, true, 0, "piles <- single pile"},
        {4, kSoundingPressioInclusion, kPiles, kSoundingPressioDeep, {v1, v2, 0.0, 0.0, 0.0, 1.0}, false, true, 0, "piles <- inclusions"},
        {3, kSoundingPressioDeep, kRigidInclusions, kSoundingPressioInclusion, {v1, v2, 0.0, 0.5, 20.0, 1.0}, false, false, 10142, "inclusions <- piles"},
        {5, kSoundingPressioPileGroup, kRigidInclusions, kSoundingPressioInclusion, {v1, v2, 0.0, v3, v4, 1.0}, true, false, 10143, "inclusions <- group"},
        {2, kSoundingPressioColumns, kRigidInclusions, kSoundingPressioInclusion, {v1, v2, 0.0, v3, v4, 1.0}, true, false, 0, "inclusions <- columns"},
        {3, kSoundingPressioDeep, kPileGroup, kSoundingPressioPileGroup, {v1, v2, 0.5, v3, v1 / 1.7, 1.0}, false, false, 10145, "group <- piles"},
        {2, kSoundingPressioColumns, kPileGroup, kSoundingPressioPileGroup, {v1, v2, v3, v1 / 1.7, 0.0, 1.0}, true, false, 10144, "group <- columns"},
        {4, kSoundingPressioInclusion, kPileGroup, kSoundingPressioPileGroup, {v1, v2, v4, v5, 0.0, 1.0}, false, false, 0, "group <- inclusions"},
    };
    for (const Row& r : rows) {
        Project p;
        p.Mode(1, 0, r.sourceStructure, 10);
        // The single pile row takes its source from the list of the pile group, because both
        // structures keep their soundings there.
        CValPressio& source = p.Sounding(r.sourceKind);
        source.AddPoint6(1.5, v1, v2, v3, v4, v5, 6.6);
        // The source is made uniform with 0.7, which neither clearing nor a constant would
        // produce, so a copied uniform value can be recognised.
        source.bValeurUniforme = true;
        source.dValeurUniforme = 0.7;
        CValPressio& target = p.Sounding(r.targetKind);
        // A point at depth 9 is already in the target. The count of 1 and the depth of 1.5 checked
        // below show that the copy replaces the content and does not add to it.
        target.AddPoint3(9.0, 9.0, 9.0, 9.0); // replaced by the copy
        DashboardCore core;
        core.Refresh(p.project);
        // The question is asked inside OnDeepStructure, so its answer has to be queued before the
        // call.
        p.messages.QueueAnswer(platform::MessageAnswer::Yes);
        core.OnDeepStructure(p.project, r.button);
        const CValPressio& got = p.Sounding(r.targetKind);
        ASSERT_EQ(got.Count(), 1) << r.name;
        EXPECT_EQ(got.vProfondeur[0], 1.5) << r.name;
        const std::array<double, 6> values{got.GetValueAtPoint(0, 1), got.GetValueAtPoint(0, 2), got.GetValueAtPoint(0, 3),
                                           got.GetValueAtPoint(0, 4), got.GetValueAtPoint(0, 5), got.GetValueAtPoint(0, 6)};
        // The tolerance is for the quotient by 1.7; the other columns are copied values or
        // constants.
        for (std::size_t k = 0; k < 6; ++k)
            EXPECT_NEAR(values[k], r.values[k], 1e-12) << r.name << ": value " << k + 1;
        if (r.uniformCopied) {
            EXPECT_TRUE(got.bValeurUniforme) << r.name;
            EXPECT_EQ(got.dValeurUniforme, 0.7) << r.name;
        } else if (r.uniformLeftAsCleared) {
            EXPECT_TRUE(got.bValeurUniforme) << r.name;
            EXPECT_EQ(got.dValeurUniforme, 0.0) << r.name;
        } else {
            EXPECT_FALSE(got.bValeurUniforme) << r.name;
        }
        std::vector<int> messages{10123};
        // The question always comes first and the notice, where the row has one, second.
        if (r.message != 0)
            messages.push_back(r.message);
        EXPECT_EQ(p.messages.ShownIds(), messages) << r.name;
    }
}

// Rigid inclusions and the single pile show no standard to choose: choosing them gives standard 10 to a
// project without one (0), under Fascicule 62 or DTU 13.2, and to one whose code no choice of theirs
// gives (a damaged file), which the run would refuse; another known code stays.
TEST(DashboardRules, ChoosingInclusionsOrTheSinglePileMendsAStandardTheyDoNotKnow)
{
    struct Case {
        // The structure before the click, the structure expected after it, the button clicked,
        // then the standard before and after.
        int from, structure, button, standard, expected;
    };
    // The last row line shows the limits of the rule: stone columns leave the unknown code 7 as it
    // is, and the pile group keeps 10 but changes 5 to 10, in keeping with its having no DTU
    // choice.
    const Case cases[] = {
        {3, 6, kSinglePile, 0, 10},       {3, 6, kSinglePile, 5, 10},  {3, 6, kSinglePile, 99, 10},
        {2, 6, kSinglePile, 7, 10},       {3, 4, kRigidInclusions, -1, 10}, {3, 4, kRigidInclusions, 4, 10},
        {3, 2, kStoneColumns, 7, 7},      {3, 5, kPileGroup, 10, 10},  {3, 5, kPileGroup, 5, 10},
    };
    for (const Case& c : cases) {
        Project p;
        p.Mode(1, 0, c.from, c.standard);
        DashboardCore core;
        core.Refresh(p.project);
        // The queued No makes sure that, should the question about the sounding come up, nothing
        // is copied; only the structure and the standard matter here.
        p.messages.QueueAnswer(platform::MessageAnswer::No);
        core.OnDeepStructure(p.project, c.button);
        EXPECT_EQ(p.project.ConfigSortie.g_foundationKind, c.structure) << c.standard;
        EXPECT_EQ(p.project.ConfigSortie.g_standard, c.expected) << c.standard;
        // The standard now in force is the one drawn ticked.
        EXPECT_EQ(core.Selected(kStandardNF), c.expected == 10) << c.standard;
        EXPECT_FALSE(core.Selected(kStandardDTU)) << c.standard;
    }
}


// The embankment shows no standard either, and reads one for its soil categories: choosing it mends a
// code no choice gives (the run refuses it) to none, as choosing the pressuremeter does; a known code,
// and any code of oedometric data (which read none), stays.
TEST(DashboardRules, ChoosingTheEmbankmentMendsAStandardItDoesNotKnow)
{
    struct Case {
        int test, from, standard, expected;
        // The expected return value of OnShallowStructure, true when the choice changed something
        // in the project.
        bool modified;
    };
    // Either change is enough to report a modification. {0, 0, 3, 3} keeps its standard but goes
    // from footing to embankment, {0, 1, -1, 0} keeps its structure but loses its code, and {0, 1,
    // 10, 10} changes neither and gives false.
    const Case cases[] = {
        {0, 1, 2000000000, 0, true}, {0, 0, 99, 0, true}, {0, 1, -1, 0, true}, {0, 0, 3, 3, true},
        {0, 1, 10, 10, false},       {0, 1, 5, 5, false}, {5, 1, 9, 9, false}, {5, 1, 99, 99, false},
    };
    for (const Case& c : cases) {
        Project p;
        p.Mode(0, c.test, c.from, c.standard);
        DashboardCore core;
        core.Refresh(p.project);
        EXPECT_EQ(core.OnShallowStructure(p.project, kEmbankment), c.modified) << c.standard;
        EXPECT_EQ(p.project.ConfigSortie.g_foundationKind, 1) << c.standard;
        EXPECT_EQ(p.project.ConfigSortie.g_standard, c.expected) << c.standard;
        // This must hold in every row, including the oedometric one that keeps 99, because the
        // check takes the test kind into account and not the code alone.
        EXPECT_TRUE(p.project.ConfigSortie.StandardKnownForMode(0)) << c.standard;
    }
}
TEST(DashboardRules, ChangeOfStandardConvertsEveryPileSoundingAndThePileType)
{
    Project p;
    p.Mode(1, 0, 3, 3);
    const double depths[] = {1.0, 2.0, 3.0, 4.0};
    // One row for each sounding, as categories of Fascicule 62. They include codes that convert to
    // 0, namely 0 in the second row and 2 in the third.
    const double categories[3][4] = {{3, 7, 10, 12}, {0, 4, 8, 11}, {5, 6, 9, 2}};
    for (int s = 0; s < 3; ++s)
        for (int i = 0; i < 4; ++i)
            p.Sounding(kSoundingPressioDeep, s).AddPoint3(depths[i], 1.0, 10.0, categories[s][i]);
    // By the pile type table from 3 to 10, type 11 becomes 17, which is also what sets the
    // micropile type checked below.
    p.project.FondationProf.nTypeF62 = 11;
    // The last sounding is the current one, so the checks show both that the other two are
    // converted as well and that the current index is not moved.
    p.project.currentSounding[kSoundingPressioDeep] = 2;
    DashboardCore core;
    core.Refresh(p.project);

    EXPECT_TRUE(core.OnStandard(p.project, kStandardNF));
    // Each row follows the table from 3 to 10: in the first, 3, 7, 10 and 12 become 3, 4, 5 and 6.
    const std::vector<double> want[3] = {{3, 4, 5, 6}, {0, 3, 4, 6}, {3, 4, 5, 0}};
    for (int s = 0; s < 3; ++s)
        EXPECT_EQ(p.Sounding(kSoundingPressioDeep, s).vValeur3, want[s]) << "sounding " << s;
    EXPECT_EQ(p.project.FondationProf.nTypeNF, 17);
    EXPECT_EQ(p.project.FondationProf.nTypeMicropieu, 1) << "17 is a micropile type";
    EXPECT_EQ(p.messages.ShownIds(), std::vector<int>{10152});
    EXPECT_EQ(p.project.currentSounding[kSoundingPressioDeep], 2) << "NF P 94-262 keeps the current sounding";
    EXPECT_TRUE(core.Selected(kStandardNF));

    // DTU 13.2: the first sounding becomes current; pile types by depth keep their codes.
    p.project.FondationProf.bTypeVariable = true;
    p.project.FondationProf.nTypeDTU = 4;
    EXPECT_TRUE(core.OnStandard(p.project, kStandardDTU));
    EXPECT_EQ(p.project.currentSounding[kSoundingPressioDeep], 0);
    EXPECT_EQ(p.project.StockApprProba.nIndiceSondage, 0);
    EXPECT_EQ(p.project.FondationProf.nTypeDTU, 4);
    // Converted from the result of the first change and not from the original codes: 0, 3, 4, 6
    // become 0, 5, 10, 14.
    EXPECT_EQ(p.Sounding(kSoundingPressioDeep, 1).vValeur3, (std::vector<double>{0, 5, 10, 14}));
    // The recorder was not cleared, so the list holds the message of each of the two changes.
    EXPECT_EQ(p.messages.ShownIds(), (std::vector<int>{10152, 10152}));

    // The same standard again converts nothing and says nothing.
    EXPECT_FALSE(core.OnStandard(p.project, kStandardDTU));
    EXPECT_EQ(p.messages.ShownIds().size(), 2u);

    // No standard before: converted without a message; the shallow module only sets the standard.
    Project q;
    q.Mode(1, 1, 3, 0);
    // Column 2 holds 5.0 as its code, and the table used for a project without a standard turns 5
    // into 3. The 2.0 in column 3 is not the category here.
    q.Sounding(kSoundingPenetroDeep).AddPoint3(1.0, 5.0, 5.0, 2.0);
    DashboardCore c2;
    c2.Refresh(q.project);
    c2.OnStandard(q.project, kStandardNF);
    EXPECT_EQ(q.Sounding(kSoundingPenetroDeep).vValeur2, std::vector<double>{3.0}) << "penetrometer codes in column 2";
    EXPECT_TRUE(q.messages.ShownIds().empty());
    q.Mode(0, 0, 0, 3);
    // In the deep module this 7 would become 4 on going from 3 to 10. It has to stay 7 because the
    // project is now in the shallow module.
    q.Sounding(kSoundingPressioDeep).AddPoint3(1.0, 1.0, 1.0, 7.0);
    c2.Refresh(q.project);
    // The standard is saved with the project: a change of it, in either module, marks the project
    // modified, so that closing asks to save it rather than losing it.
    EXPECT_TRUE(c2.OnStandard(q.project, kStandardNF));
    EXPECT_EQ(q.project.ConfigSortie.g_standard, 10);
    EXPECT_EQ(q.Sounding(kSoundingPressioDeep).vValeur3, std::vector<double>{7.0});
}

TEST(DashboardRules, DeepStructureButtonsCarryTheSoundingOverOnYes)
{
    // Piles to pile group: pressure, modulus, 0.5, category, pl / 1.7; the imposed list follows with
    // the neglected friction height, and the probabilistic lists take the new point count.
    Project p;
    p.Mode(1, 0, 3, 10);
    // The deeper point is added first, yet the copied sounding is expected in depth order, 1.0
    // before 2.0, with every column following its depth. The pressures 0.85 and 1.7 are chosen so
    // that dividing by 1.7 gives 0.5 and 1.0.
    p.Sounding(kSoundingPressioDeep).AddPoint3(2.0, 1.7, 12.0, 4.0);
    p.Sounding(kSoundingPressioDeep).AddPoint3(1.0, 0.85, 8.0, 3.0);
    p.project.imposedPressioProf[0].AddInterval(5.0, 6.0, 40.0, 1, 0.0, 0);
    // The pile head is at 10 - 8 = 2 m. Neglecting friction over 1.5 m therefore gives an interval
    // from 2.0 to 3.5, which comes in the imposed list before the one from 5 to 6 entered above.
    p.project.FondationProf.dProfBase = 10.0;
    p.project.FondationProf.dLongueur = 8.0;
    p.project.FondationProf.dHauteurFrottementNeglige = 1.5;
    // Gives each probabilistic table a list for the one sounding; the copy then sets the length of
    // that list to the number of points.
    p.project.StockApprProba.Resize(1);
    DashboardCore core;
    core.Refresh(p.project);
    p.messages.QueueAnswer(platform::MessageAnswer::Yes);
    EXPECT_TRUE(core.OnDeepStructure(p.project, kPileGroup));
    EXPECT_EQ(p.messages.ShownIds(), (std::vector<int>{10123, 10145}));
    const CValPressio& group = p.Sounding(kSoundingPressioPileGroup);
    ASSERT_EQ(group.Count(), 2);
    EXPECT_EQ(group.vProfondeur, (std::vector<double>{1.0, 2.0}));
    EXPECT_EQ(group.vValeur3, (std::vector<double>{0.5, 0.5}));
    EXPECT_EQ(group.vValeur4, (std::vector<double>{3.0, 4.0}));
    EXPECT_DOUBLE_EQ(group.vValeur5[0], 0.5);
    EXPECT_DOUBLE_EQ(group.vValeur5[1], 1.0);
    EXPECT_FALSE(group.bValeurUniforme);
    const CValImposees& imposed = p.project.imposedGroupe[0];
    // Two intervals: the one from the neglected friction and the one copied from the piles. The
    // first imposes the friction but not kp, hence the flags 1 and 0 below.
    ASSERT_EQ(imposed.Count(), 2);
    EXPECT_DOUBLE_EQ(imposed.vProfHaut[0], 2.0);
    EXPECT_DOUBLE_EQ(imposed.vProfBas[0], 3.5);
    EXPECT_EQ(imposed.vnImposerQs[0], 1);
    EXPECT_EQ(imposed.vnImposerKp[0], 0);
    // Only the tables belonging to the new kind of sounding are checked. A list that did not
    // follow would have fewer coefficients than the sounding has points.
    for (int table : ProbabilisticTablesOfKind(kSoundingPressioPileGroup))
        EXPECT_EQ(p.project.StockApprProba.vvTables[static_cast<std::size_t>(table)][0].size(), 2u) << table;
    EXPECT_EQ(p.project.ConfigSortie.g_foundationKind, 5);
    EXPECT_TRUE(core.Selected(kPileGroup));
    EXPECT_FALSE(core.Selected(kPiles));

    // Back to piles from the group, answered No: nothing copied.
    p.messages.Clear();
    // The pile sounding is emptied so that a copy made in spite of the No would show as a count
    // other than 0.
    p.Sounding(kSoundingPressioDeep).Clear();
    p.messages.QueueAnswer(platform::MessageAnswer::No);
    core.OnDeepStructure(p.project, kPiles);
    EXPECT_EQ(p.messages.ShownIds(), std::vector<int>{10123});
    EXPECT_EQ(p.Sounding(kSoundingPressioDeep).Count(), 0);

    // Pile group to single pile: asked, but both keep their soundings in one store: nothing copied.
    core.OnDeepStructure(p.project, kPileGroup);
    p.messages.Clear();
    p.messages.QueueAnswer(platform::MessageAnswer::Yes);
    core.OnDeepStructure(p.project, kSinglePile);
    EXPECT_EQ(p.messages.ShownIds(), std::vector<int>{10123});
    // Answering Yes must not clear the target before copying, as source and target are the same
    // list here and both points would be lost.
    EXPECT_EQ(p.Sounding(kSoundingPressioPileGroup).Count(), 2);
    EXPECT_EQ(p.project.ConfigSortie.g_standard, 10);

    // Rigid inclusions to single pile asks nothing; piles with an empty sounding to stone columns
    // neither, and the columns keep their points.
    Project r;
    r.Mode(1, 0, 4, 10);
    r.Sounding(kSoundingPressioInclusion).AddPoint3(1.0, 1.0, 1.0, 1.0);
    DashboardCore c2;
    c2.Refresh(r.project);
    // The inclusions do have a point, so it is the pair of structures and not an empty sounding
    // that makes the question disappear. The call is made before s is built, while the recorder of
    // r is still the one in use.
    c2.OnDeepStructure(r.project, kSinglePile);
    Project s;
    s.Mode(1, 0, 3, 10);
    // The target has a point of its own, which shows that an empty source does not wipe it.
    s.Sounding(kSoundingPressioColumns).AddPoint3(1.0, 1.0, 1.0, 1.0);
    DashboardCore c3;
    c3.Refresh(s.project);
    c3.OnDeepStructure(s.project, kStoneColumns);
    EXPECT_TRUE(r.messages.ShownIds().empty());
    EXPECT_TRUE(s.messages.ShownIds().empty());
    // The structure changes all the same: the empty pile sounding only prevents the question and
    // the copy, not the choice itself.
    EXPECT_EQ(s.Sounding(kSoundingPressioColumns).Count(), 1);
    EXPECT_EQ(s.project.ConfigSortie.g_foundationKind, 2);
}

TEST(DashboardRules, CopiesIntoRigidInclusionsAndPilesUseTheirColumns)
{
    Project p;
    p.Mode(1, 0, 3, 3);
    // The values have more decimals than the copy keeps. Each is rounded to four: 1.234567 becomes
    // 1.2346, 0.123456789 becomes 0.1235 and 9.87654321 becomes 9.8765.
    p.Sounding(kSoundingPressioDeep).AddPoint3(1.234567, 0.123456789, 9.87654321, 2.0);
    p.project.StockApprProba.Resize(1);
    DashboardCore core;
    core.Refresh(p.project);
    p.messages.QueueAnswer(platform::MessageAnswer::Yes);
    core.OnDeepStructure(p.project, kRigidInclusions);
    EXPECT_EQ(p.messages.ShownIds(), (std::vector<int>{10123, 10142}));
    const CValPressio& ir = p.Sounding(kSoundingPressioInclusion);
    ASSERT_EQ(ir.Count(), 1);
    EXPECT_DOUBLE_EQ(ir.vProfondeur[0], 1.2346);
    EXPECT_DOUBLE_EQ(ir.vValeur1[0], 0.1235);
    EXPECT_DOUBLE_EQ(ir.vValeur2[0], 9.8765);
    EXPECT_EQ(ir.vValeur3[0], 0.0);
    // Constants and not source values. The category 2.0 of the piles has no place in the
    // inclusions and appears in none of their columns.
    EXPECT_EQ(ir.vValeur4[0], 0.5);
    EXPECT_EQ(ir.vValeur5[0], 20.0);
    EXPECT_EQ(p.project.ConfigSortie.g_standard, 10) << "rigid inclusions take NF P 94-262";
    for (int table : ProbabilisticTablesOfKind(kSoundingPressioInclusion))
        EXPECT_EQ(p.project.StockApprProba.vvTables[static_cast<std::size_t>(table)][0].size(), 1u);

    // Stone columns to piles: the category becomes 1.
    Project q;
    q.Mode(1, 0, 2, 10);
    // Column 3 of the stone columns holds 0.33, which is not a category. Copied as it stands it
    // would be read as category 0, so the piles take 1 instead.
    q.Sounding(kSoundingPressioColumns).AddPoint6(3.0, 1.5, 15.0, 0.33, 19.0, 0.0, 1.0);
    q.project.StockApprProba.Resize(1);
    DashboardCore c2;
    c2.Refresh(q.project);
    q.messages.QueueAnswer(platform::MessageAnswer::Yes);
    c2.OnDeepStructure(q.project, kPiles);
    EXPECT_EQ(q.messages.ShownIds(), (std::vector<int>{10123, 10144}));
    const CValPressio& piles = q.Sounding(kSoundingPressioDeep);
    ASSERT_EQ(piles.Count(), 1);
    EXPECT_EQ(piles.vValeur1[0], 1.5);
    EXPECT_EQ(piles.vValeur2[0], 15.0);
    EXPECT_EQ(piles.vValeur3[0], 1.0);
    for (int table : ProbabilisticTablesOfKind(kSoundingPressioDeep))
        EXPECT_EQ(q.project.StockApprProba.vvTables[static_cast<std::size_t>(table)][0].size(), 1u)
            << "the pile lists follow the pile sounding";
    // Resize left this list empty, so a copy that sized the tables of the wrong kind would show up
    // here.
    EXPECT_TRUE(q.project.StockApprProba.vvTables[CStockApprProba::TAB_PRESSIO_PL][0].empty())
        << "the shallow pressuremeter lists are left alone";
}

TEST(DashboardRules, SoundingNumberStaysWithinTheSoundings)
{
    Project p;
    p.Mode(1, 0, 3, 10);
    // Three soundings and three imposed lists, since the spin moves the index of both together.
    p.project.DonneesGenerales.GetSoundings(kSoundingPressioDeep).resize(3);
    p.project.imposedPressioProf.resize(3);
    DashboardCore core;
    core.Refresh(p.project);
    EXPECT_EQ(core.SoundingNumber(), 1);
    // A negative step raises the number: from 1, a step of -1 gives 2. The number stops at 1 and
    // at 3, so -5 at the last sounding changes nothing, and +2 then goes from 3 back to 1. The
    // steps are run in this order on one core, each starting from where the one before ended.
    const struct {
        int delta, number;
    } steps[] = {{1, 1}, {-1, 2}, {-1, 3}, {-1, 3}, {-5, 3}, {2, 1}};
    for (const auto& s : steps) {
        core.OnSoundingSpin(p.project, s.delta);
        EXPECT_EQ(core.SoundingNumber(), s.number) << s.delta;
        // The number shown counts from 1, the stored indices from 0. The current sounding, its
        // imposed list and the index of the probabilistic tables have to stay equal, otherwise the
        // values of one sounding would be shown with another.
        EXPECT_EQ(p.project.currentSounding[kSoundingPressioDeep], s.number - 1);
        EXPECT_EQ(p.project.currentImposedValues[0], s.number - 1);
        EXPECT_EQ(p.project.StockApprProba.nIndiceSondage, s.number - 1);
    }
    // Changed without a Refresh, so it is the spin handler itself that has to read the standard
    // and refuse the step.
    p.project.ConfigSortie.g_standard = 5;
    core.OnSoundingSpin(p.project, -1);
    EXPECT_EQ(p.project.currentSounding[kSoundingPressioDeep], 0) << "only under NF P 94-262";
}

TEST(DashboardRules, MethodPanelPaintsOneColumnPerListOrAnEmptyWhiteBox)
{
    Project p;
    // A static penetrometer footing, which has four methods in each of the two lists.
    p.Mode(0, 1, 0, 3);
    DashboardCore core;
    core.Refresh(p.project);
    platform::RecordingDC dc;
    core.PaintMethods(dc, 305, 170);
    ASSERT_EQ(dc.callsOf(platform::DrawOp::Rectangle).size(), 1u);
    EXPECT_EQ(dc.callsOf(platform::DrawOp::Rectangle)[0]->state.brush, platform::Brush::white());
    const auto texts = dc.texts();
    // Two headings and four items for each list. The calls come column by column: heading at 0,
    // items 1 to 4, then heading at 5, items 6 to 9.
    ASSERT_EQ(texts.size(), 2u + 4u + 4u);
    // Two columns, (305 - 5) / 2 = 150 wide: headings at x 5 and 155, items 5 further in, 15 apart.
    EXPECT_EQ(texts[0].text, GetText(2327));
    EXPECT_EQ(texts[0].at, (platform::Point{5, 5}));
    EXPECT_EQ(texts[0].font.height, 14);
    // The second item: the heading is at y 5, the first item 15 lower at 20 and this one at 35.
    // The fourth item, checked below as text 9, is at 65 by the same count.
    EXPECT_EQ(texts[2].at, (platform::Point{10, 35}));
    EXPECT_EQ(texts[2].text, GetText(2340));
    EXPECT_EQ(texts[5].text, GetText(2328));
    EXPECT_EQ(texts[5].at, (platform::Point{155, 5}));
    EXPECT_EQ(texts[9].at, (platform::Point{160, 65}));
    // Items are written smaller than the headings, 12 against 14.
    EXPECT_EQ(texts[9].font.height, 12);

    // A pile group lists what it computes once a standard is ticked: each pile's capacity by that
    // standard, the cap's movement from the piles' axial and lateral behaviour.
    p.Mode(1, 0, 5, 10);
    core.Refresh(p.project);
    platform::RecordingDC group;
    core.PaintMethods(group, 305, 170);
    std::vector<std::string> listed;
    for (const auto& t : group.texts())
        listed.push_back(t.text);
    EXPECT_EQ(listed, (std::vector<std::string>{GetText(2327), GetText(2768), GetText(2328), GetText(2754), GetText(2755)}));
    // Only the standard changes, and the first list changes with it from 2768 to 2331.
    p.Mode(1, 0, 5, 3);
    core.Refresh(p.project);
    EXPECT_EQ(core.MethodLists()[0], std::vector<int>{2331}) << "Fascicule 62";

    p.Mode(1, 0, 5, 0); // no standard ticked yet: nothing to list
    core.Refresh(p.project);
    platform::RecordingDC empty;
    core.PaintMethods(empty, 305, 170);
    // The box is still painted without a list, so the panel never keeps old content; the headings
    // are left out together with the items.
    EXPECT_EQ(empty.callsOf(platform::DrawOp::Rectangle).size(), 1u);
    EXPECT_TRUE(empty.texts().empty());
}

TEST(DashboardRules, ModuleChoiceCarriesTheSoundingAndTitleBlockOverOnYes)
{
    struct Case {
        int module, testKind, structure, newModule;
        // The first two rows start from the same footing and differ only in the target looked at,
        // since one carry-over fills both the pile and the stone column soundings of the new
        // project.
        int sourceKind, targetKind;
        // For the penetrometer, footing to deep moves column 2 to column 3 without its sign: 5 and
        // -3.5 become 5 and 3.5. Deep to footing moves column 3 to column 2 with the sign
        // reversed: 0 and 2 become 0 and -2. Stone columns take the uniform value 0.4 in column 3
        // at every point, while the piles take 0 there.
        std::vector<double> c1, c2, c3; // target columns after the carry-over
    };
    // Source points (depth, c1, c2, c3): (1, 0.5, 5, 0), (2, 0.8, -3.5, 2) with a uniform value 0.4.
    const Case cases[] = {
        {0, 0, 0, 1, kSoundingPressioFooting, kSoundingPressioDeep, {0.5, 0.8}, {5, -3.5}, {0, 0}},
        {0, 0, 0, 1, kSoundingPressioFooting, kSoundingPressioColumns, {0.5, 0.8}, {5, -3.5}, {0.4, 0.4}},
        {0, 1, 0, 1, kSoundingPenetroFooting, kSoundingPenetroDeep, {0.5, 0.8}, {0, 0}, {5.0, 3.5}},
        {1, 1, 3, 0, kSoundingPenetroDeep, kSoundingPenetroFooting, {0.5, 0.8}, {0, -2}, {0, 0}},
        {1, 0, 5, 0, kSoundingPressioPileGroup, kSoundingPressioFooting, {0.5, 0.8}, {5, -3.5}, {0, 2}},
        {1, 0, 3, 1, kSoundingPressioDeep, kSoundingPressioDeep, {0.5, 0.8}, {5, -3.5}, {0, 2}},
    };
    for (const Case& c : cases) {
        Project p;
        p.Mode(c.module, c.testKind, c.structure, 3);
        CValPressio& source = p.Sounding(c.sourceKind);
        source.AddPoint3(1.0, 0.5, 5.0, 0.0);
        source.AddPoint3(2.0, 0.8, -3.5, 2.0);
        // The uniform value is needed only by the stone column row; in the others it must not
        // appear in any column.
        source.bValeurUniforme = true;
        source.dValeurUniforme = 0.4;
        p.project.Cartouche.sTitreCalcul = "Pont";
        p.project.Cartouche.sNumeroFigure = "7";
        p.messages.QueueAnswer(platform::MessageAnswer::Yes);
        // Everything to be kept is taken out before the new project exists, and the question is
        // asked here, not on restoring.
        const ModuleCarryOver kept = TakeForModuleChoice(p.project);
        EXPECT_EQ(p.messages.ShownIds(), std::vector<int>{10123});

        CProjet fresh;
        // The new project needs a sounding of every kind to receive the points, and below a list
        // in each probabilistic table to take their number.
        for (int kind = 0; kind < kSoundingKindCount; ++kind)
            fresh.DonneesGenerales.GetSoundings(kind).resize(1);
        fresh.StockApprProba.Resize(1);
        // The module is set before the restore, as the kinds of sounding that receive the points
        // depend on it. The last row chooses the module already in use and gets its columns back
        // unchanged.
        fresh.calcModule = c.newModule;
        RestoreAfterModuleChoice(fresh, kept);
        const CValPressio& target = fresh.DonneesGenerales.GetSoundings(c.targetKind)[0];
        ASSERT_EQ(target.Count(), 2) << c.targetKind;
        EXPECT_EQ(target.vValeur1, c.c1) << c.targetKind;
        EXPECT_EQ(target.vValeur2, c.c2) << c.targetKind;
        EXPECT_EQ(target.vValeur3, c.c3) << c.targetKind;
        EXPECT_EQ(fresh.Cartouche.sTitreCalcul, "Pont");
        EXPECT_EQ(fresh.Cartouche.sNumeroFigure, "7");
        // The test kind comes over with the points, otherwise the new project would not be showing
        // the sounding it has just received.
        EXPECT_EQ(fresh.ConfigSortie.g_testKind, c.testKind);
        for (int table : ProbabilisticTablesOfKind(c.targetKind))
            EXPECT_EQ(fresh.StockApprProba.vvTables[static_cast<std::size_t>(table)][0].size(), 2u) << table;
    }

    // No: nothing is kept. Another test kind: nothing is asked.
    Project p;
    p.Mode(0, 0, 0, 3);
    p.Sounding(kSoundingPressioFooting).AddPoint3(1.0, 1.0, 1.0, 0.0);
    p.project.Cartouche.sTitreCalcul = "Pont";
    p.messages.QueueAnswer(platform::MessageAnswer::No);
    CProjet fresh;
    // After a No, the restore is still called but must leave the new project as it is, title block
    // included.
    RestoreAfterModuleChoice(fresh, TakeForModuleChoice(p.project));
    EXPECT_EQ(fresh.Cartouche.sTitreCalcul, "");
    p.project.ConfigSortie.g_testKind = 4;
    p.messages.Clear();
    // The project still has its pressuremeter point, so it is the test kind, c-phi, that prevents
    // the question. The flag tells this case from one in which the user was asked.
    EXPECT_FALSE(TakeForModuleChoice(p.project).asked);
    EXPECT_TRUE(p.messages.ShownIds().empty());
}

TEST(DashboardRules, OverviewConnectorsJoinEachParentToItsChildrenAndTheTestsToTheGrid)
{
    // "Profondes" at x 0..100, its three children at x 140..240 (the others absent), the grid at 400.
    const std::vector<OverviewBox> boxes = {
        {61449, 0, 100, 100, 120}, {1227, 140, 40, 240, 60}, {1228, 140, 140, 240, 160}, {1260, 140, 180, 240, 200},
    };
    platform::RecordingDC dc;
    PaintOverviewConnectors(dc, boxes, 400);
    const auto segments = dc.segments();
    // Looks for an exact segment in the direction given, so a line drawn from right to left would
    // not be accepted.
    auto has = [&](platform::Point from, platform::Point to) {
        for (const auto& s : segments)
            if (s.from == from && s.to == to)
                return true;
        return false;
    };
    // The parent's right anchor (100, 110) to the middle x 120, the vertical from 50 to 190, then
    // arrows to the children's left anchors, and from 1228 and 1260 to the grid.
    EXPECT_TRUE(has({100, 110}, {120, 110}));
    EXPECT_TRUE(has({120, 50}, {120, 190}));
    for (int y : {50, 150, 190})
        EXPECT_TRUE(has({120, y}, {140, y})) << y;
    EXPECT_TRUE(has({240, 150}, {400, 150}));
    EXPECT_TRUE(has({240, 190}, {400, 190}));
    EXPECT_FALSE(has({240, 50}, {400, 50})) << "the piles box has its test boxes between it and the grid";
    // Three arrows to the children and two to the grid. The parent's line and the vertical have no
    // head, so counting polygons also catches an arrow too many.
    EXPECT_EQ(dc.callsOf(platform::DrawOp::Polygon).size(), 5u) << "one head per arrow";
}

TEST(DashboardRules, OverviewRowsSetTheirModeAndTheStandardOnlyWhereTheyGiveOne)
{
    struct Case {
        // Mode expected after the button. The first row gives c-phi on an embankment, a pair that
        // Refresh would correct to a footing: the choice writes its row as it stands and corrects
        // nothing.
        int button, module, testKind, structure, standard;
    };
    const Case cases[] = {{1252, 0, 4, 1, 3}, {1253, 1, 0, 3, 0}, {1254, 1, 1, 3, 0}, {1263, 1, 4, 3, 5},
                          {1266, 1, 0, 5, 3}, {1248, 0, 3, 0, 3}};
    for (const Case& c : cases) {
        CProjet p;
        // Every row starts from 3. An expected 0 or 5 can therefore only come from the choice,
        // while a choice without a standard has to leave the 3 in place.
        p.ConfigSortie.g_standard = 3;
        ASSERT_TRUE(ApplyOverviewChoice(p, c.button));
        EXPECT_EQ(p.calcModule, c.module) << c.button;
        EXPECT_EQ(p.ConfigSortie.g_testKind, c.testKind) << c.button;
        EXPECT_EQ(p.ConfigSortie.g_foundationKind, c.structure) << c.button;
        EXPECT_EQ(p.ConfigSortie.g_standard, c.standard) << c.button;
    }
    CProjet p;
    // The return value tells a row that chooses a mode from a button that only launches something,
    // so a caller must look at it before treating the project as changed.
    EXPECT_FALSE(ApplyOverviewChoice(p, 1242)) << "a launcher sets no mode";
}
