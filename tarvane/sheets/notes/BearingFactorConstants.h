#pragma once
// The constants of an NF P 94-261 bearing-factor curve as the notes print them, read from the table the
// calculation itself uses, so that a note never shows other constants than those of its kp or kc:
//
//   BearingFactorConstantsText("kp", NfKpCurves(2), false) -> "kp0 = 0.8, a = 0.28, b = 0.22 et c = 2.8"
//   BearingFactorConstantsText("kc", NfKcCurves(0), true)  -> "kc0 = 0.27, a = 0.1, b = 0.007 et c = 1.5"

#include <string>

struct NfBearingFactorCurves;

// The strip curve (B/L = 0) or the square one (B/L = 1); empty without curves (a soil class outside the
// table).
std::string BearingFactorConstantsText(const char* factor, const NfBearingFactorCurves* curves, bool square);
