#pragma once
// What the formatted and free-form readers share beyond the field parsers: the step that stores a
// numeric field into its target, and the reason of a refused repeat count. Internal to engines/io.
#include <string_view>

#include "engines/io/FormattedInput.h"

namespace engines::io {

inline constexpr const char* kRepeatBelowOneReason = "has a repeat count below 1";

// Reads a numeric field into its target, by the whole-number rules (`wholeNumber`) or the real
// ones: false and why when the field is refused, st.beyondRange then set for a number the target
// cannot hold (st.beyondSingle too when only single precision cannot): where a single-precision
// target is read, nothing else needs to check it.
bool StoreNumber(const InputTarget& target, std::string_view field, bool wholeNumber, int decimals, int scale,
                 bool blankZero, FieldRefusal& refusal, ReadStatus& st);

}  // namespace engines::io
