#pragma once
// File names between the system and Qt. The system's names are bytes; Qt's are text, made from the
// bytes through the platform's file-name encoding (QFile::encodeName/decodeName). A name whose
// bytes are not valid in that encoding (a name made in another locale) does not come back whole
// from Qt's text: such a name is kept as the system's bytes from where it enters (the command line,
// a document's own path) to where it is written, and Qt is given it only to show it.
//
//   const std::filesystem::path chosen = platform::PathFromQt(dialog.selectedFiles().value(0));
//   label->setText(platform::QtFromPath(path));
//   const std::filesystem::path typed = platform::PathFromQt(field->text(), proposed);   // proposed unless changed
//   const std::vector<std::filesystem::path> files = platform::ArgumentPaths(argc, argv);

#include <QString>

#include <filesystem>
#include <vector>

namespace platform {

// The system's name of a file that Qt names (typed in a field, chosen in a dialog).
std::filesystem::path PathFromQt(const QString& name);

// Qt's text of a system file name, to show it or to give it to a Qt dialog.
QString QtFromPath(const std::filesystem::path& path);

// The system's name of a text that Qt shows for `known` (a name a field or a dialog was given):
// `known` itself while the text is still the one QtFromPath made of it, whose bytes the text may
// not hold; any other text (typed, chosen) through PathFromQt.
std::filesystem::path PathFromQt(const QString& name, const std::filesystem::path& known);

// True when Qt can show `folder` (its text names it again): false for a folder whose name has bytes
// that are not valid in the file-name encoding, which Qt's dialogs cannot enter.
bool QtCanShowFolder(const std::filesystem::path& folder);

// The file a save or print dialog gave back as `chosen`, for a proposal `proposed` (the document's
// folder and name). The proposal itself when accepted as it is. When Qt could not show the proposal's
// folder (QtCanShowFolder) and `chosen` lies in the folder the dialog showed instead (`shownFolder`, or
// no folder at all), the user did not change the folder: the name typed, in the proposal's folder (the
// proposal's own bytes when the name is the one proposed). Any other choice as Qt names it.
std::filesystem::path ChosenPathFromQt(const QString& chosen, const std::filesystem::path& proposed,
                                       const QString& shownFolder = QString());

// The program's arguments after its name, as the system's bytes (argv after the application object
// took its own options out): QApplication::arguments() replaces every byte that is not valid in the
// file-name encoding.
std::vector<std::filesystem::path> ArgumentPaths(int argc, char** argv);

} // namespace platform
