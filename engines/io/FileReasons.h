#pragma once
// Why the system refused a file, in the language of an engine's listing: the platform's writer and
// the C library give their reasons in English, and the C library's French ones are accented, which
// the 8-bit listings do not hold. French is written without accents, as the rest of the listings.
#include <filesystem>
#include <string>

namespace engines::io {

// The reason for the system's error number (0: a write that failed for no known reason).
std::string FileReason(int errorNumber, bool french);
// Why an input whose lines end in CR alone (RecordSource::LinesEndInCrAlone) is not read.
std::string CrAloneReason(bool french);
// "file : reason" (French typography puts a blank before the colon), "file: REASON" in English.
std::string FileAndReason(const std::filesystem::path& path, const std::string& reason, bool french);

}  // namespace engines::io
