#pragma once
// The system's own text of an error number in the user's language, for messages that quote why
// something failed (a program that cannot start, a file that cannot be read).
//
//   std::string why = platform::SystemErrorText(ENOENT, "fr");   // "Aucun fichier ou dossier de ce type"
//   if (why.empty()) why = our own text of the cause;

#include <string>

namespace platform {

// The text of `errorNumber` in `language` ("fr", "en", "es", "de"), as the C library gives it in
// that language; empty when the system has no text in that language (its locale or its message
// catalogue is not installed) or the number is not an error it knows.
std::string SystemErrorText(int errorNumber, const std::string& language);

} // namespace platform
