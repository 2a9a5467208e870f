/*
 * Decides whether the deep foundation window may close and, for a pile head above the ground,
 * writes the fill into the soundings. The checks return a flag or the id of a message text and
 * change nothing; AddFillPoints is the part that writes. It first drops the earlier points above
 * the ground while keeping their soil category, then adds the new ones. The probabilistic lists
 * are tied to the points by position alone, so each removal or insertion is repeated in them.
 */
#include "tarvane/dialogs/foundation/DeepFoundationFinish.h"

#include "tarvane/model/DepthCodes.h"
#include "tarvane/model/FondationProf.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/StockApprProba.h"

#include <algorithm>
#include <initializer_list>
#include <vector>

// Takes the first point as the reference and stops at the first one that differs: categories 3, 3,
// 5 give false at the third point. With no valid current sounding, or one without points, nothing
// can differ and the result is true.
bool ComputeUniformCategory(const CProjet& project, int testKind)
{
    int kind = 0;
    int column = 0;
    if (testKind == 0) {
        // The category sits in a different column in each store: 3 for the pressuremeter, 2 for
        // the penetrometer.
        kind = 5;
        column = 3;
    } else if (testKind == 1) {
        kind = 6;
        column = 2;
    } else {
        return true;
    }
    const auto& list = project.DonneesGenerales.GetSoundings(kind);
    const int index = project.currentSounding[static_cast<size_t>(kind)];
    if (index < 0 || index >= static_cast<int>(list.size()))
        return true;
    const CValPressio& s = list[static_cast<size_t>(index)];
    const int count = s.Count();
    if (count == 0)
        return true;
    const int first = StoredCode(s.GetValueAtPoint(0, column));
    for (int i = 1; i < count; ++i)
        if (StoredCode(s.GetValueAtPoint(i, column)) != first)
            return false;
    return true;
}

// He is compared with exactly 0, the value of a field left unfilled, so even a very small He
// suppresses the question.
bool NeedsHeightHeQuestion(const DeepFoundationMode& mode, const CFondationProf& pile, bool uniformCategory)
{
    return mode.standard == 5 && mode.testKind == 0 && !uniformCategory && pile.dHe == 0.0;
}

// Returns the first refusal found, so the micropile width is reported before the missing kc/alpha
// choice. A width of exactly 0.25 m is accepted.
int FinishRefusalText(const DeepFoundationMode& mode, const CFondationProf& pile)
{
    // Fascicule 62 and DTU 13.2 limit micropiles to 250 mm.
    if ((mode.standard == 3 || mode.standard == 5) && IsMicropileType(pile, mode.standard) &&
        pile.GetWidthAtDepth(0.0) > 0.25)
        return 10109;
    if (mode.standard == 5 && (mode.testKind == 1 || mode.testKind == 4) && pile.nMethodeKcAlpha != 1 &&
        pile.nMethodeKcAlpha != 2)
        return 10110;
    return 0;
}

namespace {

using Tables = std::initializer_list<int>;

// Soil category of a fill under each standard when no earlier fill point gives one.
int DefaultFillCategory(int standard)
{
    switch (standard) {
    case 3: return 4;
    case 5: return 6;
    case 10: return 3;
    default: return 0;
    }
}

// Checks the sounding index but not the table index, which must be valid. The pointer leads into
// the store itself, so it must not be kept across a change in the number of soundings.
std::vector<double>* PointList(CStockApprProba& store, int table, int sounding)
{
    auto& outer = store.vvTables[static_cast<size_t>(table)];
    if (sounding < 0 || sounding >= static_cast<int>(outer.size()))
        return nullptr;
    return &outer[static_cast<size_t>(sounding)];
}

// Entry 0 is the one to drop because points above the ground are deleted from the top of the
// sounding.
void RemoveFirstEntry(CStockApprProba& store, Tables tables, int sounding)
{
    for (int table : tables)
        store.RemovePointEntry(table, sounding, 0);
}

// A new point at `index`: its coefficient goes in at the same place, so the deeper points keep theirs.
void InsertEntry(CStockApprProba& store, Tables tables, int sounding, int index)
{
    for (int table : tables) {
        std::vector<double>* list = PointList(store, table, sounding);
        if (!list)
            continue;
        // With three entries a, b, c and index 1 the list becomes a, 0, b, c. A list too short to
        // reach the index is left to MatchCount.
        if (static_cast<int>(list->size()) >= index)
            list->insert(list->begin() + index, 0.0);
    }
}

// Comes after the insertions: a resize brings the lists to the number of points but cannot tell at
// which place a new point went in.
void MatchCount(CStockApprProba& store, Tables tables, int sounding, int points)
{
    for (int table : tables)
        store.ResizePointList(table, sounding, points);
}

// Compares doubles exactly, which suits a depth just handed to the add call. Callers treat -1 as
// nothing to insert.
int IndexOfDepth(const CValPressio& sounding, double depth)
{
    const auto it = std::find(sounding.vProfondeur.begin(), sounding.vProfondeur.end(), depth);
    return it == sounding.vProfondeur.end() ? -1 : static_cast<int>(it - sounding.vProfondeur.begin());
}

// Removes the points above the natural ground; the category of the last one removed, or `category`.
int RemovePointsAboveGround(CValPressio& sounding, CStockApprProba& store, Tables tables, int index,
                            int categoryColumn, int category)
{
    // Looks at point 0 alone, so the points must be in order of depth. With depths -2, -0.01, 0
    // and 3 the first two go, and the category returned is that of the point at -0.01.
    while (sounding.Count() > 0 && sounding.vProfondeur[0] < 0.0) {
        category = StoredCode(sounding.GetValueAtPoint(0, categoryColumn));
        sounding.DeletePoint(0);
        RemoveFirstEntry(store, tables, index);
    }
    return category;
}

// Adds the same soil values at the head and just above the ground, so a head at -1.5 gives points
// at -1.5 and -0.01. The lower one stays below zero in sign, which lets a later
// RemovePointsAboveGround find it again. A depth that is not added gets no list entry either.
template <typename Add>
void AddAtTwoDepths(CValPressio& sounding, CStockApprProba& store, Tables tables, int index, double head,
                    const Add& add)
{
    for (double depth : {head, -0.01}) {
        if (add(depth) != CValPressio::kAdded)
            continue;
        const int at = IndexOfDepth(sounding, depth);
        if (at >= 0)
            InsertEntry(store, tables, index, at);
    }
    MatchCount(store, tables, index, sounding.Count());
}

} // namespace

bool AddFillPoints(CProjet& project, const DeepFoundationMode& mode, double headDepth, double value1,
                   double value2, const AskFillCharacter& askCharacter)
{
    // Written as a negation so that a head depth that is not a number also ends here, along with
    // heads at or below the ground.
    if (!(headDepth < 0.0))
        return true;
    const double head = RoundToDecimals(headDepth, 4);
    const double v1 = RoundToDecimals(value1, 4);
    const double v2 = RoundToDecimals(value2, 4);
    const int defaultCategory = DefaultFillCategory(mode.standard);
    CStockApprProba& store = project.StockApprProba;
    using T = CStockApprProba;

    if (mode.testKind == 4) {
        int character = 0;
        if (v1 > 0.0 && v2 == 0.0)
            character = 1;
        else if (v2 > 0.0 && v1 == 0.0)
            character = 0;
        else {
            // Reached when the two values do not settle the character, for instance when both are
            // above 0 or both are 0. The question comes before any point is removed, so cancelling
            // leaves the sounding as it was; a missing callback counts as a cancel.
            const std::optional<int> asked = askCharacter ? askCharacter() : std::nullopt;
            if (!asked)
                return false;
            character = *asked;
        }
        auto& soundings = project.DonneesGenerales.GetSoundings(kSoundingCPhiDeep);
        const int index = project.currentSounding[kSoundingCPhiDeep];
        if (index < 0 || index >= static_cast<int>(soundings.size()))
            return true;
        CValPressio& s = soundings[static_cast<size_t>(index)];
        const Tables tables = {T::TAB_TRAD_PROF_C, T::TAB_TRAD_PROF_PHI};
        // The probabilistic store has its own numbering for these soundings, so the list index is
        // asked for and not taken from the sounding index.
        const int list = CStockApprProba::ListOfSounding(kSoundingCPhiDeep, index);
        const int category = RemovePointsAboveGround(s, store, tables, list, 4, defaultCategory);
        if (s.AddPoint4(head, v1, v2, character, category) == CValPressio::kAdded) {
            const int at = IndexOfDepth(s, head);
            if (at >= 0)
                InsertEntry(store, tables, list, at);
        }
        MatchCount(store, tables, list, s.Count());
        return true;
    }

    int kind = -1;
    if (mode.testKind == 0 && mode.foundationKind == 3)
        kind = 5;
    else if (mode.testKind == 0 && mode.foundationKind == 6)
        kind = 10;
    else if (mode.testKind == 1)
        kind = 6;
    // Pressuremeter data with rigid inclusions has no store here: nothing is added and the window
    // may still close.
    if (kind < 0)
        return true;

    auto& soundings = project.DonneesGenerales.GetSoundings(kind);
    for (size_t i = 0; i < soundings.size(); ++i) {
        CValPressio& s = soundings[i];
        const int index = static_cast<int>(i);
        if (kind == 5) {
            const Tables tables = {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E};
            const int c = RemovePointsAboveGround(s, store, tables, index, 3, defaultCategory);
            AddAtTwoDepths(s, store, tables, index, head, [&](double z) { return s.AddPoint3(z, v1, v2, c); });
        } else if (kind == 10) {
            const Tables tables = {T::TAB_PRESSIO_PROF_PL, T::TAB_PRESSIO_PROF_E, T::TAB_COLBAL_ALPHA};
            const int c = RemovePointsAboveGround(s, store, tables, index, 4, defaultCategory);
            // Derived from the first fill value: 1 gives 0.7042 after rounding to 4 decimals.
            const double e = RoundToDecimals(v1 / 1.42, 4);
            AddAtTwoDepths(s, store, tables, index, head,
                           [&](double z) { return s.AddPoint5(z, v1, v2, 0.5, c, e); });
        } else {
            const Tables tables = {T::TAB_PENETRO_PROF_1, T::TAB_PENETRO_PROF_2};
            const int c = RemovePointsAboveGround(s, store, tables, index, 2, defaultCategory);
            // The penetrometer store takes the category before the second value, matching its
            // column 2; the pressuremeter call above passes it last.
            AddAtTwoDepths(s, store, tables, index, head, [&](double z) { return s.AddPoint3(z, v1, c, v2); });
        }
    }
    return true;
}
