/*
 * Checks a pile's table of moduli by depth as layers are added, edited, deleted and finished. The
 * table holds pairs of depth and modulus, and the mode given to the calls decides whether a typed
 * level is a depth or an elevation. Edits may leave the rows out of order, so finishing the table
 * comes last and sorts them.
 */
#include "tarvane/dialogs/foundation/YoungModulusTable.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ModeCote.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using Table = std::vector<std::pair<double, double>>;

TEST(YoungModulusTable, DepthModeKeepsTheOrderOfEntryUntilOk)
{
    CModeCote mode;
    CFondationProf pile;
    EXPECT_EQ(AddModulusLayer(pile, mode, 6.0, 30000.0), 0);
    EXPECT_EQ(AddModulusLayer(pile, mode, 2.0, 10000.0), 0);
    EXPECT_EQ(AddModulusLayer(pile, mode, 4.0, 20000.0), 0);
    // A second layer at 4 m is refused with code 10100, and the 20000 already there stays.
    EXPECT_EQ(AddModulusLayer(pile, mode, 4.0, 99.0), 10100);
    EXPECT_EQ(pile.vModuleProfondeur, (Table{{2, 10000}, {4, 20000}, {6, 30000}}));
    // Column 0 is the level and column 1 the modulus; row 0 keeps its place at 8 m until the table
    // is finished.
    EditModulusCell(pile, mode, 0, 0, 8.0);
    EditModulusCell(pile, mode, 7, 0, 1.0); // past the table: nothing
    EXPECT_EQ(pile.vModuleProfondeur, (Table{{8, 10000}, {4, 20000}, {6, 30000}}));
    FinishModulusTable(pile, true);
    EXPECT_TRUE(pile.bModuleVariable);
    EXPECT_EQ(pile.vModuleProfondeur, (Table{{4, 20000}, {6, 30000}, {8, 10000}}));
}

// Reference elevation 100 m: elevations 98, 94 and 96 are depths 2, 6 and 4; the calculation then
// reads 25000 MPa at 3 m, the modulus of the layer ending at 4 m.
TEST(YoungModulusTable, ElevationModeStoresDepthsByIncreasingDepth)
{
    CModeCote mode;
    mode.SetReference(100.0);
    mode.SetElevationMode(true, 5);
    CFondationProf pile;
    AddModulusLayer(pile, mode, 98.0, 20000.0);
    AddModulusLayer(pile, mode, 94.0, 30000.0);
    AddModulusLayer(pile, mode, 96.0, 40000.0);
    EditModulusCell(pile, mode, 1, 0, 97.0); // the layer ending at 4 m now ends at 3 m
    EditModulusCell(pile, mode, 1, 1, 25000.0);
    FinishModulusTable(pile, true);
    EXPECT_EQ(pile.vModuleProfondeur, (Table{{2, 20000}, {3, 25000}, {6, 30000}}));
    EXPECT_DOUBLE_EQ(ShownModulusLevel(mode, 3.0), 97.0);
    EXPECT_DOUBLE_EQ(pile.GetYoungModulusAtDepth(2.5), 25000.0);
}

TEST(YoungModulusTable, OverlappingSelectionsDeleteEachRowOnce)
{
    CModeCote mode;
    CFondationProf pile;
    for (double d : {1.0, 2.0, 3.0, 4.0, 5.0})
        AddModulusLayer(pile, mode, d, 10.0 * d);
    // Both ends of a range count: rows 0 to 2 go, row 1 being named twice, and 9 to 12 match
    // nothing.
    DeleteModulusRows(pile, {{0, 1}, {1, 2}, {9, 12}});
    EXPECT_EQ(pile.vModuleProfondeur, (Table{{4, 40}, {5, 50}}));
}
