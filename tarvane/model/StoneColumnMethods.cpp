#include "tarvane/model/StoneColumnMethods.h"

#include "tarvane/model/FeuilleResultat.h"
#include "tarvane/model/TextTable.h"

ColumnBearing ColumnBearingOf(int standard, bool underFooting)
{
    if (standard == 7 || (standard == 6 && underFooting))
        return ColumnBearing::TreatedGround;
    if (standard == 8 && !underFooting)
        return ColumnBearing::Priebe;
    return ColumnBearing::None;
}

bool ColumnSettlementComputed(int settlementMethod, bool underFooting)
{
    return (settlementMethod >= 7 && settlementMethod <= 9) || (settlementMethod == 10 && underFooting);
}

std::string PriebeOutsideChartText(const CFeuilleResultat& r, int columnCount)
{
    if (!r.bPriebeSemelleHorsAbaque)
        return {};
    // The chart's curves run from 1 to 1600 columns.
    if (!(r.dPriebeSemelleLimiteAbaque > 0.0))
        return FormatText(49101, columnCount, 1600);
    return FormatText(49100, r.dPriebeSemelleRapportZD, r.dPriebeSemelleLimiteAbaque);
}
