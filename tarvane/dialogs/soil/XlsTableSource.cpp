// The .xls reader on FreeXL: the workbook is read once, every cell of every sheet kept as text, so
// that changing the sheet or the rows previewed reads nothing again. The formula cells, which FreeXL
// does not read, and the truth values and errors, which it reads as numbers, come from the workbook
// stream read here.
#include <freexl.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>

#include "platform/core/TextEncoding.h"
#include "tarvane/dialogs/soil/CompoundFile.h"
#include "tarvane/dialogs/soil/ReadingProcess.h"
#include "tarvane/dialogs/soil/TableSource.h"

namespace {

// An .xls sheet has at most 65,536 rows; the workbook file itself is bounded before it is opened.
constexpr std::uintmax_t kMaxXlsBytes = 64u << 20;

// A cell's text, and what it holds when it is no plain value: a date or a time is shown by FreeXL as
// text ("2024-03-15") that the callers' conversion would read as the number 2024; a number record
// may hold a NaN or an infinity, which other programs write and no spreadsheet shows as a number.
std::string CellText(const FreeXL_CellValue& v, CellKind& kind)
{
    kind = CellKind::Plain;
    switch (v.type) {
    case FREEXL_CELL_INT: return std::to_string(v.value.int_value);
    case FREEXL_CELL_DOUBLE:
        if (!std::isfinite(v.value.double_value))
            kind = CellKind::NotFinite;
        return NumberCellText(v.value.double_value);
    case FREEXL_CELL_TEXT:
    case FREEXL_CELL_SST_TEXT: return v.value.text_value != nullptr ? std::string(v.value.text_value) : std::string();
    case FREEXL_CELL_DATE:
    case FREEXL_CELL_DATETIME:
    case FREEXL_CELL_TIME:
        kind = CellKind::Date;
        return v.value.text_value != nullptr ? std::string(v.value.text_value) : std::string();
    default: return {};
    }
}

// The text a spreadsheet shows for an error code of a BOOLERR or FORMULA record.
std::string ErrorText(unsigned char code)
{
    switch (code) {
    case 0x00: return "#NULL!";
    case 0x07: return "#DIV/0!";
    case 0x0F: return "#VALUE!";
    case 0x17: return "#REF!";
    case 0x1D: return "#NAME?";
    case 0x24: return "#NUM!";
    case 0x2A: return "#N/A";
    default: return {};
    }
}

// --- The cells FreeXL does not read, or reads wrong -------------------------------------------
// FreeXL passes over FORMULA records: a formula cell would come back empty and import as 0. It
// gives a BOOLERR record (a truth value, or an error typed or pasted as a value) as the number 0 or
// 1, an error as 1: #DIV/0! would import as 1. The workbook stream is read here for them: each
// formula cell is taken at the result the workbook saved with it (a number, a text, a truth value),
// a truth value as the .xlsx reader gives it ("TRUE", "FALSE"), and an error, or a formula saved
// without its result, is marked as what it holds. A formula written without its result (by
// generators that leave the computing to the spreadsheet) saves the "empty" result that a formula
// giving an empty text saves too: either is a formula without a value to import.

constexpr auto* U16 = &LittleEndian16;
constexpr auto* U32 = &LittleEndian32;

// A BIFF8 text of `count` characters whose flag byte lies at `at`, in a record ending at `end`: one
// byte a character (Latin-1) or two (UTF-16). A text that does not fit its record goes on in the
// CONTINUE records after it, each starting with a flag byte of its own.
std::string Biff8Text(const std::string& b, std::size_t at, std::size_t end, std::size_t count)
{
    std::u16string units;
    end = std::min(end, b.size());
    while (at < end) {
        const bool wide = (static_cast<unsigned char>(b[at]) & 1) != 0;
        for (++at; units.size() < count && at + (wide ? 2 : 1) <= end; at += wide ? 2 : 1)
            units += wide ? static_cast<char16_t>(U16(b, at)) : static_cast<char16_t>(static_cast<unsigned char>(b[at]));
        if (units.size() >= count || end + 4 > b.size() || U16(b, end) != 0x003C)
            break;
        at = end + 4;
        end = std::min(b.size(), at + U16(b, end + 2));
    }
    return platform::Utf16ToUtf8(units);
}

// Whether a workbook stream's globals hold a FILEPASS record (0x002F): the workbook was saved with
// a password and its records are scrambled.
bool HoldsFilePass(const std::string& book)
{
    for (std::size_t at = 0; at + 4 <= book.size();) {
        const std::uint16_t type = U16(book, at);
        if (type == 0x002F)
            return true;
        if (type == 0x000A) // EOF of the globals
            break;
        at += 4 + std::size_t{U16(book, at + 2)};
    }
    return false;
}

// A text of an Excel 5/95 workbook: `count` bytes of its code page from `at`, within its record.
std::string Biff5Text(const std::string& b, std::size_t at, std::size_t end, std::size_t count)
{
    end = std::min(end, b.size());
    return at < end ? platform::Windows1252ToUtf8(std::string_view(b).substr(at, std::min(count, end - at))) : std::string();
}

// The formula, truth-value and error cells of each worksheet of an .xls workbook stream, by sheet
// name. An Excel 5/95 workbook (BIFF5) stores them in the same records, its texts in one byte a
// character without the flag byte of BIFF8.
std::map<std::string, StoredSheet> XlsStreamCells(const std::string& book)
{
    std::map<std::string, StoredSheet> sheets;
    // The globals: BOF (0x0809) of BIFF8 (0x0600) or BIFF5 (0x0500), then a BOUNDSHEET (0x0085)
    // per sheet.
    if (book.size() < 8 || U16(book, 0) != 0x0809 || (U16(book, 4) != 0x0600 && U16(book, 4) != 0x0500))
        return sheets;
    const bool biff8 = U16(book, 4) == 0x0600;
    std::vector<std::pair<std::uint32_t, std::string>> starts;
    // The cell formats (XF, 0x00E0) in their order, each naming its number format, and the number
    // formats that are not built in (FORMAT, 0x041E): a formula's result shown as a date or a time
    // is a day count, no value.
    std::vector<std::uint16_t> formatOfXf;
    std::map<std::uint16_t, std::string> formatCodes;
    for (std::size_t at = 0; at + 4 <= book.size();) {
        const std::uint16_t type = U16(book, at), length = U16(book, at + 2);
        const std::size_t data = at + 4, end = data + length;
        if (end > book.size() || type == 0x000A) // EOF of the globals
            break;
        if (type == 0x0085 && length >= 8)
            starts.emplace_back(U32(book, data), (biff8 ? Biff8Text : Biff5Text)(book, data + 7, end,
                                                                             static_cast<unsigned char>(book[data + 6])));
        else if (type == 0x00E0 && length >= 4)
            formatOfXf.push_back(U16(book, data + 2));
        else if (type == 0x041E && length >= 5)
            formatCodes[U16(book, data)] = biff8 ? Biff8Text(book, data + 4, end, U16(book, data + 2))
                                                 : Biff5Text(book, data + 3, end, static_cast<unsigned char>(book[data + 2]));
        at = end;
    }
    std::vector<bool> dateXf;
    for (const std::uint16_t format : formatOfXf) {
        const auto code = formatCodes.find(format);
        dateXf.push_back(IsDateFormat(format, code == formatCodes.end() ? std::string() : code->second));
    }
    for (const auto& [start, name] : starts) {
        StoredSheet& sheet = sheets[name];
        bool awaitingText = false;
        int textRow = 0, textColumn = 0;
        for (std::size_t at = start; at + 4 <= book.size();) {
            const std::uint16_t type = U16(book, at), length = U16(book, at + 2);
            const std::size_t data = at + 4;
            if (data + length > book.size() || type == 0x000A)
                break;
            if (type == 0x0006 && length >= 20) {
                // FORMULA: row, column, format, the result saved (8 bytes), options, ...
                const int row = U16(book, data) + 1, column = U16(book, data + 2) + 1;
                awaitingText = false;
                const std::uint16_t xf = U16(book, data + 4);
                if (U16(book, data + 12) != 0xFFFF) {
                    double value = 0.0;
                    std::memcpy(&value, book.data() + data + 6, sizeof value);
                    if (xf < dateXf.size() && dateXf[xf])
                        sheet.Add(row, column, {}, CellKind::Date);
                    else
                        sheet.Add(row, column, NumberCellText(value), std::isfinite(value) ? CellKind::Plain : CellKind::NotFinite);
                } else {
                    switch (static_cast<unsigned char>(book[data + 6])) {
                    case 0: awaitingText = true, textRow = row, textColumn = column; break; // a STRING record follows
                    case 1: sheet.Add(row, column, book[data + 8] != 0 ? "TRUE" : "FALSE"); break;
                    case 2: sheet.Add(row, column, ErrorText(static_cast<unsigned char>(book[data + 8])), CellKind::Error); break;
                    default: sheet.Add(row, column, {}, CellKind::NoResult); break;
                    }
                }
            } else if (type == 0x0205 && length >= 8) {
                // BOOLERR: row, column, format, the value, and whether it is an error.
                const int row = U16(book, data) + 1, column = U16(book, data + 2) + 1;
                if (book[data + 7] != 0)
                    sheet.Add(row, column, ErrorText(static_cast<unsigned char>(book[data + 6])), CellKind::Error);
                else
                    sheet.Add(row, column, book[data + 6] != 0 ? "TRUE" : "FALSE");
            } else if (type == 0x0207 && awaitingText && length >= 3) {
                sheet.Add(textRow, textColumn, (biff8 ? Biff8Text : Biff5Text)(book, data + 2, data + length, U16(book, data)));
                awaitingText = false;
            }
            at = data + length;
        }
    }
    return sheets;
}

// The whole workbook read by FreeXL in this process.
TableError ReadXls(const std::filesystem::path& path, std::vector<StoredSheet>& sheets, std::string& detail)
{
    std::string file;
    TableError error = TableError::None;
    if (!ReadTableFileBytes(path, kMaxXlsBytes, file, error))
        return error;
    // A package saved with a password is a compound file too, holding no workbook: said as what it is.
    if (IsEncryptedPackage(file))
        return TableError::Encrypted;
    const std::string book = CompoundFileStream(file, {"Workbook", "Book"});
    file.clear();
    file.shrink_to_fit();
    if (HoldsFilePass(book))
        return TableError::Encrypted;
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
    const std::map<std::string, StoredSheet> fromStream = XlsStreamCells(book);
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
                CellKind kind = CellKind::Plain;
                const std::string text = CellText(v, kind);
                if (!text.empty() || kind != CellKind::Plain)
                    sheet.Add(static_cast<int>(r) + 1, c + 1, text, kind);
            }
        }
        if (const auto it = fromStream.find(sheet.name); it != fromStream.end()) {
            for (const StoredCell& c : it->second.cells)
                sheet.Add(c.row + 1, c.column + 1, std::string_view(it->second.text).substr(c.offset, c.length), static_cast<CellKind>(c.kind));
            sheet.lastRowInFile = std::max(sheet.lastRowInFile, it->second.lastRowInFile);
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
