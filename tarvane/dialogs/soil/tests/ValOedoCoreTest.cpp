// The oedometric layers as the layer dialog edits them: insertion at a position, the fields shown by
// the draining, normally-consolidated and option states, the Enter walk, the list's cells and their
// in-place edits, and Finish and Cancel on the sounding.
#include <gtest/gtest.h>

#include "platform/core/UserMessages.h"
#include "tarvane/dialogs/soil/ValOedoCore.h"

// The tests live among the ids they use.
namespace oedo_ids {

namespace {

// Drives a ValOedoCore over a CValOedo held by the fixture, with no window: the tests type text,
// tick boxes or edit cells through the core, then read the sounding's parallel vectors to see what
// was stored. The core works on the sounding itself, so an insertion or a cell edit can be read
// there at once, while the water table and substratum settings stay in the core until Finish.
// Layers a test needs at opening are added before the core is built, because its opening position
// follows from their number.
class ValOedoCoreTest : public testing::Test {
protected:
    // Only the name and the thickness vary. The other arguments give a non-draining, normally
    // consolidated layer with k computed automatically and option 0, the state in which the k,
    // option and stress columns of its row cannot be edited.
    static void AddNamed(CValOedo& s, const std::string& name, double h)
    {
        s.AddLayer(name, h, false, 18.0, 0.02, 0.3, 0.9, 1e-7, 2e-7, 0.01, true, 0.0, true, 0.0, 0.0, 0);
    }
    CValOedo sounding;
    platform::RecordingUserMessages messages;
    // Declared after the recorder it refers to: members are built in declaration order and
    // destroyed in reverse, so the recorder outlives the redirection.
    platform::ScopedUserMessages useMessages{messages};
};

TEST_F(ValOedoCoreTest, EmptySoundingAppendsAtPositionOneThenTwo)
{
    ValOedoCore core(sounding);
    EXPECT_EQ(core.position, 1);
    core.SetText(kName, "Argile");
    // One field uses a decimal comma and the next a point; both must be read as the same kind of
    // number.
    core.SetText(kThickness, "2,5");
    core.SetText(kCc, "0.35");
    ASSERT_EQ(core.Insert(), 0);
    ASSERT_EQ(sounding.Count(), 1);
    EXPECT_EQ(sounding.vsNomCouche[0], "Argile");
    EXPECT_EQ(sounding.vEpaisseur[0], 2.5);
    EXPECT_EQ(sounding.vCc[0], 0.35);
    EXPECT_TRUE(sounding.vbKAuto[0]) << "new fields: permeability computed automatically";
    EXPECT_TRUE(sounding.vbNormalementConsolide[0]);
    EXPECT_FALSE(sounding.vbDrainante[0]);
    EXPECT_EQ(core.position, 2);
    EXPECT_EQ(core.Text(kName), "");
    EXPECT_EQ(core.Text(kThickness), "0") << "the fields are cleared for the next layer";
}

TEST_F(ValOedoCoreTest, PositionOneInsertsFirstAndTheArrowsStopAtTheEnds)
{
    AddNamed(sounding, "A", 1.0);
    AddNamed(sounding, "B", 2.0);
    AddNamed(sounding, "C", 3.0);
    ValOedoCore core(sounding);
    // Position is 1-based and count + 1 means "append": three layers open the dialog at 4.
    EXPECT_EQ(core.position, 4);
    core.Next();
    EXPECT_EQ(core.position, 4) << "'>' stops at count + 1";
    // Three presses are enough to go from 4 to 1; the two extra ones prove the stop.
    for (int i = 0; i < 5; ++i)
        core.Previous();
    EXPECT_EQ(core.position, 1) << "'<' stops at 1";
    core.SetText(kName, "Remblai");
    core.SetCheck(kDraining, true);
    core.SetText(kThickness, "0.5");
    ASSERT_EQ(core.Insert(), 0);
    ASSERT_EQ(sounding.Count(), 4);
    EXPECT_EQ(sounding.vsNomCouche, (std::vector<std::string>{"Remblai", "A", "B", "C"}));
    // The insertion has to shift each parallel vector by one, or names and thicknesses would no
    // longer belong to the same layer.
    EXPECT_EQ(sounding.vEpaisseur, (std::vector<double>{0.5, 1.0, 2.0, 3.0}));
    EXPECT_TRUE(sounding.vbDrainante[0]);
    // After an insertion the position goes to the end, count + 1 = 5, and not to the place after
    // the new layer, which would be 2.
    EXPECT_EQ(core.position, 5);
}

TEST_F(ValOedoCoreTest, AFieldThatIsNotANumberInsertsNothing)
{
    ValOedoCore core(sounding);
    core.SetText(kThickness, "2");
    core.SetText(kE0, "x");
    // Insert returns 0 when the layer is stored and otherwise the id of the field it refused. The
    // valid thickness must not be stored on its own, hence the count of 0 below.
    EXPECT_EQ(core.Insert(), kE0);
    EXPECT_EQ(sounding.Count(), 0);
    EXPECT_EQ(messages.Shown().size(), 1u);
    EXPECT_EQ(core.Text(kThickness), "2") << "the fields stay as typed";
}

TEST_F(ValOedoCoreTest, FieldsShownByDrainingConsolidationAndOption)
{
    ValOedoCore core(sounding);
    // Each row lists only the ids that matter for its state; a field in neither list is not
    // checked.
    struct Case {
        bool draining, nc, kAuto, water;
        int option;
        std::vector<int> shown, hidden;
        const char* why;
    };
    const Case cases[] = {
        {false, true, true, false, 0, {kCs, kCc, kE0, kCv, kCr, kCa, kKAuto, kNormallyConsolidated, kThickness, kGamma},
         {kOption, kOptionLabel, kPreconsolidation, kStressDepth, kK, kKLabel, kWaterDepth, kWaterDepthLabel},
         "opening state"},
        {true, false, false, true, 2, {kThickness, kGamma, kWaterDepth, kWaterDepthLabel},
         {kCs, kCcLabel, kCa, kKAuto, kNormallyConsolidated, kK, kOption, kPreconsolidation, kStressDepth},
         "draining layer: name, thickness, draining and unit weight only"},
        {false, false, true, false, 0, {kOption, kOptionLabel, kPreconsolidation, kPreconsolidationLabel},
         {kStressDepth, kStressDepthLabel}, "over-consolidated, option 0"},
        {false, false, false, false, 2, {kStressDepth, kStressDepthLabel, kK, kKLabel}, {},
         "option 2 shows the stress depth; k typed"},
        {false, true, true, false, 2, {}, {kOption, kPreconsolidation, kStressDepth}, "normally consolidated"},
    };
    // One core serves all the rows, so each row sets all four boxes and the option, and nothing is
    // carried over from the row before.
    for (const Case& c : cases) {
        core.SetCheck(kDraining, c.draining);
        core.SetCheck(kNormallyConsolidated, c.nc);
        core.SetCheck(kKAuto, c.kAuto);
        core.SetCheck(kWaterTable, c.water);
        core.option = c.option;
        for (int id : c.shown)
            EXPECT_TRUE(core.Shows(id)) << c.why << ": " << id;
        for (int id : c.hidden)
            EXPECT_FALSE(core.Shows(id)) << c.why << ": " << id;
    }
    // The label is compared as a text number, which keeps the check independent of the language
    // loaded.
    core.option = 1;
    EXPECT_EQ(core.PreconsolidationLabelText(), 2895);
    core.option = 2;
    EXPECT_EQ(core.PreconsolidationLabelText(), 2860);
}

TEST_F(ValOedoCoreTest, EnterWalksTheFieldsToTheInsertButton)
{
    ValOedoCore core(sounding);
    struct Step {
        bool draining, kAuto, nc;
        int option, from, to;
    };
    // Three states bend the walk: a draining layer jumps from its box to Insert, a typed k adds
    // the k field after the automatic box, and an over-consolidated layer adds the option and the
    // preconsolidation. The stress depth follows the preconsolidation with option 1 but not with
    // option 0. A result of 0, as for the water depth, means there is no next field.
    const Step steps[] = {
        {false, true, true, 0, kName, kThickness},
        {false, true, true, 0, kThickness, kDraining},
        {true, true, true, 0, kDraining, kInsert},
        {false, true, true, 0, kDraining, kGamma},
        {false, true, true, 0, kGamma, kCs},
        {false, true, true, 0, kCs, kCc},
        {false, true, true, 0, kCc, kE0},
        {false, true, true, 0, kE0, kCv},
        {false, true, true, 0, kCv, kCr},
        {false, true, true, 0, kCr, kCa},
        {false, true, true, 0, kCa, kKAuto},
        {false, true, true, 0, kKAuto, kNormallyConsolidated},
        {false, false, true, 0, kKAuto, kK},
        {false, false, true, 0, kK, kNormallyConsolidated},
        {false, true, true, 0, kNormallyConsolidated, kInsert},
        {false, true, false, 0, kNormallyConsolidated, kOption},
        {false, true, false, 0, kOption, kPreconsolidation},
        {false, true, false, 0, kPreconsolidation, kInsert},
        {false, true, false, 1, kPreconsolidation, kStressDepth},
        {false, true, false, 2, kStressDepth, kInsert},
        {false, true, false, 0, kWaterDepth, 0},
    };
    for (const Step& s : steps) {
        core.SetCheck(kDraining, s.draining);
        core.SetCheck(kKAuto, s.kAuto);
        core.SetCheck(kNormallyConsolidated, s.nc);
        core.option = s.option;
        EXPECT_EQ(core.NextFocus(s.from), s.to) << "from " << s.from;
    }
}

TEST_F(ValOedoCoreTest, CellsFollowTheLayerState)
{
    AddNamed(sounding, "A", 1.25);
    // The draining layer is given non-zero values on purpose, so that a blank cell proves the
    // value is hidden rather than merely zero.
    sounding.AddLayer("D", 0.5, true, 20.0, 1, 1, 1, 1, 1, 1, false, 1, false, 1, 1, 2);
    sounding.AddLayer("S", 2.0, false, 19.0, 0.01, 0.2, 0.8, 1e-7, 1e-7, 0, false, 3.3e-9, false, 123.4567, 1.5, 2);
    ValOedoCore core(sounding);
    using K = ValOedoCore::CellKind;
    struct Case {
        int row, column;
        std::string text;
        K kind;
    };
    // The columns checked follow AddLayer's arguments up to 12, then 14 is the option, 15 the
    // preconsolidation and 16 the stress depth. Those last two are printed with three decimals, so
    // 123.4567 gives "123.457" and 1.5 gives "1.500", whereas the others drop trailing zeros. Some
    // blank cells hold one space and others nothing, and the comparison tells them apart.
    const Case cases[] = {
        {0, 0, "1", K::ReadOnly}, {0, 1, "A", K::Edit}, {0, 2, "1.25", K::Edit}, {0, 5, "0.02", K::Edit},
        {0, 8, "1e-07", K::Edit}, {0, 12, "", K::ReadOnly}, {0, 14, " ", K::ReadOnly}, {0, 16, " ", K::ReadOnly},
        {1, 4, "20", K::Edit}, {1, 5, "", K::ReadOnly}, {1, 15, "", K::ReadOnly}, {1, 16, " ", K::ReadOnly},
        {2, 12, "3.3e-09", K::Edit}, {2, 14, core.OptionTexts()[2], K::Combo}, {2, 15, "123.457", K::Edit},
        {2, 16, "1.500", K::Edit},
    };
    for (const Case& c : cases) {
        const ValOedoCore::Cell cell = core.CellAt(c.row, c.column);
        EXPECT_EQ(cell.text, c.text) << c.row << "," << c.column;
        EXPECT_EQ(cell.kind, c.kind) << c.row << "," << c.column;
    }
    EXPECT_EQ(core.CellAt(1, 3).kind, K::Check);
    EXPECT_TRUE(core.CellAt(1, 3).checked);
    EXPECT_EQ(core.CellAt(0, 0).background, platform::Colour::rgb(190, 220, 250));
    EXPECT_EQ(core.CellAt(0, 2).colour, platform::Colour::rgb(150, 50, 120));
    EXPECT_EQ(core.CellAt(9, 1).text, "") << "a row past the layers is empty";
}

TEST_F(ValOedoCoreTest, InPlaceEditsReadDoublesWithADecimalComma)
{
    AddNamed(sounding, "A", 1.0);
    ValOedoCore core(sounding);
    core.CellEdited(0, 2, "1,5");
    EXPECT_EQ(sounding.vEpaisseur[0], 1.5);
    core.CellEdited(0, 7, "0.1");
    EXPECT_EQ(sounding.vE0[0], 0.1) << "a double, not the single-precision 0.100000001490116";
    core.CellEdited(0, 4, "abc");
    EXPECT_EQ(sounding.vGamma[0], 18.0) << "unreadable text keeps the value";
    core.CellEdited(0, 12, "5");
    EXPECT_EQ(sounding.vK[0], 0.0) << "k is not typed while computed automatically";
    core.CellEdited(0, 1, "Vase");
    EXPECT_EQ(sounding.vsNomCouche[0], "Vase");
    // This edit and the next lead from a read-only depth cell to an editable one: the layer
    // becomes over-consolidated, then takes option 2, the state of layer S in the cells test.
    EXPECT_TRUE(core.CheckCell(0, 13, false));
    EXPECT_FALSE(sounding.vbNormalementConsolide[0]);
    core.ComboCell(0, 14, core.OptionTexts()[2]);
    EXPECT_EQ(sounding.vnOptionContrainte[0], 2);
    EXPECT_EQ(core.CellAt(0, 16).kind, ValOedoCore::CellKind::Edit);
    core.CellEdited(3, 2, "9");
    EXPECT_EQ(sounding.Count(), 1) << "a row past the layers changes nothing";
    core.AppendFromList();
    ASSERT_EQ(sounding.Count(), 2);
    EXPECT_EQ(sounding.vnOptionContrainte[1], 1) << "a row added from the list starts with option 1";
    EXPECT_EQ(core.position, 3);
}

TEST_F(ValOedoCoreTest, DeleteAllThenFinishWritesTheSettingsBack)
{
    AddNamed(sounding, "A", 1.0);
    AddNamed(sounding, "B", 1.0);
    sounding.bNappe = true;
    sounding.dProfNappe = 1.2;
    sounding.bSubstratumDrainant = true;
    ValOedoCore core(sounding);
    EXPECT_TRUE(core.Check(kWaterTable));
    EXPECT_EQ(core.Text(kWaterDepth), "1.2");
    // DeleteClicked acts on the remembered row, not on the position field. Row 0 is A, so B
    // remains.
    core.clickedRow = 0;
    core.DeleteClicked();
    EXPECT_EQ(sounding.vsNomCouche, std::vector<std::string>{"B"});
    core.ListRefilled();
    core.DeleteClicked();
    EXPECT_EQ(sounding.Count(), 1) << "no row remembered after a refill: nothing deleted";
    core.DeleteAll();
    EXPECT_EQ(sounding.Count(), 0);
    EXPECT_FALSE(sounding.bNappe) << "clearing the sounding clears its settings";
    // DeleteAll cleared the sounding's settings but not the boxes read when the core was built.
    // Finish therefore writes the water table and the substratum back as true, with the depth
    // typed here.
    core.SetText(kWaterDepth, "2,75");
    ASSERT_EQ(core.Finish(), 0);
    EXPECT_TRUE(sounding.bNappe);
    EXPECT_EQ(sounding.dProfNappe, 2.75);
    EXPECT_TRUE(sounding.bSubstratumDrainant);
}

TEST_F(ValOedoCoreTest, CancelPutsTheSoundingBackAsOpened)
{
    AddNamed(sounding, "A", 1.0);
    const CValOedo before = sounding;
    ValOedoCore core(sounding);
    // An insertion at position 1 puts the new layer above A, so row 1 in the cell edit is A
    // itself. Cancel has to undo both a new layer and a change to an old one.
    core.position = 1;
    core.SetText(kThickness, "3");
    core.Insert();
    core.CellEdited(1, 2, "7");
    core.SetCheck(kWaterTable, true);
    core.Cancel();
    EXPECT_EQ(sounding.vsNomCouche, before.vsNomCouche);
    EXPECT_EQ(sounding.vEpaisseur, before.vEpaisseur);
    EXPECT_EQ(sounding.Count(), 1);
    EXPECT_FALSE(sounding.bNappe);
}

} // namespace

} // namespace oedo_ids
