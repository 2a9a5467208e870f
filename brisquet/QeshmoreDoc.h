#pragma once
// Brisquet's document without its window: New, Open and Save of the card deck held in the
// process-wide tables, the modified flag, the four recent files, and the folder of the last
// Open dialog kept in the registry through the Dudivoze library ("Software\ORVA\Brisquet\Settings",
// value "LastPath").
//
// An Open that cannot read the deck leaves the document as it was (the deck is read into a
// scratch copy first); a deck read in full is validated and its first fault shown, the data kept
// as read. Save validates, warns when a fault was found, and writes all the same.
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "brisquet/ProblemTables.h"
#include "brisquet/RunCommand.h"
#include "platform/core/InputFiles.h"

namespace brisquet {

class QeshmoreDoc : public RunDocument {
public:
    explicit QeshmoreDoc(DeckTables& tables = ProblemTables());

    DeckTables& Tables() { return tables_; }

    // An empty document with one empty step, without a name.
    void OnNewDocument();
    // False, with its message shown, when the deck cannot be read; the document is then unchanged.
    bool OpenDocument(const std::filesystem::path& path);
    // Validation (its fault and the warning shown), then the write; false, with its message
    // shown, when the file cannot be written (the previous file then stays whole).
    bool SaveDocument(const std::filesystem::path& path);

    const std::filesystem::path& PathName() const { return path_; }
    // "Sans titre" for a document never saved, else the file's name.
    std::string Title() const;
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // The four most recent documents, the latest first (the program's settings).
    std::vector<std::string> RecentFiles() const;

    // The folder of the last document chosen in the Open dialog, ending with its separator.
    const std::string& LastFolder() const { return lastFolder_; }
    // Read from the registry at start-up (kept empty when absent); a settings file that is there but
    // cannot be read is named in a warning.
    void ReadLastFolder();
    // The chosen file's folder (an empty path when the dialog was cancelled) becomes the last
    // folder; the last folder is then written to the registry, its key created when missing.
    void RememberOpenFolder(const std::filesystem::path& chosen);

    // RunDocument: the run saves the document as shown (validated already, no warning) when its file
    // does not read as it (changes not saved, a file changed on disk since it was read, or gone); a
    // document that its file reads as is run from that file, which is not written (a write-protected
    // one included).
    std::filesystem::path DeckPath() const override { return path_; }
    bool SaveForRun(std::string* error) override;
    // True when a run must write the deck before the engine reads it: the document's file cannot be
    // read, or calcul-qesh would read another deck from it than the document holds (its values, or
    // the lines after its end card).
    bool RunMustSave() const;
    // True when another program changed the document's file since Brisquet read or wrote it, so that
    // it no longer holds the deck the window shows: writing the window's deck there would lose what
    // the other program wrote (the user is asked first). A file removed or unreadable holds nothing
    // to lose.
    bool ChangedOnDisk() const;

private:
    void AddRecent(const std::filesystem::path& path);

    DeckTables& tables_;
    std::filesystem::path path_;
    // The file's bytes as Brisquet last read or wrote them; none for a document never saved.
    std::optional<std::string> onDisk_;
    // The deck, which no write of the program's settings may go into.
    platform::OpenDocumentFiles openFiles_;
    bool modified_ = false;
    std::string lastFolder_;
};

extern const char* const kSavedDespiteErrors;

}  // namespace brisquet
