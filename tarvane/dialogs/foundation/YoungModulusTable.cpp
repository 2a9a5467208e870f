/*
 * Applies the edits of a pile's modulus-by-depth table: typed levels go through the mode's ToDepth
 * before they are stored, and rows are handled by their index in the vector. Cell edits do not
 * reorder the table; FinishModulusTable sorts it at the end.
 */
#include "tarvane/dialogs/foundation/YoungModulusTable.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ModeCote.h"

#include <algorithm>
#include <set>

double ShownModulusLevel(const CModeCote& mode, double depth)
{
    return mode.ToDepth(depth); // reference - x both ways in elevation mode
}

int AddModulusLayer(CFondationProf& pile, const CModeCote& mode, double level, double modulus)
{
    return pile.AddYoungModulusPoint(mode.ToDepth(level), modulus) ? 0 : 10100;
}

void EditModulusCell(CFondationProf& pile, const CModeCote& mode, int row, int column, double value)
{
    // Sorting is left out here because it would move rows under the grid while the user is still
    // typing.
    if (row < 0 || row >= static_cast<int>(pile.vModuleProfondeur.size()))
        return;
    auto& layer = pile.vModuleProfondeur[static_cast<size_t>(row)];
    if (column == 0)
        layer.first = mode.ToDepth(value);
    else if (column == 1)
        layer.second = value;
}

void DeleteModulusRows(CFondationProf& pile, const std::vector<std::pair<int, int>>& ranges)
{
    // The set merges overlapping ranges and orders the rows: (3, 1) and (2, 9) on four rows give
    // 1, 2, 3.
    std::set<int> rows;
    const int count = static_cast<int>(pile.vModuleProfondeur.size());
    for (const auto& [first, last] : ranges)
        for (int row = std::max(0, std::min(first, last)); row <= std::min(count - 1, std::max(first, last)); ++row)
            rows.insert(row);
    // From the last row up, since each erase shifts the rows after it.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it)
        pile.vModuleProfondeur.erase(pile.vModuleProfondeur.begin() + *it);
}

void FinishModulusTable(CFondationProf& pile, bool byDepth)
{
    pile.bModuleVariable = byDepth;
    // Sorted even when byDepth is false; layers of equal depth keep their order.
    std::stable_sort(pile.vModuleProfondeur.begin(), pile.vModuleProfondeur.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
}
