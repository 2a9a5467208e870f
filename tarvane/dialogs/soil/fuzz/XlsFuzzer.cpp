// Any bytes as an .xls workbook (FreeXL reads from a file): refused or read, never a crash.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "tarvane/dialogs/soil/TableSource.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    char path[] = "/tmp/xls-fuzz-XXXXXX";
    const int fd = mkstemp(path);
    if (fd < 0)
        return 0;
    const bool written = write(fd, data, size) == static_cast<ssize_t>(size);
    close(fd);
    if (written) {
        TableOpenResult r = OpenXlsFile(path);
        if (r.source)
            for (int row = 1; row <= std::min(r.source->LastRow(), 50); ++row)
                for (int c = 1; c <= r.source->LastColumn(); ++c)
                    (void)r.source->Cell(row, c);
    }
    std::remove(path);
    return 0;
}
