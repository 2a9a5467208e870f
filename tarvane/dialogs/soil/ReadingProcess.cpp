// Reading a workbook in a child process: the reader runs there, the sheets come back over a pipe as
// texts, and a reader that crashes or hangs on a damaged file costs a refusal, never the program and
// the project the user is editing.
#include "tarvane/dialogs/soil/ReadingProcess.h"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstring>

namespace {

class StoredTableSource : public TableSource {
public:
    explicit StoredTableSource(std::vector<StoredSheet> sheets) : sheets_(std::move(sheets)) {}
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
    const StoredSheet& Current() const { return sheets_[static_cast<std::size_t>(sheet_)]; }
    std::vector<StoredSheet> sheets_;
    int sheet_ = 0;
};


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

std::string Serialise(TableError error, const std::vector<StoredSheet>& sheets)
{
    std::string out;
    PutNumber(out, static_cast<std::uint32_t>(error));
    PutNumber(out, static_cast<std::uint32_t>(sheets.size()));
    for (const StoredSheet& sheet : sheets) {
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

bool Deserialise(const std::string& bytes, TableError& error, std::vector<StoredSheet>& sheets)
{
    Reader in(bytes);
    std::uint32_t status = 0, count = 0;
    if (!in.Number(status) || status > static_cast<std::uint32_t>(TableError::Forbidden) || !in.Number(count))
        return false;
    error = static_cast<TableError>(status);
    for (std::uint32_t s = 0; s < count; ++s) {
        StoredSheet sheet;
        std::uint32_t lastColumn = 0, rows = 0;
        if (!in.Text(sheet.name) || !in.Number(lastColumn) || !in.Number(rows) || rows > (1u << 20) + 1)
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

std::unique_ptr<TableSource> MakeStoredTable(std::vector<StoredSheet> sheets)
{
    return std::make_unique<StoredTableSource>(std::move(sheets));
}

TableOpenResult ReadInChildProcess(const SheetReader& read)
{
    TableOpenResult result;
    std::vector<StoredSheet> sheets;
    int fds[2];
    const pid_t child = ::pipe(fds) == 0 ? ::fork() : -1;
    if (child == 0) {
        ::close(fds[0]);
        std::string detail;
        const TableError error = read(sheets, detail);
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
        result.error = read(sheets, result.detail);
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
            result.detail = "the reading process stopped";
            return result;
        }
    }
    if (result.error == TableError::None)
        result.source = std::make_unique<StoredTableSource>(std::move(sheets));
    return result;
}
