/*
 * Converts the levels typed on the depths page into stored depths and lengths, and proposes the
 * two values of a fill. The Enter functions go through WritePile, so that under rigid inclusions
 * the pile and the inclusion receive the same numbers. The fill functions only read the project;
 * FillStoreKind picks the store that matches the mode.
 */
#include "tarvane/dialogs/foundation/DeepFoundationLevels.h"

#include "tarvane/model/ModeCote.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"

namespace {

// The inclusion is passed as its CFondationProf base by reference, so one write function serves
// both objects.
template <typename Write>
void WritePile(CProjet& project, const DeepFoundationMode& mode, const Write& write)
{
    write(project.FondationProf);
    if (mode.foundationKind == 4)
        write(static_cast<CFondationProf&>(project.InclusionRigide));
}

// Gives -1 when the mode has no store for a fill, as with the pressuremeter under rigid
// inclusions; callers must test it before using it as an index.
int FillStoreKind(const DeepFoundationMode& mode)
{
    if (mode.testKind == 0)
        return mode.foundationKind == 6 ? 10 : mode.foundationKind == 3 ? 5 : -1;
    if (mode.testKind == 1)
        return 6;
    if (mode.testKind == 4)
        return 9;
    return -1;
}

// In store 6 column 2 holds the soil category, so the second value is read from column 3.
std::pair<double, double> FirstPointValues(const CValPressio& s, int kind)
{
    if (s.Count() == 0)
        return {0.0, 0.0};
    return {s.GetValueAtPoint(0, 1), s.GetValueAtPoint(0, kind == 6 ? 3 : 2)};
}

} // namespace

// With the base at 12 m and a head typed at depth 2 m, the length becomes 10 m.
void EnterHeadLevel(CProjet& project, const DeepFoundationMode& mode, const CModeCote& levels, double shown)
{
    const double head = levels.ToDepth(shown);
    WritePile(project, mode, [&](CFondationProf& pile) {
        pile.dProfTF = head;
        pile.dLongueur = pile.dProfBase - head;
    });
}

void EnterBaseLevel(CProjet& project, const DeepFoundationMode& mode, const CModeCote& levels, double shown,
                    double shownHead)
{
    const double base = RoundToDecimals(levels.ToDepth(shown), 4);
    // The length is taken from the unrounded depths and rounded once, so the rounding of the base
    // does not add to it.
    const double length = RoundToDecimals(levels.ToDepth(shown) - levels.ToDepth(shownHead), 4);
    WritePile(project, mode, [&](CFondationProf& pile) {
        pile.dProfBase = base;
        pile.dLongueur = length;
    });
}

std::pair<double, double> FillValuesAtOpening(const CProjet& project, const DeepFoundationMode& mode)
{
    const int kind = FillStoreKind(mode);
    if (kind < 0)
        return {0.0, 0.0};
    const auto& list = project.DonneesGenerales.GetSoundings(kind);
    return list.empty() ? std::pair<double, double>{0.0, 0.0} : FirstPointValues(list.front(), kind);
}

std::pair<double, double> FillValuesOnHeadChange(const CProjet& project, const DeepFoundationMode& mode)
{
    const auto& list = project.DonneesGenerales.GetSoundings(5);
    const int current = project.currentSounding[5];
    if (current >= 0 && current < static_cast<int>(list.size())) {
        const CValPressio& s = list[static_cast<size_t>(current)];
        if (s.Count() > 0 && s.vProfondeur[0] < 0.0)
            return FillValuesAtOpening(project, mode);
    }
    if (mode.testKind == 0)
        return {1.0, 10.0};
    if (mode.testKind == 1)
        return {10.0, 1.0};
    return {0.0, 0.0};
}
