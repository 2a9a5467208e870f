#pragma once
// The two figures of calcul-qesh in the drawing-command language: the data figure (stiffness,
// transverse load, springs, couples, imposed rotations and axial load along the beam, one curve
// per problem) and the results figure (deflection, bending moment, shear force and support
// reaction). Each is one page, 800 x 1132 page units, with a title block at its foot.
//
// The figures read their values from scratch streams of list-directed records, one record per
// station and problem, then the word "new" (followed by E, B, h) or "old" per problem:
//   data stream:    abscissa, F, Q, S, T, R, P
//   results stream: abscissa, deflection, moment, shear, reaction
// They need at least one problem, one station and two distinct abscissae; otherwise they
// write nothing and return false. A stream that ends early or holds a malformed record also
// stops the figure with false (what was written stays).
#include <string>
#include <string_view>
#include <vector>

#include "engines/io/RecordSource.h"
#include "engines/qesh/DrawingCommands.h"

namespace qesh {

struct FigureContext {
    std::string deckPath;  // shown in the title block (TEXTELONG)
    std::string date;      // 10 characters: dd/mm/yy and two blanks
    std::string time;      // 5 characters: hh:mm
    bool markers = false;  // MOTIF at every curve point and legend entry
};

// "dd/mm/yy  " and "hh:mm" of the system clock, local time.
void CurrentDateAndTime(std::string& date, std::string& time);

// Label of origin + index x step (single precision): EN15.3 with the exponent shortened or
// dropped and trailing zeros of the mantissa dropped, right-aligned to column 14 of 15.
std::string format_number_label(float origin, int index, float step);

// One significant digit below D (0.37 gives 0.3, 47 gives 40, 10 gives 10). D not positive or
// not finite gives 1, so that an axis always moves on.
float OneDigitStep(float d);

// The records of a scratch stream as the figures read them: for each problem `stationCount`
// rows of values (7 for the data figure, 5 for the results figure), problem after problem;
// whether the last problem's word was "new", and E, B, h as read after the last "new".
struct FigureRecords {
    std::vector<float> rows;
    bool modulusMode = false;
    float e = 0.0f, b = 0.0f, h = 0.0f;
};

// The figures from records already read (the engine keeps its values instead of writing and
// reading the streams): the same commands as from the streams that hold them.
bool draw_data_figure(DrawingCommands& out, const FigureRecords& records, int stationCount, std::string_view title1,
                      std::string_view title2, const std::vector<std::string>& problemNames, int problemCount,
                      const FigureContext& context);
bool draw_results_figure(DrawingCommands& out, const FigureRecords& records, int stationCount, std::string_view title1,
                         std::string_view title2, const std::vector<std::string>& problemNames, int problemCount,
                         const FigureContext& context);

bool draw_data_figure(DrawingCommands& out, engines::io::RecordSource& stream25, int stationCount,
                      std::string_view title1, std::string_view title2, const std::vector<std::string>& problemNames,
                      int problemCount, const FigureContext& context);

bool draw_results_figure(DrawingCommands& out, engines::io::RecordSource& stream1, int stationCount,
                         std::string_view title1, std::string_view title2, const std::vector<std::string>& problemNames,
                         int problemCount, const FigureContext& context);

}  // namespace qesh
