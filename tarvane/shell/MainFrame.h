#pragma once
// CMainFrame: the main window of Tarvane. It builds its menus and tool bars from the command table
// (input or result set by mode), holds the view, the progress window and the export tables of the last
// calculation, and runs every command: files, the calculation, zoom, printing (dialog or PDF), the
// bitmap export of a page, the CSV export and the companion programs. It is the document's shell
// (menus relabelled after a reset or a load, the Save As box) and the calculation run's host.
//
//   CTarvaneDoc document;
//   MainFrame frame(document);
//   frame.OpenProject(path);        // or document.OnNewDocument()
//   frame.show();

#include <QMainWindow>
#include <QPrinter>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "tarvane/document/DocumentShell.h"
#include "tarvane/export/ExportTableCollection.h"
#include "tarvane/run/CalculationRun.h"
#include "tarvane/shell/CommandTable.h"
#include "tarvane/shell/PageList.h"
#include "tarvane/shell/ShellDialogs.h"

class CTarvaneDoc;
class RecentFiles;
namespace platform {
class Settings;
}
class CTarvaneView;
class CDialSaisieZone;
class CDialModifValPressio;
class CTableauDeBord;
class QAction;
class QToolBar;

class MainFrame : public QMainWindow, public DocumentShell, public CalculationRunHost {
    Q_OBJECT
public:
    // A frame that only prints (`Tarvane --print`) is never shown: it builds no menus, tool bars
    // or icons.
    enum class Use { Window, PrintOnly };
    explicit MainFrame(CTarvaneDoc& document, QWidget* parent = nullptr, Use use = Use::Window);
    ~MainFrame() override;

    // Runs a command of the command table, as its menu item or tool-bar button does.
    void OnCommand(int command);
    // The action of a command in the menus or on the tool bar of the current mode (one per
    // command), or null.
    QAction* ActionFor(int command) const;
    QToolBar* InputToolBar() const { return inputBar_; }
    QToolBar* ResultsToolBar() const { return resultsBar_; }
    CTarvaneView* View() const { return view_; }
    CTarvaneDoc& Document() { return document_; }
    // The dashboard beside the view, and the width it takes from the view's sketch (0 while hidden).
    CTableauDeBord* Dashboard() const { return dashboard_; }
    int DashboardWidth() const;
    ModeState Mode() const;

    // The pages the view shows, prints and exports.
    PageList Pages() const;

    // File > Open on a given path: asks before re-reading the open, modified project; asks to save a
    // modified project before another is read. False when nothing was opened.
    bool OpenProject(const std::filesystem::path& path);
    // "Lancer Calcul".
    bool RunCalculation();
    // Prints every page of the page list to a PDF file; false after a message on failure.
    bool PrintToPdf(const std::filesystem::path& pdf);
    // Prints every page on a printer the caller set up.
    bool PrintPages(QPrinter& printer);
    // Says that a print into `pdf` failed, with the system's reason when there is one.
    void ReportPrintFailure(const std::filesystem::path& pdf, const std::string& error, int errorNumber);
    // Page `number` (from 1) of the page list to the clipboard; false after text 10141 when it is not
    // a page of the list.
    bool ExportPageToClipboard(int number);
    // The page as an image (750 x 1060 pixels, one pixel a page unit); a null image outside the list.
    QImage RenderPage(int number) const;
    // Writes a copy of the export tables to `path`; false after text 10163.
    bool ExportCsvTo(const std::filesystem::path& path);
    // Writes these tables to `path` and says whether it worked (10162) or not (10163).
    bool WriteCsvExport(const OrvaExportDatas::CExportTableCollection& tables, const std::string& path);
    // Starts a companion program and waits for it while repainting; false after text 10136.
    bool LaunchCompanion(int command);
    void SetZoom(int percent);
    // Whether a person sits at the window: false when printing from the command line and in the
    // start test, where neither the calculation nor closing the window writes the project file.
    void SetPersonPresent(bool present) { personPresent_ = present; }
    // A click on the sketch item of hover kind `kind`.
    void OnSketchClick(int kind);
    // A click on the view at sketch depth `depth` (m), before the item under it is handled: the
    // window the popup placer shows takes it.
    void OnPopupClick(double depth);
    // The zone input while the popup placer shows it (the view feeds it the mouse and paints its
    // marks), else null.
    CDialSaisieZone* ShownZoneInput() const;
    CDialSaisieZone* ZoneInput() const { return zoneInput_; }
    // The point editor of the sketch (shown by a click on a sounding point).
    CDialModifValPressio* PointEditor() const { return pointEditor_; }

    // The recent projects of the "Fichier" menu (the program's settings file).
    const RecentFiles& Recent() const { return *recent_; }
    // A run without a window (printing from the command line) leaves the user's list alone.
    void RecordRecentFiles(bool record) { recordRecent_ = record; }

    // What a test puts in place of the file boxes: the Save As path (empty: cancelled), given the
    // path the box would propose.
    std::function<std::filesystem::path(const std::filesystem::path& proposed)> saveAsPrompt;

    bool NotesShown() const { return m_bNotesShown; }
    int NotePageCount() const { return notePages_; }
    const OrvaExportDatas::CExportTableCollection& ExportTables() const { return m_exportTables; }

    // DocumentShell
    void RefreshFrameMenus() override;
    void RecomputeOedometricSublayers() override;
    // The welcome window, whose two buttons choose the module; the menus follow the module.
    void ShowWelcome();
    bool IsDashboardVisible() const override { return dashboardShown_; }
    void SetDashboardVisible(bool visible) override;
    void RefreshDashboard() override;
    void ApplyDashboardMode(bool remark) override;
    void TranslateDashboardTexts() override;
    std::filesystem::path AskSaveAsPath(const std::filesystem::path& proposed) override;
    void ProjectSaved(const std::filesystem::path& path) override;

    // CalculationRunHost
    void ShowProgress() override;
    void HideProgress() override;
    void ClearPileSettlementSheet() override;
    void SetNotePages(int count, int seriesCopies) override;
    void SetPileGroupNotePages(int loadCases, int piles) override;
    void SetLateralPileNotePages(int loadCases, int soilCases) override;
    void ShowPileSettlementSheet() override;
    void SwitchToResultMode() override;
    void ClearExportTables() override { m_exportTables.Clear(); }
    void BuildExportTables(const CProjet& project) override;
    const OrvaExportDatas::CExportTableCollection* BuiltExportTables() const override { return &m_exportTables; }
    bool ResultPagesShowNumbers() override;
    bool PersonPresent() override { return personPresent_; }
    // Printing from the command line leaves the files beside the project as they were.
    bool WritesBesideProject() override { return use_ != Use::PrintOnly; }
    bool OfferSoundingExtension(CValPressio& sounding, double requiredDepth, const std::string& explanation) override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();
    void AddMenuEntries(class QMenu* menu, const std::vector<MenuEntry>& entries);
    QAction* MakeAction(const MenuEntry& entry, const ModeState& state);
    QString ToolName(int command, const ModeState& state) const;
    void UpdateTitle();
    // A click on an element of the sketch: its window by class name.
    void OpenSketchDialog(const char* name);
    void RunDataCommand(int command);
    void OpenRecent(int index);
    // After New or Open: nothing of the frame still shows or edits the last project (its note and
    // settlement pages, export tables, point editor or zone input).
    void ForgetLastProject();
    void PrintWithDialog();
    // False after the range message when the margins leave no printable area on `paper`.
    bool MarginsFitPaper(const QPageSize& paper);
    void ExportCsv();
    void AboutBox();
public:
    // The update check: silent at start-up (only a newer version is told), with every answer from
    // the menu.
    void CheckForUpdates(bool silent);

private:

    CTarvaneDoc& document_;
    CTarvaneView* view_ = nullptr;
    Use use_ = Use::Window;
    CTableauDeBord* dashboard_ = nullptr;
    std::function<void()> previousDashboardRefresh_;
    QToolBar* inputBar_ = nullptr;
    QToolBar* resultsBar_ = nullptr;
    std::map<int, QAction*> actions_;
    int foundationToolCommand_ = cmd::FoundationTool;
    std::unique_ptr<CDialBarreProgression> progress_;
    CPopup popup_;
    CDialSaisieZone* zoneInput_ = nullptr; // one for the run, hidden until "Saisie par zone"
    CDialModifValPressio* pointEditor_ = nullptr; // one for the run, hidden until a point is clicked
    std::unique_ptr<QPrinter> printer_;
    QString proposedPdf_; // the PDF name last proposed, replaced when another project is open
    std::unique_ptr<platform::Settings> settings_;
    std::unique_ptr<RecentFiles> recent_;

    OrvaExportDatas::CExportTableCollection m_exportTables;
    bool m_bNotesShown = false;
    bool personPresent_ = true;
    int notePages_ = 0;
    bool pileSettlement_ = false;
    bool dashboardShown_ = true;
    bool recordRecent_ = true;
};
