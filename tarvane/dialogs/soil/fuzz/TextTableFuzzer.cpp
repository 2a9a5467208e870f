// Any bytes as a text table, cut with a separator taken from the first byte.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tarvane/dialogs/soil/TableSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    TableOpenResult r = OpenTextBytes(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    if (!r.source)
        return 0; // refused (bytes no text holds, too large): nothing to read
    r.source->SetSeparator(std::string(1, static_cast<char>(data[0])));
    for (int row = 1; row <= std::min(r.source->LastRow(), 50); ++row) {
        // The line whole, as the import looks for tabs in it: every byte read.
        const std::string_view line = r.source->Line(row);
        volatile auto tabs = std::count(line.begin(), line.end(), '\t');
        (void)tabs;
        for (int c = 1; c <= r.source->LastColumn(); ++c)
            (void)r.source->Cell(row, c);
    }
    return 0;
}
