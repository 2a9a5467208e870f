#pragma once
// The files a program keeps or reads for itself besides its documents: its settings (the INI file of
// platform::Settings, a unit, options or page-setup file), the user's logo. One that is missing says
// nothing (the usual state before its first write). One that is there but is not a readable regular
// file (a folder, a FIFO, a device, no read permission, far too large) is passed over, the program
// going on with what it takes without it, and is named in a warning (text 45300 of the program's
// text lookup), once a session for a file.
//
//   std::string bytes;
//   if (platform::ReadOwnFile(path, bytes, 4096) == platform::SettingsFileState::Read) ...
//   platform::CheckOwnFile(platform::Settings("ORVA", "Lumarel").File(), platform::Settings::kMaxFileBytes);

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/ReadFile.h"
#include "platform/core/Settings.h"
#include "platform/core/UserMessages.h"

namespace platform {

// "The file %s is not a readable regular file (...): it is ignored."
constexpr int kSkippedOwnFileText = 45300;

// The warning for a file that is there but cannot be read.
UserMessage SkippedOwnFileMessage(const std::filesystem::path& path);

// Shows that warning, unless it named that file already in this session.
void ReportSkippedOwnFile(const std::filesystem::path& path);

// Shows a program's own warning for such a file (a file that is there and readable but whose content
// the program cannot use), under the same once-a-session rule (once for a file and a text id).
void ReportSkippedOwnFile(const std::filesystem::path& path, const UserMessage& warning);

// ReadSettingsFile; a file that is there but is skipped is reported by ReportSkippedOwnFile.
SettingsFileState ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes);

// What ReadSettingsFile would find, without reading the content nor saying anything.
SettingsFileState ProbeSettingsFile(const std::filesystem::path& path, std::size_t maxBytes);

// The same check for a file that another reader takes (the settings library, the picture loader):
// its state only, reported as ReadOwnFile does.
SettingsFileState CheckOwnFile(const std::filesystem::path& path, std::size_t maxBytes);

// "The settings file %s is damaged (...): it is ignored."
constexpr int kDamagedSettingsFileText = 45823;

// A program's settings file (platform::Settings): checked as CheckOwnFile checks it, then read by the
// settings library; a file it refuses (NUL bytes, damaged UTF-16) is said once a session too (text
// 45823), and is Skipped: the program goes on without it, and the library never writes over it.
// A settings file that is a document the program has open (a link to the open project) is said to be
// so, once (RefuseSettingsWriteOverOpenDocument), and nothing else: its text is the document's, not damage.
SettingsFileState CheckSettingsFile(const Settings& settings);

// "The settings file %s is the file %s, which the program has open: the settings are not written into it."
constexpr int kSettingsOverOpenDocumentText = 46802;

// True, after that warning (once a session for a file), when a write of the program's own settings
// into `file` would go over one of the documents the program has open (platform::OpenDocumentFiles):
// the same file by device and inode (a settings file that is a link to the open study), or by path.
// The write is then skipped; the program goes on.
bool RefuseSettingsWriteOverOpenDocument(const std::filesystem::path& file);

// "The file %s is ignored: %s." with what was found instead of text (the texts below).
constexpr int kDamagedOwnFileText = 46804;
constexpr int kEmptyFileText = 46810;     // "it is empty"
constexpr int kUtf16FileText = 46811;     // "it is written in UTF-16"
constexpr int kNulBytesFileText = 46812;  // "it holds NUL bytes"
constexpr int kCrAloneFileText = 46818;   // "its lines end in CR alone (...)", also the reason of a refused document

// "This file is not opened: %s." with the reason (kCrAloneFileText), under the file's name.
constexpr int kDocumentNotOpenedText = 46819;

// What a program says, under the file's name, of a document it does not open because its lines end in
// CR alone (platform::LinesEndInCrAlone): "This file is not opened: its lines end in CR alone (...)".
std::string CrAloneDocumentMessage();

// What keeps the bytes of a small 8-bit text file of the program's own (an options file, a
// configuration or language choice) from being its text: one of the three texts above, or 0 when
// they are text.
int TextFileDamage(std::string_view bytes);

// The warning for such a file, naming it and what was found (`damageText`, one of the three texts
// above), once a session for a file.
void ReportDamagedOwnFile(const std::filesystem::path& path, int damageText);

// Whether an 8-bit text file of the program's own may be written now: when it is missing, empty or
// holds its text. A file that could not be read (no readable regular file, UTF-16, NUL bytes: said when
// it was read) is the user's and is never written over, nor is a document the program has open (which
// RefuseSettingsWriteOverOpenDocument says).
bool MayRewriteOwnTextFile(const std::filesystem::path& path, std::size_t maxBytes);

// ReadOwnFile for an 8-bit text file of the program's own: a file that is empty, UTF-16 or holds NUL
// bytes is Skipped too, and said once with what was found, as a folder under its name is.
// A document the program has open under its name is Skipped, said as RefuseSettingsWriteOverOpenDocument
// says it.
SettingsFileState ReadOwnTextFile(const std::filesystem::path& path, std::string& bytes, std::size_t maxBytes);

} // namespace platform
