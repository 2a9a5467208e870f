#pragma once
// Per-user settings of a program: our stand-in for the registry branch
// HKEY_CURRENT_USER\Software\<maker>\<program>.
//
// Each program has one INI file, <ConfigHome()>/<maker>/<program>.ini (for example
// ~/.config/ORVA/Brisquet.ini). A registry key below the program's key is a section named by
// its path ("Settings", "Recent File List", "Workspace\Bars"); the program's key itself is the
// section "". Values are strings; integers are stored as their decimal text. Names of
// sections and values compare without regard to ASCII case, as registry names do.
//
//   platform::Settings settings("ORVA", "Brisquet");
//   settings.WriteString("Settings", "LastPath", "/home/me/decks");
//   std::string last = settings.GetString("Settings", "LastPath");
//
// Every write reads the file afresh, changes it and saves it atomically (temporary file and
// rename) under a lock on the maker's folder, so two programs of the suite that write at the
// same time lose nothing and a failed save leaves the previous file. The lock is waited for
// at most LockTimeout() (another program may hang holding it); then the write fails and says
// so (once a session), and later writes of the session to that folder do not wait for it again:
// each is made at once if the lock is free, else left. A write never goes into a document the
// program has open (platform::OpenDocumentFiles: a settings file that is a link to the open study):
// it is skipped, and said once. A write changes only the lines it must: every other line of the file (comments, lines
// the reader cannot parse, blank lines, its line ends) stays byte for byte. Reads read the
// file as it is now, in one pass. Reads are bounded: a value longer than the caller's limit is
// not returned (the registry's fixed read buffers), and a settings file larger than 4 MiB is
// taken as damaged and not read. Writes keep within what reads accept: a section or value name
// longer than kMaxNameBytes, a value longer than kMaxValueBytes, or a change that would take the
// file past kMaxFileBytes is refused (false, with LastError()) and the file stays as it was.
//
// The file format: "[section]" lines, "name=value" lines, and lines starting with ';' or '#'
// as comments. Blanks around a name and around a value are not part of them (a hand-edited
// "LastPath = /x" is LastPath, "/x"). In names and values a backslash escapes: "\n", "\r", "\t"
// are line feed, carriage return and tab, a backslash before any other character stands for that
// character ("\\", "\=", "\ " for a blank that begins or ends a name or a value). Lines end with LF, CR LF or CR alone (new lines take the file's own). A
// "[section" line without its bracket opens no section: the lines under it, up to the next
// header, belong to none and are kept as they are. The file is 8-bit or UTF-8 text, or UTF-16
// little-endian with a byte-order mark (read, and written back so: a name or value whose bytes are
// not UTF-8, such as a file name made in another locale, cannot be written into it as it is, and is
// refused); any other file holding NUL bytes is refused with a message, and never rewritten.

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Settings {
public:
    static constexpr std::size_t kMaxNameBytes = 1024;       // a section's path, a value's name
    static constexpr std::size_t kMaxValueBytes = 64 * 1024;   // a value, as stored (before escaping)
    static constexpr std::size_t kMaxFileBytes = 4 * 1024 * 1024;

    enum class MissingSection {
        Create, // a write creates the section (MFC's profile functions)
        Fail,   // a write into a section that does not exist fails (opening a registry key)
    };

    // The settings of `program` by `maker`, in the user's configuration folder.
    Settings(std::string_view maker, std::string_view program);
    // The settings kept in a given file (tests, or a program with its own file).
    explicit Settings(std::filesystem::path file);

    const std::filesystem::path& File() const { return file_; }

    // True when the section, or a section below it, exists.
    bool SectionExists(std::string_view section) const;
    // Creates an empty section; true when it exists afterwards.
    bool CreateSection(std::string_view section);

    // The value, or nullopt when the section or the value does not exist or the value is
    // longer than `maxBytes`.
    std::optional<std::string> ReadString(std::string_view section, std::string_view name,
                                          std::size_t maxBytes = kMaxValueBytes) const;
    std::string GetString(std::string_view section, std::string_view name, std::string_view fallback = {}) const;
    // The value read as a decimal integer; nullopt (or `fallback`) when missing or not an int.
    std::optional<int> ReadInt(std::string_view section, std::string_view name) const;
    int GetInt(std::string_view section, std::string_view name, int fallback) const;

    bool WriteString(std::string_view section, std::string_view name, std::string_view value,
                     MissingSection missing = MissingSection::Create);

    // Several values of a section in one write: all are written, or none (a list such as the recent
    // files is never left half old, half new). A value nullopt is deleted.
    struct ValueChange {
        std::string name;
        std::optional<std::string> value;
    };
    bool WriteValues(std::string_view section, const std::vector<ValueChange>& changes,
                     MissingSection missing = MissingSection::Create);

    // The section's values as the file holds them at the moment of a write, under its lock.
    class CurrentValues;
    // WriteValues with changes made from the file as it is under the write's lock: a list that two
    // programs (two windows of one program) change at once keeps what the other wrote in between.
    using ChangesFor = std::function<std::vector<ValueChange>(const CurrentValues&)>;
    bool WriteValues(std::string_view section, const ChangesFor& changesFor,
                     MissingSection missing = MissingSection::Create);

    // True when `text` can be written into the file as it is now: false for bytes that are not UTF-8
    // when the file is UTF-16 (they would come back as other characters).
    bool CanHold(std::string_view text) const;
    bool WriteInt(std::string_view section, std::string_view name, int value,
                  MissingSection missing = MissingSection::Create);

    // True when the value no longer exists (also when it never did).
    bool DeleteValue(std::string_view section, std::string_view name);
    // Removes a section and the sections below it.
    bool DeleteSection(std::string_view section);

    // Names of the values of a section, in file order.
    std::vector<std::string> ValueNames(std::string_view section) const;

    // True when the file can be read as settings (or there is none yet); false, with LastError(),
    // for a file the settings library refuses (not a readable regular file, too large, NUL bytes,
    // damaged UTF-16): its values read as missing and no write goes over it.
    bool CanRead() const;

    // Why the last failing call failed.
    const std::string& LastError() const { return lastError_; }

    // How long a write waits for the folder lock that another program holds (the first time in a
    // session: see above).
    static constexpr std::chrono::milliseconds kDefaultLockTimeout{10000};
    void SetLockTimeout(std::chrono::milliseconds timeout) { lockTimeout_ = timeout; }
    std::chrono::milliseconds LockTimeout() const { return lockTimeout_; }
    // The wait of every Settings made from now on in this process (tests: a held lock need not cost
    // kDefaultLockTimeout).
    static void SetDefaultLockTimeout(std::chrono::milliseconds timeout);

private:
    struct Document;
    bool Load(Document& document) const;
    bool Change(const std::function<bool(Document&)>& change);

    std::filesystem::path file_;
    std::chrono::milliseconds lockTimeout_;
    mutable std::string lastError_;
};

class Settings::CurrentValues {
public:
    // The value of `name` in the section, nullopt when there is none.
    std::optional<std::string> Read(std::string_view name) const;
    // Settings::CanHold for the file as it is now.
    bool CanHold(std::string_view text) const;

private:
    friend class Settings;
    CurrentValues(const Document& document, std::string_view section) : document_(document), section_(section) {}
    const Document& document_;
    std::string_view section_;
};

// Splits a registry path below HKEY_CURRENT_USER such as "Software\ORVA\Brisquet\Settings"
// into maker, program and section ("Settings"); the section is "" for the program's own key.
// nullopt when the path does not start with Software\<maker>\<program>.
struct RegistryLocation {
    std::string maker;
    std::string program;
    std::string section;
};
std::optional<RegistryLocation> ParseRegistryPath(std::string_view path);

} // namespace platform
