#pragma once
// The engine's printable listing (".res"): fixed-format lines whose first character is the
// print control ('1' new page, '0' one blank line before, ' ' normal spacing).

#include "engines/io/RecordSink.h"
#include "engines/lumarel/FinalSettlement.h"
#include "engines/lumarel/InputReader.h"
#include "engines/lumarel/LoadCodes.h"
#include "engines/lumarel/SoilColumn.h"
#include "engines/lumarel/TimeSolution.h"

#include <string>
#include <vector>

namespace lumarel {

// One row of settlement against time, as listed and written to the result file.
struct SettlementRow {
    double time = 0.0;                 // s since the start of the case
    double settlement = 0.0;           // m since the start of the case
    double cumulatedTime = 0.0;        // s since the start of the first case
    double cumulatedSettlement = 0.0;  // m since the start of the first case
    double groundSurface = 0.0;        // altitude of the ground surface, m
};

class Listing {
public:
    Listing() : text_("\r\n") {}

    void Banner();
    // Title and data of records 1 to 6, as far as they were read, then the lines that held values
    // the reading did not take.
    void Echo(const InputReport& report);
    void InitialStresses(const SoilColumn& column);
    void CaseCount(int count);
    void CaseHeading(int number, const LoadCase& loadCase);
    void WaterTableCase(const LoadCase& loadCase, const StressChange& change);
    void FillCase(const LoadCase& loadCase, const StressChange& change);
    void SpecifiedStressCase(const LoadCase& loadCase, const SoilColumn& column);
    void FinalSettlement(const SoilColumn& column, const FinalSettlementResult& result);
    void ListedStates(const std::vector<int>& listed, const std::vector<ListedState>& states);
    void SettlementRows(const std::vector<SettlementRow>& rows);
    void Summary(const std::vector<SettlementRow>& rows);
    void End();
    // A line of its own (a fault), with normal spacing.
    void Message(const std::string& text);

    const std::string& Text() const { return text_.Text(); }
    // The first line that holds a number that is not finite; 0 when none does.
    std::size_t FirstNonFiniteLine() const { return text_.NonFiniteCount() > 0 ? text_.FirstNonFiniteRecord() : 0; }

private:
    engines::io::TextBuffer text_;
};

}  // namespace lumarel
