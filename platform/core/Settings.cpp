#include "platform/core/Settings.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/core/AtomicFile.h"
#include "platform/core/NumberText.h"
#include "platform/core/Paths.h"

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
    for (const char c : section) {
        if (c == '\n' || c == '\r' || c == ']')
            return false;
    }
    return true;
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

std::vector<Settings::Section> Parse(std::string_view text)
{
    std::vector<Settings::Section> sections;
    sections.push_back({"", {}}); // values before the first header belong to the program's key
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            const std::size_t close = line.rfind(']');
            if (close != std::string_view::npos && close > 0) {
                const std::string name = NormalizeSection(line.substr(1, close - 1));
                Settings::Section* existing = nullptr;
                for (auto& section : sections) {
                    if (SameName(section.name, name))
                        existing = &section;
                }
                if (existing == nullptr)
                    sections.push_back({name, {}});
                else if (existing != &sections.back()) {
                    // A repeated section header: later values join the first occurrence.
                    Settings::Section moved = std::move(*existing);
                    sections.erase(sections.begin() + (existing - sections.data()));
                    sections.push_back(std::move(moved));
                }
            }
            continue;
        }
        const std::size_t equals = NameEnd(line);
        if (equals == std::string_view::npos)
            continue;
        const std::string name = Unescape(line.substr(0, equals));
        std::string value = Unescape(line.substr(equals + 1));
        auto& entries = sections.back().entries;
        bool replaced = false;
        for (auto& entry : entries) {
            if (SameName(entry.name, name)) {
                entry.value = std::move(value);
                replaced = true;
                break;
            }
        }
        if (!replaced)
            entries.push_back({name, std::move(value)});
    }
    return sections;
}

std::string Serialize(const std::vector<Settings::Section>& sections)
{
    std::string text;
    for (const auto& section : sections) {
        if (section.name.empty() && section.entries.empty())
            continue;
        if (!text.empty())
            text += '\n';
        text += "[" + section.name + "]\n";
        for (const auto& entry : section.entries)
            text += Escape(entry.name, true) + "=" + Escape(entry.value, false) + "\n";
    }
    return text;
}

Settings::Section* FindSection(std::vector<Settings::Section>& sections, std::string_view name)
{
    for (auto& section : sections) {
        if (SameName(section.name, name))
            return &section;
    }
    return nullptr;
}

const Settings::Entry* FindEntry(const std::vector<Settings::Section>& sections, std::string_view section,
                                 std::string_view name)
{
    const std::string normalized = NormalizeSection(section);
    for (const auto& s : sections) {
        if (!SameName(s.name, normalized))
            continue;
        for (const auto& entry : s.entries) {
            if (SameName(entry.name, name))
                return &entry;
        }
    }
    return nullptr;
}

// An exclusive lock on the folder of the settings file while it is read and rewritten.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder)
        : fd_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC))
    {
        if (fd_ >= 0) {
            while (::flock(fd_, LOCK_EX) != 0 && errno == EINTR) {
            }
        }
    }
    ~FolderLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // closing releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

private:
    int fd_;
};

} // namespace

Settings::Settings(std::string_view maker, std::string_view program)
    : file_(ConfigHome() / std::filesystem::path(maker) / (std::string(program) + ".ini"))
{
}

Settings::Settings(std::filesystem::path file) : file_(std::move(file)) {}

bool Settings::Load(std::vector<Section>& sections) const
{
    std::error_code ec;
    if (!std::filesystem::exists(file_, ec)) {
        sections = Parse("");
        return true;
    }
    std::string text;
    if (!ReadFileBytes(file_, text, &lastError_, kMaxFileBytes))
        return false;
    sections = Parse(text);
    return true;
}

bool Settings::Change(const std::function<bool(std::vector<Section>&)>& change)
{
    const std::filesystem::path folder = file_.parent_path().empty() ? std::filesystem::path(".") : file_.parent_path();
    if (!EnsureFolder(folder, &lastError_))
        return false;
    FolderLock lock(folder);
    std::vector<Section> sections;
    if (!Load(sections))
        return false;
    if (!change(sections))
        return false;
    return WriteFileAtomically(file_, Serialize(sections), &lastError_);
}

bool Settings::SectionExists(std::string_view section) const
{
    std::vector<Section> sections;
    if (!Load(sections))
        return false;
    const std::string name = NormalizeSection(section);
    if (name.empty())
        return std::filesystem::exists(file_);
    for (const auto& s : sections) {
        if (SameName(s.name, name) || (s.name.size() > name.size() && s.name[name.size()] == '\\' &&
                                       SameName(std::string_view(s.name).substr(0, name.size()), name)))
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
    return Change([&](std::vector<Section>& sections) {
        if (FindSection(sections, name) == nullptr)
            sections.push_back({name, {}});
        return true;
    });
}

std::optional<std::string> Settings::ReadString(std::string_view section, std::string_view name,
                                                std::size_t maxBytes) const
{
    std::vector<Section> sections;
    if (!Load(sections))
        return std::nullopt;
    const Entry* entry = FindEntry(sections, section, name);
    if (entry == nullptr) {
        lastError_ = "no value " + std::string(name) + " in settings section " + std::string(section);
        return std::nullopt;
    }
    if (entry->value.size() > maxBytes) {
        lastError_ = "settings value " + std::string(name) + " is longer than " + std::to_string(maxBytes) + " bytes";
        return std::nullopt;
    }
    return entry->value;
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
    return Change([&](std::vector<Section>& sections) {
        Section* target = FindSection(sections, sectionName);
        if (target == nullptr) {
            if (missing == MissingSection::Fail) {
                lastError_ = "settings section " + sectionName + " does not exist";
                return false;
            }
            sections.push_back({sectionName, {}});
            target = &sections.back();
        }
        for (auto& entry : target->entries) {
            if (SameName(entry.name, name)) {
                entry.value = std::string(value);
                return true;
            }
        }
        target->entries.push_back({std::string(name), std::string(value)});
        return true;
    });
}

bool Settings::WriteInt(std::string_view section, std::string_view name, int value, MissingSection missing)
{
    return WriteString(section, name, std::to_string(value), missing);
}

bool Settings::DeleteValue(std::string_view section, std::string_view name)
{
    const std::string sectionName = NormalizeSection(section);
    return Change([&](std::vector<Section>& sections) {
        if (Section* target = FindSection(sections, sectionName)) {
            auto& entries = target->entries;
            for (auto it = entries.begin(); it != entries.end(); ++it) {
                if (SameName(it->name, name)) {
                    entries.erase(it);
                    break;
                }
            }
        }
        return true;
    });
}

bool Settings::DeleteSection(std::string_view section)
{
    const std::string name = NormalizeSection(section);
    return Change([&](std::vector<Section>& sections) {
        std::erase_if(sections, [&](const Section& s) {
            return SameName(s.name, name) || name.empty() ||
                   (s.name.size() > name.size() && s.name[name.size()] == '\\' &&
                    SameName(std::string_view(s.name).substr(0, name.size()), name));
        });
        return true;
    });
}

std::vector<std::string> Settings::ValueNames(std::string_view section) const
{
    std::vector<Section> sections;
    std::vector<std::string> names;
    if (!Load(sections))
        return names;
    if (Section* s = FindSection(sections, NormalizeSection(section))) {
        for (const auto& entry : s->entries)
            names.push_back(entry.name);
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
