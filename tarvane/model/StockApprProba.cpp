/*
 * Resets and resizes the inputs of the probabilistic approach, and gives the units and the output
 * law that go with them. The outer entries of the tables are sized by Resize and their inner lists
 * point by point, so a sounding's entry must exist before its list can be sized; otherwise the
 * call does nothing.
 */
#include "tarvane/model/StockApprProba.h"

#include "tarvane/model/TextMatching.h"
#include "tarvane/model/TextTable.h"

void CStockApprProba::Init()
{
    // Emptied before Resize, which keeps existing entries and would carry old coefficients into
    // the fresh store.
    for (auto& table : vvTables)
        table.clear();
    vValeurs1.clear();
    vValeurs2.clear();
    vValeurs3.clear();
    vValeurs4.clear();
    vValeurs5.clear();
    vValeurs6.clear();
    vValeurs7.clear();
    Resize(1);
    // Resize has just given this list one zero too, but it counts points rather than soundings and
    // starts with none.
    vValeurs3.clear();
    dEcartTypeColonne.fill(0.0);
    dValeurCibleTassement = 0.0;
    dValeurCibleCapacite = 0.0;
    nLoiSortie = 1;
    nCalculTassement = 0;
    nCalculCapacite = 0;
    bActif = false;
    nIndiceSondage = 0;
}

void CStockApprProba::Resize(int n)
{
    if (n < 0)
        n = 0;
    const auto size = static_cast<size_t>(n);
    for (auto& table : vvTables)
        table.resize(size);
    for (std::vector<double>* values : {&vValeurs1, &vValeurs2, &vValeurs3, &vValeurs4, &vValeurs5, &vValeurs6,
                                        &vValeurs7})
        values->resize(size, 0.0);
}

void CStockApprProba::ResizePointList(int table, int sounding, int points)
{
    if (table < 0 || table >= TABLE_COUNT || sounding < 0 || points < 0)
        return;
    auto& outer = vvTables[table];
    if (sounding >= static_cast<int>(outer.size()))
        return;
    // Shrinking drops the entries at the end; to remove a point in the middle, RemovePointEntry
    // shifts the later ones up instead.
    outer[sounding].resize(static_cast<size_t>(points), 0.0);
}

void CStockApprProba::RemovePointEntry(int table, int sounding, int point)
{
    if (table < 0 || table >= TABLE_COUNT || sounding < 0 || point < 0)
        return;
    auto& outer = vvTables[table];
    if (sounding >= static_cast<int>(outer.size()))
        return;
    auto& list = outer[sounding];
    if (point >= static_cast<int>(list.size()))
        return;
    list.erase(list.begin() + point);
}

std::string ProbabilisticBearingUnit(int module, int structure, int standard, int bearingResult, int loadCases)
{
    if (module == 1)
        return GetText(structure == 3 ? 36133 : 36135);
    // NF P 94-261: the design resistance Rv;d (MN), that of each case with several cases, qnet (MPa)
    // with one case.
    if (standard == 10 && (loadCases > 1 || (bearingResult >= 1 && bearingResult <= 3)))
        return GetText(36133);
    // Outside module 1, standard 10 comes here only with at most one load case and a result choice
    // outside 1 to 3.
    return GetText(36136);
}

std::string ProbabilisticSettlementUnit(int module, int structure)
{
    return GetText(module == 1 && structure == 3 ? 36137 : 36134);
}

int CStockApprProba::OutputLawFromText(const std::string& text)
{
    static constexpr int kLawTexts[] = {TextIdRange(1134, 3), 1135, 1136};
    const int id = FindTextIdInAnyLanguage(text, kLawTexts);
    // The three ids are consecutive, so 1136 gives 2; an id of 0 means no match and must not be
    // subtracted from.
    return id == 0 ? -1 : id - 1134;
}
