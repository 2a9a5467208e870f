#pragma once
// The reasons the formatted and free-form readers give for a value they refuse beyond what the
// field parsers refuse. Internal to engines/io.

namespace engines::io {

inline constexpr const char* kBeyondSingleReason = "is beyond single precision (3.4E+38)";
inline constexpr const char* kRepeatBelowOneReason = "has a repeat count below 1";

}  // namespace engines::io
