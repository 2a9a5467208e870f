/*
 * Checks which controls of the deep foundation window are shown and enabled for a given mode, pile
 * and set of general data. A table of cases each changes one base scene, runs UpdateControlStates
 * and looks up a single control by its page and id. Two further tests follow the label of the toe
 * and the repaint flag, then sweep the modes for rules that hold across them. An unset optional in
 * a result means that the pass left that property of the control alone.
 */
#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"

#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

// The arguments of one UpdateControlStates call, gathered so that a case can alter them through a
// single function.
struct Scene
{
    // Filled in by the loop before the change runs, so a change may replace the whole mode or just
    // one part of it.
    DeepFoundationMode mode;
    CFondationProf pile;
    CDonneesGenerales general;
    // True when the soil categories do not differ. Under a DTU pressuremeter, He is then shown but
    // fixed; false makes it editable.
    bool uniform = true;
};

using Change = std::function<void(Scene&)>;

// One rule seen on one control. Both expectations are compared in every case, so an empty one is a
// check in itself and not a value to ignore.
struct Case
{
    const char* why;
    // An empty function keeps the base scene as it is.
    Change change;
    int page;
    int id;
    std::optional<bool> visible; // expected; empty: the pass must not touch it
    std::optional<bool> enabled;
};

// The order is test kind, standard, foundation kind. The cases use test kinds 0 pressuremeter, 1
// static penetrometer and 4 c-phi; standards 3 Fascicule 62, 5 DTU and 10 NF; foundation kinds 3
// pile, 4 rigid inclusion and 6 single lateral pile.
DeepFoundationMode Mode(int testKind, int standard, int kind) { return {testKind, standard, kind}; }

} // namespace

// Expected states worked out from the rules of the window, one step at a time, for a pile under
// Fascicule 62 with a pressuremeter unless the case changes it (head at 0: not above the ground).
TEST(DeepFoundationControlStates, EachRuleOnItsControls)
{
    const auto nf = [](Scene& s) { s.mode.standard = 10; };
    const auto dtu = [](Scene& s) { s.mode.standard = 5; };
    // The depth of the head is the base less the length: 10.0 - 11.5 = -1.5, so the head stands
    // 1.5 m above the ground and the fill fields appear.
    const auto fill = [](Scene& s) { s.pile.dProfBase = 10.0; s.pile.dLongueur = 11.5; };
    // After the change come the page, the control id, the expected visibility and the expected
    // enabling. Many rules are held from both sides, by one row where the condition is met and
    // another where it is not. A pile type code goes into the field of the standard in force,
    // since the same number can mean different types: 12 is a micropile in nTypeF62, while the DTU
    // rows use 8 and 13 in nTypeDTU.
    const Case cases[] = {
        {"barrette choice enabled for a bored pile", {}, 2, 1350, std::nullopt, true},
        {"traction option only under NF", {}, 1, 1310, false, std::nullopt},
        {"traction option under NF", nf, 1, 1310, true, std::nullopt},
        {"traction fields need the option", nf, 1, 2079, false, std::nullopt},
        {"traction fields under NF with the option",
         [](Scene& s) { s.mode.standard = 10; s.general.bLimiterFrottementTraction = true; }, 1, 1987, true, std::nullopt},
        {"traction fields never under Fascicule 62",
         [](Scene& s) { s.general.bLimiterFrottementTraction = true; }, 1, 2079, false, std::nullopt},
        {"one type: the list", {}, 1, 1904, true, std::nullopt},
        {"one type: no picture", {}, 1, 1362, false, std::nullopt},
        {"types by depth: the picture", [](Scene& s) { s.pile.bTypeVariable = true; }, 1, 1362, true, std::nullopt},
        {"types by depth: no list", [](Scene& s) { s.pile.bTypeVariable = true; }, 1, 1904, false, std::nullopt},
        {"micropile F62 12: no barrette", [](Scene& s) { s.pile.nTypeF62 = 12; }, 2, 1350, std::nullopt, false},
        {"micropile F62 12: closest-type list", [](Scene& s) { s.pile.nTypeF62 = 12; }, 1, 1371, true, std::nullopt},
        {"F62 14 is no micropile", [](Scene& s) { s.pile.nTypeF62 = 14; }, 1, 1371, false, std::nullopt},
        {"micropile DTU 8: no closest-type list", [](Scene& s) { s.mode.standard = 5; s.pile.nTypeDTU = 8; },
         1, 1371, false, std::nullopt},
        {"micropile DTU 13: no barrette", [](Scene& s) { s.mode.standard = 5; s.pile.nTypeDTU = 13; },
         2, 1350, std::nullopt, false},
        {"micropile NF 17: its extra fields", [](Scene& s) { s.mode.standard = 10; s.pile.nTypeNF = 17; },
         1, 1906, true, std::nullopt},
        {"micropile NF 18: no extra fields", [](Scene& s) { s.mode.standard = 10; s.pile.nTypeNF = 18; },
         1, 1907, false, std::nullopt},
        {"micropile NF 19: closest-type list", [](Scene& s) { s.mode.standard = 10; s.pile.nTypeNF = 19; },
         1, 1371, true, std::nullopt},
        {"F62 fields on page 1", {}, 1, 1187, true, std::nullopt},
        {"F62 fields on page 2", {}, 2, 1093, true, std::nullopt},
        {"F62 fields hidden under NF", nf, 2, 1324, false, std::nullopt},
        {"1173 under NF", nf, 1, 1173, true, std::nullopt},
        {"1173 not under DTU", dtu, 1, 1173, false, std::nullopt},
        {"circular: no L", {}, 2, 1352, false, std::nullopt},
        {"elongated: L", [](Scene& s) { s.pile.bSectionCirculaire = false; }, 2, 1351, true, std::nullopt},
        {"DTU fields", dtu, 1, 1311, true, std::nullopt},
        {"He under DTU pressuremeter, fixed when uniform", dtu, 2, 1201, true, false},
        {"He editable when the categories differ", [](Scene& s) { s.mode.standard = 5; s.uniform = false; },
         2, 1201, true, true},
        {"no He under DTU penetrometer", [](Scene& s) { s.mode = Mode(1, 5, 3); }, 2, 1338, false, std::nullopt},
        {"kc/alpha table under DTU penetrometer", [](Scene& s) { s.mode = Mode(1, 5, 3); }, 1, 1334, true, std::nullopt},
        {"kc/alpha table under DTU c-phi", [](Scene& s) { s.mode = Mode(4, 5, 3); }, 1, 1336, true, std::nullopt},
        {"no kc/alpha table under DTU pressuremeter", dtu, 1, 1335, false, std::nullopt},
        {"head at the ground: no fill", {}, 2, 1491, false, std::nullopt},
        {"head 1.5 m above: fill", fill, 2, 1492, true, std::nullopt},
        {"fill: 1496 stays hidden", fill, 2, 1496, false, std::nullopt},
        {"inclusion: never a fill", [&](Scene& s) { fill(s); s.mode.foundationKind = 4; }, 2, 1494, false, std::nullopt},
        {"pile: embedment", {}, 2, 1285, true, std::nullopt},
        {"inclusion: no embedment", [](Scene& s) { s.mode.foundationKind = 4; }, 2, 1285, false, std::nullopt},
        {"inclusion: 1645", [](Scene& s) { s.mode.foundationKind = 4; }, 2, 1645, true, std::nullopt},
        {"inclusion: no 1213", [](Scene& s) { s.mode.foundationKind = 4; }, 2, 1213, false, std::nullopt},
        {"single lateral pile: no 1200", [](Scene& s) { s.mode.foundationKind = 6; }, 2, 1200, false, std::nullopt},
        {"embedment off: its depth disabled", [](Scene& s) { s.pile.bEncastrementPorteur = false; },
         2, 1193, true, false},
        {"no negative friction: p0 disabled", {}, 3, 1475, std::nullopt, false},
        {"negative friction: p0 enabled", [](Scene& s) { s.pile.bFrottementNegatif = true; }, 3, 1475, std::nullopt, true},
        {"1281 hidden though enabled", [](Scene& s) { s.pile.bFrottementNegatif = true; }, 3, 1281, false, true},
        {"water table needs negative friction", [](Scene& s) { s.pile.bNappeFrottementNegatif = true; },
         3, 1283, std::nullopt, false},
        {"water table with negative friction",
         [](Scene& s) { s.pile.bNappeFrottementNegatif = true; s.pile.bFrottementNegatif = true; }, 3, 1283, std::nullopt, true},
        {"limit depth with negative friction",
         [](Scene& s) { s.pile.bProfLimiteCalcul = true; s.pile.bFrottementNegatif = true; }, 3, 1284, std::nullopt, true},
        {"group without negative friction: shown, disabled", [](Scene& s) { s.pile.bFrottementNegatifGroupe = true; },
         3, 1501, true, false},
        {"group and negative friction",
         [](Scene& s) { s.pile.bFrottementNegatifGroupe = true; s.pile.bFrottementNegatif = true; }, 3, 1503, true, true},
        {"one row: no spacing of rows", [](Scene& s) { s.pile.bFrottementNegatifGroupe = true; }, 3, 1506, false, std::nullopt},
        {"several rows: spacing of rows",
         [](Scene& s) { s.pile.bFrottementNegatifGroupe = true; s.pile.nFiles = 1; }, 3, 1507, true, std::nullopt},
        {"no concrete check: fc28 disabled", {}, 4, 1806, true, false},
        {"concrete check: fc28 enabled", [](Scene& s) { s.pile.bVerifierBeton = true; }, 4, 1806, true, true},
        {"1805 not under F62", {}, 4, 1805, false, false},
        {"1805 under DTU", dtu, 4, 1805, true, false},
        {"NF concrete group 0: 1807", [](Scene& s) { s.mode.standard = 10; s.pile.bVerifierBeton = true; },
         4, 1807, true, true},
        {"NF concrete group 2: no 1807",
         [](Scene& s) { s.mode.standard = 10; s.pile.bVerifierBeton = true; s.pile.nGroupeBetonNF = 2; }, 4, 1807, false, false},
        {"1808 under NF without the check", nf, 4, 1808, true, false},
        {"inclusion: page 3 untouched", [](Scene& s) { s.mode.foundationKind = 4; }, 3, 1475, std::nullopt, std::nullopt},
        {"lateral pile: page 4 untouched", [](Scene& s) { s.mode.foundationKind = 6; }, 4, 1806, std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        // A new scene for each case keeps the changes of one row from reaching the next.
        Scene s;
        s.mode = Mode(0, 3, 3);
        // Calling an empty std::function throws, so rows without a change must skip the call.
        if (c.change)
            c.change(s);
        const auto states = UpdateControlStates(s.mode, s.pile, s.general, s.uniform);
        // For a control the pass never touched both optionals are empty, as the last two rows
        // expect on pages 3 and 4. An empty optional equals only another empty one, so a control
        // set to false would fail there.
        const DeepControlState got = states.Get(c.page, c.id);
        EXPECT_EQ(got.visible, c.visible) << c.why;
        EXPECT_EQ(got.enabled, c.enabled) << c.why;
    }
}

// The two results that belong to no single control: the text id of the toe label, and whether the
// picture of the types must be repainted.
TEST(DeepFoundationControlStates, ToeLabelAndPictureRepaint)
{
    CFondationProf pile;
    const CDonneesGenerales general;
    auto states = UpdateControlStates(Mode(0, 3, 3), pile, general, true);
    EXPECT_EQ(states.toeLabelTextId, 1756);
    EXPECT_FALSE(states.repaintTypePicture);
    // Two changes at once, each with its own effect: the micropile code turns the label from 1756
    // to 1804, and types varying with depth ask for the repaint.
    pile.nTypeF62 = 11;
    pile.bTypeVariable = true;
    states = UpdateControlStates(Mode(0, 3, 3), pile, general, true);
    EXPECT_EQ(states.toeLabelTextId, 1804);
    EXPECT_TRUE(states.repaintTypePicture);
    // Code 11 means a micropile under Fascicule 62 only.
    states = UpdateControlStates(Mode(0, 10, 3), pile, general, true);
    // nTypeF62 still holds 11, but the mode is now NF and nTypeNF was not set, so the label goes
    // back to 1756.
    EXPECT_EQ(states.toeLabelTextId, 1756);
}

// Over every structure, standard and test kind: exactly one of the type list and the picture is
// shown, and the pages 3 and 4 are reached only for piles.
TEST(DeepFoundationControlStates, EveryModeIsConsistent)
{
    // The sweep covers 3 kinds, 3 standards, 3 test kinds and both ways of giving the type: 54
    // calls, each on a new pile.
    const CDonneesGenerales general;
    for (int kind : {3, 4, 6})
        for (int standard : {3, 5, 10})
            for (int testKind : {0, 1, 4})
                for (bool byDepth : {false, true}) {
                    CFondationProf pile;
                    pile.bTypeVariable = byDepth;
                    const auto states = UpdateControlStates(Mode(testKind, standard, kind), pile, general, true);
                    // The dereferences rely on the pass setting the visibility of both controls in
                    // every mode. Two bools that differ mean that exactly one is shown.
                    EXPECT_NE(*states.Get(1, 1904).visible, *states.Get(1, 1362).visible);
                    // The map is keyed by page and id and holds the controls the pass has set, so
                    // one key on page 3 or 4 is enough to show that the page was reached.
                    bool pages34 = false;
                    for (const auto& [key, state] : states.controls)
                        pages34 = pages34 || key.first == 3 || key.first == 4;
                    // Tested as an equality, so it fails both when a pile misses these pages and
                    // when an inclusion or a lateral pile reaches them.
                    EXPECT_EQ(pages34, kind == 3) << kind << ' ' << standard << ' ' << testKind;
                }
}
