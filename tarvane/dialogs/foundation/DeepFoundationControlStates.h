#pragma once

#include <map>
#include <optional>
#include <utility>

class CFondationProf;
class CDonneesGenerales;

// The mode of the deep module that decides which fields of the foundation window apply.
struct DeepFoundationMode
{
    int testKind = 0;       // 0 pressuremeter, 1 static penetrometer, 4 c-phi values
    int standard = 3;       // 3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262
    int foundationKind = 3; // 3 piles, 4 rigid inclusions, 6 single pile under lateral loads
};

// What the state pass sets on one control; an attribute left empty is not touched.
struct DeepControlState
{
    std::optional<bool> visible;
    std::optional<bool> enabled;
    bool operator==(const DeepControlState&) const = default;
};

// Result of one pass: states by (page 1 to 6, control id), the caption text id of the toe-level
// label 1370 of page 2, and whether the picture of pile types by depth must be repainted.
struct DeepFoundationControlStates
{
    std::map<std::pair<int, int>, DeepControlState> controls;
    int toeLabelTextId = 0;
    bool repaintTypePicture = false;

    // The state of a control, empty when the pass does not touch it.
    DeepControlState Get(int page, int id) const;
};

// True when the single pile type is a micropile of the standard (Fascicule 62 codes 11-13,
// DTU 13.2 codes 8-13, NF P 94-262 codes 16-19).
bool IsMicropileType(const CFondationProf& pile, int standard);

// Which controls of the deep foundation window are visible and enabled for this mode and data.
// uniformCategory: every point of the current pile sounding has the same soil category.
// Runs after every change the user makes, so it only reads the model.
DeepFoundationControlStates UpdateControlStates(const DeepFoundationMode& mode, const CFondationProf& pile,
                                                const CDonneesGenerales& general, bool uniformCategory);
