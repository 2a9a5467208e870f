// Any bytes as the user's options file "Tarvane.opt", read as Tarvane reads it at every new project
// and written as the page setup writes it. Whatever the file holds:
//  - the margins read are finite, 0.1 cm at least, kept to 3 decimals; lines that end in CR alone (an
//    old Mac OS editor's) read as the same lines ended by LF;
//  - a field that is not a number is said, naming the file; so is a file that holds no 8-bit text;
//  - a file that could not be read is never written over: the write fails and the file keeps its
//    bytes;
//  - the values in force, written and read again, then written again, give the same values and
//    the same file (what the page setup writes is what the next session reads).
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "platform/core/TextFile.h"
#include "platform/core/UserMessages.h"
#include "tarvane/document/OptionsFile.h"
#include "tarvane/model/Rounding.h"

namespace {

void CheckMargins(const OptionsFileValues& values)
{
    if (!values.margins)
        return;
    for (const double m : {values.margins->left, values.margins->right, values.margins->top, values.margins->bottom}) {
        fuzz::Check(std::isfinite(m) && m >= 0.1, "a margin is finite, 0.1 cm at least");
        fuzz::Check(RoundToDecimals(m, 3) == m, "a margin is kept to 3 decimals");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz::WorkFolder work("options");
    if (!work.Ready())
        return 0;
    const std::filesystem::path folder = work.Fresh();
    const fuzz::ScopedEnv home("XDG_CONFIG_HOME", (folder / "config").string());
    const std::filesystem::path program = folder / "program"; // holds no options of its own
    const std::string input(reinterpret_cast<const char*>(data), size);
    fuzz::WriteBytes(UserOptionsFilePath(), input);

    platform::RecordingUserMessages messages;
    const platform::ScopedUserMessages quiet(messages);
    const std::optional<OptionsFileValues> values = ReadOptionsFileValues(program);
    if (!values) {
        fuzz::Check(input.empty() || !messages.Shown().empty(), "a file that holds no 8-bit text is said");
        if (!input.empty()) {
            fuzz::Check(!WriteOptionsFileValues(true, PrintMargins{}), "a file that could not be read is not written over");
            fuzz::Check(fuzz::FileBytes(UserOptionsFilePath()) == input, "a file that could not be read keeps its bytes");
        }
        return 0;
    }
    CheckMargins(*values);
    fuzz::Check(values->badFields.empty() || !messages.Shown().empty(), "a field that is not a number is said");
    if (platform::LinesEndInCrAlone(input)) {
        // Lines ended by CR alone (an old Mac OS editor's) read as the same lines ended by LF.
        std::string lf = input;
        std::replace(lf.begin(), lf.end(), '\r', '\n');
        fuzz::WriteBytes(UserOptionsFilePath(), lf);
        const std::optional<OptionsFileValues> asLf = ReadOptionsFileValues(program);
        fuzz::Check(asLf && asLf->dashboardVisible == values->dashboardVisible && asLf->margins == values->margins,
                    "lines that end in CR alone read as the same lines ended by LF");
        fuzz::WriteBytes(UserOptionsFilePath(), input);
    }

    // The values in force (a key the file lacks keeps the program's default), written and read again.
    const bool visible = values->dashboardVisible.value_or(true);
    const PrintMargins margins = values->margins.value_or(PrintMargins{});
    fuzz::Check(WriteOptionsFileValues(visible, margins), "a file read is written");
    const std::optional<OptionsFileValues> once = ReadOptionsFileValues(program);
    fuzz::Check(once && once->badFields.empty() && once->dashboardVisible == visible && once->margins.has_value(),
                "the options written read again, every field a number");
    CheckMargins(*once);
    const std::string bytes = fuzz::FileBytes(UserOptionsFilePath());
    fuzz::Check(WriteOptionsFileValues(*once->dashboardVisible, *once->margins), "a file written is written again");
    const std::optional<OptionsFileValues> twice = ReadOptionsFileValues(program);
    fuzz::Check(twice && twice->dashboardVisible == once->dashboardVisible && twice->margins == once->margins &&
                    fuzz::FileBytes(UserOptionsFilePath()) == bytes,
                "the options read again are written and read the same");
    return 0;
}
