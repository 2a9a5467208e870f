// The .xls reader on FreeXL: the workbook is read once, every cell of every sheet kept as text, so
// that changing the sheet or the rows previewed reads nothing again.
#include <freexl.h>


#include "tarvane/dialogs/soil/ReadingProcess.h"
#include "tarvane/dialogs/soil/TableSource.h"

namespace {

// An .xls sheet has at most 65,536 rows; the workbook file itself is bounded before it is opened.
constexpr std::uintmax_t kMaxXlsBytes = 256u << 20;

std::string CellText(const FreeXL_CellValue& v)
{
    switch (v.type) {
    case FREEXL_CELL_INT: return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE: return NumberCellText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT:
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: return v.value.text_value != nullptr ? std::string(v.value.text_value) : std::string();
    default: return {};
    }
}

// The whole workbook read by FreeXL in this process.
TableError ReadXls(const std::filesystem::path& path, std::vector<StoredSheet>& sheets, std::string& detail)
{
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        return TableError::CannotOpen;
    }
    if (size > kMaxXlsBytes)
        return TableError::TooLarge;
    const void* handle = nullptr;
    const int opened = freexl_open(path.c_str(), &handle);
    struct Closer {
        const void*& h;
        ~Closer()
        {
            if (h != nullptr)
                freexl_close(h);
        }
    } closer{handle};
    if (opened != FREEXL_OK) {
        detail = "FreeXL " + std::to_string(opened);
        return opened == FREEXL_FILE_NOT_FOUND         ? TableError::CannotOpen
               : opened == FREEXL_INSUFFICIENT_MEMORY ? TableError::TooLarge
                                                      : TableError::Damaged;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        return TableError::Encrypted;
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0) {
        return TableError::Damaged;
    }
    for (unsigned int s = 0; s < sheetCount && s < 65536; ++s) {
        StoredSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) == FREEXL_OK && name != nullptr)
            sheet.name = name;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            return TableError::Damaged;
        }
        const unsigned short kept = std::min<unsigned short>(columns, TableSource::kMaxColumns);
        int lastRow = 0;
        for (unsigned int r = 0; r < rows && r < 65536; ++r) {
            std::vector<std::string> cells;
            for (unsigned short c = 0; c < kept; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                std::string text = CellText(v);
                if (text.empty())
                    continue;
                cells.resize(c + 1u);
                cells[c] = std::move(text);
                sheet.lastColumn = std::max(sheet.lastColumn, c + 1);
            }
            if (!cells.empty())
                lastRow = static_cast<int>(r) + 1;
            sheet.rows.push_back(std::move(cells));
        }
        sheet.rows.resize(static_cast<std::size_t>(lastRow));
        sheets.push_back(std::move(sheet));
    }
    return TableError::None;
}

} // namespace

TableOpenResult OpenXlsFile(const std::filesystem::path& path)
{
    // FreeXL reads past its buffers on some damaged files: it reads in a process of its own.
    return ReadInChildProcess(
        [&](std::vector<StoredSheet>& sheets, std::string& detail) { return ReadXls(path, sheets, detail); });
}
