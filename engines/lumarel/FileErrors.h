#pragma once
// Why a file of a consolidation run could not be read or written, in French, for the messages of
// lumarel.orv and of Lumarel: the system's own text of the error number when the system has it in
// French, else ours.

#include <filesystem>
#include <string>

namespace lumarel {

// The reason of a failed write of `target` (`errorNumber`: the system's error number, 0 when the
// failure was none of the system's, such as a link planted in a folder that is not the user's).
std::string WriteFailureReason(const std::filesystem::path& target, int errorNumber);

// The reason why `path` cannot be read (looked up again on the file itself).
std::string ReadFailureReason(const std::filesystem::path& path);

// The system's text of an error number in French, or the suite's own words (platform::SystemReason).
std::string SystemReason(int errorNumber);

}  // namespace lumarel
