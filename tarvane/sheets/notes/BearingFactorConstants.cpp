/*
 * Turns one soil class's curve constants into a line of note text, for either footing shape.
 */
#include "tarvane/sheets/notes/BearingFactorConstants.h"

#include "platform/core/NumberText.h"
#include "tarvane/calc/shallow/BearingFactorShape.h"
#include "tarvane/sheets/notes/NoteText.h"

std::string BearingFactorConstantsText(const char* factor, const NfBearingFactorCurves* curves, bool square)
{
    if (curves == nullptr)
        return std::string();
    const NfBearingFactorCurves& k = *curves;
    // Both shapes share k0, so `square` switches only a, b and c; %g drops trailing zeros.
    return NoteWords(platform::StringPrintf("%s0 = %g, a = %g, b = %g et c = %g", factor, k.k0, square ? k.aCarre : k.aFilante,
                                            square ? k.bCarre : k.bFilante, square ? k.cCarre : k.cFilante));
}
