#pragma once
// Free-form (list-directed) records, independent of the locale.
//
// Reading: ReadList(source, {n, h, name}) starts on a new record and takes values separated
// by blanks, tabs, commas or line ends, over as many records as the targets need; the rest of
// its last record is dropped (ReadStatus::unread holds the values it held). As the classic run
// time does:
// - r*value repeats a value r times; r* is r null values; a count below 1 ("0*5") is refused;
// - a null value (two commas in a row, or a comma first) leaves its target unchanged;
// - "/" ends the read, the remaining targets keep their values;
//   (ReadStatus::missing lists the targets a null or a "/" left as they were);
// - a value that single precision cannot hold is refused for a single-precision target;
// - texts may be quoted ('...' or "...", a doubled quote for one quote) or bare words;
// - reals take the forms of F input (1.5, 15E-1, 1.5D0, 1.5+3, 3); whole-number targets
//   refuse a point or an exponent.
// Running out of records before the targets are filled is an end-of-file error.
//
// Writing: WriteList(sink, {"COORDONNEES"}) writes one record that begins with a blank, then
// the values in their default forms, and starts a new record (again with a blank) when the
// next value would pass column 80:
// - a whole number: right-aligned in 12 columns;
// - a double: in 25 columns with 15 significant digits: fixed form followed by five blanks
//   when 0.1 <= |v| < 10^15 and for 0, else one digit, the point, 14 digits, E, sign and three
//   digits (the E in column 21 of the field);
// - a float: in 15 columns with 7 significant digits: fixed form followed by four blanks when
//   0.1 <= |v| < 10^7 and for 0, else d.ddddddE+dd;
// - a text: as it stands (trailing blanks kept), after the leading blank of the record.
// An empty value list writes a record holding one blank. A real that is not finite is noted on
// the sink (RecordSink::NoteNonFinite).
#include <bit>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engines/io/FormattedInput.h"
#include "engines/io/RecordSink.h"
#include "engines/io/Value.h"

namespace engines::io {

ReadStatus ReadList(RecordSource& source, InputList args);
// `lines`, when it has room for every target, receives the record (from 1) each target's value
// came from (0 for a target that took none): a reader that checks a value after the read names
// its line.
ReadStatus ReadList(RecordSource& source, const std::vector<InputTarget>& targets, std::span<int> lines = {});

struct ListStyle {
    int recordWidth = 80;  // a new record starts before a value that would pass this column
};

void WriteList(RecordSink& sink, OutputList args, const ListStyle& style = {});
void WriteList(RecordSink& sink, const std::vector<Value>& values, const ListStyle& style = {});

// One value in its list-directed form (without the record's leading blank for texts).
std::string ListField(const Value& value);

// The float that the list-directed text of the double v gives (15 significant digits read as a
// double, then rounded to a float: an infinity beyond single precision, which a read into a float
// target refuses), without the text where the result cannot depend on it; false where the read of
// the text fails (NaN and infinities are written as words, and a value next to the largest double
// rounds out of the doubles).
// Inline: the figures of an engine ask it of every value they draw. The text's own way:
bool ListRoundTripToFloatThroughText(double v, float& out);
inline bool ListRoundTripToFloat(double v, float& out)
{
    // The text holds v to 15 significant digits (within 5e-15 of it, relatively) and is read as
    // the nearest double: the value read lies within 6e-15 |v| of v. Unless a point halfway
    // between two floats lies that close to v, v and the value read round to the same float.
    if (v == 0.0) {
        out = 0.0f;  // the text of a negative zero has no sign
        return true;
    }
    const double a = std::fabs(v);
    if (a > 1e-37 && a < 1e38) {
        // |v| rounds to the positive normal float f; its neighbours are one unit of its bits away.
        const float f = static_cast<float>(a);
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(f);
        const double fd = f;
        const double above = 0.5 * (fd + static_cast<double>(std::bit_cast<float>(bits + 1)));
        const double below = 0.5 * (fd + static_cast<double>(std::bit_cast<float>(bits - 1)));
        const double margin = 1e-14 * a;
        if (a - below > margin && above - a > margin) {
            out = v < 0.0 ? -f : f;
            return true;
        }
    }
    return ListRoundTripToFloatThroughText(v, out);
}

}  // namespace engines::io
