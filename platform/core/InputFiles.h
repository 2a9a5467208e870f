#pragma once
// The files a program reads or keeps open, and the rule that none of its outputs is one of them.
//
// A PDF, a picture, a table or an engine listing written over the open document, a deck the
// engine reads, a settings or language file or a picture the pages show destroys it, and the
// file dialog's "replace?" question does not protect it: whoever answers "replace the PDF?"
// believes the file is a PDF. Every print and export road asks before it writes anything:
//
//   platform::InputFiles inputs(documentPath);   // the open document (empty: none)
//   inputs.Add(settings.File()).Add(logo);
//   if (const std::optional<platform::InputClash> clash = inputs.ClashWith(output))
//       ... refused: "is the document itself" when clash->isDocument, else name clash->input
//
// An output is an input when both name one file: the same device and inode once links are
// followed (another spelling, a symbolic link, a hard link), or the same path once made absolute
// (an input that is not on disk yet, such as a deck about to be saved).

#include <filesystem>
#include <optional>
#include <vector>

namespace platform {

struct InputClash {
    std::filesystem::path input; // the file the program reads, as the program names it
    bool isDocument = false;     // that file is the open document itself
    bool sameName = false;       // the program names it as the output is named (a message says it once)
};

class InputFiles {
public:
    InputFiles() = default;
    explicit InputFiles(std::filesystem::path document);

    // Adds files the program reads; empty paths are left out.
    InputFiles& Add(std::filesystem::path file);
    InputFiles& Add(const std::vector<std::filesystem::path>& files);

    const std::filesystem::path& Document() const { return document_; }
    // Every file, the document first when there is one.
    const std::vector<std::filesystem::path>& Files() const { return files_; }

    // The input `output` would be written over; nullopt for an empty output or none.
    std::optional<InputClash> ClashWith(const std::filesystem::path& output) const;

private:
    std::filesystem::path document_;
    std::vector<std::filesystem::path> files_;
};

// The rule of InputFiles for two paths: one file on disk, or one path once made absolute.
bool IsSameFileOrPath(const std::filesystem::path& a, const std::filesystem::path& b);

// The files the program has open as its documents (the project, the study, the deck and the files
// that go with it), known process-wide so that no write of the program's own settings goes over one
// of them: a settings file that is a link to the open study would take the recent list into it. A
// document keeps an OpenDocumentFiles and sets in it the files it has open, for as long as it has
// them.
//
//   platform::OpenDocumentFiles open_;          // a member of the document
//   open_.Set({path});                          // after an open or a save as
//   if (const auto input = platform::OpenDocumentFileAt(settingsFile)) ... not written
class OpenDocumentFiles {
public:
    OpenDocumentFiles();
    ~OpenDocumentFiles();
    OpenDocumentFiles(const OpenDocumentFiles&) = delete;
    OpenDocumentFiles& operator=(const OpenDocumentFiles&) = delete;

    // The files open now (empty paths are left out; none: nothing open).
    void Set(std::vector<std::filesystem::path> files);
};

// The open document file that `file` is (IsSameFileOrPath), or nullopt.
std::optional<std::filesystem::path> OpenDocumentFileAt(const std::filesystem::path& file);

} // namespace platform
