/*
 * Adds pile type intervals to a pile and closes their entry. The first function turns a list
 * selection or a typed position into a type code; the second sorts the intervals, then looks for
 * equal start depths.
 */
#include "tarvane/dialogs/foundation/PileTypeIntervals.h"

#include "tarvane/model/FondationProf.h"
#include "tarvane/model/ListeTypesPieu.h"

#include "platform/core/NumberText.h"

int AddPileTypeIntervalFromEntry(CFondationProf& pile, const CListeTypesPieu& types, int standard,
                                 double startDepth, int selected, const std::string& typedText)
{
    if (standard != 3 && standard != 5 && standard != 10)
        return 0;
    int position = selected;
    // Only the typed path refuses 0; a selected 0 is the first entry and passes.
    if (position < 0) {
        position = 0;
        platform::ParseInt(typedText, position);
        if (position == 0)
            return 10098;
    }
    // A position past the list has no code: refused like no type at all.
    if (position < 0 || position >= static_cast<int>(types.vnCodes.size()))
        return 10098;
    const int code = types.vnCodes[static_cast<size_t>(position)];
    // Standard 5 with code 7 passes (startDepth, 0, 7, 0).
    const int result = pile.AddPileTypeInterval(startDepth, standard == 3 ? code : 0, standard == 5 ? code : 0,
                                                standard == 10 ? code : 0);
    if (result == -2)
        return 10099;
    if (result == -1)
        return 10100;
    return 0;
}

int FinishPileTypeIntervals(CFondationProf& pile)
{
    pile.SortPileTypeIntervals();
    return pile.HasDuplicatePileTypeDepths() ? 10150 : 0;
}
