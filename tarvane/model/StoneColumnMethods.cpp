#include "tarvane/model/StoneColumnMethods.h"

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
