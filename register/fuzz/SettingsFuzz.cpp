// Any bytes as a program's settings file, read and written through the settings library and through
// Dudivoze's C functions over it (as Brisquet keeps its last folder). Whatever the file holds:
//  - reading it never faults or hangs;
//  - a file the library refuses is never rewritten: every write fails and the file keeps its bytes;
//  - in a file it reads, a value written reads back as written (the library's and Dudivoze's reads
//    alike) and every other value reads as before; a write refused leaves the file's bytes.
// The place and the value written come from the file itself: a section it names, a name it holds or
// the raw text of one of its lines as a name, another line's raw text as the value (blanks, escapes,
// brackets, '=', 8-bit bytes), then the whole input as one value, then a line's bytes changed.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"
#include "fuzz/FuzzFolders.h"
#include "platform/core/Settings.h"
#include "register/Dudivoze.h"

namespace {

namespace fs = std::filesystem;

using fuzz::Check;

char Lower(char c)
{
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// A section or value name as the library compares it: ASCII case aside, and for a section without
// empty components of its backslash path.
std::string Key(const std::string& text, bool section)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (section && text[i] == '\\' && (out.empty() || out.back() == '\\' || i + 1 == text.size()))
            continue;
        out += Lower(text[i]);
    }
    while (section && !out.empty() && out.back() == '\\')
        out.pop_back();
    return out;
}

// The file's raw lines (split at LF and CR) and the sections its "[...]" lines name.
void RawLines(const std::string& bytes, std::vector<std::string>& lines, std::vector<std::string>& sections)
{
    std::size_t start = 0;
    while (start <= bytes.size() && lines.size() < 4096) {
        const std::size_t end = bytes.find_first_of("\r\n", start);
        lines.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos)
            break;
        start = end + 1;
    }
    sections.push_back("");
    for (const std::string& line : lines) {
        const std::size_t close = line.rfind(']');
        if (!line.empty() && line[0] == '[' && close != std::string::npos && close > 0 && sections.size() < 64)
            sections.push_back(line.substr(1, close - 1));
    }
    sections.push_back("Fuzz\\Neuve");
}

struct Value {
    std::string section;
    std::string name;
    std::string value;
};

// Every value the library reads in the sections, through its own reads.
std::vector<Value> ReadAll(const platform::Settings& settings, const std::vector<std::string>& sections)
{
    std::vector<Value> values;
    for (const std::string& section : sections) {
        (void)settings.SectionExists(section);
        for (const std::string& name : settings.ValueNames(section)) {
            if (values.size() >= 256)
                return values;
            const std::optional<std::string> value = settings.ReadString(section, name, SIZE_MAX);
            Check(value.has_value(), "a name the library lists reads as a value");
            (void)settings.ReadInt(section, name);
            values.push_back({section, name, *value});
        }
    }
    return values;
}

std::string RegistryKey(const std::string& section)
{
    return section.empty() ? "Software\\ORVA\\Fuzz" : "Software\\ORVA\\Fuzz\\" + section;
}

// Dudivoze's read of a value, in a buffer of exactly `size` bytes (an overrun shows under the
// address sanitizer), against the library's: the value when it and its terminator fit both
// Dudivoze's read buffer and the caller's, cut at an embedded zero; else false and the buffer as it was.
void CheckDudivozeRead(const platform::Settings& settings, const std::string& section, const std::string& name,
                       std::size_t size)
{
    if (name.find('\0') != std::string::npos || section.find('\0') != std::string::npos)
        return;
    const std::optional<std::string> value = settings.ReadString(section, name, BDR_TAILLE_LECTURE - 1);
    std::vector<char> buffer(size, '?');
    const bool read = BDR_lireChaine(BDR_HKEY_CURRENT_USER, RegistryKey(section).c_str(), name.c_str(),
                                     buffer.data(), buffer.size());
    const std::string expected = value ? std::string(value->c_str()) : std::string();
    if (value && expected.size() + 1 <= size) {
        Check(read && std::string(buffer.data()) == expected, "Dudivoze reads the value the library reads");
    } else {
        Check(!read, "Dudivoze refuses a value too long for its buffers");
        for (const char c : buffer)
            Check(c == '?', "a refused read leaves the caller's buffer");
    }
}

// The place and value of a write, bytes other than printable ASCII in hexadecimal, for the message
// of a failed property.
std::string Describe(const Value& write)
{
    std::string out;
    for (const std::string* text : {&write.section, &write.name, &write.value}) {
        out += out.empty() ? "[" : "] [";
        for (const char c : *text) {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", static_cast<unsigned char>(c));
            out += c >= 0x20 && c < 0x7F && c != '\\' ? std::string(1, c) : std::string(hex);
        }
    }
    return out + "]";
}

// A write through the library: on success the value reads back and every other value reads as
// before; on failure the file keeps its bytes.
void WriteAndReadBack(platform::Settings& settings, const std::vector<std::string>& sections, const Value& write)
{
    const std::vector<Value> before = ReadAll(settings, sections);
    const std::string bytes = fuzz::FileBytes(settings.File());
    if (!settings.WriteString(write.section, write.name, write.value)) {
        Check(fuzz::FileBytes(settings.File()) == bytes, "a refused write leaves the file's bytes");
        return;
    }
    const std::optional<std::string> back = settings.ReadString(write.section, write.name, SIZE_MAX);
    if (!back || *back != write.value)
        std::fprintf(stderr, "settings fuzz: wrote %s\n", Describe(write).c_str());
    Check(back && *back == write.value, "a value written reads back");
    for (const Value& other : before) {
        if (Key(other.section, true) == Key(write.section, true) && Key(other.name, false) == Key(write.name, false))
            continue;
        const std::optional<std::string> now = settings.ReadString(other.section, other.name, SIZE_MAX);
        Check(now && *now == other.value, "a write leaves the other values");
    }
}


} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // One configuration folder for every input (the library keeps nothing of a file it has written).
    static fuzz::WorkFolder folder("settings");
    if (!folder.Ready())
        return 0;
    const std::string input(reinterpret_cast<const char*>(data), size);
    const fuzz::ScopedEnv home("XDG_CONFIG_HOME", folder.Root().string());
    const fs::path file = folder.Root() / "ORVA" / "Fuzz.ini";
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << input;

    platform::Settings settings(file);
    std::vector<std::string> lines;
    std::vector<std::string> sections;
    RawLines(input, lines, sections);

    // Reads, whatever the file holds.
    const std::vector<Value> values = ReadAll(settings, sections);
    for (std::size_t k = 0; k < values.size() && k < 16; ++k) {
        CheckDudivozeRead(settings, values[k].section, values[k].name, BDR_TAILLE_LECTURE);
        CheckDudivozeRead(settings, values[k].section, values[k].name, 1 + values[k].value.size() % 16);
    }

    // The choice of place and value: from the bytes, so that the fuzzer steers it.
    std::uint32_t hash = 2166136261u;
    for (const char c : input)
        hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    Value write;
    write.section = sections[hash % sections.size()];
    const std::vector<std::string> names = settings.ValueNames(write.section);
    write.name = (hash >> 8) % 2 == 0 && !names.empty() ? names[(hash >> 9) % names.size()]
                                                        : lines[(hash >> 9) % lines.size()];
    write.value = lines[(hash >> 20) % lines.size()];
    if (write.name.size() > platform::Settings::kMaxNameBytes)
        write.name.resize(platform::Settings::kMaxNameBytes);

    if (!settings.CanRead()) {
        // Refused: no write of any kind goes over it, by the library or by Dudivoze.
        Check(!settings.WriteString(write.section, write.name, write.value), "no write over a refused file");
        Check(!settings.CreateSection(write.section), "no section created in a refused file");
        Check(!settings.DeleteValue(write.section, write.name), "no value deleted from a refused file");
        Check(!settings.DeleteSection(write.section), "no section deleted from a refused file");
        Check(!BDR_creerCle(BDR_HKEY_CURRENT_USER, RegistryKey("Fuzz").c_str()), "Dudivoze creates no key in a refused file");
        Check(!BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, RegistryKey("").c_str(), "Valeur", "texte"), "Dudivoze writes nothing in a refused file");
        Check(fuzz::FileBytes(file) == input, "a refused file keeps its bytes");
        return 0;
    }

    WriteAndReadBack(settings, sections, write);
    WriteAndReadBack(settings, sections, {"Fuzz\\Tout", "Tout", input});
    // A line's bytes each changed by a pattern the input chooses: any byte, NUL and bytes that are not
    // UTF-8 included, whatever the file's encoding.
    std::string changed = lines[(hash >> 4) % lines.size()];
    for (char& c : changed)
        c = static_cast<char>(c ^ static_cast<char>(hash >> 24));
    WriteAndReadBack(settings, sections, {write.section, "Autre", changed});

    // Dudivoze over the file as it now is: a key created is there, a value written in it reads back.
    const std::string key = write.section;
    if (key.find('\0') == std::string::npos && write.name.find('\0') == std::string::npos &&
        write.value.find('\0') == std::string::npos && BDR_creerCle(BDR_HKEY_CURRENT_USER, RegistryKey(key).c_str())) {
        if (BDR_ecrireChaine(BDR_HKEY_CURRENT_USER, RegistryKey(key).c_str(), write.name.c_str(), write.value.c_str())) {
            const std::optional<std::string> back = settings.ReadString(key, write.name, SIZE_MAX);
            Check(back && *back == write.value, "a value Dudivoze wrote reads back");
        }
        CheckDudivozeRead(settings, key, write.name, BDR_TAILLE_LECTURE);
    }
    return 0;
}
