#pragma once

#include <string_view>

// The first line of a project file and the version index that the sections use to choose the
// line layouts of older files.
//
// Line 1 is "Tarvane " followed by the program's version text. Files of the first versions carry
// one of 27 fixed headers ("Tarvane V0.0" ... "Tarvane V1.22", indices 0 to 26); later files give a
// version number compared with 1.22 and 1.3 (indices 27 and 28). A header that gives no known
// version has index -1 and the file is refused.

// The version text written by this program, and the index of files written with it.
inline constexpr const char* kProgramVersionText = "V1.4.8";
// The release date of this version, shown beside it in the welcome window.
inline constexpr const char* kProgramDateText = "12/03/2026";
inline constexpr int kCurrentVersionIndex = 28;
inline constexpr int kUnknownVersionIndex = -1;

// Version index of a trimmed first line: 0..26 for the fixed headers, 27 for a version from 1.22 up
// to 1.3, 28 from 1.3 on, -1 for anything else.
int ComputeDocumentVersionIndex(std::string_view header);

// True when the header holds "Tarvane V" followed by a version number (cut before its second point:
// 1.4.8 counts as 1.4) that is not zero and at least `threshold`.
bool IsHeaderVersionAtLeast(std::string_view header, double threshold);

// True when the header names a version later than this program's (kProgramVersionText): its
// "major.minor" compared as a number, as the versions are told apart, then its third part. Only
// meaningful for a header of the current layout (the fixed headers of the first versions are
// older whatever their number says).
bool IsHeaderLaterThanProgram(std::string_view header);
