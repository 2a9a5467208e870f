#include "tarvane/dialogs/soil/TableSource.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>

#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace {

// A text file larger than this is not a table of test values: refused before it is read.
constexpr std::uintmax_t kMaxTextBytes = 256u << 20;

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
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    if (ec) {
        error = TableError::CannotOpen;
        return false;
    }
    if (size > limit) {
        error = TableError::TooLarge;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = TableError::CannotOpen;
        return false;
    }
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = TableError::CannotOpen;
        return false;
    }
    return true;
}

// The lines of a text file, read once; cut again whenever the separator changes.
class TextTableSource : public TableSource {
public:
    explicit TextTableSource(std::vector<std::string> lines) : lines_(std::move(lines)) { Cut(); }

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
    int LastRow() const override { return static_cast<int>(lines_.size()); }
    int LastColumn() const override { return columns_; }
    int LastColumnUpTo(int row) const override
    {
        if (row < 1 || lines_.empty())
            return 0;
        return upTo_[static_cast<std::size_t>(std::min(row, LastRow()) - 1)];
    }
    std::string Cell(int row, int column) const override
    {
        if (row < 1 || row > LastRow() || column < 1)
            return {};
        const auto& fields = fields_[static_cast<std::size_t>(row - 1)];
        return column <= static_cast<int>(fields.size()) ? fields[static_cast<std::size_t>(column - 1)] : std::string();
    }

private:
    void Cut()
    {
        fields_.assign(lines_.size(), {});
        upTo_.assign(lines_.size(), 0);
        columns_ = 0;
        for (std::size_t i = 0; i < lines_.size(); ++i) {
            SplitString(lines_[i], separator_, fields_[i]);
            if (fields_[i].size() > static_cast<std::size_t>(kMaxColumns))
                fields_[i].resize(static_cast<std::size_t>(kMaxColumns));
            columns_ = std::max(columns_, static_cast<int>(fields_[i].size()));
            upTo_[i] = columns_;
        }
    }

    std::vector<std::string> lines_;
    std::vector<std::vector<std::string>> fields_;
    std::vector<int> upTo_; // the largest field count of the lines up to each one
    std::string separator_ = ";";
    int columns_ = 0;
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
    // A text written by a spreadsheet or an editor here is UTF-8; one that is not valid UTF-8 comes
    // from an older Windows program and is read as Windows-1252, so "é" stays "é" either way.
    std::string_view body(bytes);
    if (body.substr(0, 3) == "\xEF\xBB\xBF")
        body.remove_prefix(3);
    const bool utf8 = platform::IsValidUtf8(body);
    platform::LineReader reader;
    reader.OpenBytes(std::move(bytes), utf8 ? platform::TextEncoding::Utf8 : platform::TextEncoding::Windows1252);
    std::vector<std::string> lines;
    for (std::string line; reader.ReadLine(line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    TableOpenResult result;
    result.source = std::make_unique<TextTableSource>(std::move(lines));
    return result;
}

TableOpenResult OpenTableSource(const std::filesystem::path& path)
{
    const std::string ext = UpperExtension(path);
    TableOpenResult result;
    if (ext == "XLS")
        return OpenXlsFile(path);
    if (ext != "XLSX" && ext != "XLSM" && ext != "CSV" && ext != "TXT") {
        result.error = TableError::CannotOpen;
        return result;
    }
    std::string bytes;
    if (!ReadFileBytes(path, kMaxTextBytes, bytes, result.error))
        return result;
    // liborcus reads in this process (a reading process costs twice its time on a large workbook);
    // the package is checked before it parses anything and every exception it throws is caught.
    return ext == "CSV" || ext == "TXT" ? OpenTextBytes(std::move(bytes)) : OpenXlsxBytes(std::move(bytes));
}
