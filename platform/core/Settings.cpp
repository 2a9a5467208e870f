#include "platform/core/Settings.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <mutex>
#include <set>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/AtomicFile.h"
#include "platform/core/CheckedFormat.h"
#include "platform/core/OwnFiles.h"
#include "platform/core/ReadFile.h"
#include "platform/core/UserMessages.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"
#include "platform/core/TextEncoding.h"
#include "platform/core/TextFile.h"

namespace platform {
namespace {

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool SameName(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    }
    return true;
}

// "\\Settings\\\\Sub\\" -> "Settings\\Sub": registry paths ignore empty components.
std::string NormalizeSection(std::string_view section)
{
    std::string out;
    std::size_t i = 0;
    while (i < section.size()) {
        const std::size_t next = section.find('\\', i);
        const std::string_view part = section.substr(i, next == std::string_view::npos ? std::string_view::npos : next - i);
        if (!part.empty()) {
            if (!out.empty())
                out += '\\';
            out += part;
        }
        if (next == std::string_view::npos)
            break;
        i = next + 1;
    }
    return out;
}

bool ValidSectionName(std::string_view section)
{
    if (section.size() > Settings::kMaxNameBytes)
        return false;
    for (const char c : section) {
        if (c == '\n' || c == '\r' || c == ']' || c == '\0')
            return false;
    }
    return true;
}

// A name opens the file when the lines above it go (the program's own key has no header): its first
// bytes must never read as a byte-order mark, UTF-8's or UTF-16's of either order, which would make
// the whole file read as another encoding. Escaped, their first byte reads back as itself.
bool StartsWithByteOrderMark(std::string_view text)
{
    return text.starts_with("\xEF\xBB\xBF") || text.starts_with("\xFF\xFE") || text.starts_with("\xFE\xFF");
}

std::string Escape(std::string_view text, bool isName)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\\')
            out += "\\\\";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else if (isName && (c == '=' || (i == 0 && (c == ';' || c == '#' || c == '['))))
            (out += '\\') += c;
        else if (isName && i == 0 && StartsWithByteOrderMark(text))
            (out += '\\') += c; // a name that opened the file would be read as a byte-order mark
        else if (c == ' ' && (i == 0 || i + 1 == text.size()))
            out += "\\ "; // a blank that begins or ends the text is its own, not layout around '='
        else
            out += c;
    }
    return out;
}

std::string Unescape(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char c = text[++i];
        out += c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
    }
    return out;
}

// `text` without the blanks (spaces, tabs) around it that a backslash does not escape: the
// layout of a hand-edited "name = value" line.
std::string_view TrimLayoutBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        // Escaped when an odd number of backslashes stands before it.
        std::size_t backslashes = 0;
        while (backslashes + 1 < text.size() && text[text.size() - 2 - backslashes] == '\\')
            ++backslashes;
        if (backslashes % 2 == 1)
            break;
        text.remove_suffix(1);
    }
    return text;
}

// Offset of the first '=' not escaped by a backslash, or npos.
std::size_t NameEnd(std::string_view line)
{
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (line[i] == '\\')
            ++i;
        else if (line[i] == '=')
            return i;
    }
    return std::string_view::npos;
}

std::string LowerName(std::string_view name)
{
    std::string out(name);
    for (char& c : out)
        c = Lower(c);
    return out;
}

// True when `name` is `parent` or a key below it ("Workspace\Bars" below "Workspace").
bool IsSameOrBelow(std::string_view name, std::string_view parent)
{
    return SameName(name, parent) ||
           (name.size() > parent.size() && name[parent.size()] == '\\' && SameName(name.substr(0, parent.size()), parent));
}

} // namespace

// The settings file as its lines, each kept byte for byte with its own line end, and an index built
// in one pass (so a read is linear in the size of the file). A write changes, inserts or removes only
// the lines it must; every other line (comments, lines the reader cannot parse, blank lines, odd
// spacing) is written back exactly as it was.
//
// The file's text is held once, in `storage`; a line is a span of it (a changed or inserted line's
// text is appended to it). Consecutive lines that no read ever looks at (blank lines, comments, lines
// without '=') are one block, kept as one span with their own line ends inside: a file of millions
// of blank lines costs a few bytes of index, not one record per line.
struct Settings::Document {
    static constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
    static constexpr std::uint32_t kNone = static_cast<std::uint32_t>(-1);
    enum class Kind : std::uint8_t { Other, Header, Entry, Block };
    enum class End : std::uint8_t { None, Lf, CrLf, Cr };
    struct Line {
        std::uint32_t start = 0;  // text in `storage`, without its line end
        std::uint32_t length = 0;
        End end = End::None;      // None on the last line only
        Kind kind = Kind::Other;
        std::uint32_t section = kNone; // index into `sections` (Header and Entry lines)
    };
    struct SectionIndex {
        std::string name; // as first written
        bool hasHeader = false;
    };

    std::string byteOrderMark; // "\xEF\xBB\xBF" for UTF-8 with a mark; UTF-16 files keep theirs in utf16
    bool utf16 = false;        // UTF-16 little-endian with byte-order mark: written back so
    End newLine = End::Lf;
    std::string storage;
    std::size_t originalSize = 0; // the text read: storage's first bytes
    std::size_t tailStart = 0;    // where the end-of-file mark that ends the text read starts (originalSize: none)
    std::string original;         // UTF-16 files: the bytes read
    std::vector<Line> lines;
    std::vector<SectionIndex> sections; // [0] is the program's key ""
    std::unordered_map<std::string, std::size_t> sectionByName; // lower-case normalized name

    static std::string_view EndText(End end)
    {
        switch (end) {
        case End::Lf: return "\n";
        case End::CrLf: return "\r\n";
        case End::Cr: return "\r";
        default: return "";
        }
    }

    std::string_view Text(const Line& line) const
    {
        return std::string_view(storage).substr(line.start, line.length);
    }

    Line NewLine(std::string_view text, End end)
    {
        Line line;
        line.start = static_cast<std::uint32_t>(storage.size());
        line.length = static_cast<std::uint32_t>(text.size());
        line.end = end;
        storage += text;
        return line;
    }

    // The name of an Entry line, as written (unescaped).
    std::string Name(const Line& line) const
    {
        const std::string_view text = Text(line);
        return Unescape(TrimLayoutBlanks(text.substr(0, NameEnd(text))));
    }

    const SectionIndex* Find(std::string_view section) const
    {
        const auto found = sectionByName.find(LowerName(NormalizeSection(section)));
        return found == sectionByName.end() ? nullptr : &sections[found->second];
    }

    // Whether the Entry line `text` holds the value `name` (its name unescaped, compared without
    // regard to ASCII case), without building the name: values are looked up, not indexed, so that
    // reading a large file costs little more than finding its lines.
    static bool HoldsName(std::string_view text, std::string_view name)
    {
        text = TrimLayoutBlanks(text.substr(0, NameEnd(text)));
        std::size_t j = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c == '\\' && i + 1 < text.size()) {
                c = text[++i];
                c = c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
            }
            if (j == name.size() || Lower(c) != Lower(name[j]))
                return false;
            ++j;
        }
        return j == name.size();
    }

    std::size_t SectionNumber(const SectionIndex* s) const { return static_cast<std::size_t>(s - sections.data()); }

    // The lines holding the value, in file order.
    std::vector<std::size_t> ValueLines(std::string_view section, std::string_view name) const
    {
        std::vector<std::size_t> found;
        const SectionIndex* s = Find(section);
        if (s == nullptr)
            return found;
        const std::size_t number = SectionNumber(s);
        for (std::size_t i = 0; i < lines.size(); ++i)
            if (lines[i].kind == Kind::Entry && lines[i].section == number && HoldsName(Text(lines[i]), name))
                found.push_back(i);
        return found;
    }

    // The line holding the value (the last one when the name is repeated), or kNoSection.
    std::size_t ValueLine(std::string_view section, std::string_view name) const
    {
        const SectionIndex* s = Find(section);
        if (s == nullptr)
            return kNoSection;
        const std::size_t number = SectionNumber(s);
        for (std::size_t i = lines.size(); i-- > 0;)
            if (lines[i].kind == Kind::Entry && lines[i].section == number && HoldsName(Text(lines[i]), name))
                return i;
        return kNoSection;
    }

    std::string Value(std::size_t line) const
    {
        const std::string_view text = Text(lines[line]);
        return Unescape(TrimLayoutBlanks(text.substr(NameEnd(text) + 1)));
    }

    std::size_t AddSection(const std::string& name, bool header)
    {
        const std::string key = LowerName(name);
        const auto found = sectionByName.find(key);
        if (found != sectionByName.end()) {
            sections[found->second].hasHeader = sections[found->second].hasHeader || header;
            return found->second;
        }
        sections.push_back({name, header});
        sectionByName.emplace(key, sections.size() - 1);
        return sections.size() - 1;
    }

    // A line that no read looks at whatever section it stands in: it may join a block.
    static bool IsInert(std::string_view text)
    {
        if (text.empty() || text.front() == ';' || text.front() == '#')
            return true;
        return text.front() != '[' && NameEnd(text) == std::string_view::npos;
    }

    void Index()
    {
        sections.clear();
        sectionByName.clear();
        AddSection("", false);
        std::size_t current = 0;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            Line& line = lines[i];
            if (line.kind == Kind::Block)
                continue;
            const std::string_view text = Text(line);
            line.kind = Kind::Other;
            line.section = kNone;
            if (text.empty() || text.front() == ';' || text.front() == '#')
                continue;
            if (text.front() == '[') {
                const std::size_t close = text.rfind(']');
                if (close == std::string_view::npos || close == 0) {
                    // "[Section" without its bracket: the lines under it belong to no section. They
                    // are kept as they are, never read as another section's values.
                    current = kNoSection;
                    continue;
                }
                current = AddSection(NormalizeSection(text.substr(1, close - 1)), true);
                line.kind = Kind::Header;
                line.section = static_cast<std::uint32_t>(current);
                continue;
            }
            const std::size_t equals = NameEnd(text);
            if (equals == std::string_view::npos || current == kNoSection)
                continue;
            line.kind = Kind::Entry;
            line.section = static_cast<std::uint32_t>(current);
        }
    }

    // Takes the file's bytes (moved in: a large file is held once).
    bool Parse(std::string&& fileBytes, const std::filesystem::path& file, std::string& error)
    {
        std::string_view bytes = fileBytes;
        if (bytes.size() >= 2 && static_cast<unsigned char>(bytes[0]) == 0xFF && static_cast<unsigned char>(bytes[1]) == 0xFE) {
            // UTF-16 little-endian with its mark (a file from Windows): read, and written back so
            // when every character survives the round trip; otherwise refused, never rewritten.
            if (bytes.size() % 2 != 0) {
                error = "settings file " + file.string() + " is UTF-16 text cut in the middle of a character: not read";
                return false;
            }
            std::u16string units;
            units.reserve(bytes.size() / 2 - 1);
            for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
                units.push_back(static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                      (static_cast<unsigned char>(bytes[i + 1]) << 8)));
            storage = Utf16ToUtf8(units);
            if (Utf8ToUtf16(storage) != units) {
                error = "settings file " + file.string() + " holds invalid UTF-16 text: not read";
                return false;
            }
            utf16 = true;
            original = std::move(fileBytes);
        } else if (bytes.find('\0') != std::string_view::npos) {
            // UTF-16 without a mark, UTF-16 big-endian, or no text at all.
            error = "settings file " + file.string() + " is not 8-bit or UTF-8 text (UTF-16 without a byte-order "
                    "mark, or binary data): not read";
            return false;
        } else {
            if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
                byteOrderMark = "\xEF\xBB\xBF";
                fileBytes.erase(0, 3);
            }
            storage = std::move(fileBytes);
        }
        originalSize = storage.size();
        // The end-of-file mark of old editors ends the text: no character of the last value. It and
        // what follows it stay after every line when the file is written again (tailStart).
        tailStart = EndOfTextBeforeMark(storage);

        const std::string_view text = std::string_view(storage).substr(0, tailStart);
        bool newLineKnown = false;
        std::size_t start = 0;
        bool lastInert = false; // the last line of `lines` is a block or an inert line
        lines.reserve(text.size() / 32 + 1);
        while (start < text.size()) {
            // The next line end: a LF, or a CR before it (memchr twice is far faster than a search
            // for either character).
            std::size_t end = text.find('\n', start);
            const std::size_t limit = end == std::string_view::npos ? text.size() : end;
            if (const void* cr = std::memchr(text.data() + start, '\r', limit - start))
                end = static_cast<std::size_t>(static_cast<const char*>(cr) - text.data());
            Line line;
            line.start = static_cast<std::uint32_t>(start);
            if (end == std::string_view::npos) {
                line.length = static_cast<std::uint32_t>(text.size() - start);
                start = text.size();
            } else {
                line.length = static_cast<std::uint32_t>(end - start);
                const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
                line.end = crlf ? End::CrLf : text[end] == '\n' ? End::Lf : End::Cr;
                start = end + (crlf ? 2 : 1);
                if (!newLineKnown) {
                    newLine = line.end; // new lines follow the file's own line ends (also CR alone)
                    newLineKnown = true;
                }
            }
            const bool inert = IsInert(Text(line));
            if (inert && lastInert) {
                // Joins the block before it: the span runs on over the line end between them.
                Line& block = lines.back();
                block.kind = Kind::Block;
                block.length = line.start + line.length - block.start;
                block.end = line.end;
                continue;
            }
            lastInert = inert;
            lines.push_back(line);
        }
        Index();
        return true;
    }

    // True when `bytes` are the file as it was read (a change that changed nothing).
    bool IsAsRead(std::string_view bytes) const
    {
        if (utf16)
            return bytes == original;
        // The text read is the start of `storage`: changes only ever append to it.
        return bytes.size() == byteOrderMark.size() + originalSize && bytes.substr(0, byteOrderMark.size()) == byteOrderMark &&
               bytes.substr(byteOrderMark.size()) == std::string_view(storage).substr(0, originalSize);
    }

    std::string Serialize() const
    {
        std::size_t size = byteOrderMark.size();
        for (const Line& line : lines)
            size += line.length + 2;
        std::string text;
        text.reserve(size);
        text += byteOrderMark;
        for (const Line& line : lines)
            (text += Text(line)) += EndText(line.end);
        text += std::string_view(storage).substr(tailStart, originalSize - tailStart);
        if (!utf16)
            return text;
        const std::u16string units = Utf8ToUtf16(text);
        std::string bytes;
        bytes.reserve(2 + 2 * units.size());
        bytes += "\xFF\xFE";
        for (const char16_t unit : units) {
            bytes += static_cast<char>(unit & 0xFF);
            bytes += static_cast<char>(unit >> 8);
        }
        return bytes;
    }

    // Inserts whole lines before `position`, giving the line before them a line end if it had none.
    void Insert(std::size_t position, const std::vector<std::string>& texts)
    {
        if (position > 0 && lines[position - 1].end == End::None)
            lines[position - 1].end = newLine;
        std::vector<Line> added;
        for (const std::string& text : texts)
            added.push_back(NewLine(text, newLine));
        lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(position), added.begin(), added.end());
    }

    // Where a new value of `section` goes: after its last value, or after its (last) header.
    std::size_t InsertionPoint(std::size_t section) const
    {
        std::size_t after = kNoSection;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].section == section)
                after = i;
        }
        return after == kNoSection ? 0 : after + 1;
    }

    void SetValue(const std::string& section, std::string_view name, std::string_view value)
    {
        const std::string entry = Escape(name, true) + "=" + Escape(value, false);
        const std::size_t at = ValueLine(section, name);
        if (at != kNoSection) {
            // The line keeps its name as written and its line end; only the value changes.
            const std::string_view text = Text(lines[at]);
            const std::string changed = std::string(text.substr(0, NameEnd(text) + 1)) + Escape(value, false);
            const End end = lines[at].end;
            const Kind kind = lines[at].kind;
            const std::uint32_t owner = lines[at].section;
            lines[at] = NewLine(changed, end);
            lines[at].kind = kind;
            lines[at].section = owner;
            return;
        }
        const SectionIndex* existing = Find(section);
        if (existing != nullptr && (existing->hasHeader || section.empty())) {
            const std::size_t index = static_cast<std::size_t>(existing - sections.data());
            Insert(InsertionPoint(index), {entry});
        } else if (section.empty()) {
            Insert(0, {entry});
        } else {
            std::vector<std::string> texts;
            if (!lines.empty())
                texts.push_back(""); // a blank line between sections, as the writer always put
            texts.push_back("[" + section + "]");
            texts.push_back(entry);
            Insert(lines.size(), texts);
        }
        Index();
    }

    // Removes every line of the value (an earlier one would otherwise come back as the value).
    void RemoveValue(const std::string& section, std::string_view name)
    {
        const std::vector<std::size_t> found = ValueLines(section, name);
        if (found.empty())
            return;
        std::vector<bool> remove(lines.size(), false);
        for (const std::size_t line : found)
            remove[line] = true;
        std::vector<Line> kept;
        kept.reserve(lines.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (!remove[i])
                kept.push_back(lines[i]);
        }
        lines = std::move(kept);
        Index();
    }
};

namespace {

// An exclusive lock on the folder of the settings file while it is read and rewritten. Another
// program may hold it (or hang holding it): the wait has a deadline.
class FolderLock {
public:
    FolderLock(const std::filesystem::path& folder, std::chrono::milliseconds timeout)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ < 0)
            return; // no lock to take (a folder that cannot be opened fails the write later)
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        for (;;) {
            if (::flock(fd_, LOCK_EX | LOCK_NB) == 0)
                return;
            if (errno != EWOULDBLOCK && errno != EINTR)
                return; // a file system without locks: go on unlocked, as before
            if (std::chrono::steady_clock::now() >= deadline) {
                timedOut_ = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool TimedOut() const { return timedOut_; }

private:
    int fd_;
    bool timedOut_ = false;
};

std::atomic<long long>& DefaultLockTimeoutMs()
{
    static std::atomic<long long> milliseconds{Settings::kDefaultLockTimeout.count()};
    return milliseconds;
}

// "The settings folder %s stayed locked by another program for %d s: the settings were not saved in
// %s. ..."
constexpr int kLockedSettingsFolderText = 46803;

// The folders whose lock a write of this session waited for in vain: a program that holds it may hold
// it for long, and a user who waited once is not made to wait at every change of a setting.
class TimedOutFolders {
public:
    bool Contains(const std::filesystem::path& folder)
    {
        const std::lock_guard<std::mutex> lock(guard_);
        return folders_.count(folder) > 0;
    }
    // True the first time for a folder (the write that waited then says so).
    bool Add(const std::filesystem::path& folder)
    {
        const std::lock_guard<std::mutex> lock(guard_);
        return folders_.insert(folder).second;
    }

private:
    std::mutex guard_;
    std::set<std::filesystem::path> folders_;
};

TimedOutFolders& SessionTimeOuts()
{
    static TimedOutFolders folders;
    return folders;
}

} // namespace

void Settings::SetDefaultLockTimeout(std::chrono::milliseconds timeout)
{
    DefaultLockTimeoutMs() = timeout.count();
}

Settings::Settings(std::string_view maker, std::string_view program)
    : file_(ConfigHome() / std::filesystem::path(maker) / (std::string(program) + ".ini")),
      lockTimeout_(DefaultLockTimeoutMs().load())
{
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)), lockTimeout_(DefaultLockTimeoutMs().load()) {}

bool Settings::Load(Document& document) const
{
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        document = Document();
        document.Index();
        return true;
    }
    std::string text;
    if (!ReadFileBytes(file_, text, &lastError_, kMaxFileBytes))
        return false;
    document = Document();
    return document.Parse(std::move(text), file_, lastError_);
}

bool Settings::CanRead() const
{
    Document document;
    return Load(document);
}

bool Settings::Change(const std::function<bool(Document&)>& change)
{
    // The open study, deck or project under the settings file's name (a link to it) would take the
    // settings' lines into it: it is left alone.
    if (RefuseSettingsWriteOverOpenDocument(file_)) {
        lastError_ = file_.string() + " is a document the program has open: the settings were not written into it";
        return false;
    }
    const std::filesystem::path folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    if (!EnsureFolder(folder, &lastError_))
        return false;
    // Waited for once a session: after that, a write is made if the lock is free and left if not.
    const bool waitedBefore = SessionTimeOuts().Contains(folder);
    FolderLock lock(folder, waitedBefore ? std::chrono::milliseconds(0) : lockTimeout_);
    if (lock.TimedOut()) {
        lastError_ = "the settings folder " + folder.string() + " is locked by another program: " +
                     file_.filename().string() + " was not written";
        if (SessionTimeOuts().Add(folder)) {
            UserMessage warning;
            warning.textId = kLockedSettingsFolderText;
            warning.text = FormatChecked(LookUpMessageText(kLockedSettingsFolderText), folder.string(),
                                         static_cast<int>((lockTimeout_.count() + 999) / 1000), file_.string());
            warning.icon = MessageIcon::Warning;
            ShowMessage(warning);
        }
        return false;
    }
    Document document;
    if (!Load(document))
        return false;
    if (!change(document))
        return false;
    const std::string after = document.Serialize();
    std::error_code ec;
    if (document.IsAsRead(after) && std::filesystem::exists(file_, ec))
        return true; // nothing changed: the file is not touched
    if (after.size() > kMaxFileBytes) {
        // Written, the file could no longer be read: every later read and write would fail.
        lastError_ = file_.filename().string() + " would grow past " + std::to_string(kMaxFileBytes) +
                     " bytes: the change was not written";
        return false;
    }
    // A line of the user's kept as it is (one the reader cannot parse) that the change brought to the
    // top, opening with a byte-order mark's bytes: the file would then read as another encoding, and
    // every value in it would be lost. Such a change is not written.
    if (!document.utf16 && document.byteOrderMark.empty() && StartsWithByteOrderMark(after)) {
        lastError_ = file_.filename().string() + " would begin with the bytes of a byte-order mark, and read as "
                     "another encoding: the change was not written";
        return false;
    }
    return WriteFileAtomically(file_, after, &lastError_);
}

bool Settings::SectionExists(std::string_view section) const
{
    Document document;
    if (!Load(document))
        return false;
    const std::string name = NormalizeSection(section);
    if (name.empty())
        return std::filesystem::exists(file_);
    for (const auto& s : document.sections) {
        if (s.hasHeader && IsSameOrBelow(s.name, name))
            return true;
    }
    return false;
}

bool Settings::CreateSection(std::string_view section)
{
    const std::string name = NormalizeSection(section);
    if (!ValidSectionName(name)) {
        lastError_ = "invalid settings section name: " + name;
        return false;
    }
    return Change([&](Document& document) {
        const Document::SectionIndex* existing = document.Find(name);
        if (name.empty() || (existing != nullptr && existing->hasHeader))
            return true;
        if (document.utf16 && !IsValidUtf8(name)) {
            lastError_ = "settings section " + name.substr(0, 64) + " is not UTF-8 text, which the UTF-16 file " +
                         file_.filename().string() + " cannot hold; nothing was written";
            return false;
        }
        std::vector<std::string> texts;
        if (!document.lines.empty())
            texts.push_back("");
        texts.push_back("[" + name + "]");
        document.Insert(document.lines.size(), texts);
        document.Index();
        return true;
    });
}

std::optional<std::string> Settings::ReadString(std::string_view section, std::string_view name,
                                                std::size_t maxBytes) const
{
    Document document;
    if (!Load(document))
        return std::nullopt;
    const std::size_t line = document.ValueLine(section, name);
    if (line == Document::kNoSection) {
        lastError_ = "no value " + std::string(name) + " in settings section " + std::string(section);
        return std::nullopt;
    }
    std::string value = document.Value(line);
    if (value.size() > maxBytes) {
        lastError_ = "settings value " + std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return value;
}

std::string Settings::GetString(std::string_view section, std::string_view name, std::string_view fallback) const
{
    return ReadString(section, name).value_or(std::string(fallback));
}

std::optional<int> Settings::ReadInt(std::string_view section, std::string_view name) const
{
    const std::optional<std::string> text = ReadString(section, name, 64);
    int value = 0;
    if (!text || !ParseInt(*text, value))
        return std::nullopt;
    return value;
}

int Settings::GetInt(std::string_view section, std::string_view name, int fallback) const
{
    return ReadInt(section, name).value_or(fallback);
}

bool Settings::WriteString(std::string_view section, std::string_view name, std::string_view value,
                           MissingSection missing)
{
    const std::string sectionName = NormalizeSection(section);
    if (!ValidSectionName(sectionName)) {
        lastError_ = "invalid settings section name: " + sectionName;
        return false;
    }
    if (name.size() > kMaxNameBytes || value.size() > kMaxValueBytes) {
        lastError_ = "settings value " + std::string(name.substr(0, 64)) + ": name longer than " +
                     std::to_string(kMaxNameBytes) + " bytes or value longer than " + std::to_string(kMaxValueBytes) +
                     " bytes; nothing was written";
        return false;
    }
    return WriteValues(sectionName, {ValueChange{std::string(name), std::string(value)}}, missing);
}

bool Settings::WriteValues(std::string_view section, const std::vector<ValueChange>& changes, MissingSection missing)
{
    return WriteValues(section, [&changes](const CurrentValues&) { return changes; }, missing);
}

std::optional<std::string> Settings::CurrentValues::Read(std::string_view name) const
{
    const std::size_t line = document_.ValueLine(section_, name);
    if (line == Document::kNoSection)
        return std::nullopt;
    return document_.Value(line);
}

bool Settings::CurrentValues::CanHold(std::string_view text) const
{
    return !document_.utf16 || IsValidUtf8(text);
}

bool Settings::WriteValues(std::string_view section, const ChangesFor& changesFor, MissingSection missing)
{
    const std::string sectionName = NormalizeSection(section);
    if (!ValidSectionName(sectionName)) {
        lastError_ = "invalid settings section name: " + sectionName;
        return false;
    }
    return Change([&](Document& document) {
        const std::vector<ValueChange> changes = changesFor(CurrentValues(document, sectionName));
        for (const ValueChange& c : changes) {
            if (c.name.size() > kMaxNameBytes || (c.value && c.value->size() > kMaxValueBytes)) {
                lastError_ = "settings value " + c.name.substr(0, 64) + ": name longer than " +
                             std::to_string(kMaxNameBytes) + " bytes or value longer than " +
                             std::to_string(kMaxValueBytes) + " bytes; nothing was written";
                return false;
            }
            if (c.name.find('\0') != std::string::npos || (c.value && c.value->find('\0') != std::string::npos)) {
                // A file holding a NUL byte is refused as binary data: written, it would take every value with it.
                lastError_ = "settings value " + c.name.substr(0, std::min<std::size_t>(64, c.name.find('\0'))) +
                             " holds a NUL byte, which a settings file cannot hold; nothing was written";
                return false;
            }
        }
        const Document::SectionIndex* existing = document.Find(sectionName);
        if (!sectionName.empty() && (existing == nullptr || !existing->hasHeader) && missing == MissingSection::Fail) {
            lastError_ = "settings section " + sectionName + " does not exist";
            return false;
        }
        // A UTF-16 file holds characters: bytes that are no UTF-8 would be written as U+FFFD and read
        // back as another name (a recent file that does not exist).
        if (document.utf16) {
            for (const ValueChange& c : changes) {
                if (!IsValidUtf8(sectionName) || !IsValidUtf8(c.name) || (c.value && !IsValidUtf8(*c.value))) {
                    lastError_ = "settings value " + c.name.substr(0, 64) + " holds bytes that are not UTF-8, which " +
                                 file_.filename().string() + " (UTF-16) cannot hold; nothing was written";
                    return false;
                }
            }
        }
        for (const ValueChange& c : changes) {
            if (c.value)
                document.SetValue(sectionName, c.name, *c.value);
            else
                document.RemoveValue(sectionName, c.name);
        }
        return true;
    });
}

bool Settings::CanHold(std::string_view text) const
{
    Document document;
    if (!Load(document))
        return false;
    return !document.utf16 || IsValidUtf8(text);
}

bool Settings::WriteInt(std::string_view section, std::string_view name, int value, MissingSection missing)
{
    return WriteString(section, name, std::to_string(value), missing);
}

bool Settings::DeleteValue(std::string_view section, std::string_view name)
{
    const std::string sectionName = NormalizeSection(section);
    return Change([&](Document& document) {
        document.RemoveValue(sectionName, name);
        return true;
    });
}

bool Settings::DeleteSection(std::string_view section)
{
    const std::string name = NormalizeSection(section);
    return Change([&](Document& document) {
        if (name.empty()) {
            document.lines.clear(); // the program's whole key
            document.Index();
            return true;
        }
        // A section's block is its header line and every line up to the next header (a header of
        // its own or of another section, or a "[" line that does not close).
        std::vector<Document::Line> kept;
        kept.reserve(document.lines.size());
        bool removing = false;
        for (Document::Line& line : document.lines) {
            const std::string_view text = document.Text(line);
            if (line.kind == Document::Kind::Header)
                removing = IsSameOrBelow(document.sections[line.section].name, name);
            else if (!text.empty() && text.front() == '[')
                removing = false;
            if (!removing)
                kept.push_back(std::move(line));
        }
        document.lines = std::move(kept);
        document.Index();
        return true;
    });
}

std::vector<std::string> Settings::ValueNames(std::string_view section) const
{
    Document document;
    std::vector<std::string> names;
    if (!Load(document))
        return names;
    if (const Document::SectionIndex* s = document.Find(section)) {
        // Each name once, as first written, in the order of first appearance.
        std::unordered_set<std::string> seen;
        const std::size_t number = document.SectionNumber(s);
        for (const Document::Line& line : document.lines) {
            if (line.kind != Document::Kind::Entry || line.section != number)
                continue;
            std::string name = document.Name(line);
            if (seen.insert(LowerName(name)).second)
                names.push_back(std::move(name));
        }
    }
    return names;
}

std::optional<RegistryLocation> ParseRegistryPath(std::string_view path)
{
    const std::string normalized = NormalizeSection(path);
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= normalized.size() && !normalized.empty()) {
        const std::size_t next = normalized.find('\\', start);
        parts.push_back(normalized.substr(start, next == std::string::npos ? std::string::npos : next - start));
        if (next == std::string::npos)
            break;
        start = next + 1;
    }
    if (parts.size() < 3 || !SameName(parts[0], "Software"))
        return std::nullopt;
    RegistryLocation location{parts[1], parts[2], {}};
    for (std::size_t i = 3; i < parts.size(); ++i) {
        if (!location.section.empty())
            location.section += '\\';
        location.section += parts[i];
    }
    return location;
}

} // namespace platform
