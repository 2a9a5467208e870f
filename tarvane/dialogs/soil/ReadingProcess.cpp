// Reading a workbook in a child process: the reader runs there, the sheets come back over a pipe as
// texts, and a reader that crashes or hangs on a damaged file costs a refusal, never the program and
// the project the user is editing.
#include "tarvane/dialogs/soil/ReadingProcess.h"

#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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
    int LastRow() const override { return sheets_.empty() ? 0 : Current().lastRow; }
    int LastColumn() const override { return sheets_.empty() ? 0 : Current().lastColumn; }
    int LastRowInFile() const override { return sheets_.empty() ? 0 : Current().lastRowInFile; }
    std::string Cell(int row, int column) const override { return sheets_.empty() ? std::string() : Current().Text(row, column); }
    CellKind Kind(int row, int column) const override
    {
        return sheets_.empty() ? CellKind::Plain : Current().Kind(row, column);
    }
    std::string HeldText(int row, int column) const override
    {
        return sheets_.empty() ? std::string() : Current().HeldText(row, column);
    }

private:
    const StoredSheet& Current() const { return sheets_[static_cast<std::size_t>(sheet_)]; }
    std::vector<StoredSheet> sheets_;
    int sheet_ = 0;
};

// The sheets through a pipe, written and read in place (a large sheet is never held twice): status,
// then per sheet its name, its last row in the file, its cells as they lie in memory and its text.
class PipeWriter {
public:
    explicit PipeWriter(int fd) : fd_(fd) {}
    bool Bytes(const void* data, std::size_t size)
    {
        const char* at = static_cast<const char*>(data);
        while (ok_ && size > 0) {
            const ssize_t n = ::write(fd_, at, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                ok_ = false;
                break;
            }
            at += n;
            size -= static_cast<std::size_t>(n);
        }
        return ok_;
    }
    bool Number(std::uint32_t n) { return Bytes(&n, sizeof n); }
    bool Text(const std::string& text) { return Number(static_cast<std::uint32_t>(text.size())) && Bytes(text.data(), text.size()); }

private:
    int fd_;
    bool ok_ = true;
};

// Built with the address sanitizer, whose checks make the reader several times slower, and whose
// shadow memory takes address space of its own.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitized = true;
#else
constexpr bool kAddressSanitized = false;
#endif
#else
constexpr bool kAddressSanitized = false;
#endif

// How long the reading process may say nothing before it is taken as hung: a minute, which no
// workbook the import takes needs; ten under the sanitizer.
constexpr int kReaderSilenceMs = kAddressSanitized ? 600000 : 60000;

class PipeReader {
public:
    explicit PipeReader(int fd) : fd_(fd) {}
    bool Bytes(void* data, std::size_t size)
    {
        char* at = static_cast<char*>(data);
        while (size > 0) {
            // A reader that hangs on a damaged file is stopped: no workbook takes a minute to read.
            pollfd wait{fd_, POLLIN, 0};
            const int ready = ::poll(&wait, 1, kReaderSilenceMs);
            if (ready < 0 && errno == EINTR)
                continue;
            if (ready <= 0) {
                timedOut_ = true;
                return false;
            }
            const ssize_t n = ::read(fd_, at, size);
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return false;
            at += n;
            size -= static_cast<std::size_t>(n);
        }
        return true;
    }
    bool Number(std::uint32_t& n) { return Bytes(&n, sizeof n); }
    bool Text(std::string& text, std::uint32_t limit)
    {
        std::uint32_t n = 0;
        if (!Number(n) || n > limit)
            return false;
        text.resize(n);
        return Bytes(text.data(), n);
    }
    bool TimedOut() const { return timedOut_; }

private:
    int fd_;
    bool timedOut_ = false;
};

constexpr std::uint32_t kComplete = 0xFEEDu;
constexpr std::uint32_t kMaxCells = static_cast<std::uint32_t>(TableSource::kMaxRows) * TableSource::kMaxColumns;

bool Send(PipeWriter& out, TableError error, const std::vector<StoredSheet>& sheets)
{
    out.Number(static_cast<std::uint32_t>(error));
    out.Number(static_cast<std::uint32_t>(sheets.size()));
    for (const StoredSheet& sheet : sheets) {
        out.Text(sheet.name);
        out.Number(static_cast<std::uint32_t>(sheet.lastRowInFile));
        out.Number(static_cast<std::uint32_t>(sheet.cells.size()));
        out.Bytes(sheet.cells.data(), sheet.cells.size() * sizeof(StoredCell));
        out.Text(sheet.text);
    }
    return out.Number(kComplete);
}

bool Receive(PipeReader& in, TableError& error, std::vector<StoredSheet>& sheets)
{
    std::uint32_t status = 0, count = 0;
    if (!in.Number(status) || status > static_cast<std::uint32_t>(TableError::Forbidden) || !in.Number(count) ||
        count > 65536)
        return false;
    error = static_cast<TableError>(status);
    for (std::uint32_t s = 0; s < count; ++s) {
        StoredSheet sheet;
        std::uint32_t lastRowInFile = 0, cells = 0;
        if (!in.Text(sheet.name, 1u << 20) || !in.Number(lastRowInFile) || !in.Number(cells) || cells > kMaxCells)
            return false;
        sheet.cells.resize(cells);
        if (!in.Bytes(sheet.cells.data(), cells * sizeof(StoredCell)) || !in.Text(sheet.text, 0x7FFFFFFFu))
            return false;
        // What comes back is checked as any input is: in order, in bounds, inside the text.
        for (std::size_t i = 0; i < sheet.cells.size(); ++i) {
            const StoredCell& c = sheet.cells[i];
            if (c.row >= TableSource::kMaxRows || c.column >= TableSource::kMaxColumns || c.offset > sheet.text.size() ||
                c.length > sheet.text.size() - c.offset || c.kind > static_cast<std::uint8_t>(CellKind::NotFinite))
                return false;
            if (i > 0) {
                const StoredCell& p = sheet.cells[i - 1];
                if (p.row > c.row || (p.row == c.row && p.column >= c.column))
                    return false;
            }
        }
        sheet.Finish();
        sheet.lastRowInFile = static_cast<int>(std::min<std::uint32_t>(lastRowInFile, 1u << 30));
        sheet.lastRowInFile = std::max(sheet.lastRowInFile, sheet.lastRow);
        sheets.push_back(std::move(sheet));
    }
    std::uint32_t end = 0;
    return in.Number(end) && end == kComplete;
}

// A reader gone wild on a hostile file (a range of a billion cells) fails its allocation in the
// child instead of taking the machine's memory from the program the user works in. The sanitizers
// reserve address space of their own: no bound there.
void BoundChildMemory()
{
    if (kAddressSanitized)
        return;
    long long dataKb = 0;
    if (FILE* status = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, status) != nullptr)
            if (std::strncmp(line, "VmData:", 7) == 0)
                dataKb = std::atoll(line + 7);
        std::fclose(status);
    }
    const rlim_t bound = static_cast<rlim_t>(dataKb) * 1024 + (rlim_t{1} << 30);
    rlimit limit{bound, bound};
    ::setrlimit(RLIMIT_DATA, &limit);
}

} // namespace

void StoredSheet::Add(int row, int column, std::string_view cellText, CellKind kind)
{
    if (row < 1 || column < 1 || column > TableSource::kMaxColumns)
        return;
    if (row > TableSource::kMaxRows) {
        if (!cellText.empty() || kind != CellKind::Plain)
            lastRowInFile = std::max(lastRowInFile, row);
        return;
    }
    if (text.size() + cellText.size() > 0xFFFFFFFFu)
        throw std::bad_alloc(); // the bounds of a file keep far below this
    const auto at = static_cast<std::uint32_t>(text.size());
    text.append(cellText);
    AddAt(row, column, at, static_cast<std::uint32_t>(cellText.size()), kind);
}

void StoredSheet::AddAt(int row, int column, std::uint32_t at, std::uint32_t length, CellKind kind)
{
    if (row < 1 || column < 1 || column > TableSource::kMaxColumns)
        return;
    if (row > TableSource::kMaxRows) {
        if (length > 0 || kind != CellKind::Plain)
            lastRowInFile = std::max(lastRowInFile, row);
        return;
    }
    StoredCell cell;
    cell.row = static_cast<std::uint16_t>(row - 1);
    cell.column = static_cast<std::uint8_t>(column - 1);
    cell.kind = static_cast<std::uint8_t>(kind);
    cell.offset = at;
    cell.length = length;
    cells.push_back(cell);
}

void StoredSheet::Finish()
{
    auto before = [](const StoredCell& a, const StoredCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    };
    // Readers add in order almost always; a formula's result may come after the rows.
    if (!std::is_sorted(cells.begin(), cells.end(), before))
        std::stable_sort(cells.begin(), cells.end(), before);
    // Of the cells at one place the last added holds; empty ones hold nothing.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        if (i + 1 < cells.size() && cells[i + 1].row == cells[i].row && cells[i + 1].column == cells[i].column)
            continue;
        if (cells[i].length == 0 && cells[i].kind == 0)
            continue;
        cells[kept++] = cells[i];
    }
    cells.resize(kept);
    cells.shrink_to_fit();
    lastRow = 0;
    lastColumn = 0;
    for (const StoredCell& c : cells) {
        lastRow = std::max(lastRow, c.row + 1);
        lastColumn = std::max(lastColumn, c.column + 1);
    }
    lastRowInFile = std::max(lastRowInFile, lastRow);
}

const StoredCell* StoredSheet::Find(int row, int column) const
{
    if (row < 1 || row > TableSource::kMaxRows || column < 1 || column > TableSource::kMaxColumns)
        return nullptr;
    StoredCell key;
    key.row = static_cast<std::uint16_t>(row - 1);
    key.column = static_cast<std::uint8_t>(column - 1);
    const auto it = std::lower_bound(cells.begin(), cells.end(), key, [](const StoredCell& a, const StoredCell& b) {
        return a.row != b.row ? a.row < b.row : a.column < b.column;
    });
    return it != cells.end() && it->row == key.row && it->column == key.column ? &*it : nullptr;
}

std::string StoredSheet::Text(int row, int column) const
{
    const StoredCell* c = Find(row, column);
    return c != nullptr && c->kind == 0 ? text.substr(c->offset, c->length) : std::string();
}

std::string StoredSheet::HeldText(int row, int column) const
{
    const StoredCell* c = Find(row, column);
    return c != nullptr ? text.substr(c->offset, c->length) : std::string();
}

CellKind StoredSheet::Kind(int row, int column) const
{
    const StoredCell* c = Find(row, column);
    return c != nullptr ? static_cast<CellKind>(c->kind) : CellKind::Plain;
}

std::unique_ptr<TableSource> MakeStoredTable(std::vector<StoredSheet> sheets)
{
    return std::make_unique<StoredTableSource>(std::move(sheets));
}

TableOpenResult ReadInChildProcess(const SheetReader& read)
{
    TableOpenResult result;
    std::vector<StoredSheet> sheets;
    int fds[2] = {-1, -1};
    const bool piped = ::pipe(fds) == 0;
    const pid_t child = piped ? ::fork() : -1;
    if (child == 0) {
        ::close(fds[0]);
        BoundChildMemory();
        std::string detail;
        TableError error = TableError::Damaged;
        try {
            error = read(sheets, detail);
        } catch (const std::bad_alloc&) {
            error = TableError::TooLarge;
            sheets.clear();
        } catch (...) {
            error = TableError::Damaged;
            sheets.clear();
        }
        PipeWriter out(fds[1]);
        ::_exit(Send(out, error, sheets) ? 0 : 1);
    }
    if (child < 0) {
        // No process to spare: the reader is not run here, where a fault would take the program and
        // the user's project with it. The file cannot be opened for now.
        if (piped) {
            ::close(fds[0]);
            ::close(fds[1]);
        }
        result.error = TableError::CannotOpen;
        result.detail = "no process to read in";
        return result;
    } else {
        ::close(fds[1]);
        PipeReader in(fds[0]);
        const bool received = Receive(in, result.error, sheets);
        // A child that hangs, or that sends what cannot be read, is not waited for.
        const bool stopped = !received;
        if (stopped)
            ::kill(child, SIGKILL);
        ::close(fds[0]);
        int status = 0;
        while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        const bool exited = received && WIFEXITED(status) && WEXITSTATUS(status) == 0;
        if (!exited) {
            // A child that stopped on a failed allocation under its memory bound says so.
            result.error = !stopped && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL ? TableError::TooLarge
                                                                                        : TableError::Damaged;
            result.detail = "the reading process stopped";
            return result;
        }
    }
    if (result.error == TableError::None)
        result.source = std::make_unique<StoredTableSource>(std::move(sheets));
    return result;
}
