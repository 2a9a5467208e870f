#pragma once
// The document of the program: the object that stands for the open project.
//
// It holds none of the project's data (the records are the current project, reached through the g_
// names); it resets them, reads them from and writes them to the project file, keeps the print
// settings of the options file, keeps the files a calculation wrote beside the project, and has the
// project saved before a calculation. It has no window: the application shell drives it and answers
// its few questions through DocumentShell; messages go through the platform's user messages.
//
//   CTarvaneDoc document;              // g_document points at it
//   document.SetShell(&mainFrame);
//   document.OnNewDocument();          // or OnOpenDocument(path)
//   ... dialogs edit the project, then call g_document->SetModifiedFlag();
//   document.DoSave(false);            // File > Save (Save As when the project has no path)
//   document.DoSave(true);             // File > Save As

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/InputFiles.h"
#include "platform/core/RegularFile.h"
#include "tarvane/document/GeneratedFiles.h"
#include "tarvane/document/OptionsFile.h"

class DocumentShell;

class CTarvaneDoc {
public:
    CTarvaneDoc();
    ~CTarvaneDoc();
    CTarvaneDoc(const CTarvaneDoc&) = delete;
    CTarvaneDoc& operator=(const CTarvaneDoc&) = delete;

    void SetShell(DocumentShell* shell) { shell_ = shell; }

    // The file of the project (empty while it has never been saved) and the title shown for it (its
    // file name, "Sans titre" in French while it has none).
    const std::filesystem::path& GetPathName() const { return path_; }
    std::string GetTitle() const;
    bool IsModified() const { return modified_; }
    void SetModifiedFlag(bool modified = true) { modified_ = modified; }

    // File > New: every project record back to its defaults, no path, not modified.
    bool OnNewDocument();
    // Opens a project file. The file is read aside first: a file that cannot be read, or whose first
    // line gives no known version, shows why and returns false, and the open project, its path and its
    // files stay as they were. An accepted file replaces the project (a damaged one with a warning that
    // lists what kept its default value, and the project is then marked modified).
    bool OnOpenDocument(const std::filesystem::path& path);
    // Writes the project to `path` (through a temporary file: a failure leaves the old file). On
    // success the path becomes the project's and the modified flag is cleared; on failure a message
    // says why and false is returned. When `path` is the project's file and that file was written
    // since this program read or last wrote it (another program, another Tarvane on the same
    // project), text 45822 asks first; No (the default) writes nothing and returns false.
    bool OnSaveDocument(const std::filesystem::path& path);
    // File > Save (saveAs false; Save As when the project has no path) and File > Save As (true). The
    // Save As box proposes the project's own path (a project never saved: its title with ".tvx").
    // False when the user cancelled the Save As box or the save failed.
    bool DoSave(bool saveAs);
    // Before New, Open or leaving the program: when the project is modified, asks whether to save it
    // (Yes saves, No goes on, Cancel stops). False when the caller must not go on.
    bool SaveModified();

    // Called by the calculation run before it computes anything: true when the calculation may go on.
    // With a person at the window, a project never saved opens the Save As box and a modified project
    // is saved after an OK to text 10151 (to text 42201, which says the file was damaged, when it was
    // read with damage). Cancelling either, or a save that fails, stops the calculation. Without a
    // person (the console program, printing from the command line) the project file is never
    // written: the project is computed as it was read (the run refuses first one read with damage).
    bool SaveBeforeCalculation(bool personPresent = true);
    // The open project was read from a damaged file and has not been saved since.
    bool ReadWithDamage() const { return readWithDamage_; }

    // Every project record back to its defaults, the menus and dashboard for the reset mode, the 3D
    // view state, the generated files deleted, the options file read again.
    void ResetProjectData();
    // The main frame relabels its menus and tool bar for the mode.
    void RefreshFrameMenus();
    // The main frame's sublayers of the oedometric soundings, after settings that shape them changed.
    void RecomputeOedometricSublayers();

    // A file that the calculation just wrote beside the project (results table, contour picture);
    // false when it is not a file in the project's folder, which is then never deleted.
    bool AddGeneratedFile(const std::filesystem::path& file);
    // True when something is under `path` that no calculation of this program left there as it is (the
    // console program's results, a copy the user keeps): the user's. A calculation writes it anew and
    // keeps it: it is never among the files deleted with the project.
    bool IsUsersFile(const std::filesystem::path& path) const;
    // Deletes the generated files that are still as the program wrote them; a file that cannot be
    // deleted is reported when `report` is set and skipped.
    void DeleteGeneratedFiles(bool report = true);
    std::vector<std::string> GetGeneratedFiles() const { return m_fichiersGeneres.Paths(); }

    // Names of the files a calculation writes for this project.
    std::filesystem::path GetResultsFilePath() const;
    std::filesystem::path GetContourPicturePath() const;
    std::filesystem::path GetEngineDeckPath() const;

    // The program folder (the executable's folder).
    static std::filesystem::path GetAppDirectory();
    // The dashboard flag and the print settings from the options file, when it holds them.
    void ReadOptionsFile();
    // Writes the options file from the dashboard flag and the print settings (the dashboard toggle and
    // the print-margins command call it).
    void WriteOptionsFile();

    // Print settings (cm), read by the view's print preparation and edited by the margins box.
    double m_margeGauche = 0.5;
    double m_margeDroite = 0.5;
    double m_margeHaut = 0.5;
    double m_margeBas = 0.5;
    bool m_garderProportions = true;

private:
    // The project's file was written by someone else since it was read or last saved here.
    bool ChangedOnDiskSinceReadOrSaved(const std::filesystem::path& path) const;

    GeneratedFiles m_fichiersGeneres;
    // The project's file as this program last read or wrote it (none for a new project).
    std::optional<platform::FileStamp> diskStamp_;
    DocumentShell* shell_ = nullptr;
    std::filesystem::path path_;
    // The project file, which no write of the program's settings may go into.
    platform::OpenDocumentFiles openFiles_;
    bool modified_ = false;
    bool readWithDamage_ = false;
};

// The one document, set by its constructor; null once it is destroyed.
extern CTarvaneDoc* g_document;
