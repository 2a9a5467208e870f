#include "tarvane/dialogs/soil/TableSource.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <new>
#include <cerrno>
#include <iterator>

#include "platform/core/ReadFile.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"
#include "tarvane/dialogs/soil/CompoundFile.h"
#include "tarvane/dialogs/soil/ReadingProcess.h"

namespace {

// A text file larger than this is not a table of test values: refused before it is read. 65,535
// lines of 150 fields of five characters and their separator fit (59 MB); the whole file is held
// while it is read.
constexpr std::uintmax_t kMaxTextBytes = 64u << 20;

std::string UpperExtension(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? name : name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

bool ReadFileBytes(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes, TableError& error)
{
    // Through the regular-file reader: a FIFO or a device chosen as a table would hang the import.
    int errorNumber = 0;
    if (platform::ReadFileBytes(path, bytes, nullptr, static_cast<std::size_t>(limit), &errorNumber))
        return true;
    error = errorNumber == EFBIG ? TableError::TooLarge : TableError::CannotOpen;
    return false;
}

// The lines of a text file up to the last importable one, read once into one buffer; cut again
// whenever the separator changes. The lines past it are only counted.
class TextTableSource : public TableSource {
public:
    TextTableSource(std::string text, std::vector<std::uint32_t> lineEnds, int lineCount)
        : lineEnds_(std::move(lineEnds)), lineCount_(lineCount)
    {
        sheet_.text = std::move(text);
        Cut();
    }

    bool IsWorkbook() const override { return false; }
    std::vector<std::string> SheetNames() const override { return {}; }
    bool SelectSheet(int) override { return false; }
    void SetSeparator(std::string_view separator) override
    {
        if (separator == separator_)
            return;
        separator_ = std::string(separator);
        Cut();
    }
    int LastRow() const override { return static_cast<int>(lineEnds_.size()); }
    int LastColumn() const override { return upTo_.empty() ? 0 : upTo_.back(); }
    int LastColumnUpTo(int row) const override
    {
        if (row < 1 || upTo_.empty())
            return 0;
        return upTo_[static_cast<std::size_t>(std::min(row, LastRow()) - 1)];
    }
    int LastRowInFile() const override { return lineCount_; }
    std::string_view Line(int row) const override
    {
        if (row < 1 || row > LastRow())
            return {};
        const std::uint32_t begin = row > 1 ? lineEnds_[static_cast<std::size_t>(row - 2)] : 0;
        return std::string_view(sheet_.text).substr(begin, lineEnds_[static_cast<std::size_t>(row - 1)] - begin);
    }
    std::string Cell(int row, int column) const override { return sheet_.Text(row, column); }

private:
    void Cut()
    {
        // The cells are counted before they are kept: a vector grown as they come would hold up to
        // twice their room, beside the copy it grows from.
        upTo_.assign(lineEnds_.size(), 0);
        std::size_t count = 0;
        CutLines([&](std::size_t, std::uint32_t, std::uint32_t) { ++count; });
        sheet_.cells.clear();
        sheet_.cells.shrink_to_fit();
        sheet_.cells.reserve(count);
        CutLines([&](std::size_t line, std::uint32_t from, std::uint32_t length) {
            sheet_.AddAt(static_cast<int>(line) + 1, fieldOfLine_, from, length);
        });
        sheet_.Finish();
    }

    // Calls `keep` (line index, start in the text, length) for every non-empty field within the
    // column bound, with fieldOfLine_ its column; notes each line's running largest field count.
    template <typename Keep> void CutLines(Keep keep)
    {
        int columns = 0;
        std::uint32_t begin = 0;
        const std::string_view all(sheet_.text);
        for (std::size_t i = 0; i < lineEnds_.size(); ++i) {
            const std::string_view line = all.substr(begin, lineEnds_[i] - begin);
            // The fields as SplitString cuts them, kept where the text lies.
            int fields = 0;
            auto field = [&](std::size_t from, std::size_t to) {
                ++fields;
                if (to > from && fields <= kMaxColumns) {
                    fieldOfLine_ = fields;
                    keep(i, begin + static_cast<std::uint32_t>(from), static_cast<std::uint32_t>(to - from));
                }
            };
            if (separator_.empty()) {
                if (!line.empty())
                    field(0, line.size());
            } else {
                std::size_t start = 0;
                for (std::size_t at; (at = line.find(separator_, start)) != std::string_view::npos;
                     start = at + separator_.size())
                    field(start, at);
                if (start < line.size())
                    field(start, line.size());
            }
            columns = std::max(columns, std::min(fields, kMaxColumns));
            upTo_[i] = columns;
            begin = lineEnds_[i];
        }
    }

    StoredSheet sheet_;
    std::vector<std::uint32_t> lineEnds_; // end of each stored line in sheet_.text
    std::vector<int> upTo_;               // the largest field count of the lines up to each one
    std::string separator_ = ";";
    int lineCount_ = 0;
    int fieldOfLine_ = 0; // the column of the field CutLines hands over
};

enum class Encoding { Utf8, Windows1252, Utf16Le, Utf16Be };

// The lines of a text, decoded to UTF-8: those up to kMaxRows kept, the others counted. A line ends
// at LF; a CR before it is dropped; a last line without its end counts when it is not empty. A text
// whose lines end in CR alone (`crAlone`: the CSV of the old Mac OS spreadsheets) ends them at CR.
class LineSplitter {
public:
    LineSplitter(std::string_view body, Encoding encoding, bool crAlone)
        : body_(body), encoding_(encoding), lineEnd_(crAlone ? '\r' : '\n')
    {
    }

    void Run(std::string& text, std::vector<std::uint32_t>& ends, int& count)
    {
        const bool wide = encoding_ == Encoding::Utf16Le || encoding_ == Encoding::Utf16Be;
        const std::size_t unit = wide ? 2 : 1;
        std::size_t at = 0;
        count = 0;
        // Room for the text at once (a UTF-16 one takes at most 3 bytes for 2): grown as it fills,
        // it would hold twice its size while it is copied.
        text.reserve(wide ? body_.size() / 2 * 3 + 3 : body_.size());
        while (at < body_.size()) {
            if (count >= TableSource::kMaxRows) {
                // Past the importable lines only the count matters.
                count += wide ? CountWideLines(at) : CountLines(at);
                return;
            }
            std::size_t end = wide ? FindWideNewline(at) : body_.find(lineEnd_, at);
            const bool last = end == std::string_view::npos;
            if (last)
                end = body_.size();
            std::string_view line = body_.substr(at, end - at);
            // The CRs before the LF end the line (CR LF; CR CR LF of a file converted twice).
            while (line.size() >= unit && IsCr(line.substr(line.size() - unit)))
                line.remove_suffix(unit);
            if (last && line.empty())
                break;
            Append(line, text);
            if (text.size() > 0xFFFFFFFFu)
                throw std::bad_alloc();
            ends.push_back(static_cast<std::uint32_t>(text.size()));
            ++count;
            at = last ? body_.size() : end + unit;
        }
    }

private:
    bool IsCr(std::string_view u) const
    {
        if (u.size() == 1)
            return u[0] == '\r';
        return encoding_ == Encoding::Utf16Le ? u[0] == '\r' && u[1] == '\0' : u[0] == '\0' && u[1] == '\r';
    }
    std::size_t FindWideNewline(std::size_t from) const
    {
        const char lo = encoding_ == Encoding::Utf16Le ? lineEnd_ : '\0';
        const char hi = encoding_ == Encoding::Utf16Le ? '\0' : lineEnd_;
        for (std::size_t i = from; i + 1 < body_.size(); i += 2)
            if (body_[i] == lo && body_[i + 1] == hi)
                return i;
        return std::string_view::npos;
    }
    int CountLines(std::size_t from) const
    {
        const std::string_view rest = body_.substr(from);
        const auto n = static_cast<long long>(std::count(rest.begin(), rest.end(), lineEnd_));
        const bool tail = !rest.empty() && rest.back() != lineEnd_;
        return static_cast<int>(std::min<long long>(n + (tail ? 1 : 0), 1 << 30));
    }
    int CountWideLines(std::size_t from) const
    {
        long long n = 0;
        std::size_t last = from;
        for (std::size_t at = from; (at = FindWideNewline(at)) != std::string_view::npos; at += 2) {
            ++n;
            last = at + 2;
        }
        if (last + 1 < body_.size())
            ++n;
        return static_cast<int>(std::min<long long>(n, 1 << 30));
    }
    void Append(std::string_view line, std::string& text) const
    {
        switch (encoding_) {
        case Encoding::Utf8: text.append(line); break;
        case Encoding::Windows1252: text += platform::Windows1252ToUtf8(line); break;
        case Encoding::Utf16Le:
        case Encoding::Utf16Be: {
            std::string swapped;
            if (encoding_ == Encoding::Utf16Be) {
                swapped.assign(line);
                for (std::size_t i = 0; i + 1 < swapped.size(); i += 2)
                    std::swap(swapped[i], swapped[i + 1]);
                line = swapped;
            }
            const std::size_t before = text.size();
            text.resize(before + line.size() / 2 * 3 + 3);
            char* end = platform::WriteUtf16LeAsUtf8(line, text.data() + before);
            text.resize(static_cast<std::size_t>(end - text.data()));
            break;
        }
        }
    }

    std::string_view body_;
    Encoding encoding_;
    char lineEnd_; // LF, or CR in a text whose lines end in CR alone
};

} // namespace

int SplitString(const std::string& text, const std::string& separator, std::vector<std::string>& pieces)
{
    pieces.clear();
    if (separator.empty()) {
        if (!text.empty())
            pieces.push_back(text);
        return static_cast<int>(pieces.size());
    }
    std::size_t start = 0;
    for (std::size_t at; (at = text.find(separator, start)) != std::string::npos; start = at + separator.size())
        pieces.emplace_back(text, start, at - start);
    if (start < text.size())
        pieces.emplace_back(text, start);
    return static_cast<int>(pieces.size());
}

std::string ColumnLetters(int column)
{
    std::string letters;
    for (int c = std::max(column, 1); c > 0; c = (c - 1) / 26)
        letters.insert(letters.begin(), static_cast<char>('A' + (c - 1) % 26));
    return letters;
}

std::string ColumnRangeAddress(int column, int firstRow, int lastRow)
{
    const std::string letters = ColumnLetters(column);
    return "$" + letters + "$" + std::to_string(firstRow) + ":$" + letters + "$" + std::to_string(lastRow);
}

std::string NumberCellText(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

TableOpenResult OpenTextBytes(std::string bytes)
{
    // A byte-order mark says the encoding ("Unicode text" is UTF-16 with its mark). Without one, a
    // text written by a spreadsheet or an editor here is UTF-8; one that is not valid UTF-8 comes
    // from an older Windows program and is read as Windows-1252, so "é" stays "é" either way.
    std::string_view body(bytes);
    Encoding encoding = Encoding::Utf8;
    if (body.substr(0, 3) == "\xEF\xBB\xBF") {
        body.remove_prefix(3);
    } else if (body.substr(0, 2) == "\xFF\xFE") {
        body.remove_prefix(2);
        encoding = Encoding::Utf16Le;
    } else if (body.substr(0, 2) == "\xFE\xFF") {
        body.remove_prefix(2);
        encoding = Encoding::Utf16Be;
    }
    TableOpenResult result;
    // No 8-bit text holds a NUL: such bytes are a program's file or a picture under a text's name,
    // refused rather than previewed as columns of binary.
    if (encoding == Encoding::Utf8 && body.find('\0') != std::string_view::npos) {
        result.error = TableError::NotText;
        return result;
    }
    if (encoding == Encoding::Utf8 && !platform::IsValidUtf8(body))
        encoding = Encoding::Windows1252;
    // The end-of-file mark (0x1A) that old editors put after the last line is no text of the table
    // (platform::EndOfTextBeforeMark; in UTF-16 big-endian the marks that end the text).
    bool crAlone = false;
    if (encoding == Encoding::Utf16Be) {
        while (body.size() % 2 == 0 && body.size() >= 2 && body.substr(body.size() - 2) == std::string_view("\0\x1a", 2))
            body.remove_suffix(2);
    } else {
        const platform::TextEncoding units = encoding == Encoding::Utf16Le ? platform::TextEncoding::Utf16Le : platform::TextEncoding::Utf8;
        body = body.substr(0, platform::EndOfTextBeforeMark(body, units));
        crAlone = platform::LinesEndInCrAlone(body, units);
    }
    std::string text;
    std::vector<std::uint32_t> ends;
    int count = 0;
    try {
        LineSplitter(body, encoding, crAlone).Run(text, ends, count);
    } catch (const std::bad_alloc&) {
        result.error = TableError::TooLarge;
        return result;
    }
    bytes.clear();
    bytes.shrink_to_fit();
    result.source = std::make_unique<TextTableSource>(std::move(text), std::move(ends), count);
    return result;
}

TableOpenResult OpenTableSource(const std::filesystem::path& path)
{
    const std::string ext = UpperExtension(path);
    TableOpenResult result;
    const bool workbookName = ext == "XLS" || ext == "XLSX" || ext == "XLSM";
    if (!workbookName && ext != "CSV" && ext != "TXT") {
        result.error = TableError::CannotOpen;
        return result;
    }
    // A table is read by what it holds, whatever its name says: a legacy workbook renamed .xlsx, a
    // package renamed .xls, or either saved under a .csv or .txt name, is read as the workbook it
    // is (as text it would preview as columns of binary). Any other content under a workbook's
    // name is refused by the reader its extension names.
    // Through the regular-file reader: a FIFO under a table's name would hang the import.
    std::string head;
    platform::ReadFileStart(path, head, 8);
    const std::string_view start(head);
    if (IsCompoundFile(start))
        return OpenXlsFile(path); // an encrypted package is told from a workbook there
    // A text may well begin with "PK" (a chainage column): only a zip record's whole signature
    // makes a package of a text's name.
    if (workbookName ? start.substr(0, 2) == "PK" : start.substr(0, 4) == std::string_view("PK\x03\x04", 4))
        return OpenXlsxFile(path);
    if (workbookName)
        return ext == "XLS" ? OpenXlsFile(path) : OpenXlsxFile(path);
    std::string bytes;
    if (!ReadFileBytes(path, kMaxTextBytes, bytes, result.error))
        return result;
    return OpenTextBytes(std::move(bytes));
}

bool ReadTableFileBytes(const std::filesystem::path& path, std::uintmax_t limit, std::string& bytes, TableError& error)
{
    return ReadFileBytes(path, limit, bytes, error);
}
