#pragma once
// Reading of the consolidation engine's input file (".kzt"): a title line, then free-form
// (list-directed, comma-separated) records, one line each, each value checked against its table
// and range. A record's value that its line does not give (an empty field, a line cut short, a
// repeat count below 1) is a fault that names the line, the record and the field: a value is never
// taken from the next record's line, nor made up. Lines after the last load case are a fault too.

#include "engines/io/RecordSource.h"
#include "engines/lumarel/ConsolidationInput.h"

#include <string>
#include <vector>

namespace lumarel {

struct InputReport {
    // How far the input was read without a fault, for the listing's echo.
    enum class Stage { None, Title, General, SubLayers, Layers, Materials, Listed, CaseCount, Complete };

    ConsolidationInput input;
    Stage reached = Stage::None;
    // Faults that stop the run before any computation, in reading order, as listing lines:
    // values out of their range (records 1 to 6, counts and times of the load cases), input that
    // cannot be read (cut short, a value not given, text where a number stands) and lines after
    // the last record.
    std::vector<std::string> errors;
    // Lines that hold values the reading does not take (more than their record takes), as
    // listing lines: said with the echo, the run goes on.
    std::vector<std::string> notes;
    // Faults in the rows of a load case (code, sub-layer number) are kept with the case instead:
    // the case is computed without them and the run ends in failure.
    bool HasCaseErrors() const;
    bool Ok() const { return errors.empty() && reached == Stage::Complete; }
};

InputReport ReadConsolidationInput(engines::io::RecordSource& source);

// The listing's form of a fault: the text followed by the value right-aligned in 5 characters.
std::string ValueMessage(const std::string& text, long long value);

}  // namespace lumarel
