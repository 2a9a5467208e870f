// The .xls reader on FreeXL: the workbook is read once, every cell of every sheet kept as text, so
// that changing the sheet or the rows previewed reads nothing again.
#include <freexl.h>

#include <algorithm>
#include <cmath>


#include "tarvane/dialogs/soil/ReadingProcess.h"
#include "tarvane/dialogs/soil/TableSource.h"

namespace {

// An .xls sheet has at most 65,536 rows; the workbook file itself is bounded before it is opened.
constexpr std::uintmax_t kMaxXlsBytes = 256u << 20;

// A cell's text, and whether it holds no plain value: a date or a time is shown by FreeXL as text
// ("2024-03-15") that the callers' conversion would read as the number 2024.
std::string CellText(const FreeXL_CellValue& v, bool& unread)
{
    unread = false;
    switch (v.type) {
    case FREEXL_CELL_INT: return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(v.value.double_value)) {
            unread = true;
            return {};
        }
        return NumberCellText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return v.value.text_value != nullptr ? std::string(v.value.text_value) : std::string();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME: unread = true; return {};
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
        for (unsigned int r = 0; r < rows; ++r) {
            if (r >= static_cast<unsigned int>(TableSource::kMaxRows)) {
                // An .xls sheet holds at most 65,536 rows: the last one is only counted.
                sheet.lastRowInFile = static_cast<int>(rows);
                break;
            }
            for (unsigned short c = 0; c < kept; ++c) {
                FreeXL_CellValue v;
                if (freexl_get_cell_value(handle, r, c, &v) != FREEXL_OK)
                    continue;
                bool unread = false;
                const std::string text = CellText(v, unread);
                if (!text.empty() || unread)
                    sheet.Add(static_cast<int>(r) + 1, c + 1, text, unread);
            }
        }
        sheet.Finish();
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

TableOpenResult OpenXlsFileInProcess(const std::filesystem::path& path)
{
    TableOpenResult result;
    std::vector<StoredSheet> sheets;
    result.error = ReadXls(path, sheets, result.detail);
    if (result.error == TableError::None)
        result.source = MakeStoredTable(std::move(sheets));
    return result;
}
