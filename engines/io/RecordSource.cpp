#include "engines/io/RecordSource.h"

#include <filesystem>

#include "platform/core/ReadFile.h"
#include "platform/core/TextFile.h"

namespace engines::io {

std::optional<RecordSource> RecordSource::FromFile(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) {
        error = "file not found: " + path;
        return std::nullopt;
    }
    std::string content;
    if (!platform::ReadFileBytes(path, content, &error)) return std::nullopt;
    return RecordSource(std::move(content));
}

std::size_t RecordSource::EndOfRecords(std::string_view text) { return platform::EndOfTextBeforeMark(text); }

bool RecordSource::LinesEndInCrAlone() const { return platform::LinesEndInCrAlone(Content()); }

bool RecordSource::Next(std::string_view& record)
{
    const std::string_view text = Content();
    if (pos_ >= text.size()) return false;
    std::size_t end = text.find('\n', pos_);
    std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    // The CRs before the line end are part of it: CR LF, and CR CR LF, the line end of a file
    // converted to CR LF twice: none of them is data of the line.
    while (end > pos_ && text[end - 1] == '\r') --end;
    record = text.substr(pos_, end - pos_);
    pos_ = next;
    ++line_;
    return true;
}

bool HoldsNothing(std::string_view record) { return record.find_first_not_of(" \t\r\x1a") == std::string_view::npos; }

bool RecordSource::NothingLeft() const
{
    // Over the same text, without a copy of it.
    RecordSource rest = Over(Content());
    rest.Seek(Tell());
    std::string_view record;
    while (rest.Next(record))
        if (!HoldsNothing(record)) return false;
    return true;
}

bool SameRecords(std::string_view a, std::string_view b)
{
    RecordSource left = RecordSource::Over(a), right = RecordSource::Over(b);
    std::string_view x, y;
    for (;;) {
        const bool more = left.Next(x);
        if (more != right.Next(y))
            return false;
        if (!more)
            return true;
        if (x != y)
            return false;
    }
}

}  // namespace engines::io
