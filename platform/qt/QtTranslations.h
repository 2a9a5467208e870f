#pragma once
// Qt's own texts (the print, page setup and file dialogs, the standard buttons Yes, No, Cancel, OK)
// in the interface language, from the translations that Qt ships (Debian: qt6-translations-l10n).
//
//   platform::UseQtTranslations("fr");   // again with another code when the language changes

#include <string>

namespace platform {

// Loads Qt's translations of `language` (a two-letter code: "fr", "en", "es", "de") into the
// application, in place of the ones loaded before. English is Qt's own language: nothing to load.
// False when the translations of that language are not installed (Qt's texts then stay English).
bool UseQtTranslations(const std::string& language);

} // namespace platform
