// Any bytes as an .xls workbook: refused or read, never a crash. The program reads an .xls in a
// child process, where a fault of FreeXL (outside code, which reads past its buffers on some damaged
// files) costs a refusal. A fuzzer sees no coverage of a child and would run a few inputs a second:
// the libFuzzer target reads in its own process. The replay test, which runs in the ordinary build
// (where the entry point is renamed), takes the program's road, child process included: FreeXL's
// faults are not ours to stop a build on.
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
#ifdef LLVMFuzzerTestOneInput
        TableOpenResult r = OpenXlsFile(path);
#else
        TableOpenResult r = OpenXlsFileInProcess(path);
#endif
        if (r.source)
            for (int row = 1; row <= std::min(r.source->LastRow(), 50); ++row)
                for (int c = 1; c <= r.source->LastColumn(); ++c)
                    (void)r.source->Cell(row, c);
    }
    std::remove(path);
    return 0;
}
