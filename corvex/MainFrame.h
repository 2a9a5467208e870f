#pragma once
// The main window of Corvex: the menus, the toolbar and the status bar, the document commands
// (new with the choice of the mode, open, save, recent files), the data commands (title block,
// data of the mode, run), the view's commands and printing.

#include <QMainWindow>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "corvex/CommandLine.h"
#include "corvex/ProblemRecords.h"
#include "platform/core/InputFiles.h"

class QAction;
class QMenu;
class QPrinter;

namespace corvex {

class CCorvexView;

struct CorvexFolders {
    std::filesystem::path program;   // Corvex's own folder (settings shipped beside it, engines)
    std::filesystem::path settings;  // the user's corvex.unt, PESCADIN.OPT and logos
    std::filesystem::path work;      // pescadin.fic and the files of unsaved documents (0700)
    static CorvexFolders ForUser();
};

class CMainFrame : public QMainWindow {
    Q_OBJECT
public:
    CMainFrame(CommandLine commandLine, CorvexFolders folders, QWidget* parent = nullptr);

    // Start: the problem named on the command line, else a new document. False when the program
    // must end ("Quitter" in the mode choice, units file missing, the problem not opened).
    bool Start();

    // File New: the mode from the switches, else from the mode dialog. False: end the program.
    bool NewDocument();
    bool OpenFile(const std::filesystem::path& path);
    bool SaveAs(const std::filesystem::path& path);
    void RunCalculation();

    CorvexProblem& Problem() { return problem_; }
    CCorvexView* View() const { return view_; }
    bool IsModified() const { return modified_; }
    bool TextOrientation() const { return textOrientation_; }
    QAction* Action(const QString& text) const;

    // The path "Enregistrer sous" proposes: the problem's own, or "Sans titre.car" in the home folder.
    std::filesystem::path ProposedSaveAsPath() const;
    // "Enregistrer sous" (File > Save As).
    bool OnSaveAs();
    // Replaces the mode dialog (tests): returns the chosen mode, 0 for "Quitter".
    void SetModeChooser(std::function<int(int current)> chooser) { modeChooser_ = std::move(chooser); }
    // Replaces the data dialog of the problem's mode (tests): true when confirmed.
    void SetDataDialog(std::function<bool(QWidget*, CorvexProblem&)> dialog) { dataDialog_ = std::move(dialog); }
    // The PDF file the print dialog proposes: the problem's folder and name.
    QString ProposedPdfPath() const;
    std::filesystem::path ProposedPdf() const; // the PDF proposed for the problem, as the system names it
    // The shared printer set for the problem: orientation, proposed PDF file and document name.
    void PreparePrinter(QPrinter& printer);
    // The files Corvex reads or holds open: the problem (as the document), its deck and the
    // engine results read back beside it, the work folder's files, the units and options files,
    // the logos and the program's settings file. No print goes over one of them.
    platform::InputFiles InputFiles() const;
    // Prints the sheet (the print command and the preview's print button); false after its reason
    // when the printer's PDF file is one of InputFiles(), nothing written.
    bool PrintSheet(QPrinter& printer);
    void OnDataDialog();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void BuildMenus();
    void UpdateTitle();
    bool MaybeSave();
    void OnOpen();
    bool OnSave();
    void OnPrint();
    void OnPrintPreview();
    void OnPrintSetup();
    void OnTitleBlock();
    void OnPreferences();
    void OnPrintOptions();
    // Marks the document changed when a save would now write other files than `before` (SavedTexts).
    void NoteEdit(const std::string& before);
    void AddRecent(const std::string& path);
    void RefreshRecent();
    std::vector<std::filesystem::path> SettingsCandidates(const char* name) const;

    CommandLine commandLine_;
    CorvexFolders folders_;
    CorvexProblem problem_;
    // The problem's .car file and its engine deck, which no write of the program's settings may go into.
    platform::OpenDocumentFiles openFiles_;
    void ProblemFileChanged();
    CCorvexView* view_;
    QMenu* recentMenu_ = nullptr;
    bool modified_ = false;
    bool textOrientation_ = false;
    bool printScaleReduction_ = false;
    QString proposedPdf_;  // the name last proposed, replaced when the problem changes
    std::function<int(int)> modeChooser_;
    std::function<bool(QWidget*, CorvexProblem&)> dataDialog_;
};

}  // namespace corvex
