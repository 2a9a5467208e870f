#pragma once
// A save over a file that the user has write-protected (platform::IsWriteProtected), or into a folder
// the user may not write (platform::FolderWriteRefusal): the file is not written; the save says so and
// offers to save under another name, as editors do. Every program's save of a user's file (a project,
// a deck, a study, an export) asks this before it writes:
//
//   switch (platform::AskAboutWriteProtectedFile(path)) {
//   case platform::ProtectedFileChoice::Write: break;                // not protected: save
//   case platform::ProtectedFileChoice::SaveAs: return SaveAs();     // the user picks another name
//   case platform::ProtectedFileChoice::Cancel: return false;        // nothing written
//   }
//
// The writer itself refuses such a file too (kWriteProtectedError), so that a console program, which
// asks nothing, ends with the reason instead of replacing it.

#include <filesystem>

#include "platform/core/AtomicFile.h"

namespace platform {

enum class ProtectedFileChoice { Write, SaveAs, Cancel };

// Write when the user may replace what is under `path` (nothing there included) and write into its
// folder; else asks, naming the file (text 51401: "… protégé en écriture … L'enregistrer sous un autre
// nom ?") or the folder and the file (52300: a folder the user may not write; 52301: a read-only file
// system; 52303: a folder that is not there, removed since the document was opened from it), and
// answers SaveAs for Yes, Cancel for No. `links` as the save's writer takes them.
ProtectedFileChoice AskAboutWriteProtectedFile(const std::filesystem::path& path, LinkRule links = LinkRule::Follow);

} // namespace platform
