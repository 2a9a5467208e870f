// The .xls reader on FreeXL: the workbook is read once, every cell of every sheet kept as text, so
// that changing the sheet or the rows previewed reads nothing again.
#include <freexl.h>

#include "tarvane/dialogs/soil/TableSource.h"

namespace {

// An .xls sheet has at most 65,536 rows; the workbook file itself is bounded before it is opened.
constexpr std::uintmax_t kMaxXlsBytes = 256u << 20;

struct XlsSheet {
    std::string name;
    std::vector<std::vector<std::string>> rows; // up to the last used row and column
    int lastColumn = 0;
};

class XlsTableSource : public TableSource {
public:
    explicit XlsTableSource(std::vector<XlsSheet> sheets) : sheets_(std::move(sheets)) {}
    bool IsWorkbook() const override { return true; }
    std::vector<std::string> SheetNames() const override
    {
        std::vector<std::string> names;
        for (const auto& s : sheets_)
            names.push_back(s.name);
        return names;
    }
    bool SelectSheet(int index) override
    {
        if (index < 0 || index >= static_cast<int>(sheets_.size()))
            return false;
        sheet_ = index;
        return true;
    }
    void SetSeparator(std::string_view) override {}
    int LastRow() const override { return sheets_.empty() ? 0 : static_cast<int>(Current().rows.size()); }
    int LastColumn() const override { return sheets_.empty() ? 0 : Current().lastColumn; }
    std::string Cell(int row, int column) const override
    {
        if (sheets_.empty() || row < 1 || row > LastRow() || column < 1)
            return {};
        const auto& cells = Current().rows[static_cast<std::size_t>(row - 1)];
        return column <= static_cast<int>(cells.size()) ? cells[static_cast<std::size_t>(column - 1)] : std::string();
    }

private:
    const XlsSheet& Current() const { return sheets_[static_cast<std::size_t>(sheet_)]; }
    std::vector<XlsSheet> sheets_;
    int sheet_ = 0;
};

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

} // namespace

TableOpenResult OpenXlsFile(const std::filesystem::path& path)
{
    TableOpenResult result;
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        result.error = TableError::CannotOpen;
        return result;
    }
    if (size > kMaxXlsBytes) {
        result.error = TableError::TooLarge;
        return result;
    }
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
        result.error = opened == FREEXL_FILE_NOT_FOUND ? TableError::CannotOpen
                     : opened == FREEXL_INSUFFICIENT_MEMORY ? TableError::TooLarge
                                                            : TableError::Damaged;
        result.detail = "FreeXL " + std::to_string(opened);
        return result;
    }
    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK && info == FREEXL_BIFF_OBFUSCATED) {
        result.error = TableError::Encrypted;
        return result;
    }
    unsigned int sheetCount = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount) != FREEXL_OK || sheetCount == 0) {
        result.error = TableError::Damaged;
        return result;
    }
    std::vector<XlsSheet> sheets;
    for (unsigned int s = 0; s < sheetCount && s < 65536; ++s) {
        XlsSheet sheet;
        const char* name = nullptr;
        if (freexl_get_worksheet_name(handle, static_cast<unsigned short>(s), &name) == FREEXL_OK && name != nullptr)
            sheet.name = name;
        unsigned int rows = 0;
        unsigned short columns = 0;
        if (freexl_select_active_worksheet(handle, static_cast<unsigned short>(s)) != FREEXL_OK ||
            freexl_worksheet_dimensions(handle, &rows, &columns) != FREEXL_OK) {
            result.error = TableError::Damaged;
            return result;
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
    result.source = std::make_unique<XlsTableSource>(std::move(sheets));
    return result;
}
