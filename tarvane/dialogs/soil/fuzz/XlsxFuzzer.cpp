// Any bytes as a workbook package: refused with a reason or read, never a crash.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "tarvane/dialogs/soil/TableSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TableOpenResult r = OpenXlsxBytesInProcess(std::string(reinterpret_cast<const char*>(data), size));
    if (r.source)
        for (int row = 1; row <= std::min(r.source->LastRow(), 50); ++row)
            for (int c = 1; c <= r.source->LastColumn(); ++c)
                (void)r.source->Cell(row, c);
    return 0;
}
