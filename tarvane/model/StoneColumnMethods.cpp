/*
 * Turns the configured method codes and the footing or raft placement into stone column results,
 * choosing which computed field to read, whether it counts, and what to say when Priebe's chart
 * falls short.
 */
#include "tarvane/model/StoneColumnMethods.h"

#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/Projet.h"
#include "tarvane/model/Rounding.h"
#include "tarvane/model/TextTable.h"

ColumnBearing ColumnBearingOf(int standard, bool underFooting)
{
    // Code 6 under a raft matches neither test and ends as None, so its bearing reads 0.
    if (standard == 7 || (standard == 6 && underFooting))
        return ColumnBearing::TreatedGround;
    if (standard == 8 && !underFooting)
        return ColumnBearing::Priebe;
    return ColumnBearing::None;
}

double ColumnBearingKPa(const CFeuilleResultat& r, int standard, bool underFooting)
{
    switch (ColumnBearingOf(standard, underFooting)) {
    case ColumnBearing::Priebe: return r.dCohesionEquivalente;
    // Only codes 6 and 7 get here; 0.25 MPa becomes 250 kPa.
    case ColumnBearing::TreatedGround: return 1000.0 * (standard == 6 ? r.dQAdmElsColonnes : r.dQAdmElsComposite);
    case ColumnBearing::None: break;
    }
    return 0.0;
}

bool ColumnSettlementComputed(int settlementMethod, bool underFooting)
{
    // Numbered apart from the bearing codes: 7 is Priebe here, but FHWA in ColumnBearingOf.
    return (settlementMethod >= 7 && settlementMethod <= 9) || (settlementMethod == 10 && underFooting);
}

bool PriebeFootingSettlementCounts(const CProjet& project)
{
    const CConfigSortie& c = project.ConfigSortie;
    if (project.calcModule != kModuleDeep || c.g_foundationKind != kStructureStoneColumns ||
        !project.ColonneBallastees.bSousSemelle)
        return false;
    return c.RunCalcKind() == 0 ? c.bTassColPressioSemPriebe : c.nSettlementMethod == 7;
}

std::string PriebeOutsideChartText(const CFeuilleResultat& r, int columnCount)
{
    if (!r.bPriebeSemelleHorsAbaque)
        return {};
    // Written as a negation so that a NaN limit, like zero or a negative one, takes the column
    // count message.
    if (!(r.dPriebeSemelleLimiteAbaque > 0.0))
        return FormatText(49101, columnCount, kPriebeChartColumns);
    // Enough digits that a ratio just past the range reads past it.
    const int digits = DistinctSignificantDigits(r.dPriebeSemelleRapportZD, r.dPriebeSemelleLimiteAbaque);
    return FormatText(49100, digits, r.dPriebeSemelleRapportZD, digits, r.dPriebeSemelleLimiteAbaque);
}
