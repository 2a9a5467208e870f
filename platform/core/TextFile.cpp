#include "platform/core/TextFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace platform {
namespace {

constexpr std::size_t kChunk = 64 * 1024;

// A line's text in UTF-8, written into `text` (whose memory is kept from line to line). A UTF-16
// line is converted in `scratch`, which keeps the room of the longest line met, and copied from
// there, so that `text` gets only the room it needs.
void DecodeLine(std::string_view raw, TextEncoding encoding, std::string& text, std::string& scratch)
{
    switch (encoding) {
    case TextEncoding::Utf16Le: {
        const std::size_t room = 3 * (raw.size() / 2) + 3;
        if (scratch.size() < room)
            scratch.resize(room);
        char* end = WriteUtf16LeAsUtf8(raw, scratch.data());
        if (raw.size() % 2 != 0) {
            // A file cut in the middle of a code unit: U+FFFD.
            *end++ = '\xEF';
            *end++ = '\xBF';
            *end++ = '\xBD';
        }
        text.assign(scratch.data(), static_cast<std::size_t>(end - scratch.data()));
        return;
    }
    case TextEncoding::Windows1252: {
        std::size_t k = 0;
        while (k < raw.size() && static_cast<unsigned char>(raw[k]) < 0x80)
            ++k;
        text.assign(raw.data(), k);
        if (k < raw.size())
            text += Windows1252ToUtf8(raw.substr(k));
        return;
    }
    case TextEncoding::Utf8:
        break;
    }
    text = ToValidUtf8(raw);
}

// The character of `unit` bytes at `at`: its code (a UTF-16 unit whose high byte is not 0 is none
// of the control characters looked for here: 0x100).
unsigned UnitAt(std::string_view bytes, std::size_t at, std::size_t unit)
{
    const auto low = static_cast<unsigned char>(bytes[at]);
    return unit == 1 || bytes[at + 1] == '\0' ? low : 0x100u;
}

std::size_t UnitOf(TextEncoding encoding) { return encoding == TextEncoding::Utf16Le ? 2 : 1; }

constexpr unsigned kEndOfFileMark = 0x1A;

// What may follow the end-of-file mark at the end of a text: more marks, line ends, blanks.
bool AfterMark(unsigned c) { return c == kEndOfFileMark || c == '\r' || c == '\n' || c == ' ' || c == '\t'; }

} // namespace

std::size_t EndOfTextBeforeMark(std::string_view bytes, TextEncoding encoding)
{
    const std::size_t unit = UnitOf(encoding);
    // A last odd byte of UTF-16 is a unit cut short: text, not a mark.
    std::size_t k = bytes.size() - bytes.size() % unit;
    if (k != bytes.size())
        return bytes.size();
    std::size_t end = bytes.size();
    for (; k >= unit; k -= unit) {
        const unsigned c = UnitAt(bytes, k - unit, unit);
        if (!AfterMark(c))
            break;
        if (c == kEndOfFileMark)
            end = k - unit;
    }
    return end;
}

bool LinesEndInCrAlone(std::string_view bytes, TextEncoding encoding)
{
    const std::size_t unit = UnitOf(encoding);
    const std::size_t end = EndOfTextBeforeMark(bytes, encoding);
    std::size_t size = end - end % unit;
    // The CRs that end the text end its last line (see LineReader); a last odd byte of UTF-16 (a unit
    // cut short) follows them.
    while (size == end && size >= unit && UnitAt(bytes, size - unit, unit) == '\r')
        size -= unit;
    bool cr = false;
    for (std::size_t k = 0; k < size; k += unit) {
        const unsigned c = UnitAt(bytes, k, unit);
        if (c == '\n')
            return false;
        cr = cr || c == '\r';
    }
    return cr;
}

std::string CrAloneLineEndsAsLf(std::string text)
{
    if (LinesEndInCrAlone(text))
        std::replace(text.begin(), text.end(), '\r', '\n');
    return text;
}

LineReader::~LineReader()
{
    Close();
}

void LineReader::Close()
{
    file_.Reset();
    inMemory_ = false;
    buffer_.clear();
    position_ = 0;
}

bool LineReader::Open(const std::filesystem::path& path, TextEncoding encoding)
{
    Close();
    path_ = path;
    error_.clear();
    // Only a regular file: a FIFO or a device under a file's name would hang the reader or never end.
    file_ = OpenRegularFile(path, &error_);
    if (!file_)
        return false;
    return Rewind(encoding);
}

void LineReader::OpenBytes(std::string bytes, TextEncoding encoding)
{
    Close();
    path_.clear();
    error_.clear();
    inMemory_ = true;
    buffer_ = std::move(bytes);
    Rewind(encoding);
}

bool LineReader::Rewind(TextEncoding encoding)
{
    encoding_ = encoding;
    position_ = 0;
    started_ = false;
    hadByteOrderMark_ = false;
    crAlone_ = false;
    anyLine_ = false;
    error_.clear();
    if (inMemory_) {
        endOfFile_ = true;
        return true;
    }
    if (!file_)
        return false;
    buffer_.clear();
    endOfFile_ = false;
    if (::lseek(file_.Get(), 0, SEEK_SET) < 0) {
        error_ = "cannot read " + path_.string() + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

bool LineReader::Fill()
{
    if (endOfFile_ || !file_)
        return false;
    if (position_ > 0) {
        buffer_.erase(0, position_);
        position_ = 0;
    }
    const std::size_t old = buffer_.size();
    buffer_.resize(old + kChunk);
    ssize_t got;
    do {
        got = ::read(file_.Get(), buffer_.data() + old, kChunk);
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        error_ = "cannot read " + path_.string() + ": " + std::strerror(errno);
        buffer_.resize(old);
        return false;
    }
    buffer_.resize(old + static_cast<std::size_t>(got));
    if (got == 0)
        endOfFile_ = true;
    return got > 0;
}

void LineReader::SkipByteOrderMark()
{
    started_ = true;
    while (buffer_.size() - position_ < 3 && Fill()) {
    }
    const std::string_view head(buffer_.data() + position_, buffer_.size() - position_);
    if (encoding_ == TextEncoding::Utf16Le && head.substr(0, 2) == "\xFF\xFE") {
        position_ += 2;
        hadByteOrderMark_ = true;
    } else if (encoding_ == TextEncoding::Utf8 && head.substr(0, 3) == "\xEF\xBB\xBF") {
        position_ += 3;
        hadByteOrderMark_ = true;
    }
}

bool LineReader::OnlyMarksAndLineEndsFrom(std::size_t offset)
{
    // `offset` counts from position_, which Fill may move: the search goes on from there.
    const std::size_t unit = encoding_ == TextEncoding::Utf16Le ? 2 : 1;
    for (;;) {
        const std::string_view rest(buffer_.data() + position_, buffer_.size() - position_);
        for (; offset + unit <= rest.size(); offset += unit) {
            if (!AfterMark(UnitAt(rest, offset, unit)))
                return false;
        }
        if (endOfFile_)
            return offset == rest.size(); // a last odd byte of UTF-16 is text
        Fill();
        if (Failed())
            return false;
    }
}

bool LineReader::ReadLine(std::string& line)
{
    line.clear();
    if (!IsOpen() || Failed())
        return false;
    if (!started_) {
        SkipByteOrderMark();
        if (Failed())
            return false;
    }
    const std::size_t unit = encoding_ == TextEncoding::Utf16Le ? 2 : 1;
    std::size_t scanned = 0; // bytes after position_ already searched for a line feed
    for (;;) {
        const std::size_t available = buffer_.size() - position_;
        std::size_t end = std::string::npos;
        if (unit == 1) {
            const void* found = std::memchr(buffer_.data() + position_ + scanned, '\n', available - scanned);
            if (found != nullptr)
                end = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
        } else {
            // A line feed byte found at an odd offset from the line's start is the high byte of
            // another unit: the search goes on from the next unit.
            std::size_t i = position_ + scanned;
            while (i + 1 < buffer_.size()) {
                const void* found = std::memchr(buffer_.data() + i, '\n', buffer_.size() - 1 - i);
                if (found == nullptr)
                    break;
                const auto at = static_cast<std::size_t>(static_cast<const char*>(found) - buffer_.data());
                const bool unitStart = (at - position_) % 2 == 0;
                if (unitStart && buffer_[at + 1] == '\0') {
                    end = at;
                    break;
                }
                i = at + (unitStart ? 2 : 1);
            }
        }
        std::string_view raw;
        std::size_t next = 0;
        const bool wholeRest = end == std::string::npos;
        if (end != std::string::npos) {
            raw = std::string_view(buffer_.data() + position_, end - position_);
            next = end + unit;
        } else {
            scanned = available - available % unit;
            if (!endOfFile_) {
                Fill();
                if (Failed())
                    return false;
                continue;
            }
            if (available == 0)
                return false;
            raw = std::string_view(buffer_.data() + position_, available);
            next = buffer_.size();
        }
        // CR LF: the CRs before the LF belong to the line end (CR CR LF is the line end of a file
        // converted to CR LF twice), as the engines' record reader takes them. A UTF-16 line of an
        // odd count of bytes (the last of a file cut in a unit) ends in that byte, not in a CR unit.
        const auto dropEndingCrs = [unit](std::string_view& text) {
            if (text.size() % unit != 0)
                return;
            while (text.size() >= unit && UnitAt(text, text.size() - unit, unit) == '\r')
                text.remove_suffix(unit);
        };
        dropEndingCrs(raw);
        bool last = wholeRest;
        // A line that ends with the end-of-file mark (blanks after it aside): when nothing but marks,
        // line ends and blanks follows it, the file ends at the first mark of those that end it
        // (EndOfTextBeforeMark). Offsets from position_, which the look ahead may move.
        if (const std::size_t length = EndOfTextBeforeMark(raw, encoding_); length < raw.size()) {
            const std::size_t rawSize = raw.size();
            const std::size_t after = next - position_;
            if (OnlyMarksAndLineEndsFrom(after)) {
                raw = std::string_view(buffer_.data() + position_, length);
                dropEndingCrs(raw); // the CRs last in the file
                next = buffer_.size();
                last = true;
                if (length == 0) {
                    position_ = next;
                    return false;
                }
            } else {
                raw = std::string_view(buffer_.data() + position_, rawSize);
                next = position_ + after;
            }
        }
        // The first line is the whole file and holds a CR that more than CRs follow.
        if (!anyLine_ && last)
            for (std::size_t k = 0; k + unit <= raw.size() && !crAlone_; k += unit)
                crAlone_ = UnitAt(raw, k, unit) == '\r';
        anyLine_ = true;
        DecodeLine(raw, encoding_, line, decoded_);
        position_ = next;
        return true;
    }
}

std::string EncodeText(std::string_view utf8, TextEncoding encoding, std::size_t* replaced)
{
    if (replaced != nullptr)
        *replaced = 0;
    switch (encoding) {
    case TextEncoding::Utf16Le: {
        // The ASCII head (all of a project file, usually) one byte pair per byte; the rest, from the
        // first other byte (where a sequence starts afresh), through the full conversion.
        std::size_t ascii = 0;
        while (ascii < utf8.size() && static_cast<unsigned char>(utf8[ascii]) < 0x80)
            ++ascii;
        const std::u16string units = Utf8ToUtf16(utf8.substr(ascii));
        std::string bytes((ascii + units.size()) * 2, '\0');
        for (std::size_t k = 0; k < ascii; ++k)
            bytes[2 * k] = utf8[k];
        for (std::size_t k = 0; k < units.size(); ++k) {
            bytes[2 * (ascii + k)] = static_cast<char>(units[k] & 0xFF);
            bytes[2 * (ascii + k) + 1] = static_cast<char>(units[k] >> 8);
        }
        return bytes;
    }
    case TextEncoding::Windows1252:
        return Utf8ToWindows1252(utf8, '?', replaced);
    case TextEncoding::Utf8:
        break;
    }
    return ToValidUtf8(utf8);
}

bool LineWriter::Open(const std::filesystem::path& target, const TextFileFormat& format)
{
    format_ = format;
    replaced_ = 0;
    if (!file_.Open(target))
        return false;
    if (!format.byteOrderMark)
        return true;
    switch (format.encoding) {
    case TextEncoding::Utf8: return file_.Write("\xEF\xBB\xBF");
    case TextEncoding::Utf16Le: return file_.Write("\xFF\xFE");
    case TextEncoding::Windows1252: return true; // an 8-bit file has no byte-order mark
    }
    return true;
}

bool LineWriter::Write(std::string_view text)
{
    std::size_t replaced = 0;
    const bool ok = file_.Write(EncodeText(text, format_.encoding, &replaced));
    replaced_ += replaced;
    return ok;
}

bool LineWriter::WriteLine(std::string_view text)
{
    const bool ok = Write(text);
    return Write(format_.lineEnd == LineEnd::CrLf ? "\r\n" : "\n") && ok;
}

bool LineWriter::Commit()
{
    return file_.Commit();
}

bool ReadTextLines(const std::filesystem::path& path, TextEncoding encoding, std::vector<std::string>& lines,
                   std::string* error)
{
    LineReader reader;
    std::vector<std::string> read;
    if (reader.Open(path, encoding)) {
        for (std::string line; reader.ReadLine(line);)
            read.push_back(std::move(line));
    }
    if (reader.Failed()) {
        if (error != nullptr)
            *error = reader.Error();
        return false;
    }
    lines = std::move(read);
    return true;
}

bool WriteTextLines(const std::filesystem::path& target, const std::vector<std::string>& lines,
                    const TextFileFormat& format, std::string* error)
{
    LineWriter writer;
    bool ok = writer.Open(target, format);
    for (const std::string& line : lines) {
        if (!ok)
            break;
        ok = writer.WriteLine(line);
    }
    ok = ok && writer.Commit();
    if (!ok && error != nullptr)
        *error = writer.Error();
    return ok;
}

} // namespace platform
