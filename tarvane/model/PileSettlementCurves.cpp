/*
 * Builds the tab-separated settlement table as one string, together with the sentences that
 * replace it when a curve was not computed. Header and rows walk the optional profiles in the same
 * order and under the same shown flags, then add six fixed columns, so a change to one side must
 * be made to the other or the columns shift. Rows of a rigid inclusion take precedence over the
 * profiles of a single pile.
 */
#include "tarvane/model/PileSettlementCurves.h"

#include <vector>

#include "platform/core/NumberText.h"
#include "tarvane/model/FeuilleResultatTassPieux.h"
#include "tarvane/model/TextTable.h"

std::string PileCurveNotComputedReason(const PileCurveStatus& status)
{
    switch (status.reason) {
    case PileCurveStatus::BeyondReach:
        return FormatText(46102, status.load, status.displacement, status.resistance);
    case PileCurveStatus::NotConverged:
        return FormatText(46103, status.load, status.displacement, status.resistance);
    default:
        return std::string();
    }
}

std::string PileCurveNotComputedText(const PileCurveStatus& status)
{
    // Callers can add this text unconditionally, as a computed curve contributes nothing.
    if (status.computed())
        return std::string();
    return FormatText(46104, GetText(31615).c_str(), PileCurveNotComputedReason(status).c_str());
}

std::string PileSettlementCurvesText(const CFeuilleResultatTassPieux& f)
{
    const CProfilOptionnel* optionnels[3] = {&f.extraProfile1, &f.extraProfile2, &f.extraProfile3};
    std::string text;
    // The format pads a title to ten characters and also cuts it there, which keeps the header as
    // wide as the usual number cell.
    for (const CProfilOptionnel* p : optionnels)
        if (p->shown)
            text += platform::StringPrintf("%10.10s\t", p->title.c_str());
    for (const char* titre : {"Eb, MPa", "Taul, kPa", "Tau, kPa", "Qmob, kN", "Qrest, kN", "D, mm"})
        text += platform::StringPrintf("%10.10s\t", titre);
    text += "\n";
    // Writes the six fixed cells and ends the line, so the optional cells of a row must be added
    // before it is called.
    auto cellules = [&text](const double (&valeurs)[6]) {
        for (double v : valeurs)
            text += platform::WithoutNegativeZeros(platform::StringPrintf("%10.10g\t", v));
        text += "\n";
    };
    // The curve status is not consulted for these rows; it concerns the single pile alone.
    if (!f.inclusionRows.empty()) {
        for (const CLigneTransfert& l : f.inclusionRows) {
            const double options[3] = {l.dValeur1, l.dValeur2, l.dValeur3};
            // The index k ties each of the row's three values to the profile whose flag shows or
            // hides it.
            for (int k = 0; k < 3; ++k)
                if (optionnels[k]->shown)
                    text += platform::WithoutNegativeZeros(platform::StringPrintf("%10.10g\t", options[k]));
            cellules({l.dModulePieu, l.dFrottementLimite, l.dFrottementMobilise, l.dEffortRepris, l.dEffortRestant,
                      l.dDeplacementPieu});
        }
        return text;
    }
    // A single pile: its own profiles (a list shorter than the depths shows 0 where it has no value), when
    // its curve was computed.
    if (!f.curveStatus.computed())
        return PileCurveNotComputedText(f.curveStatus) + "\n";
    // With 20 depths and 18 values in a profile, the last two lines show 0 in that column.
    auto at = [](const std::vector<double>& v, std::size_t i) { return i < v.size() ? v[i] : 0.0; };
    for (std::size_t i = 0; i < f.depths.size(); ++i) {
        for (const CProfilOptionnel* p : optionnels)
            if (p->shown)
                text += platform::WithoutNegativeZeros(platform::StringPrintf("%10.10g\t", at(p->values, i)));
        cellules({at(f.pileModulus, i), at(f.limitFriction, i), at(f.mobilisedFriction, i), at(f.forceTaken, i),
                  at(f.forceRemaining, i), at(f.displacement, i)});
    }
    return text;
}
