// Any bytes as a text table, cut with a separator taken from the first byte (the character of that
// code, U+0000 to U+00FF, as the import window gives the one it holds). A table read keeps the
// promises of every table reader (TableChecks.h); its cells are the pieces of its lines cut at the
// separator (the first 150, the columns the import offers), every byte of a line in one of them;
// and the file written by another program is read alike with CR LF or LF line ends, with or
// without a line feed after its last line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "tarvane/dialogs/soil/TableSource.h"
#include "tarvane/dialogs/soil/fuzz/TableChecks.h"

namespace {

std::vector<std::string> Read(const std::string& bytes, const std::string& separator)
{
    TableOpenResult r = OpenTextBytes(bytes);
    if (r.source)
        r.source->SetSeparator(separator);
    return table_fuzz::CheckTable(r);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string separator = data[0] < 0x80 ? std::string(1, static_cast<char>(data[0]))
                                                 : std::string{static_cast<char>(0xC0 | data[0] >> 6), static_cast<char>(0x80 | (data[0] & 0x3F))};
    const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    TableOpenResult r = OpenTextBytes(bytes);
    const std::vector<std::string> cells = table_fuzz::CheckTable(r);
    if (!r.source)
        return 0; // refused (bytes no text holds, too large): nothing to read
    r.source->SetSeparator(separator);
    const std::vector<std::string> cut = table_fuzz::CheckTable(r);
    for (int row = 1; row <= std::min(r.source->LastRow(), table_fuzz::kRowsRead); ++row) {
        // The line whole, as the import looks for tabs in it: every byte read, each in a cell.
        std::vector<std::string> pieces;
        SplitString(std::string(r.source->Line(row)), separator, pieces);
        fuzz::Check(std::min(static_cast<int>(pieces.size()), TableSource::kMaxColumns) <= r.source->LastColumnUpTo(row),
                    "a line's pieces are columns, up to the 150 the import offers");
        for (int c = 1; c <= r.source->LastColumnUpTo(row); ++c)
            fuzz::Check(r.source->Cell(row, c) == (c <= static_cast<int>(pieces.size()) ? pieces[static_cast<std::size_t>(c - 1)] : ""),
                        "the cells of a row are the pieces of its line");
    }
    fuzz::Check(Read(bytes, separator) == cut, "the same text read again gives the same table");

    // Another program's line ends: an 8-bit or UTF-8 text without CR read again with CR LF, and
    // with a line feed after its last line.
    const std::string_view start(bytes.data(), std::min<std::size_t>(bytes.size(), 2));
    if (bytes.find('\r') != std::string::npos || start == "\xFF\xFE" || start == "\xFE\xFF")
        return 0;
    std::string crlf;
    for (const char c : bytes)
        crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    fuzz::Check(Read(crlf, separator) == cut, "a text with CR LF line ends reads as with LF");
    const bool lastLine = bytes.size() > (bytes.rfind("\xEF\xBB\xBF", 0) == 0 ? 3u : 0u); // text after a byte-order mark
    // (The end-of-file mark of old editors is no text only where it ends the file.)
    if (lastLine && bytes.back() != '\n' && bytes.back() != '\x1a')
        fuzz::Check(Read(bytes + "\n", separator) == cut, "a last line reads the same with or without its line feed");
    return 0;
}
