#pragma once
// The system's own text of an error number in the user's language, for messages that quote why
// something failed (a program that cannot start, a file that cannot be read).
//
//   std::string why = platform::SystemErrorText(ENOENT, "fr");   // "Aucun fichier ou dossier de ce type"
//   if (why.empty()) why = our own text of the cause;

#include <string>

namespace platform {

// Refusals of the platform's own, given where a system error number goes (they are negative, so no
// system number takes them): a message quotes their reason as it quotes the system's.
// A write refused because its name is a symbolic link lying in a folder that is not the user's (one
// that another user may have planted there).
constexpr int kLinkInForeignFolderError = -2;
// A write refused because its name names no file (empty, or a folder's name ending with '/').
constexpr int kNotAFileNameError = -3;
// A write of the program's own settings refused because the file is a document the program has
// open (platform::OpenDocumentFiles).
constexpr int kOpenDocumentError = -4;
// A print whose document did not come out whole (the printer's file ends before its end).
constexpr int kIncompletePrintError = -5;
// A write or a removal refused because the name is not a regular file: a FIFO, a device, a socket
// or a folder is never deleted nor replaced by a file (a reader waiting on the FIFO would get
// nothing, a device such as /dev/null would be destroyed).
constexpr int kNotARegularFileError = -6;
// A write refused because a symbolic link was put under the file's name while it was being written:
// whoever put it there meant it (a link to the project, to another output), and it stays.
constexpr int kLateLinkError = -7;
// A write refused because the file under the name is write-protected: the user may not write it, or
// nobody may (no write permission at all, which the system lets root override). A save replaces a
// file by renaming a new one over it, which its permissions do not stop: the user's protection is
// kept by refusing.
constexpr int kWriteProtectedError = -8;
// Their reasons: texts of the program's text lookup (platform::LookUpMessageText).
constexpr int kLinkInForeignFolderText = 46800;
constexpr int kNotAFileNameText = 46801;
constexpr int kOpenDocumentText = 46805;
constexpr int kIncompletePrintText = 46817;
constexpr int kNotARegularFileText = 48200;
constexpr int kLateLinkText = 48201;
constexpr int kWriteProtectedText = 51400;

// The text of `errorNumber` in `language` ("fr", "en", "es", "de"), as the C library gives it in
// that language; empty when the system has no text in that language (its locale or its message
// catalogue is not installed) or the number is not an error it knows. The platform's own refusals
// above give their text from the program's text lookup, which speaks the interface language.
std::string SystemErrorText(int errorNumber, const std::string& language);

// Why the system refused a file or a program, as a message quotes it ("Impossible d'écrire le fichier
// x : <reason>."): SystemErrorText in `language`; else the program's own words for the common causes
// (texts 53000-53008: a file that is not there, a permission refused, a full disk, a read-only file
// system, a folder, a file too large, no program, and 0 for a path that is no readable regular
// file; 52320-52321: too many open files, no lock to be had), else "erreur du système n° %d" (text 42453). A program that keeps no text table (a console
// engine, whose lookup answers "#Error ID") gets the same words in French, the language of its
// messages.
//
//   ShowError("Impossible d'ouvrir " + path + " : " + platform::SystemReason(errno, "fr") + ".");
std::string SystemReason(int errorNumber, const std::string& language);

} // namespace platform
