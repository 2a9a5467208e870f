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
#include <string>

#include "platform/core/AtomicFile.h"

namespace platform {

enum class ProtectedFileChoice { Write, SaveAs, Cancel };

// The questions asked, by text id: the file write-protected (its path), the folder the user may not
// write, the folder on a read-only file system and the folder that is not there, removed since the
// document was opened from it (the folder, then the file's name). The default ones offer to save the
// file under another name ("L'enregistrer sous un autre nom ?"); a document saved as several files (a
// problem and its deck) says that its Save As saves them all.
struct ProtectedFileQuestions {
    int writeProtected = 51401;
    int folderNotWritable = 52300;
    int readOnlyFileSystem = 52301;
    int folderMissing = 52303;
};

// Write when the user may replace what is under `path` (nothing there included) and write into its
// folder; else asks, naming the file or the folder and the file, and answers SaveAs for Yes, Cancel for
// No. `links` as the save's writer takes them.
ProtectedFileChoice AskAboutWriteProtectedFile(const std::filesystem::path& path, LinkRule links = LinkRule::Follow,
                                               const ProtectedFileQuestions& questions = {});

// The folder a file under `path` would be written in, when it is not there (removed or moved since the
// document was opened from it); empty when it is there (or cannot be reached, which the writer says).
std::filesystem::path MissingFolder(const std::filesystem::path& path, LinkRule links = LinkRule::Follow);

// A run that writes beside its document, given up after its folder was found missing and the document
// not saved under another name: says so, naming the folder and the document ("Le dossier %s n'existe pas
// (il a pu être supprimé ou déplacé) : %s n'y a pas été enregistré et le calcul n'a pas été lancé.").
std::string MissingFolderRunRefusal(const std::filesystem::path& document, LinkRule links = LinkRule::Follow);

} // namespace platform
