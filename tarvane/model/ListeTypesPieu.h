#pragma once

#include <string>
#include <vector>

// The pile types that a calculation standard offers for a soil test: a label per entry (shown in the
// pile-type lists) and the pile-type code stored for it. Positions and codes differ.
class CListeTypesPieu {
public:
    // Refills the list for a standard (3 Fascicule 62, 5 DTU 13.2, 10 NF P 94-262) and a test kind
    // (0 pressuremeter, 1 static penetrometer, 4 c-phi; only DTU 13.2 lists differ by test kind).
    // Any other standard, or another test kind under DTU 13.2, leaves the list empty.
    void FillForStandard(int standard, int testKind);
    // Position of the first entry with that code; 0 when none has it.
    int IndexOfCode(int code) const;
    // Position of the first label equal to text (exact, case significant); -1 when none is.
    int FindStringInArray(const std::string& text) const;

    std::vector<std::string> aLibelles;
    std::vector<int> vnCodes;
};
