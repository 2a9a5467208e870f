// Any bytes as a workbook package: refused with a reason or read, never a crash. A table read keeps
// the promises of every table reader (TableChecks.h), and the same bytes read again give the same
// table.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzCheck.h"
#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/fuzz/TableChecks.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const TableOpenResult first = OpenXlsxBytesInProcess(bytes);
    const std::vector<std::string> cells = table_fuzz::CheckTable(first);
    const TableOpenResult second = OpenXlsxBytesInProcess(bytes);
    fuzz::Check(second.error == first.error && table_fuzz::CheckTable(second) == cells,
                "the same workbook read again gives the same table");
    return 0;
}
