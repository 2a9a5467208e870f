/*
 * Works out which controls of the foundation window are visible and enabled from the calculation
 * mode and the pile data, without touching a widget. UpdateControlStates makes one pass of Show
 * and Enable calls through StatePass, which writes into the map of the result. A later call for
 * the same control and attribute replaces an earlier one, so the order of the calls is part of the
 * rules: defaults come first, exceptions after them.
 */
#include "tarvane/dialogs/foundation/DeepFoundationControlStates.h"

#include "tarvane/model/DonneesGenerales.h"
#include "tarvane/model/FondationProf.h"

#include <initializer_list>

namespace {

enum Page { kType = 1, kDepths = 2, kNegativeFriction = 3, kMaterial = 4 };

// Writes through a reference, so the result must outlive the pass. The map subscript creates the
// entry on first use and sets one attribute; the other stays empty until a call sets it.
class StatePass
{
public:
    explicit StatePass(DeepFoundationControlStates& out) : m_out(out) {}

    void Show(int page, std::initializer_list<int> ids, bool visible)
    {
        for (int id : ids)
            m_out.controls[{page, id}].visible = visible;
    }
    void Enable(int page, std::initializer_list<int> ids, bool enabled)
    {
        for (int id : ids)
            m_out.controls[{page, id}].enabled = enabled;
    }

private:
    DeepFoundationControlStates& m_out;
};

} // namespace

// Searches with find instead of the subscript, so asking about a control that the pass left alone
// adds no entry to the map.
DeepControlState DeepFoundationControlStates::Get(int page, int id) const
{
    const auto it = controls.find({page, id});
    return it == controls.end() ? DeepControlState{} : it->second;
}

// Each standard has its own type code field, so the same pile can be a micropile under one and not
// under another: nTypeDTU 8 with nTypeF62 5 gives true for standard 5 and false for standard 3.
bool IsMicropileType(const CFondationProf& pile, int standard)
{
    switch (standard) {
    case 3: return pile.nTypeF62 >= 11 && pile.nTypeF62 <= 13;
    case 5: return pile.nTypeDTU >= 8 && pile.nTypeDTU <= 13;
    case 10: return pile.nTypeNF >= 16 && pile.nTypeNF <= 19;
    default: return false;
    }
}

// Starts from an empty result on each call, so nothing carries over from an earlier pass.
DeepFoundationControlStates UpdateControlStates(const DeepFoundationMode& mode, const CFondationProf& pile,
                                                const CDonneesGenerales& general, bool uniformCategory)
{
    DeepFoundationControlStates out;
    StatePass s(out);
    const int standard = mode.standard;
    const int kind = mode.foundationKind;
    const bool nf = standard == 10;
    const bool dtu = standard == 5;
    const bool f62 = standard == 3;
    // The head depth is the base depth minus the length: a base at 10 m with a length of 12 m puts
    // the head at -2 m, which is 2 m above the ground.
    const bool headAboveGround = pile.dProfBase - pile.dLongueur < 0.0;

    s.Enable(kDepths, {1350}, true);
    // Hidden by default. 1362 and 1904 are decided again just below, while 1371, 1907 and 1906
    // come back only in the micropile branch.
    s.Show(kType, {1362, 1371, 1904, 1907, 1906}, false);
    s.Show(kType, {1310}, nf);
    s.Show(kType, {2079, 2080, 2081, 2077, 2078, 2082, 1988, 1987}, nf && general.bLimiterFrottementTraction);
    // One pile type, or the picture of the types by depth in its place.
    s.Show(kType, {1362}, pile.bTypeVariable);
    s.Show(kType, {1904}, !pile.bTypeVariable);
    out.toeLabelTextId = 1756;
    if (IsMicropileType(pile, standard)) {
        // A micropile is entered by its toe level and is never a barrette.
        out.toeLabelTextId = 1804;
        s.Enable(kDepths, {1350}, false);
        if (!dtu)
            s.Show(kType, {1371}, true);
        if (nf && (pile.nTypeNF == 16 || pile.nTypeNF == 17))
            s.Show(kType, {1907, 1906}, true);
    }
    s.Show(kType, {1186, 1187}, f62);
    s.Show(kDepths, {1324, 1325, 1326, 1191, 1192, 1093}, f62);
    s.Show(kType, {1173, 1174, 1327}, f62 || nf);
    s.Show(kDepths, {1352, 1351}, !pile.bSectionCirculaire);
    s.Show(kType, {1309, 1311}, dtu);
    s.Show(kDepths, {1338, 1201}, dtu && mode.testKind == 0);
    // Sets the enabled state alone; whether 1201 is seen at all depends on the standard and the
    // test kind in the line above.
    s.Enable(kDepths, {1201}, !uniformCategory);
    s.Show(kDepths, {1497, 1494, 1491, 1495, 1492}, headAboveGround);
    s.Show(kDepths, {1496, 1493}, false);
    s.Show(kDepths, {1193, 1650, 1285}, kind == 3);
    s.Show(kDepths, {1200, 1645}, kind == 3 || kind == 4);
    s.Show(kDepths, {1213}, kind == 3);
    s.Show(kType, {1334, 1335, 1336}, dtu && (mode.testKind == 1 || mode.testKind == 4));
    s.Enable(kDepths, {1193}, pile.bEncastrementPorteur);
    // Must stay after the calls that show these fields for a head above the ground, because it
    // overrides them.
    if (kind == 4) // an inclusion takes no fill
        s.Show(kDepths, {1497, 1494, 1491, 1495, 1492, 1496, 1493}, false);

    // For kinds 4 and 6 the pass makes no entry on pages 3 and 4, and Get returns an empty state
    // for their controls.
    if (kind != 4 && kind != 6) {
        const bool negative = pile.bFrottementNegatif;
        const bool group = pile.bFrottementNegatifGroupe;
        s.Enable(kNegativeFriction, {1281, 1280, 1036, 1037, 1475, 1478, 1785, 1500}, negative);
        s.Enable(kNegativeFriction, {1501, 1503}, negative && group);
        s.Enable(kNegativeFriction, {1283}, pile.bNappeFrottementNegatif && negative);
        s.Enable(kNegativeFriction, {1284}, pile.bProfLimiteCalcul && negative);
        s.Show(kNegativeFriction, {1281, 1280, 1282, 1295, 1297, 1296}, false);
        s.Show(kNegativeFriction, {1501, 1503, 1504, 1505}, group);
        s.Show(kNegativeFriction, {1506, 1507}, group && pile.nFiles == 1);

        const bool concrete = pile.bVerifierBeton;
        s.Enable(kMaterial, {1793, 1792, 1806, 1804, 1805}, concrete);
        s.Enable(kMaterial, {1807}, concrete && nf && pile.nGroupeBetonNF == 0);
        // 1808 is shown for NF even without the concrete check and is then greyed, whereas 1807
        // disappears.
        s.Enable(kMaterial, {1808}, concrete && nf);
        s.Show(kMaterial, {1806, 1804}, true);
        s.Show(kMaterial, {1805}, dtu || nf);
        s.Show(kMaterial, {1807}, nf && concrete && pile.nGroupeBetonNF == 0);
        s.Show(kMaterial, {1808}, nf);
    }
    out.repaintTypePicture = pile.bTypeVariable;
    return out;
}
