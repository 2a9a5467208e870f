// The .xls reader on FreeXL: the workbook is read once, every cell of every sheet kept as text, so
// that changing the sheet or the rows previewed reads nothing again.
#include <freexl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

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

// The whole workbook read by FreeXL in this process.
TableError ReadXls(const std::filesystem::path& path, std::vector<XlsSheet>& sheets, std::string& detail)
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
        XlsSheet sheet;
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

// The sheets as bytes through a pipe: status, then per sheet its name, its last column, its rows and
// their cells, each text led by its length.
void PutNumber(std::string& out, std::uint32_t n)
{
    out.append(reinterpret_cast<const char*>(&n), sizeof n);
}

void PutText(std::string& out, const std::string& text)
{
    PutNumber(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}

std::string Serialise(TableError error, const std::vector<XlsSheet>& sheets)
{
    std::string out;
    PutNumber(out, static_cast<std::uint32_t>(error));
    PutNumber(out, static_cast<std::uint32_t>(sheets.size()));
    for (const XlsSheet& sheet : sheets) {
        PutText(out, sheet.name);
        PutNumber(out, static_cast<std::uint32_t>(sheet.lastColumn));
        PutNumber(out, static_cast<std::uint32_t>(sheet.rows.size()));
        for (const auto& row : sheet.rows) {
            PutNumber(out, static_cast<std::uint32_t>(row.size()));
            for (const std::string& cell : row)
                PutText(out, cell);
        }
    }
    PutNumber(out, 0xFEEDu); // complete
    return out;
}

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}
    bool Number(std::uint32_t& n)
    {
        if (bytes_.size() - at_ < sizeof n)
            return false;
        std::memcpy(&n, bytes_.data() + at_, sizeof n);
        at_ += sizeof n;
        return true;
    }
    bool Text(std::string& text)
    {
        std::uint32_t n = 0;
        if (!Number(n) || bytes_.size() - at_ < n)
            return false;
        text.assign(bytes_, at_, n);
        at_ += n;
        return true;
    }

private:
    const std::string& bytes_;
    std::size_t at_ = 0;
};

bool Deserialise(const std::string& bytes, TableError& error, std::vector<XlsSheet>& sheets)
{
    Reader in(bytes);
    std::uint32_t status = 0, count = 0;
    if (!in.Number(status) || status > static_cast<std::uint32_t>(TableError::Forbidden) || !in.Number(count))
        return false;
    error = static_cast<TableError>(status);
    for (std::uint32_t s = 0; s < count; ++s) {
        XlsSheet sheet;
        std::uint32_t lastColumn = 0, rows = 0;
        if (!in.Text(sheet.name) || !in.Number(lastColumn) || !in.Number(rows) || rows > 65536)
            return false;
        sheet.lastColumn = static_cast<int>(std::min<std::uint32_t>(lastColumn, TableSource::kMaxColumns));
        sheet.rows.resize(rows);
        for (auto& row : sheet.rows) {
            std::uint32_t cells = 0;
            if (!in.Number(cells) || cells > static_cast<std::uint32_t>(TableSource::kMaxColumns))
                return false;
            row.resize(cells);
            for (std::string& cell : row)
                if (!in.Text(cell))
                    return false;
        }
        sheets.push_back(std::move(sheet));
    }
    std::uint32_t end = 0;
    return in.Number(end) && end == 0xFEEDu;
}

} // namespace

TableOpenResult OpenXlsFile(const std::filesystem::path& path)
{
    // FreeXL reads past its buffers on some damaged files: it reads in a child process, which hands
    // the cells over a pipe, so that a workbook that makes it fail costs a message, never the
    // program and the project the user is editing.
    TableOpenResult result;
    std::vector<XlsSheet> sheets;
    int fds[2];
    const pid_t child = ::pipe(fds) == 0 ? ::fork() : -1;
    if (child == 0) {
        ::close(fds[0]);
        std::string detail;
        const TableError error = ReadXls(path, sheets, detail);
        const std::string bytes = Serialise(error, sheets);
        std::size_t written = 0;
        while (written < bytes.size()) {
            const ssize_t n = ::write(fds[1], bytes.data() + written, bytes.size() - written);
            if (n <= 0)
                break;
            written += static_cast<std::size_t>(n);
        }
        ::_exit(written == bytes.size() ? 0 : 1);
    }
    if (child < 0) {
        // No process to spare: read here.
        result.error = ReadXls(path, sheets, result.detail);
    } else {
        ::close(fds[1]);
        std::string bytes;
        char buffer[65536];
        // A reader that hangs on a damaged file is stopped: no .xls takes a minute to read.
        bool stopped = false;
        for (;;) {
            pollfd wait{fds[0], POLLIN, 0};
            const int ready = ::poll(&wait, 1, 60000);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0) {
                ::kill(child, SIGKILL);
                stopped = true;
                break;
            }
            const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                break;
            bytes.append(buffer, static_cast<std::size_t>(n));
        }
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const bool exited = !stopped && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!exited || !Deserialise(bytes, result.error, sheets)) {
            result.error = TableError::Damaged;
            result.detail = "FreeXL stopped on the file";
            return result;
        }
    }
    if (result.error == TableError::None)
        result.source = std::make_unique<XlsTableSource>(std::move(sheets));
    return result;
}
